/*
 * Fills and empties one reward row. Build() writes the text and hands the reward to the slot;
 * Clear() hides the text, clears the slot and lets go of the reward, and a null reward passed to
 * Build() ends there too. Each use of the slot is guarded, so a row without one can still show its
 * text.
 */
#include "rewards/RewardListItem.h"

#include <string>

#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"

void RewardListItem::registerType() {
  engine::ComponentRegistry::add<RewardListItem>("RewardListItem")
      .child("textDetail", &RewardListItem::textDetail, "textDetail")
      .child("itemSlot", &RewardListItem::itemSlot, "itemSlot");
}

void RewardListItem::Build(const std::shared_ptr<RewardItem>& item, const std::string& detail) {
  if (!item) {
    Clear();
    return;
  }
  curItem = item;
  engine::setText(textDetail, detail);
  engine::setEnabled(textDetail, true);
  ItemSlot* cell = itemSlot.get();
  if (item->type == "Card" && item->getDuplicateCardReward() > 0) {
    // The card came again: the row names what it turned into.
    auto model = CardData::getModel(item->id);
    // Only the name comes from the grade's reward; the count is the card's own duplicate amount,
    // so 30 ends as "x30". Without a model or grade row, `detail` stays.
    auto grade = model ? CardData::GetCardMaxModel(model->getType(), model->grade) : nullptr;
    if (grade) {
      const RewardItem converted = grade->getGachaRewardItem();
      engine::setText(textDetail,
                      converted.getName() + "x" + std::to_string(item->getDuplicateCardReward()));
    }
    if (cell) cell->isDuplicateCardReward();
  }
  if (cell) cell->onBuild(*item, false);
}

void RewardListItem::Clear() {
  engine::setEnabled(textDetail, false);
  if (ItemSlot* cell = itemSlot.get()) cell->Clear();
  curItem.reset();
}

void RewardListItem::onStart() {
  Clear();
  if (ItemSlot* cell = itemSlot.get()) cell->onStart();
}

void RewardListItem::onEnd() {
  if (ItemSlot* cell = itemSlot.get()) cell->onEnd();
}
