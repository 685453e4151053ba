/*
 * Fills one collection row on the screen and reacts to its clicks. Build() first calls Clear(),
 * then looks up the player's record for the collection, shows each member through BuildSLot and
 * uses the combined answer to open or grey the reward button. slotModel remembers which member
 * each cell shows, so onClick can find the card again. The click handlers act on the model and
 * slots that the last Build left behind.
 */
#include "cards/CardCollectionListItem.h"

#include <string>

#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CollectionData.h"
#include "cards/CollectionScreenHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/RollOver.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"

namespace {

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void CardCollectionListItem::registerType() {
  engine::ComponentRegistry::add<CardCollectionListItem>("CardCollectionListItem")
      .child("textSlotTitle", &CardCollectionListItem::textSlotTitle, "textSlotTitle")
      .child("btnReward", &CardCollectionListItem::btnReward, "btnReward")
      .child("textBtnName", &CardCollectionListItem::textBtnName, "btnReward/textBtnName")
      .child("imgComplete", &CardCollectionListItem::imgComplete, "imgComplete")
      .child("itemSlot", &CardCollectionListItem::itemSlot, "itemSlot")
      .expect("slot1")
      .expect("slot2")
      .expect("slot3")
      .expect("slot4")
      .expect("slot5");
  engine::UiActions::add<CardCollectionListItem>("onClickReward",
                                                 &CardCollectionListItem::onClickReward);
  engine::UiActions::add<CardCollectionListItem>("onClick", &CardCollectionListItem::onClick);
}

void CardCollectionListItem::Clear() {
  const CollectionScreenHooks& h = CollectionScreenHooks::get();
  for (int i = 0; i < kSlots; ++i) {
    engine::ObjectHandle& cell = slots[static_cast<std::size_t>(i)];
    // The cell is looked up by name only while its handle is empty; slot 0 is the child "slot1".
    if (!cell) cell = object()->tryFind("slot" + std::to_string(i + 1));
    // isFirst limits this set-up to the first Clear; later calls only hide the cells.
    if (isFirst && h.initMemberSlot && cell) h.initMemberSlot(cell.get());
    engine::setActive(cell, false);
  }
  isFirst = false;
  engine::setActive(imgComplete, false);
  // Dropping the old members keeps a click from opening a card of the collection shown before.
  slotModel = {};
}

void CardCollectionListItem::Build(std::shared_ptr<CollectionModel> collectionModel) {
  Clear();
  model = std::move(collectionModel);
  // With no model the row stays in the cleared state.
  if (!model) return;
  curCollection = CollectionData::getCollection(model->type, model->idx);
  engine::setText(textSlotTitle, model->GetName());

  bool allHeld = true;
  int i = 0;
  for (int id : model->getMemberIds()) {
    if (i >= kSlots) break;  // five cells: further members are left out
    auto member = CardData::getModel(id);
    slotModel[static_cast<std::size_t>(i)] = member;
    // One member that is not held is enough to keep the reward closed, yet the loop goes on so the
    // remaining cells are drawn.
    if (!BuildSLot(i, member)) allHeld = false;
    ++i;
  }

  // chk_reward of 2 or more means the reward was taken; without a record it counts as not taken.
  const bool taken = curCollection && curCollection->chk_reward >= 2;
  const bool open = allHeld && !taken;
  if (engine::Button* b = btnReward.get()) {
    b->setInteractable(open);
    if (auto* image = b->object()->getComponent<engine::Image>())
      image->setMaterial(open ? nullptr : ImageLoader::grayMaterial);
    if (auto* over = b->object()->getComponent<RollOverObj>()) over->setEnabled(open);
  }
  engine::setText(textBtnName,
                  text(allHeld && taken ? "ID_COMMON_CONST_MSG_CARD_COLLECTION_REWARD_COMPLETE"
                                        : "ID_COMMON_CONST_MSG_CARD_COLLECTION_REWARD_ABLE"));
  if (!model->reward.empty())
    if (ItemSlot* cell = itemSlot.get()) cell->onBuild(RewardItem(model->reward), false);
  engine::setActive(imgComplete, taken);
}

// An id without master row still shows its cell, but the cell is not filled and counts as not
// held.
bool CardCollectionListItem::BuildSLot(int i, const std::shared_ptr<CardModel>& cardModel) {
  // Passing false makes cards flagged deleted count as held, the same test chkCollectionCard uses.
  const bool held = cardModel && CardData::get(cardModel->id, false) != nullptr;
  engine::Object* cell = slots[static_cast<std::size_t>(i)].get();
  if (!cell) return held;
  cell->setActive(true);
  const auto& build = CollectionScreenHooks::get().buildMemberSlot;
  if (build && cardModel) build(cell, cardModel->id);
  return held;
}

void CardCollectionListItem::onClickReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (model) CardLogic::doGetCollectionRewardOne(model->idx);
}

void CardCollectionListItem::onClick(int slotIdx) {
  if (slotIdx < 0 || slotIdx >= kSlots) return;
  const auto& member = slotModel[static_cast<std::size_t>(slotIdx)];
  // Empty cells return before the sound, so clicking them is silent.
  if (!member) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  std::shared_ptr<Card> card = CardData::get(member->id, false);
  // A member the player does not hold opens with a fresh card that carries only its id and is not
  // added to CardData.
  if (!card) {
    card = std::make_shared<Card>();
    card->card_id = member->id;
  }
  // For a held card this writes to the player's own shared object, not to a copy.
  card->link = 100;
  GameView::loadPopup(member->type == "army" ? "CardInfo" : "artifice_info",
                      GameView::Args { card, 1 });
}
