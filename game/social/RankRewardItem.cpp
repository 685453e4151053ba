/*
 * Shows one bracket of the season reward list and sends the claim for it. Build stores the row's
 * WarReward, fills the reward slot and range text, then calls DataUpdate, which compares the row
 * with WarData::player_war_prev to pick the button's state. While the component is enabled,
 * WarLogic::callbackReward also runs DataUpdate, so the button is redrawn without another Build.
 * The active state of objEnable is the shared gate: DataUpdate sets it, and both the button and
 * onClickReward read it.
 */
#include "social/RankRewardItem.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "social/PlayerWar.h"
#include "social/WarData.h"
#include "social/WarGrade.h"
#include "social/WarLogic.h"
#include "social/WarReward.h"

namespace {

// The largest end that is still printed: an end of 9999 appears as a number, while 10000 leaves
// the text after "~" empty.
constexpr std::int32_t kOpenEnd = 9999;

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void RankRewardItem::registerType() {
  engine::ComponentRegistry::add<RankRewardItem>("RankRewardItem")
      .child("rank", &RankRewardItem::rank, "rank")
      .child("btnReward", &RankRewardItem::btnReward, "btnReward")
      .child("rewardBtnText", &RankRewardItem::rewardBtnText, "btnReward/rewardBtnText")
      .child("rewardBonusText", &RankRewardItem::rewardBonusText, "rewardBonusText")
      .child("slotMedal", &RankRewardItem::slotMedal, "slotMedal")
      .child("slotSilver", &RankRewardItem::slotSilver, "slotSilver")
      .child("objEnable", &RankRewardItem::objEnable, "btnReward/objEnable")
      .child("objDisable", &RankRewardItem::objDisable, "btnReward/objDisable")
      .child("objComplete", &RankRewardItem::objComplete, "btnReward/objComplete");
  engine::UiActions::add<RankRewardItem>("onClickReward", &RankRewardItem::onClickReward);
}

void RankRewardItem::onEnable() {
  subscribe(true);
}

void RankRewardItem::onDisable() {
  subscribe(false);
}

// The flag makes repeated calls harmless: a second enable does not add the redraw twice. The
// delegate is built the same way on both paths, so remove gets the same object and method that add
// got.
void RankRewardItem::subscribe(bool on) {
  if (on == m_subscribed) return;
  m_subscribed = on;
  const auto redraw = engine::Delegate<void()>::bind(this, &RankRewardItem::DataUpdate);
  if (on)
    WarLogic::callbackReward.add(redraw);
  else
    WarLogic::callbackReward.remove(redraw);
}

std::optional<std::string> RankRewardItem::rangeText(const WarReward& b) {
  const std::string start = std::to_string(b.start);
  if (b.type == 1) {
    if (b.start == b.end) return start;
    return start + "~" + (b.end <= kOpenEnd ? std::to_string(b.end) : std::string());
  }
  if (b.type == 2) {
    if (b.start == b.end) return start + "%";
    return start + "% ~ " + std::to_string(b.end) + "%";
  }
  return std::nullopt;
}

// Rounds to whole tenths first, so a carry reaches the integer part. 1234.56 becomes 12346 tenths,
// then "1,234" and "6", giving "1,234.6". The sign is taken from the rounded value, so -0.04 reads
// "0.0" without a minus.
std::string RankRewardItem::rateText(double rate) {
  const long long tenths = std::llround(rate * 10.0);
  const long long whole = std::llabs(tenths) / 10;
  std::string grouped = std::to_string(whole);
  for (int at = static_cast<int>(grouped.size()) - 3; at > 0; at -= 3)
    grouped.insert(static_cast<std::size_t>(at), ",");
  return (tenths < 0 ? "-" : "") + grouped + "." + std::to_string(std::llabs(tenths) % 10);
}

void RankRewardItem::Build(const std::shared_ptr<WarReward>& rewardModel) {
  rModel = rewardModel;
  // A null model skips the slot and range, and DataUpdate then leaves the button blank and
  // untappable.
  if (rModel) {
    reward1 = RewardItem("Cash", 0, rModel->dia);
    if (ItemSlot* slot = slotMedal.get()) slot->onBuild(reward1, false);
    engine::setActive(slotSilver, false);
    if (const auto range = rangeText(*rModel))
      engine::setText(
          rank,
          rModel->type == 1
              ? L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { *range }).value_or(std::string())
              : *range);
  }
  DataUpdate();
}

// Resets each state first, so the early return and every branch start from a row with nothing
// active.
void RankRewardItem::DataUpdate() {
  engine::setText(rewardBtnText, text("ID_PAGE_INFINITE_MSG_REWARDPOPUP_GAIN"));
  engine::setText(rewardBonusText, "");
  engine::setActive(objComplete, false);
  engine::setActive(objDisable, false);
  engine::setActive(objEnable, false);
  if (engine::Button* claim = btnReward.get()) claim->setInteractable(false);
  if (!rModel) return;
  const PlayerWar* prev = WarData::player_war_prev.get();
  // A row whose id is not the reached bracket is disabled; on the reached one, a nonzero reward
  // means it was already claimed.
  if (!prev || rModel->id != prev->reward_id) {
    engine::setActive(objDisable, true);
  } else if (prev->reward != 0) {
    engine::setActive(objComplete, true);
    engine::setText(rewardBtnText, text("ID_PAGE_INFINITE_MSG_REWARDPOPUP_END"));
  } else {
    engine::setActive(objEnable, true);
  }
  // Only the reached bracket's unclaimed reward takes a tap: every other
  // row's claim would send nothing.
  if (engine::Button* claim = btnReward.get())
    claim->setInteractable(objEnable.get() && objEnable->activeSelf());
  // The bonus rate depends on last season's grade1 and not on this bracket, so each row shows the
  // same figure. A grade without a table row reads as 0.0.
  if (prev) {
    const auto grade = WarData::getWarGradeModel(prev->grade1);
    engine::setText(rewardBonusText, L::get("ID_PAGE_NEWBATTLE_MSG_RANK_BONUSRATE",
                                            { rateText(grade ? grade->reward_rate : 0.0) })
                                         .value_or(std::string()));
  }
}

// The click sound plays before the check, so a call that sends no claim is still heard.
void RankRewardItem::onClickReward() {
  SoundManager::playDefenceEffect(SoundManager::kEffect, "click_button1", "mp3");
  // Every row claims the same season: only the row of the bracket reached,
  // not yet claimed, sends it.
  const PlayerWar* prev = WarData::player_war_prev.get();
  if (!prev || !objEnable.get() || !objEnable->activeSelf()) return;
  WarLogic::reqWarReward(prev->warkey);
}
