/*
 * Draws one top-five row from a RankPlayer and turns its two buttons into a war or a detail popup.
 * BuildRankPlayer stores the row it draws, and both actions work from that stored row. The list
 * that owns the row sets place separately, since the detail popup is opened by list index. Totals
 * are formatted by BattleUserInfo, so both panels write them alike.
 */
#include "social/BattleUserInfoTop5.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/BattlePage.h"
#include "social/BattleUserInfo.h"
#include "social/GuildMasterFlag.h"
#include "social/Ladder.h"
#include "social/RankPlayer.h"
#include "social/WarData.h"

void BattleUserInfoTop5::registerType() {
  engine::ComponentRegistry::add<BattleUserInfoTop5>("BattleUserInfoTop5")
      .child("grade", &BattleUserInfoTop5::grade, "grade")
      .child("textRank", &BattleUserInfoTop5::textRank, "textRank")
      .child("textLevelName", &BattleUserInfoTop5::textLevelName, "textLevelName")
      .child("textGuildName", &BattleUserInfoTop5::textGuildName, "textGuildName")
      .child("textWeekRankPoint", &BattleUserInfoTop5::textWeekRankPoint, "textWeekRankPoint")
      .child("textTotalAtk", &BattleUserInfoTop5::textTotalAtk, "textTotalAtk")
      .child("textTotalDef", &BattleUserInfoTop5::textTotalDef, "textTotalDef")
      .child("textTotalHP", &BattleUserInfoTop5::textTotalHP, "textTotalHP")
      .child("imgGuildMasterLocale", &BattleUserInfoTop5::imgGuildMasterLocale,
             "imgGuildMasterLocale");
  engine::UiActions::add<BattleUserInfoTop5>("onClickChallenge",
                                             &BattleUserInfoTop5::onClickChallenge);
  engine::UiActions::add<BattleUserInfoTop5>("onClickView", &BattleUserInfoTop5::onClickView);
}

void BattleUserInfoTop5::BuildRankPlayer(const std::shared_ptr<RankPlayer>& row) {
  userRankPlayer = row;
  // With a null row the widgets stay as they were, and both buttons do no more than play their
  // click.
  if (!row) return;
  const RankPlayer& r = *row;
  engine::setText(textRank, L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { std::to_string(r.rank) })
                                .value_or(std::string()));
  PlayerText::show(
      textLevelName.get(),
      "LV" + std::to_string(r.level) + " " + PlayerText::cut(r.name, PlayerText::kNameChars),
      PlayerText::kNameChars + 16);
  // An empty guild name is replaced by the table's text for having no guild, or by nothing if the
  // table lacks it.
  PlayerText::show(textGuildName.get(),
                   r.guild_name.empty()
                       ? L::get("ID_COMMON_CONST_MSG_GUILD_NONE").value_or(std::string())
                       : r.guild_name,
                   PlayerText::kNameChars);
  GuildMasterFlag::show(imgGuildMasterLocale.get(), r.getGuildMasterLocale());
  engine::setText(textWeekRankPoint, std::to_string(Ladder::honour(r.ladder)));
  // The cast selects the integer overload, so 250,000 is written as 25 with the suffix.
  engine::setText(textTotalAtk, BattleUserInfo::totalText(static_cast<std::int64_t>(r.total_atk)));
  engine::setText(textTotalDef, BattleUserInfo::totalText(static_cast<std::int64_t>(r.total_def)));
  engine::setText(textTotalHP, BattleUserInfo::totalText(static_cast<std::int64_t>(r.total_hp)));
  // The icon wants progress within the grade, not the running total: 2,450 points with a previous
  // threshold of 2,000 give 450.
  if (BattleGradeIcon* icon = grade.get())
    icon->Build(r.grade, r.exp - WarData::getPrevExp(r.grade));
}

// The click sounds before any check, so a refused press is heard as well. The war then needs a
// stored row, a ready PvP deck and an opponent other than the player.
void BattleUserInfoTop5::onClickChallenge() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!userRankPlayer) return;
  if (!BattlePage::pvpDeckReady()) return;
  const auto player = PlayerData::get();
  if (player && player->id == userRankPlayer->id) return;
  // No shield question and no start lock on this road.
  BattlePage::startWar(userRankPlayer->id);
}

void BattleUserInfoTop5::onClickView() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!userRankPlayer) return;
  // Moves the parent that holds the rows, not this row, counting from where it stands now: a y of
  // 100 becomes 120.
  if (engine::Object* list = object()->parent()) {
    const engine::Vec2 at = list->anchoredPosition();
    list->setAnchoredPosition({ at.x, at.y + 20 });
  }
  // The popup reads this first argument as its index into the same top-five list, so the rank
  // would open the wrong player. The unplaced value -1 lies outside the list and opens an empty
  // panel.
  GameView::loadPopupSimple("top5info", GameView::Args { place });
}
