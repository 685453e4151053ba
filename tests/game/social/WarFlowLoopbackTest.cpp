// The PvP war at store level as the runner puts the client together (every
// part installed, the shipped scenes, a login) against the sample world:
// the war state, a battle against the rival from its start to its end with
// the store redrawn, the paid refresh and the world's refusals.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "campaign/Quest2Data.h"
#include "protocol/PlayerData.h"
#include "social/WarData.h"
#include "social/WarLogic.h"
#include "social/WarOppo.h"
#include "testing/SampleWorld.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleWar;

class WarFlowLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void TearDown() override {
    InterDefence::reset();
    DefenceLogic::reset();
    MainSceneLoopbackTest::TearDown();
  }

  // "war/WarInfo" sent and its answer applied.
  void warInfo() {
    const std::size_t before = world.server().requestsTo("war/WarInfo").size();
    WarLogic::reqWarInfo();
    settle();
    ASSERT_EQ(world.server().requestsTo("war/WarInfo").size(), before + 1);
  }
  static std::vector<int> opponentIds() {
    std::vector<int> out;
    for (const auto& r : WarData::playerWarOppoList) out.push_back(r->id);
    return out;
  }
  std::string query(const std::string& action) {
    const auto sent = world.server().requestsTo(action);
    if (sent.empty()) return "<not sent>";
    const std::string& t = sent.back().target;
    const std::size_t q = t.find('&');
    return q == std::string::npos ? std::string() : t.substr(q + 1);
  }
};

TEST_F(WarFlowLoopbackTest, TheWarStateABattleAgainstTheRivalAndAPaidRefresh) {
  // The master data's grades and brackets.
  EXPECT_EQ(WarData::warGradeDict.size(), 7u);
  EXPECT_EQ(WarData::getWarRewardSize(), 12);
  EXPECT_TRUE(WarData::isMaxGrade(7));
  EXPECT_EQ(WarData::getPrevExp(3), 300);

  int builds = 0;
  auto build = WarData::warMainUpdater.add([&] { ++builds; });
  warInfo();
  ASSERT_TRUE(WarData::war && WarData::player_war && WarData::player_war_prev);
  EXPECT_EQ(WarData::war->state, 1);
  EXPECT_EQ(WarData::player_war->warkey, "2");
  EXPECT_EQ(WarData::player_war_prev->warkey, "1") << "the list's lower key is the previous season";
  EXPECT_EQ(WarData::player_war_prev->reward_id, 5);
  EXPECT_EQ(WarData::player_war->bp, 5);
  EXPECT_GT(WarData::bpTimer.count, 0) << "a point is due";
  EXPECT_LE(WarData::bpTimer.count, 1200);
  const std::vector<int> first = opponentIds();
  ASSERT_EQ(first.size(), 9u);
  EXPECT_EQ(first.front(), SampleWar::kRival);
  EXPECT_NE(std::find(first.begin(), first.end(), PlayerData::get()->id), first.end())
      << "the player stands among them";
  ASSERT_TRUE(WarData::player_war_stat);
  EXPECT_EQ(WarData::player_war_stat->id, PlayerData::get()->id);
  EXPECT_EQ(WarData::player_war_stat->best_grade, 3);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scMain") << "no room to leave";

  // A battle against the rival, as the room starts one, ended as the battle
  // ends it.
  InterDefence::targetId = SampleWar::kRival;
  DefenceLogic::isRetry = false;
  InterDefence::onDefence = true;
  DefenceLogic::defenceStart(static_cast<int>(InterDefence::DefenceType::PVP), 0, 1);
  settle();
  EXPECT_EQ(query("war/doWar"), "target_id=77");
  ASSERT_TRUE(InterDefence::oppoInfo);
  EXPECT_EQ(InterDefence::oppoInfo->name, "Rival");
  EXPECT_EQ(world.war().bp(), 4);
  InterDefence::type = InterDefence::DefenceType::PVP;
  DefenceMain::result = DefenceMain::DefenceResult::Win;
  DefenceLogic::defenceEnd(static_cast<int>(DefenceMain::DefenceResult::Win));
  settle();
  EXPECT_NE(query("war/doWarEnd").find("target_id=77&war_key=wk+77%26x&type=1&result=1"),
            std::string::npos)
      << query("war/doWarEnd");
  EXPECT_EQ(WarData::player_war->bp, 4);
  EXPECT_EQ(WarData::player_war->point1, 170);
  EXPECT_EQ(WarData::player_war->prev_point1, 150);
  EXPECT_EQ(WarData::player_war->getRealRankPoint(), 13);
  EXPECT_EQ(builds, 2) << "the end answer redraws the room";
  const auto quest = Quest2Data::getQuest2(SampleWar::kBattleQuest);
  ASSERT_TRUE(quest);
  EXPECT_EQ(quest->count, 1);

  // The room asks again when it shows: the world's state as the end left it.
  warInfo();
  EXPECT_EQ(WarData::player_war->bp, 4);
  EXPECT_EQ(WarData::player_war->point1, 170);
  EXPECT_EQ(builds, 3);

  // The paid refresh: the first of the day costs one unit; the world takes
  // it in dia and deals other opponents.
  const int cash = PlayerData::get()->cash;
  EXPECT_TRUE(WarData::player_war->updateRefreshCount());
  EXPECT_EQ(WarLogic::calcRefreshCost(), SampleWar::kRefreshPrice);
  WarLogic::reqWarTargetRefresh();
  settle();
  EXPECT_EQ(query("war/doRefreshOppo"), "cost=10");
  EXPECT_EQ(world.war().refreshCount(), 1);
  EXPECT_EQ(WarData::player_war->refresh_count, 1);
  EXPECT_EQ(WarLogic::calcRefreshCost(), 2 * SampleWar::kRefreshPrice);
  EXPECT_EQ(PlayerData::get()->cash, cash - SampleWar::kRefreshPrice);
  const std::vector<int> second = opponentIds();
  ASSERT_EQ(second.size(), 9u);
  EXPECT_EQ(std::find(second.begin(), second.end(), SampleWar::kRival), second.end());
  EXPECT_EQ(builds, 4);
  WarData::warMainUpdater.remove(build);
}

TEST_F(WarFlowLoopbackTest, TheWorldRefusesWhatItsServerWould) {
  warInfo();
  // A price the counter does not ask for, and a battle against oneself or
  // someone not on the list: refused, nothing changes.
  world.server().clearRequests();
  const auto refused = [&](const std::string& action) {
    const auto sent = world.server().requestsTo(action);
    return !sent.empty();
  };
  Comm::request("war/doRefreshOppo", Comm::makeParam({ "cost", 999 }), [](Response&) {});
  settle();
  EXPECT_TRUE(refused("war/doRefreshOppo"));
  EXPECT_EQ(world.war().refreshCount(), 0);
  for (int target : { PlayerData::get()->id, 12345 }) {
    InterDefence::targetId = target;
    DefenceLogic::isRetry = false;
    InterDefence::onDefence = true;
    DefenceLogic::defenceStart(static_cast<int>(InterDefence::DefenceType::PVP), 0, 1);
    settle();
    EXPECT_EQ(world.war().bp(), 5) << target;
    EXPECT_EQ(SceneControl::getCurSceneName(), "scMain") << target;
    GameView::unloadAllPopup(1);
    settle();
  }
  // The interval before the second phase: the alert, and no battle.
  world.war().setPhase(2);
  warInfo();
  EXPECT_EQ(WarData::war->state, 2);
  bool alert = false;
  for (auto& [layer, data] : GameView::popupDataDict)
    for (const GameView::ViewPtr& v : data.stack) alert = alert || v->key == "Base";
  EXPECT_TRUE(alert);
}

}  // namespace
