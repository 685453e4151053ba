/*
 * Lists the first-clear rewards of one difficulty level. Enabling the popup takes the level from
 * its arguments; build then reads the reward codes from TowerLogic's level table, sizes the scroll
 * to them and fills one slot per reward. The player's tower state decides whether the slots also
 * get the obtained mark.
 */
#include "modes/tower/TowerFirstRewardPopup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "modes/tower/TowerLogic.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void TowerFirstRewardSlot::registerType() {
  engine::ComponentRegistry::add<TowerFirstRewardSlot>("TowerFirstRewardSlot")
      .child("imgItem", &TowerFirstRewardSlot::imgItem, "imgItem")
      .child("textName", &TowerFirstRewardSlot::textName, "textName")
      .child("imgClear", &TowerFirstRewardSlot::imgClear, "imgClear");
}

void TowerFirstRewardSlot::Build(const RewardItem& item) {
  item.setRewardImageNew(imgItem.get(), false, nullptr);
  engine::setText(textName, item.getName() + "\nx" + std::to_string(item.amount));
  // Hides the mark on every build, so ShowGet has to come after Build on the same slot.
  engine::setActive(imgClear, false);
}

void TowerFirstRewardSlot::ShowGet() {
  engine::setActive(imgClear, true);
}

void TowerFirstRewardPopup::registerType() {
  engine::ComponentRegistry::add<TowerFirstRewardPopup>("TowerFirstRewardPopup")
      .child("textTitle", &TowerFirstRewardPopup::textTitle, "textTitle")
      .child("textInfo", &TowerFirstRewardPopup::textInfo, "textInfo")
      .child("slotScroll", &TowerFirstRewardPopup::slotScroll, "slotScroll");
  engine::UiActions::add<TowerFirstRewardPopup>("onClose", &TowerFirstRewardPopup::onClose);
}

void TowerFirstRewardPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void TowerFirstRewardPopup::onEnable() {
  const Popup* popup = basePopup.get();
  // A missing popup, missing data or a missing argument gives level 0.
  curEnhance =
      popup && popup->getData() ? GameView::argInt(popup->getData()->data, 0).value_or(0) : 0;
  build();
}

void TowerFirstRewardPopup::build() {
  const auto& p = TowerLogic::playerTower;
  // With clear at 3, levels up to 3 are marked and level 4 is not; a tower in STATUS_WIN, or no
  // tower state, marks nothing.
  const bool got = p && p->clear >= curEnhance && p->status != TowerLogic::STATUS_WIN;
  const std::string level = std::to_string(curEnhance);
  engine::setText(textTitle,
                  L::get("ID_POPUP_TOWER_FIRST_REWARD_MSG_TITLE", { level }).value_or(""));
  engine::setText(textInfo, L::get("ID_POPUP_TOWER_FIRST_REWARD_MSG_INFO", { level }).value_or(""));
  const auto row = TowerLogic::GetTowerEnhanceNum(curEnhance);
  const auto rewards = row ? row->GetFirstRewards() : std::nullopt;
  // No level row, no codes and no readable code all end as 0, and the scroll is then built for 0
  // slots.
  const std::size_t count = rewards ? rewards->size() : 0;
  if (SlotScroll* scroll = slotScroll.get()) {
    scroll->Build(static_cast<int>(count));
    auto& slots = scroll->GetAllSlotObjs();
    // The bound on slots matters when the scroll holds fewer than there are rewards: the surplus
    // rewards are not shown.
    for (std::size_t k = 0; k < count && k < slots.size(); ++k) {
      engine::Object* o = slots[k].get();
      auto* slot = o ? o->getComponent<TowerFirstRewardSlot>() : nullptr;
      if (!slot) continue;
      slot->Build((*rewards)[k]);
      if (got) slot->ShowGet();
    }
  }
  TextureLoader::loadComplete();
}

void TowerFirstRewardPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
