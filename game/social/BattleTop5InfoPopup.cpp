/*
 * Shows one entry of WarData::playerWarOppoList1_5 and steps to its neighbours. Each enable reads
 * the starting index from the popup's first argument and draws; an arrow press moves the index and
 * draws again. Drawing reads the shared list afresh, so the index is checked each time before it
 * is used.
 */
#include "social/BattleTop5InfoPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "social/RankPlayer.h"
#include "social/WarData.h"
#include "title/TextureLoader.h"

void BattleTop5InfoPopup::registerType() {
  engine::ComponentRegistry::add<BattleTop5InfoPopup>("BattleTop5InfoPopup")
      .field("OppoInfo", &BattleTop5InfoPopup::OppoInfo)
      .field("spineChars", &BattleTop5InfoPopup::spineChars)
      .field("standardSize", &BattleTop5InfoPopup::standardSize)
      .child("textRank", &BattleTop5InfoPopup::textRank, "textRank");
  engine::UiActions::add<BattleTop5InfoPopup>("onClickArrow", &BattleTop5InfoPopup::onClickArrow);
  engine::UiActions::add<BattleTop5InfoPopup>("onClose", &BattleTop5InfoPopup::onClose);
}

void BattleTop5InfoPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void BattleTop5InfoPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // A filled dictionary means an earlier opening already keyed the figures by deck slot and hid
  // them.
  if (spineCharsDict.empty()) {
    spineCharsDict = DeckFigureView::bySlot(spineChars);
    for (const auto& figure : spineChars) engine::setActive(figure, false);
  }
  const Popup* popup = basePopup.get();
  // No popup, no data or no usable first argument opens on index 0.
  curIdx = popup && popup->getData() ? GameView::argInt(popup->getData()->data, 0).value_or(0) : 0;
  Build();
}

void BattleTop5InfoPopup::Build() {
  const auto& list = WarData::playerWarOppoList1_5;
  // A null entry counts as outside the list too, so the code after the early return may
  // dereference it.
  const bool inList = curIdx >= 0 && curIdx < static_cast<int>(list.size()) &&
                      list[static_cast<std::size_t>(curIdx)];
  engine::setActive(OppoInfo, inList);
  if (!inList) {
    engine::setText(textRank, "");
    DeckFigureView::hide(spineCharsDict);
    TextureLoader::loadComplete();
    return;
  }
  const auto& entry = list[static_cast<std::size_t>(curIdx)];
  engine::setText(textRank,
                  L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { std::to_string(entry->rank) })
                      .value_or(std::string()));
  if (BattleUserInfo* info = OppoInfo.get()) info->BuildRankPlayer(entry, true);
  DeckFigureView::showRankDeck(*entry, spineCharsDict, standardSize);
  TextureLoader::loadComplete();
}

void BattleTop5InfoPopup::onClickArrow(int value) {
  const int count = static_cast<int>(WarData::playerWarOppoList1_5.size());
  // The outer max comes last for the empty list: count - 1 is then -1, which becomes 0, and Build
  // finds 0 outside the list. With five entries, 4 + 1 stays 4 and 0 - 1 stays 0.
  curIdx = std::max(0, std::min(curIdx + value, count - 1));
  Build();
}

void BattleTop5InfoPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
