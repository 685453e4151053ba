/*
 * Fills a strip of reusable cells from a reward list. Build hides the existing cells, then walks
 * the list with p as the next free cell, and adds a cell only when p reaches the end of objSlots.
 */
#include "rewards/RewardScroll.h"

#include <set>

#include "campaign/Puzzle.h"
#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "rewards/ItemSlot.h"

void RewardScroll::registerType() {
  engine::ComponentRegistry::add<RewardScroll>("RewardScroll")
      .field("objSlot", &RewardScroll::objSlot)
      .field("slotContainer", &RewardScroll::slotContainer);
}

void RewardScroll::Build(const std::vector<std::shared_ptr<RewardItem>>& list) {
  for (const auto& cell : objSlots)
    if (engine::Object* o = cell.get()) o->setActive(false);
  std::set<int> seenPieces;
  std::size_t p = 0;
  for (const auto& reward : list) {
    if (!reward) continue;
    if (p >= objSlots.size()) {
      engine::Object* tpl = objSlot.get();
      if (!tpl) return;
      objSlots.push_back(engine::Object::instantiate(*tpl, slotContainer.get()));
    }
    engine::Object* cell = objSlots[p].get();
    ItemSlot* slot = cell ? cell->getComponent<ItemSlot>() : nullptr;
    if (slot) slot->onBuild(*reward, false);
    if (reward->type == "Puzzle") {
      // A repeated piece number leaves p where it is, so the next reward builds over this cell:
      // pieces 3, 3, 5 end up in two cells.
      if (seenPieces.count(reward->amount)) continue;
      auto model = CollectionData::getPuzzle(reward->id);
      auto owned = model ? CollectionData::getPlayerPuzzle(model->id) : nullptr;
      // Piece numbers start at 1 but the record's index starts at 0, so piece 1 is read at index
      // 0.
      if (owned && owned->getPuzzleInfo(reward->amount - 1) > 0 && slot) slot->onComplete();
      seenPieces.insert(reward->amount);
    }
    if (cell) cell->setActive(true);
    ++p;
  }
}
