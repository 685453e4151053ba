/*
 * Shows the ranking reward popup: one claim row per bracket of the chosen period, under the rank
 * the player's guild reached in it. onEnable always opens on the weekly tab, and both it and the
 * tab buttons go through RankSelect, which throws away the old rows and builds new ones from the
 * template row. The rows read the same previous-period records as the header text and handle their
 * claims themselves.
 */
#include "modes/infinite/InfiniteRankingReward.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/InfiniteRankingRewardItem.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void InfiniteRankingReward::registerType() {
  using R = InfiniteRankingReward;
  engine::ComponentRegistry::add<R>("InfiniteRankingReward")
      .field("stageItem", &R::stageItem)
      .field("scrollContent", &R::scrollContent)
      .field("btnSelectTab", &R::btnSelectTab)
      .child("rewardPiriod", &R::rewardPiriod, "rewardPiriod")
      .child("rewardPiriodNotice", &R::rewardPiriodNotice, "rewardPiriodNotice")
      .child("rewardRank", &R::rewardRank, "rewardRank");
  engine::UiActions::add<R>("onClickRankBtn", &R::onClickRankBtn);
  engine::UiActions::add<R>("onClose", &R::onClose);
}

void InfiniteRankingReward::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  ClearItem();
  const Popup* popup = basePopup.get();
  // Taken anew on each showing, so the action of an earlier opening is not run again when this one
  // has no data.
  callback = popup && popup->getData() ? GameView::argAction(popup->getData()->data, 0) : nullptr;
  RankSelect(0);
  TextureLoader::loadComplete();
}

void InfiniteRankingReward::onClickRankBtn(int selected) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  RankSelect(selected);
}

// The caller's action runs first, while the popup is still open, and the popup closes after it.
void InfiniteRankingReward::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (callback) callback();
  if (Popup* p = basePopup.get()) p->closePopup();
}

// Handles whose object is already gone are skipped. The map is emptied at the end, so its keys can
// start again from 0 in the next build.
void InfiniteRankingReward::ClearItem() {
  for (auto& [k, row] : curStageItem)
    if (engine::Object* o = row.get()) {
      // Gone at the end of the frame; out of the list's layout at once.
      o->setActive(false);
      o->setParent(object(), false);
      engine::destroy(o);
    }
  curStageItem.clear();
}

// Switches the markers, texts and rows to one tab. A tab other than 0 or 1 keeps the previous
// period texts and shows the unranked text.
void InfiniteRankingReward::RankSelect(int selected) {
  tab = selected;
  for (const auto& marker : btnSelectTab) engine::setActive(marker, false);
  // Checked because the tab comes from the button's argument and the marker list from the scene;
  // either may be out of step with the other.
  if (tab >= 0 && tab < static_cast<int>(btnSelectTab.size()))
    engine::setActive(btnSelectTab[static_cast<std::size_t>(tab)], true);
  std::int32_t rank = 0;
  bool known = false;
  if (tab == 0) {
    engine::setText(rewardPiriod, text("ID_PAGE_INFINITE_MSG_REWARDPOPUP_LASTWEEK"));
    engine::setText(rewardPiriodNotice, text("ID_PAGE_INFINITE_MSG_REWARDPOPUP_WEEKNOTICE"));
    // known separates a missing record from a stored one. Both a missing record and a stored rank
    // below 1 end in the unranked text; a rank of 5 goes into the numbered text.
    if (const auto& week = InfiniteData::prevInfiniteGuildWeek) known = true, rank = week->rank;
  } else if (tab == 1) {
    engine::setText(rewardPiriod, text("ID_PAGE_INFINITE_MSG_REWARDPOPUP_LASTMONTH"));
    engine::setText(rewardPiriodNotice, text("ID_PAGE_INFINITE_MSG_REWARDPOPUP_MONTHNOTICE"));
    if (const auto& month = InfiniteData::prevInfiniteGuildMonth) known = true, rank = month->rank;
  }
  engine::setText(rewardRank, !known || rank < 1 ? text("ID_PAGE_INFINITE_MSG_RANKING_NORANK")
                                                 : L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE",
                                                          { std::to_string(rank) })
                                                       .value_or(std::string()));
  ClearItem();
  engine::Object* source = stageItem.get();
  engine::Object* content = scrollContent.get();
  if (source && content) {
    int k = 0;
    // Bracket types count from 1 and tabs from 0: tab 0 asks for type 1 (weekly) and tab 1 for
    // type 2 (monthly).
    for (const auto& bracket : InfiniteData::getInfiniteRewardModelType(tab + 1)) {
      engine::Object* row = engine::Object::instantiate(*source, content);
      if (!row) break;
      if (auto* item = row->getComponent<InfiniteRankingRewardItem>()) item->Build(bracket);
      // The template is switched off at the end of this method, so from the second build on copies
      // are made from an inactive row and must be turned on.
      row->setActive(true);
      row->setLocalScale({ 1, 1, 1 });
      // Scale and depth are set to fixed values under the new parent, while x and y stay as they
      // were.
      const engine::Vec3 at = row->localPosition();
      row->setLocalPosition({ at.x, at.y, 0 });
      curStageItem[k++] = row;
    }
    // Done once after the loop, when all rows are in place.
    engine::LayoutPass::forceRebuild(*content);
  }
  engine::setActive(stageItem, false);
}
