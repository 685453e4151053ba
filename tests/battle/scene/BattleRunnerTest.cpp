// Whole battles played headless by the runner on the shipped battle scene:
// one seed gives one log and result byte for byte, whatever the wall clock
// and with the purely visual objects left out; another seed gives another.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleLog.h"
#include "battle/BattleRunner.h"
#include "battle/requests/DMMap.h"
#include "battle/scene/DefenceStage.h"
#include "campaign/StageModel.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardModel.h"
#include "engine/core/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "shell/GameModules.h"
#include "tests/battle/LaneFixture.h"
#include "title/TextureLoader.h"

namespace {

using namespace lanetest;
using Result = DefenceMain::DefenceResult;

// Adds to the lane fixture what a whole battle needs: engine and game modules, asset folders, card
// and army rows, the player's cards and a stage. The ids tie these together: the player holds 1001
// and 1002, the map script names 2001 and the stage's enemy castle is 3001, so each needs its row
// below.
class BattleRunnerTest : public LaneTest {
protected:
  void SetUp() override {
    // Comes first because it resets the engine, the data stores and the hooks; anything installed
    // earlier would be lost.
    LaneTest::SetUp();
    // An in-memory store keeps settings saved on the machine out of the result.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::installEngineModules();
    installGameModules();
    engine::Engine::get().setSceneFolder(std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes");
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    TextureLoader::init(engine::Object::create("loader")->addComponent<engine::Component>());
    // The whole table is handed over again, the standard rows with the castle's three added.
    std::vector<BaseRow> rows = standardBase();
    rows.push_back({ 1, 1, 400 });  // castle HP
    rows.push_back({ 2, 1, 15 });   // arrow damage
    rows.push_back({ 4, 1, 9 });    // arrow range
    defenceBase(rows);
    CardData::List<CardModel> cards;
    CardData::List<ArmyModel> armies;
    struct Army {
      int id;
      float hp, atk, range, speed;
    };
    // Columns are id, HP, attack, range and speed. Row 3001 is the castle: HP only, with no
    // attack, range or speed.
    for (const Army& a : { Army { 1001, 120, 14, 1.2f, 12 }, Army { 1002, 80, 20, 5, 10 },
                           Army { 2001, 110, 12, 1.2f, 11 }, Army { 3001, 600, 0, 0, 0 } }) {
      auto row = std::make_shared<CardModel>();
      row->id = a.id;
      row->type = "army";
      row->grade = 1;
      row->cost = a.id == 1002 ? 4 : 2;
      cards.push_back(row);
      auto army = std::make_shared<ArmyModel>();
      army->card_id = a.id;
      army->type = a.id == 1002 ? "bow" : "sword";
      army->image = "knight";
      army->action_type = "slash_down";
      army->base_hp = a.hp;
      army->base_atk = a.atk;
      army->range = a.range;
      army->speed = a.speed;
      army->attack_speed = 1;
      army->hit_prob = 0.85f;
      army->crit_prob = 0.2f;
      army->crit_power = 0.5f;
      armies.push_back(army);
    }
    CardData::setModel(cards);
    CardData::setArmyModel(armies);
    // 1001 appears twice on purpose: two separate cards share one model row.
    for (int id : { 1001, 1002, 1001 }) {
      auto c = std::make_shared<Card>();
      c->card_id = id;
      c->level = 1;
      c->grade = 1;
      InterDefence::playerCardList.push_back(c);
    }
    InterDefence::map = std::make_shared<DMMap>();
    InterDefence::map->genScript = "@1#1/A2001,1/T,0~-1/#2~4,6,-1";
    auto stage = std::make_shared<StageModel>();
    stage->section_id = 2;
    stage->idx = 1;
    stage->map_time = 90;
    stage->enemy_castle = "3001";
    InterDefence::stageModel = stage;
    InterDefence::base1 = DefenceMain::base1;
    InterDefence::base2 = DefenceMain::base2;
    DefenceStage::isAuto = true;  // the automatic player plays cards and upgrades
  }
  void TearDown() override {
    BattleLog::stop();
    // The tests freeze the clock, which would otherwise stay frozen for whatever runs next in this
    // process.
    engine::Clock::reset();
    // Reset before the base TearDown, which resets the engine holding the loader's component.
    TextureLoader::reset();
    LaneTest::TearDown();
  }

  // A fresh battle for a run: new sides, the clock and caches back.
  static BattleRunner::Output play(BattleRunner::Input in) {
    InterDefence::base1 = std::make_shared<DMBase>(true);
    InterDefence::base2 = std::make_shared<DMBase>(false);
    DefenceStage::realIdx = -1;
    DefenceMain::touchTime = 0;
    // Overwrites any budget the caller set: 6000 frames, or 100 seconds at 60 frames a second,
    // more than the stage's map_time of 90.
    in.frameBudget = 60 * 100;
    return BattleRunner::run(in);
  }
};

// Plays seed 7 twice under different conditions and compares the runs, then plays seed 8 as the
// counter-check that the log does depend on the seed.
TEST_F(BattleRunnerTest, OneSeedOneBattleByteForByteAnotherSeedAnother) {
  engine::Clock::freeze(engine::Clock::fromUnixSeconds(1700000000));
  const BattleRunner::Output first = play({ .seed = 7 });
  // Stops here if the battle did not finish, since the comparisons below are meant for complete
  // battles.
  ASSERT_TRUE(first.ended) << first.log;
  EXPECT_NE(first.result, Result::None);
  // The search text is a prefix, so a play of either 1001 or 1002 satisfies it.
  EXPECT_NE(first.log.find(" card L 100"), std::string::npos) << first.log;
  EXPECT_NE(first.log.find(" enemy 2001"), std::string::npos);
  EXPECT_NE(first.log.find(" death "), std::string::npos);
  EXPECT_NE(first.log.find("t=10"), std::string::npos);
  EXPECT_NE(first.log.find(" end result="), std::string::npos);
  // Either counter alone is enough to show that the player's side acted.
  EXPECT_GT(first.castleAttacks + first.moneySpent, 0);

  // Again, under another frozen wall clock, with the visuals left out.
  engine::Clock::freeze(engine::Clock::fromUnixSeconds(2000000000));
  const BattleRunner::Output again = play({ .seed = 7, .skipVisuals = true });
  EXPECT_EQ(again.log, first.log);
  EXPECT_EQ(again.result, first.result);
  // The frames before play follow the set-up's loads; the battle itself is
  // the same to the frame.
  EXPECT_EQ(again.battleTime, first.battleTime);
  EXPECT_EQ(again.castleAttacks, first.castleAttacks);
  EXPECT_EQ(again.moneySpent, first.moneySpent);
  EXPECT_EQ(again.playerKills, first.playerKills);

  // The second frozen clock is still in force. The runs above gave equal logs under both clocks,
  // so a difference here comes from the seed.
  const BattleRunner::Output other = play({ .seed = 8 });
  EXPECT_NE(other.log, first.log);
}

// Calls the runner directly because play() would replace the short budget with its own 6000
// frames.
TEST_F(BattleRunnerTest, ABattleCutOffByItsBudgetReportsNoEnd) {
  InterDefence::base1 = std::make_shared<DMBase>(true);
  InterDefence::base2 = std::make_shared<DMBase>(false);
  const BattleRunner::Output cut =
      BattleRunner::run({ .seed = 3, .frameBudget = 360, .log = false });
  EXPECT_FALSE(cut.ended);
  // The budget counts the frames before play as well, so 360 has to be large enough to get through
  // the set-up and into the battle, as the battleTime check confirms.
  EXPECT_EQ(cut.frames, 360);
  EXPECT_EQ(cut.result, Result::None);
  EXPECT_TRUE(cut.log.empty());
  EXPECT_GT(cut.battleTime, 0) << "the battle was playing";
}

}  // namespace
