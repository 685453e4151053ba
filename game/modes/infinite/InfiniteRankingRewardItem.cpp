/*
 * Runs one bracket row of the ranking reward popup. Build stores the bracket, fills the two reward
 * slots and the range text, then calls DataUpdate, which compares the bracket with the guild's
 * rank in the previous period and sets the button. A click sends the claim with the type and
 * period key that DataUpdate last stored, and the reply runs DataUpdate again, so the row turns to
 * its taken look once the player's record says so.
 */
#include "modes/infinite/InfiniteRankingRewardItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/InfiniteLogic.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "shop/GachaUi.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildRecords.h"

namespace {

constexpr std::int32_t kOpenEnd = 9999;
// Compared with "greater than", so a contribution of 99 is refused and 100 is enough.
constexpr std::int32_t kClaimContribution = 99;

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void InfiniteRankingRewardItem::registerType() {
  using I = InfiniteRankingRewardItem;
  engine::ComponentRegistry::add<I>("InfiniteRankingRewardItem")
      .child("rank", &I::rank, "rank")
      .child("slotWhet", &I::slotWhet, "slotWhet")
      .child("slotSilver", &I::slotSilver, "slotSilver")
      .child("rewardBtn", &I::rewardBtn, "rewardBtn")
      .child("rewardBtnText", &I::rewardBtnText, "rewardBtn/rewardBtnText");
  engine::UiActions::add<I>("onClickReward", &I::onClickReward);
}

// The equality test comes first, so a bracket of a single rank shows one number even above the
// open-end limit. An end of exactly 9999 is still printed: 101 to 9999 gives "101~9999", while 101
// to 10000 gives "101~".
std::string InfiniteRankingRewardItem::rangeText(const InfiniteRewardModel& b) {
  const std::string start = std::to_string(b.rank_start);
  if (b.rank_start == b.rank_End) return start;
  return start + "~" + (b.rank_End <= kOpenEnd ? std::to_string(b.rank_End) : std::string());
}

// A null bracket fills no slots or range text. The type then stays as it was, which is 0 on a
// fresh row, and DataUpdate sets nothing but the button's label.
void InfiniteRankingRewardItem::Build(const std::shared_ptr<InfiniteRewardModel>& rewardModel) {
  rModel = rewardModel;
  if (rModel) {
    type = rModel->type;
    reward1 = RewardItem("WhetStone", 0, rModel->whetstone);
    reward2 = RewardItem("Silver", 0, rModel->silver);
    if (ItemSlot* slot = slotWhet.get()) slot->onBuild(reward1, false);
    if (ItemSlot* slot = slotSilver.get()) slot->onBuild(reward2, false);
    engine::setText(rank, L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { rangeText(*rModel) })
                              .value_or(std::string()));
  }
  DataUpdate();
}

// May be called repeatedly: it starts from the plain label and works out the rest from the stored
// records. A type other than 1 or 2 leaves the button's state alone.
void InfiniteRankingRewardItem::DataUpdate() {
  engine::setText(rewardBtnText, text("ID_PAGE_INFINITE_MSG_REWARDPOPUP_GAIN"));
  int guildRank = 0;
  if (type == 2) {
    const auto& month = InfiniteData::prevInfiniteGuildMonth;
    inf_key = month ? month->inf_key : std::string();
    // A missing record counts as rank 0, which lies below any bracket starting at 1 or higher.
    guildRank = month ? month->rank : 0;
  } else if (type == 1) {
    const auto& week = InfiniteData::prevInfiniteGuildWeek;
    inf_key = week ? week->inf_key : std::string();
    guildRank = week ? week->rank : 0;
  } else {
    return;
  }
  engine::Button* button = rewardBtn.get();
  // Both ends belong to the bracket. For 4 to 10, ranks 4 and 10 pass, while 3 and 11 grey the
  // button.
  if (!rModel || guildRank < rModel->rank_start || guildRank > rModel->rank_End) {
    gachaui::setButtonGray(button, true);
    return;
  }
  // The rank comes from the guild's record but the taken mark from the player's own. Without a
  // player record the reward counts as not taken.
  const bool taken = type == 2 ? InfiniteData::prevInfinitePlayerMonth &&
                                     InfiniteData::prevInfinitePlayerMonth->get_reward != 0
                               : InfiniteData::prevInfinitePlayerWeek &&
                                     InfiniteData::prevInfinitePlayerWeek->get_reward != 0;
  if (taken) {
    gachaui::setButtonGray(button, true);
    if (ItemSlot* slot = slotWhet.get()) slot->onComplete();
    if (ItemSlot* slot = slotSilver.get()) slot->onComplete();
    engine::setText(rewardBtnText, text("ID_PAGE_INFINITE_MSG_REWARDPOPUP_END"));
    return;
  }
  gachaui::setButtonGray(button, false);
}

void InfiniteRankingRewardItem::onClickReward() {
  SoundManager::playSound(SoundManager::kEffect, "click_button1");
  const auto& membership = GuildData::player_guild;
  // Without a membership stored there is no contribution to claim with.
  if (membership && membership->contribution > kClaimContribution) {
    // The popup destroys its rows on a tab change, which can happen before the reply. The callback
    // therefore holds a handle and does nothing when the row is gone.
    engine::Handle<InfiniteRankingRewardItem> self(this);
    InfiniteLogic::doGetRankReward(type, inf_key, [self] {
      if (InfiniteRankingRewardItem* row = self.get()) row->DataUpdate();
    });
    return;
  }
  GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                text("ID_POPUP_INFINITE_MSG_CONTRIBUTION_NOTENOUGH"), nullptr);
}
