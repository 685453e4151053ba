// The tower at store level as the runner puts the client together (every
// part installed, the shipped scenes, a login) against the sample world:
// the tables and the tower not joined as the login hands them out, a join,
// the first floor's battle from its start to its end, and floor 2 next;
// the world's refusals leave the state as it was.

#include <string>

#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "engine/io/KeyValueStore.h"
#include "modes/tower/TowerLogic.h"
#include "protocol/Value.h"
#include "testing/SampleWorld.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleTower;

// Plays the tower's first floor against the sample world: a refused start, the join, the floor's
// start and the battle's end. Each step is checked on the client side, in TowerLogic and
// InterDefence, and on the world's side through the requests it received or the state it holds.
// The steps depend on each other, since a floor can start only after the join and the end reports
// the floor started. The fight itself is not played; its result is set by hand. TearDown resets
// the static battle state.
class TowerLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void TearDown() override {
    InterDefence::reset();
    DefenceLogic::reset();
    MainSceneLoopbackTest::TearDown();
  }
  // Returns what follows the first & of the latest request, leaving out the part before it. An
  // empty result means sent without further parameters, which "<not sent>" keeps apart from no
  // request at all.
  std::string query(const std::string& action) {
    const auto sent = world.server().requestsTo(action);
    if (sent.empty()) return "<not sent>";
    const std::string& t = sent.back().target;
    const std::size_t q = t.find('&');
    return q == std::string::npos ? std::string() : t.substr(q + 1);
  }
  static int door(int floor) {
    return engine::KeyValueStore::current().getInt("tower_new_" + std::to_string(floor), -1);
  }
};

TEST_F(TowerLoopbackTest, JoinThenTheFirstFloorFromStartToEndLeavesFloorTwoNext) {
  // The master data and the login's tower state.
  ASSERT_EQ(TowerLogic::getTowerInfoList(1).size(), 20u);
  EXPECT_EQ(TowerLogic::getTowerInfoList(1).front()->seq, 20);
  EXPECT_EQ(TowerLogic::getTowerInfoModel(1, SampleTower::kBossFloor)->name, "boss");
  EXPECT_EQ(TowerLogic::getTowerInfoModel(1, 1)->monsterList.size(), 2u) << "built at login";
  EXPECT_EQ(TowerLogic::towerNpcDic.size(), 6u);
  EXPECT_EQ(TowerLogic::getTowerNpcModel(7)->type, 1);
  EXPECT_EQ(TowerLogic::GetMinTowerEnhance(), 1);
  EXPECT_EQ(TowerLogic::GetMaxTowerEnhance(), 3);
  ASSERT_TRUE(TowerLogic::getTowerBoss(2));
  EXPECT_EQ(TowerLogic::GetTowerEnhanceNum(1)->GetFirstRewards()->size(), 2u);
  EXPECT_EQ(Value::getValueInt("MaxTowerMedal"), 99999);
  ASSERT_TRUE(TowerLogic::playerTower);
  // This is a reference into the stored record and not a copy, so it is read only before an answer
  // replaces that record.
  const PlayerTower& before = *TowerLogic::playerTower;
  EXPECT_EQ(before.status, TowerLogic::STATUS_NONE);
  EXPECT_EQ(before.last_enhance, 1);
  EXPECT_EQ(before.key_point, SampleTower::kKeys);
  EXPECT_EQ(before.money, SampleTower::kStartMoney);
  EXPECT_GT(TowerLogic::towerTimer.count, 0) << "the reset counts down";
  const auto met = TowerLogic::getPlayerTowerBossbyFloor(SampleTower::kBossFloor);
  ASSERT_TRUE(met);
  EXPECT_EQ(met->tower_boss_id, 1);
  EXPECT_EQ(met->getPuzzleCount(true), 2);
  EXPECT_EQ(door(20), 10) << "not joined: every door open";

  int changes = 0;
  auto counted = TowerLogic::onCallBack.add([&] { ++changes; });

  // The world refuses a floor before a join; the state stays.
  TowerLogic::doTowerStart(1);
  settle();
  EXPECT_EQ(query("tower/doTowerStart"), "tower_seq=1");
  EXPECT_EQ(TowerLogic::playerTower->status, TowerLogic::STATUS_NONE);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scMain");
  GameView::unloadAllPopup(1);

  TowerLogic::doTowerJoinNew(1, false);
  settle();
  EXPECT_EQ(query("tower/doTowerJoinNew"), "lastEnhance=1&initSeq=False");
  ASSERT_EQ(TowerLogic::playerTower->status, TowerLogic::STATUS_IN);
  // Joining costs one key.
  EXPECT_EQ(TowerLogic::playerTower->key_point, SampleTower::kKeys - 1);
  EXPECT_EQ(door(1), 10);
  EXPECT_EQ(door(2), 0);
  EXPECT_EQ(changes, 2) << "stored, then the run announced";
  // Silver and medals did not change with this join, and gains of zero are left out of the list.
  ASSERT_EQ(TowerLogic::rewardListParam.size(), 1u) << "the battle money only";
  EXPECT_EQ(TowerLogic::rewardListParam[0]->type, "Money");

  // The floor to fight is the one after the last cleared: cur_seq is 0 here, so floor 1 is
  // requested.
  TowerLogic::doTowerStart(TowerLogic::playerTower->cur_seq + 1);
  settle();
  EXPECT_EQ(query("tower/doTowerStart"), "tower_seq=1");
  EXPECT_EQ(TowerLogic::getSeqNum(), 1);
  ASSERT_TRUE(InterDefence::map);
  EXPECT_EQ(InterDefence::map->length, 2000);
  EXPECT_FALSE(InterDefence::playerCardList.empty());

  // Type and result stand in for a fought battle and must be set before defenceEnd, which builds
  // the request from the battle's static state.
  InterDefence::type = InterDefence::DefenceType::TOWER;
  DefenceMain::result = DefenceMain::DefenceResult::Win;
  DefenceLogic::defenceEnd(static_cast<int>(DefenceMain::DefenceResult::Win));
  settle();
  EXPECT_NE(query("tower/doTowerEnd").find("tower_seq=1&result=1&"), std::string::npos)
      << query("tower/doTowerEnd");
  EXPECT_NE(query("tower/doTowerEnd").find("last_key=t-1"), std::string::npos);
  EXPECT_EQ(TowerLogic::playerTower->cur_seq, 1);
  EXPECT_EQ(TowerLogic::playerTower->cur_seq + 1, 2) << "floor 2 is next";
  // The world's own record has to agree with the client's, so the win was counted on both sides.
  EXPECT_EQ(world.tower().state().cur_seq, 1);
  EXPECT_EQ(world.tower().state().last_seq, 1);
  EXPECT_EQ(TowerLogic::playerTower->money, world.tower().state().money)
      << "the castle's money starts the next floor";
  // The listener writes to a local variable of this test, so it is removed before that variable
  // goes out of scope.
  TowerLogic::onCallBack.remove(counted);
}

}  // namespace
