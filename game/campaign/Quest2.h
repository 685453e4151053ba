#pragma once
// The player's quests and the records that describe them: one quest with its
// state and progress, a row of the quest master table, the player's quest
// counters and an achievement title.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class Quest2 : public Bean {
public:
  std::int32_t group_id { 0 };
  std::string type;
  std::int32_t idx { 0 };
  // 1 in progress, 2 claimable, 3 reward taken, 4 finished.
  std::int32_t state { 0 };
  std::int32_t count { 0 };
  std::string name;
  std::string detail;
  std::string reward;
  std::int32_t silver { 0 };
  std::int32_t exp { 0 };
  std::string cond;
  std::string cond_type;
  std::string end_type;
  std::int32_t value1 { 0 };
  std::int32_t value2 { 0 };
  std::int32_t max_count { 0 };
  std::int32_t group_req { 0 };
  std::string group_reward;
  std::int32_t group_count { 0 };
  std::int32_t qcode { 0 };
  std::int32_t script1 { 0 };
  std::int32_t script2 { 0 };
  std::int32_t counting { 0 };
  std::int64_t end_at { 0 };

  static void init();

  // The progress to show: "achieve" is not capped, a met quest shows its
  // target, "count" its counter, anything else the live value capped.
  std::int32_t getCurValue() const;
  std::int32_t getMaxValue() const { return max_count; }
  // From the master row; a quest the table lacks falls back to its own keys.
  std::string GetName() const;
  std::string GetDetail() const;
};

class Quest2Model : public Bean {
public:
  std::int32_t group_id { 0 };
  std::int32_t idx { 0 };
  std::string name;
  std::string group_name;
  std::string detail;
  std::string reward;
  std::string group_reward;
  std::int32_t script1 { 0 };
  std::int32_t script2 { 0 };
  std::string group_type;
  std::int32_t count { 0 };

  static void init();

  std::string GetName() const;
  std::string GetDetail() const;
  std::string GetGroupName() const;
};

class PlayerQuest2 : public Bean {
public:
  std::int32_t normal_count { 0 };
  std::int32_t repeat_count { 0 };
  std::int32_t tutorial1_count { 0 };
  std::int32_t tutorial2_count { 0 };
  std::int32_t hero_count { 0 };
  std::int32_t daily_count { 0 };
  std::int32_t do_relation { 0 };
  std::int32_t do_synthesis { 0 };
  std::string do_main;
  std::int32_t daily_point { 0 };
  std::string get_daily_reward;
  std::int32_t weekly_count { 0 };
  std::int32_t weekly_point { 0 };
  std::string get_weekly_reward;

  static void init();

  // A position outside the text (a group below the first main group, past
  // the end) or a character that is not a digit reads as not claimed.
  bool chkMainQuestComplete(int groupId) const;
  bool chkGetDailyReward(int rewardId) const;
  bool chkGetWeeklyReward(int rewardId) const;
};

class AchievementModel : public Bean {
public:
  std::int32_t id { 0 };
  float ratio { 0 };
  std::string name;

  static void init();

  std::string GetName() const;
};

namespace questText {
// The digit at pos of text as a number; 0 outside the text or for a
// character that is not a digit.
int digitAt(const std::string& text, long long pos);
// The localised text of key, else the key itself.
std::string localised(const std::string& key);
}  // namespace questText
