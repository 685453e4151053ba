/*
 * Drives the quest store through its setters and checks what follows from a change: clear notices,
 * the pick of the main quest, badge counts, listeners and the sending of reach confirmations.
 * Quests enter by setQuest2List, as a full load or a patch, or singly by setQuest2One, whose last
 * argument asks for the update that counts and notifies. The notice and confirmation hooks record
 * into the fixture's lists, so outcomes are read from there. Master rows, progress values and
 * claim digits are checked without that path.
 */
#include <gtest/gtest.h>

#include "QuestTestSupport.h"

using namespace questtest;

namespace {

struct NoticeCase {
  const char* label;
  int tutorial;
  std::optional<int> before;  // state held before, none: a new quest
  int after;
  int qcode;
  const char* groupType;  // master row's group_type, null: no row
  const char* icon;       // expected icon, null: no notice
};

TEST_F(QuestStoreTest, ClearNoticeFollowsStateChangeTutorialAndMasterRow) {
  // A notice needs a stored quest going from state 1 to 2, with the tutorial step past 0. The icon
  // follows the master row's group type, since the quests here all have the type normal. Without a
  // row, group 4 stays silent and group 5 gets a fallback icon.
  const NoticeCase cases[] = {
    { "1 to 2 notifies", 1, 1, 2, 101, "normal", "quest_01" },
    { "daily icon", 1, 1, 2, 101, "daily", "quest_02" },
    { "main icon", 1, 1, 2, 101, "main", "school" },
    { "weekly icon", 1, 1, 2, 101, "weekly", "quest_02" },
    { "tutorial step 0 silent", 0, 1, 2, 101, "normal", nullptr },
    { "new in state 2 silent", 1, std::nullopt, 2, 101, "normal", nullptr },
    { "1 to 3 silent", 1, 1, 3, 101, "normal", nullptr },
    { "other group type silent", 1, 1, 2, 101, "event", nullptr },
    { "group 4 without row silent", 1, 1, 2, 401, nullptr, nullptr },
    { "other group without row", 1, 1, 2, 501, nullptr, "theother" },
  };
  for (const auto& c : cases) {
    Quest2Data::reset();
    notices.clear();
    // Set again after the reset, so a case does not depend on whether the reset keeps the hooks.
    Quest2Data::hooks.showClearNotice = [this](const std::string& t, const std::string& m,
                                               const std::string& i) {
      notices.push_back({ t, m, i });
    };
    setPlayer(c.tutorial);
    // The qcode has to split the same way as in quest(): 101 needs the row of group 1, index 1.
    if (c.groupType) Quest2Data::setModel({ row(c.qcode / 100, c.qcode % 100, c.groupType, "QN") });
    // Storing the earlier state is silent, because a quest new to the store causes no notice; what
    // is recorded comes from the second call.
    if (c.before) Quest2Data::setQuest2One(quest(c.qcode, "do_x", *c.before), false);
    Quest2Data::setQuest2One(quest(c.qcode, "do_x", c.after), false);
    if (!c.icon) {
      EXPECT_TRUE(notices.empty()) << c.label;
      continue;
    }
    // Stops here when the count is wrong, as the next line reads the first entry.
    ASSERT_EQ(notices.size(), 1u) << c.label;
    EXPECT_EQ(notices[0].icon, c.icon) << c.label;
  }
}

TEST_F(QuestStoreTest, ClearNoticeWithoutRowUsesQuestOwnName) {
  setPlayer(1);
  // Two lines of key and text. The title's key is left out on purpose of the table, so the title
  // comes back as the bare key, while the message joins the translated quest name and the word
  // done.
  L::procData("ID_POPUP_VOLATILE_QUEST_MSG_CLEAR_TEXT,done\nQUEST_OWN,Own name\n");
  auto q = quest(501, "do_x", 1);
  q->name = "QUEST_OWN";
  Quest2Data::setQuest2One(q, false);
  auto q2 = quest(501, "do_x", 2);
  // The name is set before the quest is stored, because the notice is built during that call.
  q2->name = "QUEST_OWN";
  Quest2Data::setQuest2One(q2, false);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].msg, "Own name done");
  EXPECT_EQ(notices[0].title, "ID_POPUP_VOLATILE_QUEST_MSG_ETC_CLEAR");
}

TEST_F(QuestStoreTest, MainQuestPickAndReset) {
  // "hero" only once group 2 holds a quest in state 4; the last candidate wins.
  Quest2Data::setQuest2List(
      std::vector { quest(301, "c", 1, "count", "hero"), quest(101, "c", 1, "count", "tutorial"),
                    quest(102, "c", 4, "count", "tutorial") },
      true);
  // 301 is passed over as no group 2 quest is in state 4, and 102 is itself finished, which leaves
  // 101.
  EXPECT_EQ(Quest2Data::mainQuestQcode, 101);
  Quest2Data::setQuest2List(
      std::vector { quest(201, "c", 4, "count", "normal"), quest(302, "c", 1, "count", "hero") },
      false);
  EXPECT_EQ(Quest2Data::mainQuestQcode, 302);
  EXPECT_EQ(Quest2Data::mainQuestGroupId, 3);

  // A list without candidates resets it to 0; a re-pick then finds one.
  Quest2Data::setQuest2List(std::vector { quest(501, "c", 1) }, false);
  // A patch is judged by the quests it brings, and 501 is of type normal. The re-pick goes through
  // the whole store, where 301, 101 and 302 are open and 302 was stored last.
  EXPECT_EQ(Quest2Data::mainQuestQcode, 0);
  Quest2Data::chkAndSetMainQuest();
  EXPECT_EQ(Quest2Data::mainQuestQcode, 302);  // last in store order

  // A re-pick never clears: with every candidate finished the previous stays.
  Quest2Data::setQuest2One(quest(101, "c", 4, "count", "tutorial"), false);
  Quest2Data::setQuest2One(quest(301, "c", 4, "count", "hero"), false);
  Quest2Data::setQuest2One(quest(302, "c", 4, "count", "hero"), false);
  Quest2Data::chkAndSetMainQuest();
  EXPECT_EQ(Quest2Data::mainQuestQcode, 302);
}

TEST_F(QuestStoreTest, GroupTwoIsJudgedAtEachQuestOfAPatch) {
  // Group 2 finishes part-way through the list and is reopened by a later
  // copy of the same quest: only the hero quest stored in between qualifies.
  Quest2Data::setQuest2List(
      std::vector { quest(301, "c", 1, "count", "hero"), quest(201, "c", 4, "count", "normal"),
                    quest(302, "c", 1, "count", "hero"), quest(201, "c", 1, "count", "normal"),
                    quest(303, "c", 1, "count", "hero") },
      true);
  EXPECT_EQ(Quest2Data::mainQuestQcode, 302);
  // A store already holding a finished group 2 opens hero quests at once.
  Quest2Data::setQuest2One(quest(202, "c", 4, "count", "normal"), false);
  // One finished quest in group 2 is enough: 202 is in state 4 although 201 is still in state 1.
  Quest2Data::setQuest2List(std::vector { quest(304, "c", 1, "count", "hero") }, false);
  EXPECT_EQ(Quest2Data::mainQuestQcode, 304);
}

TEST_F(QuestStoreTest, ChangeUpdateCountsBadgesAndCallsListeners) {
  int fired = 0;
  int mainCalls = 0;
  Quest2Data::onQuest2Updater.add(engine::Delegate<void()>([&] { ++fired; }));
  Quest2Data::mainPageCallback = [&] { ++mainCalls; };
  Quest2Data::setQuest2List(
      std::vector { quest(101, "c", 2, "count", "normal"), quest(102, "c", 2, "count", "daily"),
                    quest(103, "c", 2, "count", "daily"), quest(104, "c", 2, "count", "repeat"),
                    quest(105, "c", 2, "count", "weekly"), quest(106, "c", 2, "count", "hero"),
                    quest(107, "c", 1, "count", "normal"), quest(108, "c", 3, "count", "daily") },
      true);
  // State 2 alone counts towards a badge. 107 in state 1 and 108 in state 3 are left out, so
  // normal has 1 and daily has 2, and the hero quest 106 is added to none of the four.
  EXPECT_EQ(Quest2Data::remainNormal, 1);
  EXPECT_EQ(Quest2Data::remainDaily, 2);
  EXPECT_EQ(Quest2Data::remainRepeat, 1);
  EXPECT_EQ(Quest2Data::remainWeekly, 1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(mainCalls, 0);  // no main quest
  Quest2Data::setQuest2List(std::nullopt, false);
  EXPECT_EQ(fired, 1);  // no list, no update
  // The tutorial quest becomes the main quest, so this update also reaches the main page callback,
  // which the earlier one skipped.
  Quest2Data::setQuest2One(quest(201, "c", 1, "count", "tutorial"), true);
  EXPECT_EQ(mainCalls, 1);
  EXPECT_TRUE(Quest2Data::getQuestList(4).empty());
  EXPECT_EQ(Quest2Data::getQuestList(1).size(), 3u);
}

TEST_F(QuestStoreTest, ReachQuestIsSentOnceWhilePending) {
  // Returns a fresh quest on every call, as an answer would, so the pending mark cannot depend on
  // the quest object staying the same.
  auto play = [] { return quest(101, "reach_playtime", 1, "reach"); };
  Quest2Data::setQuest2List(std::vector { play() }, true);
  Quest2Data::setQuest2One(play(), true);
  Quest2Data::checkReachQuest2List();
  Quest2Data::checkReachQuest2List();
  EXPECT_EQ(sent, std::vector<int> { 101 });
  // The confirmation's own store update does not send again; after its
  // answer clears the mark a later check does.
  Quest2Data::setQuest2List(std::vector { play() }, false);
  // The mark is cleared by qcode and ticket together. The ticket tells which sending an answer
  // belongs to.
  Quest2Data::clearReachPending(101, Quest2Data::reachTicket(101));
  EXPECT_EQ(sent.size(), 1u);
  Quest2Data::checkReachQuest2List();
  EXPECT_EQ(sent.size(), 2u);
  // A full list load clears every mark and sends again with the first still
  // out; that first answer stores the quest and clears only its own mark, so
  // the second answer's store sends nothing and the two end.
  const std::uint64_t first = Quest2Data::reachTicket(101);
  Quest2Data::setQuest2List(std::vector { play() }, true);
  EXPECT_EQ(sent.size(), 3u);
  const std::uint64_t second = Quest2Data::reachTicket(101);
  EXPECT_NE(first, second);
  Quest2Data::setQuest2One(play(), true);
  // The first ticket is out of date since the second sending, so the mark stays; it takes the
  // second ticket to remove it.
  Quest2Data::clearReachPending(101, first);
  EXPECT_TRUE(Quest2Data::isReachPending(101));
  Quest2Data::setQuest2One(play(), true);
  Quest2Data::clearReachPending(101, second);
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_FALSE(Quest2Data::isReachPending(101));
}

TEST_F(QuestStoreTest, ReachChecksFollowTheirSources) {
  // Level 12 is compared with the target of 5 that quest() sets, so 103 is confirmed on loading.
  // The quests whose source has no record are skipped, not sent.
  setPlayer(1, 12);
  Quest2Data::setQuest2List(
      std::vector { quest(101, "reach_war_bestsweep", 1, "reach"),
                    quest(102, "reach_tower_level", 1, "reach"),     // no tower record
                    quest(103, "reach_player_level", 1, "reach"),    // 12 >= 5
                    quest(104, "reach_player_level", 2, "reach"),    // not state 1
                    quest(105, "reach_quest2_count", 1, "reach") },  // no counters
      true);
  EXPECT_EQ(sent, std::vector<int> { 103 });
  // A tower record of 7 now meets the target of 5. 102 is added by the next check, while 103 is
  // still pending and is not sent twice.
  Quest2Data::reachSources.towerRecord = [] {
    return std::optional<QuestReachSources::Tower>({ 7, 0 });
  };
  Quest2Data::checkReachQuest2List();
  EXPECT_EQ(sent, (std::vector<int> { 103, 102 }));
}

TEST_F(QuestStoreTest, MasterRowsReloadWithoutStaleRows) {
  Quest2Data::setModel({ row(1, 1, "main"), row(1, 2, "main"), row(2, 1, "daily") });
  // Counts groups and not rows: the two main rows of group 1 make one, and the daily group 2 is
  // left out.
  EXPECT_EQ(Quest2Data::getMainQuestGroupCount(), 1);
  Quest2Data::setModel({ row(3, 1, "main") });
  EXPECT_EQ(Quest2Data::getModelOne(1), nullptr);
  EXPECT_EQ(Quest2Data::getModel2(1, 1), nullptr);
  EXPECT_FALSE(Quest2Data::getQuest2ModelList(1).has_value());
  ASSERT_TRUE(Quest2Data::getQuest2ModelList(3).has_value());

  auto title = [](float r) {
    auto a = std::make_shared<AchievementModel>();
    a->ratio = r;
    return a;
  };
  Quest2Data::setAchievementModel({ title(0.3f), title(0.6f), title(0.9f) });
  // Loading the same titles twice must replace them, so the list holds 3 and not 6.
  Quest2Data::setAchievementModel({ title(0.3f), title(0.6f), title(0.9f) });
  EXPECT_EQ(Quest2Data::listAchievementModel.size(), 3u);
  ASSERT_NE(Quest2Data::getAchievementModelByRatio(0.5f), nullptr);
  // The lookup gives the first title whose ratio is not below the one asked for, so 0.5 finds 0.6.
  // With 0.1 and 0.2 there is none, and the result is null.
  EXPECT_FLOAT_EQ(Quest2Data::getAchievementModelByRatio(0.5f)->ratio, 0.6f);
  Quest2Data::setAchievementModel({ title(0.1f), title(0.2f) });
  EXPECT_EQ(Quest2Data::getAchievementModelByRatio(0.5f), nullptr);
}

TEST_F(QuestStoreTest, ProgressValue) {
  setPlayer(1, 12);
  auto a = quest(101, "do_x", 1, "achieve");
  a->count = 7;
  // In state 1 the raw count is given even past the target, 7 against 5. In state 2 the target
  // itself is given.
  EXPECT_EQ(a->getCurValue(), 7);
  a->state = 2;
  EXPECT_EQ(a->getCurValue(), 5);
  auto lv = quest(102, "reach_player_level", 1, "reach");
  lv->max_count = 10;
  // The player's level is capped by the target: level 12 reads 10 of 10, and 12 of 20. The sweep
  // quest has no source to read and gives 0.
  EXPECT_EQ(lv->getCurValue(), 10);
  lv->max_count = 20;
  EXPECT_EQ(lv->getCurValue(), 12);
  auto sweep = quest(103, "reach_war_bestsweep", 1, "reach");
  EXPECT_EQ(sweep->getCurValue(), 0);
  auto cnt = quest(104, "do_x", 1, "count");
  cnt->count = 3;
  EXPECT_EQ(cnt->getCurValue(), 3);
}

TEST_F(QuestStoreTest, ClaimedFlagsReadDigitsAndOutsideReadsUnclaimed) {
  auto v = std::make_shared<V>();
  v->key = "ValueMainQuestStartId";
  v->value = "5";
  Value::setValueModel({ v });
  PlayerQuest2 p;
  p.do_main = "110";
  p.get_daily_reward = "01x";
  // The digit's place is the group minus the start id, so group 5 reads the first digit of 110 and
  // group 7 the third. Daily rewards are numbered from 1 instead: in 01x, number 2 is claimed and
  // number 0 lies outside.
  EXPECT_TRUE(p.chkMainQuestComplete(5));
  EXPECT_TRUE(p.chkMainQuestComplete(6));
  EXPECT_FALSE(p.chkMainQuestComplete(7));
  EXPECT_FALSE(p.chkMainQuestComplete(4));   // below the first main group
  EXPECT_FALSE(p.chkMainQuestComplete(99));  // past the end
  EXPECT_FALSE(p.chkGetDailyReward(1));
  EXPECT_TRUE(p.chkGetDailyReward(2));
  EXPECT_FALSE(p.chkGetDailyReward(3));  // not a digit
  EXPECT_FALSE(p.chkGetDailyReward(0));
  EXPECT_FALSE(p.chkGetWeeklyReward(1));  // empty text
}

}  // namespace
