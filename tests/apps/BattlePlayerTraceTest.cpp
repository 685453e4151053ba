// The scripted player's battle trace on a headless battle of the shipped
// battle scene (BattleRunner): each castle volley with the enemies in its
// reach, then its strike and the dead of that strike, as the battle log saw
// the volleys and deaths.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "apps/client/BattlePlayer.h"
#include "battle/scene/DefenceStage.h"
#include "campaign/StageModel.h"
#include "tests/game/battle/scene/RunnerFixture.h"

namespace {

using namespace runnertest;

class BattlePlayerTraceTest : public RunnerTest {
protected:
  void SetUp() override {
    RunnerTest::SetUp();
    std::vector<BaseRow> rows;
    for (const BaseRow& r : standardBase())
      if (r.id != 3) rows.push_back(r);
    rows.push_back({ 3, 1, 4 });    // a volley every 4 s
    rows.push_back({ 1, 1, 400 });  // castle HP
    rows.push_back({ 2, 1, 500 });  // arrow damage: a strike kills
    rows.push_back({ 4, 1, 9 });    // arrow range: 27 arrows, one of them striking
    defenceBase(rows);
    // Knights, and the enemy castle: sturdy and harmless.
    masterRows(
        { { 1001, 110, 12, 1.2f, 11 }, { 2001, 110, 12, 1.2f, 11 }, { 3001, 600, 0, 1.2f, 0 } });
    playerCards({ 1001 });
    InterDefence::map = std::make_shared<DMMap>();
    InterDefence::map->length = 2000;
    // Enemy knights in a stream toward the player's castle.
    InterDefence::map->genScript = "@1#1/A2001,1/T,0~-1/#2~4,6,-1";
    auto stage = std::make_shared<StageModel>();
    stage->section_id = 2;
    stage->idx = 1;
    stage->map_time = 60;
    stage->enemy_castle = "3001";
    InterDefence::stageModel = stage;
    InterDefence::base1 = std::make_shared<DMBase>(true);
    InterDefence::base2 = std::make_shared<DMBase>(false);
    // The battle's automatic player fires the volleys; the scripted player
    // only watches and traces.
    DefenceStage::isAuto = true;
  }
};

int count(const std::string& text, const std::regex& pattern) {
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), {}));
}

TEST_F(BattlePlayerTraceTest, EachVolleyIsTracedWithItsStrikeAndTheEnemiesItKilled) {
  std::vector<std::string> lines;
  BattlePlayer hand([&lines](const std::string& line) { lines.push_back(line); });
  hand.playByAuto();
  BattleRunner::Output out =
      BattleRunner::run({ .seed = 3, .frameBudget = 60 * 80, .beforeFrame = [&hand](int frame) {
                           if (frame > 0) hand.afterFrame();
                         } });
  std::string trace;
  for (const std::string& line : lines) trace += line + "\n";
  ASSERT_GT(out.castleAttacks, 0) << out.log;

  // One trace line for each volley the log saw, each followed by its
  // strike (or by nobody struck).
  EXPECT_EQ(count(trace, std::regex(R"(battle: volley \d+: 27 arrows, \d+ enem)")),
            count(out.log, std::regex(" volley L arrows=27")))
      << trace << out.log;
  const int volleys = count(trace, std::regex(R"(battle: volley \d+: )"));
  const int watched = count(trace, std::regex(R"(battle: volley \d+ struck )"));
  // The last watch may still be open when the battle ends.
  EXPECT_GE(watched, volleys - 1) << trace;
  EXPECT_LE(watched, volleys) << trace;
  // At 500 a strike kills whatever it strikes, and the dead are the log's.
  int killed = 0;
  const std::regex strike(R"(battle: volley \d+ struck (\d+) enem(?:y|ies) for 500, killed (\d+))");
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), strike);
       it != std::sregex_iterator(); ++it) {
    EXPECT_EQ((*it)[1].str(), (*it)[2].str()) << trace;
    killed += std::stoi((*it)[2].str());
  }
  EXPECT_GT(killed, 0) << trace << out.log;
  EXPECT_LE(killed, count(out.log, std::regex(R"( death R \d+ )"))) << out.log;
  EXPECT_NE(trace.find("battle: auto play already on"), std::string::npos) << trace;
}

}  // namespace
