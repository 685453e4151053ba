/*
 * Binds the quest records to their data field names and answers what to display for them:
 * progress, names, details and whether a reward or main group is marked as done. Names and details
 * come from the master row in Quest2Data when there is one, and pass through questText::localised
 * either way. Done marks are kept as strings of digits, one position per id, and are read through
 * digitAt. getCurValue may ask QuestReach for a live value, so its result can change without the
 * quest record changing.
 */
#include "campaign/Quest2.h"

#include <algorithm>

#include "campaign/Quest2Data.h"
#include "protocol/Value.h"
#include "shell/L.h"

namespace questText {

int digitAt(const std::string& text, long long pos) {
  // The sign is tested before the size is compared, and pos is wide enough that callers can pass
  // an id difference without clamping it first.
  if (pos < 0 || pos >= static_cast<long long>(text.size())) return 0;
  const char c = text[static_cast<std::size_t>(pos)];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string localised(const std::string& key) {
  // An empty key is returned as it is, without a lookup.
  if (key.empty()) return key;
  auto text = L::get(key);
  return text ? *text : key;
}

}  // namespace questText

// Pairs each data field name with a member. The two are independent: a member can be renamed
// freely, but the string has to match the name used in the data.
void Quest2::init() {
  Bean::setBeanFieldData<Quest2>("quest2", { Bean::field("group_id", &Quest2::group_id),
                                             Bean::field("type", &Quest2::type),
                                             Bean::field("idx", &Quest2::idx),
                                             Bean::field("state", &Quest2::state),
                                             Bean::field("count", &Quest2::count),
                                             Bean::field("name", &Quest2::name),
                                             Bean::field("detail", &Quest2::detail),
                                             Bean::field("reward", &Quest2::reward),
                                             Bean::field("silver", &Quest2::silver),
                                             Bean::field("exp", &Quest2::exp),
                                             Bean::field("cond", &Quest2::cond),
                                             Bean::field("cond_type", &Quest2::cond_type),
                                             Bean::field("end_type", &Quest2::end_type),
                                             Bean::field("value1", &Quest2::value1),
                                             Bean::field("value2", &Quest2::value2),
                                             Bean::field("max_count", &Quest2::max_count),
                                             Bean::field("group_req", &Quest2::group_req),
                                             Bean::field("group_reward", &Quest2::group_reward),
                                             Bean::field("group_count", &Quest2::group_count),
                                             Bean::field("qcode", &Quest2::qcode),
                                             Bean::field("script1", &Quest2::script1),
                                             Bean::field("script2", &Quest2::script2),
                                             Bean::field("counting", &Quest2::counting),
                                             Bean::field("end_at", &Quest2::end_at) });
}

// The order of the tests matters. With max_count 10 and state 1, an "achieve" or "count" quest
// whose count is 14 shows 14, while a quest on a live value of 14 shows 10. From state 2 on, all
// of them show 10, so a live value that drops later cannot make a met quest look unmet.
std::int32_t Quest2::getCurValue() const {
  if (cond_type == "achieve") return state < 2 ? count : max_count;
  if (state >= 2) return max_count;
  if (cond_type == "count") return count;
  return std::min(QuestReach::liveValue(*this), max_count);
}

// The row is looked up at each call, so the text follows the master table as loaded at that
// moment. A row that exists wins even if its own name is empty; the quest's key serves only when
// there is no row.
std::string Quest2::GetName() const {
  if (auto row = Quest2Data::getModel2(group_id, idx)) return row->GetName();
  return questText::localised(name);
}

std::string Quest2::GetDetail() const {
  if (auto row = Quest2Data::getModel2(group_id, idx)) return row->GetDetail();
  return questText::localised(detail);
}

void Quest2Model::init() {
  Bean::setBeanFieldData<Quest2Model>(
      "quest2Model",
      { Bean::field("group_id", &Quest2Model::group_id), Bean::field("idx", &Quest2Model::idx),
        Bean::field("name", &Quest2Model::name),
        Bean::field("group_name", &Quest2Model::group_name),
        Bean::field("detail", &Quest2Model::detail), Bean::field("reward", &Quest2Model::reward),
        Bean::field("group_reward", &Quest2Model::group_reward),
        Bean::field("script1", &Quest2Model::script1),
        Bean::field("script2", &Quest2Model::script2),
        Bean::field("group_type", &Quest2Model::group_type),
        Bean::field("count", &Quest2Model::count) });
}

std::string Quest2Model::GetName() const {
  return questText::localised(name);
}
std::string Quest2Model::GetDetail() const {
  return questText::localised(detail);
}
std::string Quest2Model::GetGroupName() const {
  return questText::localised(group_name);
}

void PlayerQuest2::init() {
  Bean::setBeanFieldData<PlayerQuest2>(
      "player_quest2", { Bean::field("normal_count", &PlayerQuest2::normal_count),
                         Bean::field("repeat_count", &PlayerQuest2::repeat_count),
                         Bean::field("tutorial1_count", &PlayerQuest2::tutorial1_count),
                         Bean::field("tutorial2_count", &PlayerQuest2::tutorial2_count),
                         Bean::field("hero_count", &PlayerQuest2::hero_count),
                         Bean::field("daily_count", &PlayerQuest2::daily_count),
                         Bean::field("do_relation", &PlayerQuest2::do_relation),
                         Bean::field("do_synthesis", &PlayerQuest2::do_synthesis),
                         Bean::field("do_main", &PlayerQuest2::do_main),
                         Bean::field("daily_point", &PlayerQuest2::daily_point),
                         Bean::field("get_daily_reward", &PlayerQuest2::get_daily_reward),
                         Bean::field("weekly_count", &PlayerQuest2::weekly_count),
                         Bean::field("weekly_point", &PlayerQuest2::weekly_point),
                         Bean::field("get_weekly_reward", &PlayerQuest2::get_weekly_reward) });
}

// do_main holds one digit per main group, counted from the first group's id. If that id were 100,
// group 103 would read position 3 and group 99 would give -1, which digitAt turns into 0.
bool PlayerQuest2::chkMainQuestComplete(int groupId) const {
  // The cast makes the subtraction 64-bit, so extreme ids cannot overflow before the range check.
  const long long pos =
      static_cast<long long>(groupId) - Value::getValueInt("ValueMainQuestStartId");
  return questText::digitAt(do_main, pos) > 0;
}

// Reward ids start at 1 while text positions start at 0: id 1 reads the first character, and id 0
// falls before the text and reads as not taken. Any digit above 0 counts as taken.
bool PlayerQuest2::chkGetDailyReward(int rewardId) const {
  return questText::digitAt(get_daily_reward, static_cast<long long>(rewardId) - 1) > 0;
}

// Same layout as the daily text: with "010", reward 2 is taken and rewards 1 and 3 are not.
bool PlayerQuest2::chkGetWeeklyReward(int rewardId) const {
  return questText::digitAt(get_weekly_reward, static_cast<long long>(rewardId) - 1) > 0;
}

void AchievementModel::init() {
  Bean::setBeanFieldData<AchievementModel>(
      "achievementModel",
      { Bean::field("id", &AchievementModel::id), Bean::field("ratio", &AchievementModel::ratio),
        Bean::field("name", &AchievementModel::name) });
}

// Unlike a quest name, this needs no table lookup, because the record is itself the master row.
std::string AchievementModel::GetName() const {
  return questText::localised(name);
}
