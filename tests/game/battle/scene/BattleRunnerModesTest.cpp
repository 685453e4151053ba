// Boss floors and a war with skills played headless by the runner as the
// battle test tool sets them up: each twice (once without visuals) gives
// one log byte for byte and names its casts, boss events and PvP skill
// uses; another seed gives another.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "RunnerFixture.h"
#include "battle/BattleHooks.h"
#include "battle/scene/DefenceStage.h"
#include "engine/anim/SkeletonData.h"
#include "modes/infinite/InfiniteBossModel.h"

namespace {

using namespace runnertest;

// A boss body: every animation the two boss machines play, with their
// "hit" events.
std::shared_ptr<const engine::SkeletonData> bossSkeleton() {
  // Decoded on the first call and then shared, so every battle of the process reads the one
  // skeleton.
  static auto data = engine::SkeletonData::decode("golem", R"({"animations":{
      "idle":{"duration":1},"run":{"duration":0.8},"stun":{"duration":0.6},"hit":{"duration":0.3},
      "die":{"duration":0.9,"events":[{"time":0.8,"name":"end"}]},
      "attack":{"duration":0.8,"events":[{"time":0.4,"name":"hit"}]},
      "attack_01":{"duration":1,"events":[{"time":0.5,"name":"hit"}]},
      "charge_ready":{"duration":0.5},"charge_run":{"duration":0.5},
      "charge_end":{"duration":0.6,"events":[{"time":0.3,"name":"hit"}]},
      "rage_idle":{"duration":1},"rage_run":{"duration":0.8},
      "rage_attack":{"duration":0.6,"events":[{"time":0.3,"name":"hit"}]}},
      "bounds":[0.6,1.2]})")
                         .data;
  return data;
}

// Skill rows of the bosses and the opponent: random strikes on the other
// side's lane.
const std::vector<Skill> kSkills {
  { 5101, "attack", "OppoHead", "rand", "lightning", 20, 2 },
  { 5102, "attack", "OppoHead", "rand", "lightning_small", 25, 1 },
  { 5103, "attack", "OppoHead", "rand", "fireball_small", 30, 1 },
  { 5104, "attack", "OppoHead", "rand", "lightning_big", 15, 3 },
};

// SetUp builds the rows, the boss lookup and the map; a test then picks its script and mode and
// calls threeRuns, and only after that do logged and expectOneBattle have outputs to look at.
class BattleRunnerModesTest : public RunnerTest {
protected:
  void SetUp() override {
    RunnerTest::SetUp();
    masterRows({ { 1001, 160, 16, 1.2f, 12 },
                 { 1002, 90, 22, 5, 10, "bow", 3 },
                 { 2001, 110, 12, 1.2f, 11 },
                 { 3001, 500, 0, 0, 0 },
                 { 701, 900, 18, 1.5f, 6, "sword", 2, 1, "golem" },
                 { 702, 800, 14, 6, 0, "magic", 2, 2, "golem" } },
               kSkills);
    // The name "golem" is the image that rows 701 and 702 carry, which ties both bosses to this
    // skeleton.
    TextureLoader::saveSpineToMemory("ArmyBase", "golem", bossSkeleton(), true);
    // One row for each boss type, pushed in that order: bosses[0] is type 1 with card 701,
    // bosses[1] is type 2 with card 702. Tests index the vector, so the order matters.
    for (int type : { 1, 2 }) {
      auto row = std::make_shared<InfiniteBossModel>();
      row->type = type;
      row->card_id = type == 1 ? 701 : 702;
      row->skill1_id = 5101;
      row->skill1_level = 2;
      row->skill2_id = 5102;
      row->skill2_level = 2;
      row->skill2_cool = 4;
      row->skill3_id = 5103;
      row->skill3_level = 2;
      row->skill3_cool = 3;
      row->skill4_id = 5104;
      row->skill4_level = 3;
      // The two types differ only in card and in this cool-down, 0.05 against 5.
      row->skill4_cool = type == 1 ? 0.05f : 5;
      row->skill4_cool2 = 1.5f;
      row->sub_range = 4;
      row->knockback_range = 2;
      bosses.push_back(row);
    }
    // Hands out the shared rows themselves, so a test that edits bosses[i] before its runs changes
    // what the battle reads. A type and card that do not belong together, such as 1 with 702, give
    // a null pointer.
    BattleHooks::get().infiniteBossModel = [this](int type, int cardId) {
      for (const auto& row : bosses)
        if (row->type == type && row->card_id == cardId) return row;
      return std::shared_ptr<InfiniteBossModel>();
    };
    playerCards({ 1001, 1002, 1001, 1002, 1001 });
    InterDefence::map = std::make_shared<DMMap>();
    InterDefence::map->length = 4000;
    InterDefence::map->mapImageKey = "1";
  }

  // The battle, one of another seed, then the first seed again without
  // visuals: nothing of the second may reach the third.
  void threeRuns(const BattleRunner::Input& in) {
    first = BattleRunner::run(in);
    BattleRunner::Input reseeded = in;
    reseeded.seed = in.seed + 1;
    other = BattleRunner::run(reseeded);
    BattleRunner::Input bare = in;
    bare.skipVisuals = true;
    again = BattleRunner::run(bare);
  }
  void expectOneBattle() const {
    // The logs are compared before the whole outputs, so that a difference shows up as text; the
    // second check then covers the other fields of the output as well.
    EXPECT_EQ(again.log, first.log);
    EXPECT_TRUE(again == first) << "frames " << again.frames << " / " << first.frames;
    EXPECT_NE(other.log, first.log);
  }
  // A plain substring search in the first run's log. The callers keep the blanks and the line end
  // in their text, so that " lv=1\n" cannot match a line with lv=10.
  bool logged(const std::string& text) const { return first.log.find(text) != std::string::npos; }

  // The player's hand slots in turn, one a second (the test tool's keys).
  static void handEverySecond(int frame) {
    // Frame 0 plays slot 0, frame 60 slot 1, frame 120 slot 2 and frame 180 slot 0 again; the
    // frames between play nothing.
    if (frame % 60 == 0) DefenceStage::useCard((frame / 60) % 3);
  }

  std::vector<std::shared_ptr<InfiniteBossModel>> bosses;
  BattleRunner::Output first, again, other;
};

TEST_F(BattleRunnerModesTest, ATowerBossFloorStopsToCastTheSameEveryTime) {
  InterDefence::map->genScript = "@1#1/B702,1/T,0~-1/#1~1,1,1\n@2#1/A2001,1/T,1~-1/#3~4,3,5";
  // This is the type 2 row, whose cool-down was 5. The change has to come before threeRuns, and
  // all three runs see it through the hook.
  bosses[1]->skill4_cool = 2;  // it stops before the hand's troops bring it down
  threeRuns({ .seed = 21,
              .frameBudget = 60 * 150,
              .beforeFrame = &BattleRunnerModesTest::handEverySecond,
              .tool = BattleRunner::Tool { .type = Mode::TOWER } });
  ASSERT_TRUE(first.ended) << "the floor is won once its enemies are in and down\n" << first.log;
  EXPECT_EQ(first.result, Result::Win);
  EXPECT_TRUE(logged(" enemy 702 ")) << first.log;
  EXPECT_TRUE(logged(" boss R 702 stop ")) << first.log;
  // Level 3 is the row's skill4_level, and 5104 its skill4_id.
  EXPECT_TRUE(logged(" cast R 5104 lv=3\n")) << "the stop's own skill";
  // The row itself gives skills 1 to 3 level 2, so this level does not come from the boss row.
  EXPECT_TRUE(logged(" lv=1\n")) << "and one of skills 1 to 3 at level 1";
  expectOneBattle();
}

TEST_F(BattleRunnerModesTest, AnInfiniteBossFloorChargesAndRagesTheSameEveryTime) {
  // Both ids must agree with the two hooks below, which answer script 9 and table 4 only and give
  // nothing for other ids.
  InterDefence::map->infGenScriptId = 9;
  InterDefence::map->infMonsterId = 4;
  BattleHooks::get().infiniteGenScript = [](int id) -> std::optional<std::string> {
    if (id != 9) return std::nullopt;
    return "@1#1/B0,1/T,0~-1/#1~1,1,1\n@2#1/B2,1/T,5~-1/#1~1,1,1\n@3#1/A1,1/T,2~-1/#4~5,3,6";
  };
  BattleHooks::get().infiniteMonsterCardId = [](int table, int index) -> std::optional<int> {
    if (table != 4) return std::nullopt;
    // Index 0 is the type 1 boss, 1 a plain soldier and 2 the type 2 boss; an index outside 0 to 2
    // gives no card.
    const int ids[] = { 701, 2001, 702 };
    if (index < 0 || index > 2) return std::nullopt;
    return ids[index];
  };
  // No beforeFrame is passed here, so the player's side is left to the automatic player.
  DefenceStage::isAuto = true;
  threeRuns({ .seed = 5,
              .frameBudget = 60 * 150,
              .tool = BattleRunner::Tool {
                  .type = Mode::INFINITE, .testTime = 140, .enemyCastle = 3001 } });
  ASSERT_TRUE(first.ended) << first.log;
  EXPECT_TRUE(logged(" enemy 701 ")) << first.log;
  EXPECT_TRUE(logged(" boss R 701 charge ")) << first.log;
  EXPECT_TRUE(logged(" boss R 702 rage ")) << first.log;
  // Level 2 is the skill1_level of the boss row, unlike the level 1 that card() gives in the war
  // below.
  EXPECT_TRUE(logged(" cast R 5101 lv=2\n")) << "the charger's opening skill";
  expectOneBattle();
}

TEST_F(BattleRunnerModesTest, AWarWithSkillTriggersTheSameEveryTime) {
  CardData::List<SkillCondModel> conds;
  // Each tuple is id, type, value and count. The id is what a card's skill_cond_id refers to.
  for (auto [id, type, value, count] :
       { std::tuple { 1, "time", 3.0f, 0 }, std::tuple { 2, "allyKill", 0.0f, 1 },
         std::tuple { 3, "hp", 0.6f, 0 } }) {
    auto c = std::make_shared<SkillCondModel>();
    c->id = id;
    c->type = type;
    c->value = value;
    c->count = count;
    conds.push_back(c);
  }
  CardData::setSkillCondModel(conds);
  // The skill cards carry conditions 1, 2 and 3 in turn: 5101 goes by time, 5103 by allyKill and
  // 5104 by hp. The soldiers keep 0, an id that no condition row has.
  InterDefence::oppoCardList = { card(2001),    card(5101, 1), card(2001),
                                 card(5103, 2), card(2001),    card(5104, 3) };
  threeRuns(
      { .seed = 13, .frameBudget = 60 * 200, .tool = BattleRunner::Tool { .type = Mode::PVP } });
  ASSERT_TRUE(first.ended) << first.log;
  EXPECT_TRUE(logged(" pvp skill R 5101 by time\n")) << first.log;
  // The "pvp skill" line names the trigger and this one the cast, so both are looked for; level 1
  // comes from card().
  EXPECT_TRUE(logged(" cast R 5101 lv=1\n")) << first.log;
  EXPECT_TRUE(logged(" pvp skill R 5103 by allyKill\n")) << first.log;
  expectOneBattle();
}

}  // namespace
