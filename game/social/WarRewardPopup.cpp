/*
 * Fills the season reward popup each time it is enabled. onEnable() removes the rows of the last
 * showing, writes the previous season's standing from WarData::player_war_prev, then copies the
 * scene's sample row for the brackets in WarData's reward table. The copies are remembered in
 * curStageItem so that the next showing can remove them.
 */
#include "social/WarRewardPopup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "social/PlayerWar.h"
#include "social/RankRewardItem.h"
#include "social/WarData.h"
#include "social/WarGrade.h"
#include "title/TextureLoader.h"

namespace {

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void WarRewardPopup::registerType() {
  engine::ComponentRegistry::add<WarRewardPopup>("WarRewardPopup")
      .field("stageItem", &WarRewardPopup::stageItem)
      .field("scrollContent", &WarRewardPopup::scrollContent)
      .child("rewardPiriodNotice", &WarRewardPopup::rewardPiriodNotice, "rewardPiriodNotice")
      .child("rewardRank", &WarRewardPopup::rewardRank, "rewardRank")
      .child("rewardBouns", &WarRewardPopup::rewardBouns, "rewardBouns")
      .child("rewardGrade", &WarRewardPopup::rewardGrade, "rewardGrade");
  engine::UiActions::add<WarRewardPopup>("onClickGradeInfo", &WarRewardPopup::onClickGradeInfo);
  engine::UiActions::add<WarRewardPopup>("onClose", &WarRewardPopup::onClose);
}

void WarRewardPopup::Clear() {
  for (auto& [k, row] : curStageItem)
    if (engine::Object* o = row.get()) {
      // Gone at the end of the frame; out of the list's layout at once.
      o->setActive(false);
      o->setParent(object(), false);
      engine::destroy(o);
    }
  curStageItem.clear();
}

void WarRewardPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  Clear();
  engine::setText(rewardPiriodNotice, text("ID_POPUP_WARREWARD_MSG_RANK_ALERT"));
  const PlayerWar* prev = WarData::player_war_prev.get();
  // A rank of 0 or below counts as unranked, as does a missing season row: both texts say so and
  // the emblem is hidden.
  if (prev && prev->rank > 0) {
    engine::setText(rewardRank,
                    L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { std::to_string(prev->rank) })
                        .value_or(std::string()));
    // A grade the table lacks gives a bonus rate of 0.
    const auto grade = WarData::getWarGradeModel(prev->grade1);
    engine::setText(rewardBouns,
                    L::get("ID_PAGE_NEWBATTLE_MSG_RANK_BONUSRATE",
                           { RankRewardItem::rateText(grade ? grade->reward_rate : 0.0) })
                        .value_or(std::string()));
    engine::setActive(rewardGrade, true);
    // The icon gets the points earned within the grade: with 1250 points in a grade that begins at
    // 1000, it gets 250.
    if (BattleGradeIcon* icon = rewardGrade.get())
      icon->Build(prev->grade1, prev->point1 - WarData::getPrevExp(prev->grade1));
  } else {
    engine::setText(rewardRank, text("ID_PAGE_INFINITE_MSG_RANKING_NORANK"));
    engine::setText(rewardBouns, text("ID_PAGE_INFINITE_MSG_RANKING_NORANK"));
    engine::setActive(rewardGrade, false);
  }
  engine::Object* source = stageItem.get();
  engine::Object* content = scrollContent.get();
  if (source && content) {
    // Bracket ids are taken to run from 1: three brackets ask for ids 1, 2 and 3, and the map key
    // is the id minus one.
    for (int k = 0; k < WarData::getWarRewardSize(); ++k) {
      // A bracket id the table lacks shows no row.
      const auto bracket = WarData::getWarRewardModel(k + 1);
      if (!bracket) continue;
      engine::Object* row = engine::Object::instantiate(*source, content);
      if (!row) break;
      // The source row is hidden at the end of this method, so from the second showing on its copy
      // would start hidden.
      row->setActive(true);
      if (auto* item = row->getComponent<RankRewardItem>()) item->Build(bracket);
      row->setLocalScale({ 1, 1, 1 });
      const engine::Vec3 at = row->localPosition();
      // Keeps x and y, and flattens the row onto the list's plane.
      row->setLocalPosition({ at.x, at.y, 0 });
      curStageItem[k] = row;
    }
    engine::LayoutPass::forceRebuild(*content);
  }
  // Runs even when no rows could be made, so the sample row is not left showing as an entry.
  engine::setActive(stageItem, false);
  TextureLoader::loadComplete();
}

void WarRewardPopup::onClickGradeInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("grade_info", std::nullopt);
}

void WarRewardPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
