// The quest actions and popups over real HTTP against the sample world,
// with the client put together as the runner puts it and the shipped main
// scene: the list load's badges, a claim in "daily_quest" with its reward
// popups and rebuild, the weekly refresh and its reload, and the "reach"
// confirmations.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "campaign/DailyQuestPopup.h"
#include "campaign/DailyQuestSlot.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/WeeklyQuestPopup.h"
#include "rewards/RewardGetPopup.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardPopup.h"
#include "shell/GameView.h"
#include "testing/SampleWorld.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleWorld;

class QuestLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  template <class T>
  static T* shownPopup(const std::string& key) {
    const auto& stack = GameView::popupDataDict[0].stack;
    for (const GameView::ViewPtr& v : stack)
      if (v->key == key && v->go) return v->go->getComponent<T>();
    return nullptr;
  }
  static std::vector<std::string> stackKeys() {
    std::vector<std::string> out;
    for (const GameView::ViewPtr& v : GameView::popupDataDict[0].stack) {
      std::string s = v->key;
      for (const std::any& a : v->data.value_or(GameView::Args {}))
        if (const auto* list = std::any_cast<std::vector<std::shared_ptr<RewardItem>>>(&a))
          s += " " + std::to_string(list->size());
      out.push_back(s);
    }
    return out;
  }
  int sentTo(const std::string& action, const std::string& qcode = {}) {
    int n = 0;
    for (const auto& r : world.server().requestsTo(action))
      if (qcode.empty() || r.param("qcode") == qcode) ++n;
    return n;
  }
  void loadList() {
    QuestLogic2::doGetQuest2List(nullptr);
    settle();
  }
};

TEST_F(QuestLoopbackTest, ListSetsTheBadgesAndADailyClaimShowsItsRewardsAndRebuilds) {
  loadList();
  EXPECT_EQ(Quest2Data::remainDaily, 1);
  ASSERT_TRUE(Quest2Data::getQuest2(SampleWorld::kClaimableDailyQuest));

  GameView::loadPopupSimple("daily_quest", std::nullopt);
  settle();
  auto* popup = shownPopup<DailyQuestPopup>("daily_quest");
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->list_go_daily_quest_slot.empty());
  DailyQuestSlot* first = popup->list_go_daily_quest_slot.front().get();
  ASSERT_EQ(first->cur_quest->qcode, SampleWorld::kClaimableDailyQuest) << "claimable first";
  ASSERT_TRUE(first->btn_reward_complete->object()->activeSelf());

  first->btn_reward_complete->onClick.invoke();
  settle();
  const auto sent = world.server().requestsTo("quest2/doComplete");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("qcode"), std::optional<std::string>("301"));
  EXPECT_EQ(sent[0].param("quest"), std::optional<std::string>("302,601"));
  // The quest row's one reward, its silver: the one-by-one popup alone.
  EXPECT_EQ(stackKeys(), (std::vector<std::string> { "daily_quest", "rewardget 1" }));
  auto* get = shownPopup<RewardGetPopup>("rewardget");
  for (int press = 0; press < 3 && get; ++press) {
    get->onClickEnter();
    settle();
    get = shownPopup<RewardGetPopup>("rewardget");
  }
  EXPECT_EQ(stackKeys(), std::vector<std::string> { "daily_quest" });
  EXPECT_EQ(Quest2Data::remainDaily, 0);
  // The rebuild moves the taken quest to the end, under its cover.
  const auto& rows = popup->list_go_daily_quest_slot;
  DailyQuestSlot* last = nullptr;
  for (const auto& row : rows)
    if (row && row->object()->activeSelf()) last = row.get();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->cur_quest->qcode, SampleWorld::kClaimableDailyQuest);
  EXPECT_TRUE(last->go_cover->activeSelf());
}

TEST_F(QuestLoopbackTest, WeeklyRefreshReloadsTheListAndRebuilds) {
  loadList();
  GameView::loadPopupSimple("weekly_quest", std::nullopt);
  settle();
  auto* popup = shownPopup<WeeklyQuestPopup>("weekly_quest");
  ASSERT_NE(popup, nullptr);
  world.server().clearRequests();
  popup->goRefresh();
  settle();
  std::vector<std::string> actions;
  // The quest requests (the home page behind asks for its own data too).
  for (const auto& r : world.server().requests())
    if (r.action.rfind("quest2/", 0) == 0) actions.push_back(r.action);
  ASSERT_GE(actions.size(), 2u);
  EXPECT_EQ(actions[0], "quest2/doRefreshWeeklyQuest");
  EXPECT_EQ(actions[1], "quest2/Quest2List");
  // The reload replaced the refreshed list, and the popup shows the reload.
  EXPECT_EQ(Quest2Data::getQuest2(602), nullptr);
  ASSERT_FALSE(popup->list_go_weekly_quest_slot.empty());
  EXPECT_EQ(popup->list_go_weekly_quest_slot.front()->cur_quest->qcode, 601);
}

TEST_F(QuestLoopbackTest, ReachQuestsAreConfirmedOncePerTriggerAndAgainAfterAnError) {
  const std::string stuck = std::to_string(SampleWorld::kStuckReachQuest);
  const std::string refused = std::to_string(SampleWorld::kRefusedReachQuest);
  loadList();
  EXPECT_EQ(sentTo("quest2/checkReady", stuck), 1);
  EXPECT_EQ(sentTo("quest2/checkReady", refused), 1);
  EXPECT_EQ(Quest2Data::getQuest2(SampleWorld::kStuckReachQuest)->state, 1);

  // Two triggers before any answer: the second finds both still out.
  Quest2Data::checkReachQuest2List();
  Quest2Data::checkReachQuest2List();
  settle();
  EXPECT_EQ(sentTo("quest2/checkReady", stuck), 2);
  EXPECT_EQ(sentTo("quest2/checkReady", refused), 2) << "the refusal cleared its mark";
  EXPECT_TRUE(GameView::popupDataDict[1].stack.empty()) << "refusals are silent";
}

}  // namespace
