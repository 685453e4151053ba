// What the modes install call gives the battle, the title, quests and the
// reward screens: the tower store's answers through their slots, and the
// neutral answers without a record or a row.

#include <string>

#include "battle/BattleHooks.h"
#include "campaign/Quest2Data.h"
#include "modes/ModesModule.h"
#include "modes/tower/TowerLogic.h"
#include "protocol/TableDispatch.h"
#include "rewards/RewardScreenHooks.h"
#include "shell/GameFocus.h"
#include "shell/SlotAudit.h"
#include "tests/game/modes/ModesTestSupport.h"
#include "title/GameServer.h"

namespace {

using modestest::ModesTest;

// Runs the modes install over the shared fixture and then reads tower data back through the slots
// of other modules: the battle, reward-screen, focus and server hooks and the quest reach sources.
// Each test fills TowerLogic directly and expects the slots to answer from it at call time, with
// neutral values where a record or row is absent. The slots are global and outlive a test, so
// TearDown empties them.
class ModesModuleTest : public ModesTest {
protected:
  void SetUp() override {
    ModesTest::SetUp();
    ModesModule::install();
  }
  void TearDown() override {
    BattleHooks::get() = BattleHooks {};
    RewardScreenHooks::get() = RewardScreenHooks {};
    Quest2Data::reachSources = QuestReachSources {};
    GameFocus::reset();
    GameServer::reset();
    TableDispatch::reset();
    SlotAudit::reset();
    ModesTest::TearDown();
  }
};

TEST_F(ModesModuleTest, TheBattleReadsTheLevelsRateOrOneWithoutItsRow) {
  const BattleHooks& b = BattleHooks::get();
  // The rate needs both a stored tower record and a row whose id equals the record's last_enhance.
  // Lacking either it is 1, which leaves a multiplied value unchanged.
  EXPECT_FLOAT_EQ(b.towerEnhanceRate(), 1) << "no tower record";
  auto level = std::make_shared<TowerEnhanceNum>();
  level->id = 2;
  level->power_rate = 1.2f;
  TowerLogic::SetTowerEnhanceNum(std::vector { level });
  auto tower = std::make_shared<PlayerTower>();
  tower->last_enhance = 2;
  tower->cur_seq = 4;
  tower->money = 80;
  TowerLogic::setPlayerTower(tower, false);
  EXPECT_FLOAT_EQ(b.towerEnhanceRate(), 1.2f);
  // The store shares this object, so the change reaches the next slot call without another
  // setPlayerTower.
  tower->last_enhance = 7;
  EXPECT_FLOAT_EQ(b.towerEnhanceRate(), 1) << "a level without its row";

  const auto progress = b.towerProgress();
  ASSERT_TRUE(progress.has_value());
  EXPECT_EQ(progress->cur_seq, 4);
  EXPECT_FLOAT_EQ(progress->money, 80);
  EXPECT_TRUE(GameFocus::hooks.hasPlayerTower());
  EXPECT_EQ(GameServer::hooks.towerRecord()->cur_seq, 4);
  tower->last_seq = 9;
  tower->clear = 1;
  EXPECT_EQ(Quest2Data::reachSources.towerRecord()->last_seq, 9);
  EXPECT_EQ(Quest2Data::reachSources.towerRecord()->clear, 1);
}

TEST_F(ModesModuleTest, FloorsBossesAndPuzzlesThroughTheirSlots) {
  const BattleHooks& b = BattleHooks::get();
  auto floor = std::make_shared<TowerInfoModel>();
  floor->tower_id = 1;
  floor->seq = 5;
  floor->name = "boss";
  floor->map_length = 1800;
  floor->gen_script = "own";
  TowerLogic::initTowerInfo({ floor });
  auto boss = std::make_shared<TowerBoss>();
  boss->id = 1;
  boss->gen_script = "boss script";
  boss->piece = 8;
  boss->card_id = 1003;
  TowerLogic::setTowerBoss({ boss });
  auto met = std::make_shared<PlayerTowerBoss>();
  met->tower_boss_id = 1;
  met->floor = 5;
  met->puzzle_data = "00000000";
  TowerLogic::setPlayerTowerBoss({ met });

  EXPECT_EQ(b.towerFloor(5)->gen_script, "own");
  EXPECT_FALSE(b.towerFloor(6).has_value());
  // The lookup goes from floor 5 to the boss met there, then by its tower_boss_id 1 to that boss's
  // row. The floor's own script plays no part in it.
  EXPECT_EQ(b.metTowerBossScript(5), "boss script");
  EXPECT_FALSE(b.metTowerBossScript(6).has_value());
  EXPECT_EQ(b.towerBossCardId(1), 1003);
  EXPECT_FALSE(b.towerBossCardId(2).has_value());

  RewardScreenHooks& r = RewardScreenHooks::get();
  EXPECT_EQ(r.towerBoss(1)->piece, 8);
  // Pieces count from zero: piece 2 turns the third character of "00000000" into 1.
  r.setPlayerTowerBossPuzzle(1, 2);
  EXPECT_EQ(r.playerTowerBossPuzzle(1), "00100000");
  // Setting a piece for a boss without a record creates none.
  r.setPlayerTowerBossPuzzle(2, 2);
  EXPECT_FALSE(r.playerTowerBossPuzzle(2).has_value()) << "no record of that boss";
  EXPECT_TRUE(SlotAudit::isInstalled("modes"));
}

}  // namespace
