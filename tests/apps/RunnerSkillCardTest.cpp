// The runner's scripted player in a stage battle that deals the sample
// world's deck (stage 1-2; stage 1-1 is the combination tutorial, which
// deals its own army rows): it plays the deck's skill card like any card,
// the trace names the cast, and the end request counts it.

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "protocol/PlayerData.h"
#include "shell/SceneControl.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class RunnerSkillCardTest : public RunnerBootTest {
protected:
  bool returningPlayer() const override { return true; }
  void beforeLoading() override { player.playStageBattle(1, 2); }
  // The returning player with stage 1-2 reached, so the stage page lists
  // it.
  void afterStep() override {
    if (const auto p = PlayerData::get(); p && p->last_stage < 2) p->last_stage = 2;
  }
};

TEST_F(RunnerSkillCardTest, TheDecksSkillCardIsPlayedCastAndCountedInTheEndRequest) {
  ASSERT_TRUE(frameUntil([this] { return player.finished(); }, 20000)) << trace.str();
  const std::string out = trace.str();
  ASSERT_TRUE(player.battleAnswered()) << out;
  // The press of the skill card's slot, then its cast.
  std::smatch press;
  ASSERT_TRUE(
      std::regex_search(out, press, std::regex(R"(battle \d+ s: tap [QWERT] card 2001 skill )")))
      << out;
  const std::string afterPress = out.substr(static_cast<std::size_t>(press.position(0)));
  EXPECT_NE(afterPress.find("battle: skill cast 1 (card 2001)"), std::string::npos) << out;
  const auto ends = world.server().requestsTo("defence/doDefenceEnd");
  ASSERT_EQ(ends.size(), 1u) << out;
  EXPECT_EQ(ends[0].param("idx"), std::optional<std::string>("2"));
  const std::optional<std::string> casts = ends[0].param("cnt_use_skill");
  ASSERT_TRUE(casts);
  int traced = 0;
  const std::regex cast("battle: skill cast ");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), cast); it != std::sregex_iterator();
       ++it)
    ++traced;
  EXPECT_EQ(*casts, std::to_string(traced)) << out;
  EXPECT_TRUE(player.battleLeft()) << out;
}

}  // namespace
