/*
 * Binds the columns of three record types to their fields and turns the text columns of a stage
 * row into reward items, monsters, names and a cool-time type. Reward columns hold entries parted
 * by blanks, and each entry goes to RewardItem as raw text. procReward and procMonster store their
 * lists in the row, so they have to run after its text is filled; the reward getters parse the
 * text anew on each call and need neither. makeRemainTime likewise stores a countdown worked out
 * at the moment of the call.
 */
#include "campaign/StageModel.h"

#include "campaign/Quest2.h"
#include "engine/core/Console.h"
#include "protocol/Value.h"
#include "shell/ClientTime.h"

namespace {

// Split at every single blank: blanks in a row or at an end give empty
// entries.
std::vector<std::string_view> entries(std::string_view text) {
  // "a  b" with two blanks gives "a", "" and "b". Empty text gives one empty entry, not none, so
  // callers test for empty text first. The views point into the caller's string and hold only
  // while it lives unchanged.
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(' ', start);
    if (at == std::string_view::npos) {
      // The last entry has no blank behind it, so it is taken up to the end of the text.
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    // After a trailing blank this equals the text's length; the next find then fails and substr
    // gives a valid empty entry, which ends the loop.
    start = at + 1;
  }
}

// The optional is filled even for empty text, so the result is never null; an empty entry becomes
// an item built from "".
std::shared_ptr<RewardItem> rewardOf(std::string_view text) {
  return std::make_shared<RewardItem>(std::optional<std::string_view>(text));
}

}  // namespace

void StageModel::init() {
  using S = StageModel;
  // displayRewardList and monsterList are not bound here: they are derived by procReward and
  // procMonster.
  Bean::setBeanFieldData<S>("stageModel", { Bean::field("section_id", &S::section_id),
                                            Bean::field("type", &S::type),
                                            Bean::field("defence_type", &S::defence_type),
                                            Bean::field("idx", &S::idx),
                                            Bean::field("name", &S::name),
                                            Bean::field("desc", &S::desc),
                                            Bean::field("use_ap", &S::use_ap),
                                            Bean::field("image", &S::image),
                                            Bean::field("puzzle", &S::puzzle),
                                            Bean::field("reward", &S::reward),
                                            Bean::field("reward_at_first", &S::reward_at_first),
                                            Bean::field("all_reward", &S::all_reward),
                                            Bean::field("first_reward", &S::first_reward),
                                            Bean::field("story", &S::story),
                                            Bean::field("npc_main", &S::npc_main),
                                            Bean::field("map_tile", &S::map_tile),
                                            Bean::field("map_length", &S::map_length),
                                            Bean::field("map_time", &S::map_time),
                                            Bean::field("clear_cond", &S::clear_cond),
                                            Bean::field("enemy_castle", &S::enemy_castle),
                                            Bean::field("gen_script", &S::gen_script),
                                            Bean::field("earn_silver", &S::earn_silver),
                                            Bean::field("display_reward", &S::display_reward),
                                            Bean::field("next_stage", &S::next_stage),
                                            Bean::field("story_end", &S::story_end),
                                            Bean::field("castle_id", &S::castle_id),
                                            Bean::field("img_map", &S::img_map),
                                            Bean::field("monster", &S::monster),
                                            Bean::field("req_level", &S::req_level),
                                            Bean::field("earn_exp", &S::earn_exp),
                                            Bean::field("use_instant", &S::use_instant),
                                            Bean::field("story2", &S::story2),
                                            Bean::field("point", &S::point),
                                            Bean::field("cool_time_type", &S::cool_time_type),
                                            Bean::field("try_count", &S::try_count) });
}

void StageModel::procReward() {
  if (display_reward.empty()) return;
  // Without this a second call would append the same entries again.
  displayRewardList.clear();
  // Empty entries are kept as items here, while getFirstDisplayReward skips them.
  for (std::string_view e : entries(display_reward)) displayRewardList.push_back(rewardOf(e));
}

void StageModel::procMonster() {
  // Replaces the whole list, so a repeated call does not double the monsters.
  monsterList = MonsterInfo::parseList(monster);
}

// Reads the column itself, not displayRewardList, so it works before procReward has run. " A B"
// gives the item for A; a column that is empty or holds only blanks gives null.
std::shared_ptr<RewardItem> StageModel::getFirstDisplayReward() const {
  if (display_reward.empty()) return nullptr;
  for (std::string_view e : entries(display_reward))
    if (!e.empty()) return rewardOf(e);
  return nullptr;
}

std::shared_ptr<RewardItem> StageModel::GetRewardAtFirst() const {
  if (reward_at_first.empty()) return nullptr;
  // The column is taken as a single entry: it is not split, so blanks in it reach RewardItem.
  return rewardOf(reward_at_first);
}

std::vector<std::shared_ptr<RewardItem>> StageModel::GetAllRewards() const {
  std::vector<std::shared_ptr<RewardItem>> out;
  // Without this test an empty column would give one item built from empty text instead of an
  // empty list.
  if (all_reward.empty()) return out;
  for (std::string_view e : entries(all_reward)) out.push_back(rewardOf(e));
  return out;
}

std::string StageModel::GetName() const {
  return questText::localised(name);
}
std::string StageModel::GetDesc() const {
  return questText::localised(desc);
}

CoolTimeType StageModel::getCoolTimeType() const {
  // The order has to match the values of CoolTimeType, because the position found is cast to the
  // enum.
  static const char* const names[] = { "None",     "Daily",    "Weekly", "Monthly",
                                       "Relative", "Absolute", "Max" };
  // "Weekly" and "2" both stop at i = 2. The match is exact, so "weekly" runs through to the
  // warning below.
  for (int i = 0; i < 7; ++i)
    if (cool_time_type == names[i] || cool_time_type == std::to_string(i))
      return static_cast<CoolTimeType>(i);
  // An empty column is an ordinary None and is not logged.
  if (!cool_time_type.empty())
    engine::Console::warning("unknown cool_time_type: " + cool_time_type);
  return CoolTimeType::None;
}

void Stage::init() {
  Bean::setBeanFieldData<Stage>(
      "stage",
      { Bean::field("section_id", &Stage::section_id), Bean::field("stage_idx", &Stage::stage_idx),
        Bean::field("try_count", &Stage::try_count),
        Bean::field("refresh_try_time", &Stage::refresh_try_time) });
}

void PlayerEventStage::init() {
  using P = PlayerEventStage;
  // ap_update_remain is left out because makeRemainTime computes it.
  Bean::setBeanFieldData<P>(
      "player_eventStage",
      { Bean::field("player_id", &P::player_id), Bean::field("event_ap", &P::event_ap),
        Bean::field("ap_update_at", &P::ap_update_at), Bean::field("event_point", &P::event_point),
        Bean::field("reward_event_point", &P::reward_event_point),
        Bean::field("reward_event_ap", &P::reward_event_ap) });
}

void PlayerEventStage::makeRemainTime() {
  // A point is pending only below the cap and with an update time set.
  if (event_ap < Value::getValueInt("MaxEventAp") && ap_update_at > 0) {
    // The wait ends TimeEventAp after ap_update_at: if getRemainTime gives -100 and the setting is
    // 300, 200 remain. The sum is made in 64 bits so that it cannot overflow an int.
    const std::int64_t r = static_cast<std::int64_t>(ClientTime::getRemainTime(ap_update_at)) +
                           Value::getValueInt("TimeEventAp");
    if (r > 0) {
      ap_update_remain = static_cast<std::int32_t>(r);
      return;
    }
  }
  // Reached at the cap, without an update time, or when the interval has already run out, so the
  // field is never left at 0 by this method.
  ap_update_remain = -1;
}
