/*
 * Keeps up to five reusable rows, one per rank, and fills them from WarData::playerWarOppoList1_5
 * when WarLogic reports an answer. Enabling sets the two WarLogic callbacks before it sends the
 * first request, and disabling clears them. The static flag locked ties the steps together: a tab
 * press sets it, and Build or the failure callback clears it.
 */
#include "social/BattleTop5Popup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"
#include "social/RankPlayer.h"
#include "social/WarData.h"
#include "social/WarLogic.h"
#include "title/TextureLoader.h"

void BattleTop5Popup::registerType() {
  engine::ComponentRegistry::add<BattleTop5Popup>("BattleTop5Popup")
      .field("scrollItem", &BattleTop5Popup::scrollItem)
      .field("scrollContent", &BattleTop5Popup::scrollContent)
      .field("btnClickTab", &BattleTop5Popup::btnClickTab)
      .field("btnSelectTab", &BattleTop5Popup::btnSelectTab);
  engine::UiActions::add<BattleTop5Popup>("onClickTab", &BattleTop5Popup::onClickTab);
  engine::UiActions::add<BattleTop5Popup>("onClose", &BattleTop5Popup::onClose);
}

void BattleTop5Popup::awake() {
  basePopup = object()->getComponent<Popup>();
  // The callback resolves its handle at each call, and an empty handle makes the escape do
  // nothing.
  if (Popup* popup = basePopup.get())
    popup->callbackEscape = [self = engine::Handle<BattleTop5Popup>(this)] {
      if (BattleTop5Popup* p = self.get()) p->callbackEscape();
    };
}

void BattleTop5Popup::onEnable() {
  WarLogic::callbackTop5 = [self = engine::Handle<BattleTop5Popup>(this)] {
    if (BattleTop5Popup* p = self.get()) p->Build();
  };
  // A refused or failed answer releases the tabs and the back key, which
  // would otherwise stay locked until a later answer, and lowers the
  // page-loading cover that only a drawn list would end.
  WarLogic::callbackTop5Failed = [] {
    locked = false;
    TextureLoader::loadComplete();
  };
  engine::Object* source = scrollItem.get();
  engine::Object* content = scrollContent.get();
  if (source && content)
    for (int rank = 1; rank <= kRows; ++rank) {
      // Rows live on between openings; only a rank whose handle is empty gets a new one.
      if (curScrollItem[rank]) continue;
      engine::Object* row = engine::Object::instantiate(*source, content);
      if (!row) break;
      row->setActive(false);
      row->setLocalScale({ 1, 1, 1 });
      const engine::Vec3 at = row->localPosition();
      row->setLocalPosition({ at.x, at.y, 0 });
      curScrollItem[rank] = row->getComponent<BattleUserInfoTop5>();
    }
  engine::setActive(scrollItem, false);
  curTab = 1;
  markTab();
  // The first request leaves the tabs free.
  WarLogic::reqOppoTop5(1);
}

void BattleTop5Popup::onDisable() {
  WarLogic::callbackTop5 = nullptr;
  WarLogic::callbackTop5Failed = nullptr;
}

void BattleTop5Popup::Build() {
  locked = false;
  // All rows go dark first, so a rank missing from this answer does not keep the row of the
  // previous tab.
  for (auto& [rank, row] : curScrollItem) engine::setActive(row, false);
  const auto& list = WarData::playerWarOppoList1_5;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    // A rank outside 1..5 has no row.
    if (!entry || entry->rank < 1 || entry->rank > kRows) continue;
    BattleUserInfoTop5* row = curScrollItem[entry->rank].get();
    if (!row) continue;
    row->object()->setActive(true);
    row->BuildRankPlayer(entry);
    // This is the list index, not the rank: with ranks 1, 3 and 4 in the list, the row of rank 3
    // gets place 1.
    row->place = static_cast<int>(i);
  }
  if (engine::Object* content = scrollContent.get()) engine::LayoutPass::forceRebuild(*content);
  TextureLoader::loadComplete();
}

void BattleTop5Popup::markTab() {
  // Index k stands for tab k + 1, so with curTab 2 just btnSelectTab[1] is shown.
  for (std::size_t k = 0; k < btnSelectTab.size(); ++k)
    engine::setActive(btnSelectTab[k], static_cast<int>(k) + 1 == curTab);
}

void BattleTop5Popup::onClickTab(int tab) {
  if (locked) return;
  // Locked before the request is sent, so an answer delivered within that call would still find
  // the lock set and release it.
  locked = true;
  curTab = tab;
  markTab();
  WarLogic::reqOppoTop5(tab);
}

void BattleTop5Popup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void BattleTop5Popup::callbackEscape() {
  // The lock is tested here and not in onClose, which closes the popup whether or not a request is
  // out.
  if (!locked) onClose();
}
