// The result sequences on the popup clock: when each mode's panels and
// buttons appear after the end answer, won and lost, and the bars with
// their level and grade steps.

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle_ui/PopupPause.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "protocol/GameEvent.h"
#include "shell/ClientTime.h"
#include "shell/Game.h"
#include "testing/LayoutAudit.h"
#include "tests/game/battle_ui/result/ResultFixture.h"

namespace resulttest {
namespace {

constexpr int kWin = 1;
constexpr int kLose = 2;

class ResultSequenceTest : public ResultTest {
protected:
  void TearDown() override {
    BattleHooks::get() = BattleHooks {};
    ResultTest::TearDown();
  }
  // Seconds of frames until the condition holds (-1 when it never does).
  static float until(const std::function<bool()>& cond, float limit = 20) {
    for (int f = 0; f <= static_cast<int>(limit * 60); ++f) {
      if (cond()) return static_cast<float>(f) / 60.0f;
      frame();
    }
    return -1;
  }
  // Within a few frames: each step starts in the frame after the last.
  static bool near(float a, float b) { return std::fabs(a - b) < 0.1f; }
  // The war record: grade orgGrade when the battle is prepared, then grade,
  // point and previous point in the end answer (call before preparing).
  void war(int orgGrade, int grade, int point, int previous) {
    standing = { .state = 1, .grade1 = orgGrade, .point1 = orgGrade * 100 + 50 };
    ending = { .state = 1, .grade1 = grade, .point1 = point, .prev_point1 = previous };
    BattleHooks& h = BattleHooks::get();
    h.warStanding = [this] { return std::optional(standing); };
    h.warPrevExp = [](int g) { return g * 100; };
    h.warNextExp = [](int g) { return g * 100 + 100; };
  }
  // The end answer has been applied.
  void warEnded() { standing = ending; }

  BattleHooks::WarStanding standing;
  BattleHooks::WarStanding ending;
};

TEST_F(ResultSequenceTest, StageWinRevealsItsRewardsThenTheButtons) {
  struct Case {
    int rewards;
    float buttonsAfterPanel;
  };
  for (const Case& c : { Case { 3, 2.5f }, Case { 2, 2.0f }, Case { 1, 2.0f }, Case { 0, 2.0f } }) {
    SCOPED_TRACE(c.rewards);
    preparedResult();
    P::InitGameOver();
    PopupDefenceOver::Rewards list;
    for (int i = 0; i < c.rewards; ++i) list.push_back(item("Gold", 0, 10 + i));
    P::setReward(list);
    P::showGameOver(kWin);
    EXPECT_TRUE(near(until([] { return shown(P::PopupWin); }), 1.5f));
    // The bar moves 0.75 and the rewards panel follows 2 s after it began.
    const float panel = until([] { return shown(P::WinReward); });
    EXPECT_TRUE(near(panel, 6.5f - 1.5f)) << panel;
    EXPECT_FALSE(shown(P::WinExp));
    const float buttons = until([] { return shown(P::winButtons); });
    EXPECT_TRUE(near(buttons, c.buttonsAfterPanel)) << buttons;
    EXPECT_FALSE(shown(P::Roulette)) << "never spun in a battle result";
    EXPECT_TRUE(shown(engine::ObjectHandle(P::winButtons->tryFind("다음 스테이지"))));
    TearDown();
    SetUp();
  }
}

// The result screen says how the battle went, in a word above its panels
// (the stand-in for the win and defeat art), laid out with its buttons.
TEST_F(ResultSequenceTest, AStageResultSaysWhetherItWasWonOrLost) {
  for (const int result : { kWin, kLose }) {
    SCOPED_TRACE(result);
    preparedResult();
    // The pause menu is down, as the battle's start puts it.
    if (PopupPause* pause = PopupPause::instance.get()) pause->initPause();
    P::InitGameOver();
    P::showGameOver(result);
    const engine::ObjectHandle& buttons = result == kWin ? P::winButtons : P::LoseButtons;
    ASSERT_GE(until([&buttons] { return shown(buttons); }), 0);
    engine::Object* screen = engine::Engine::get().tryFind("캔버스/결과창");
    ASSERT_NE(screen, nullptr);
    engine::Object* win = screen->tryFind("승리창/result_victory_Canvas/txtVictory");
    engine::Object* loss = screen->tryFind("패배창/UIFX_defeat/txtDefeat");
    ASSERT_TRUE(win && loss);
    EXPECT_EQ(win->activeInHierarchy(), result == kWin);
    EXPECT_EQ(loss->activeInHierarchy(), result == kLose);
    EXPECT_EQ(
        testkit::LayoutAudit::atEveryDevice(
            [](int w, int h) { return Game::fitScreen(w, h, 1280, 720); }, [] { frame(); }, screen),
        "");
    TearDown();
    SetUp();
  }
}

TEST_F(ResultSequenceTest, EachModesPanelsAndButtonsByTheClock) {
  struct Case {
    const char* name;
    Mode mode;
    int result;
    int wave;
    const engine::ObjectHandle* last;
    float at;
  };
  for (const Case& c : {
           Case { "war win", Mode::PVP, kWin, 1, &P::warWinButton, 5.0f },
           Case { "infinite before the last wave", Mode::INFINITE, kWin, 2,
                  &P::infinite_stop_button, 3.0f },
           Case { "infinite on the last wave", Mode::INFINITE, kWin, 3, &P::infinite_end_button,
                  3.0f },
           Case { "stage loss", Mode::DEFENCE, kLose, 1, &P::LoseButtons, 4.5f },
           Case { "tower loss", Mode::TOWER, kLose, 1, &P::warLoseButton, 3.0f },
           Case { "infinite loss", Mode::INFINITE, kLose, 1, &P::infinite_lose_stop_button, 0 },
       }) {
    SCOPED_TRACE(c.name);
    InterDefence::type = c.mode;
    WaveLogic::setMaxWave(3);
    WaveLogic::setCurWave(c.wave);
    war(2, 2, 250, 240);
    preparedResult();
    warEnded();
    P::InitGameOver();
    P::showGameOver(c.result);
    EXPECT_TRUE(near(until([&c] { return shown(*c.last); }), c.at));
    if (c.mode == Mode::INFINITE && c.result == kWin) {
      EXPECT_EQ(shown(P::infinite_continue_button), c.wave < 3);
      EXPECT_EQ(shown(P::infinite_end_button), c.wave == 3);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(ResultSequenceTest, WarLossShowsItsRewardOnlyAfterTheGradeBar) {
  InterDefence::type = Mode::PVP;
  war(3, 2, 260, 310);
  preparedResult();
  warEnded();
  P::InitGameOver();
  P::showGameOver(kLose);
  // 3.0 tip hidden, 4.0 bar: empty in 1 s, the lower grade, 0.5 s, 0.6 in
  // 0.6 s, then 2 s to the reward and button.
  const float at = until([] { return shown(P::warLoseButtonNew); });
  EXPECT_GE(at, 6.0f);
  EXPECT_TRUE(near(at, 7.5f)) << at;
  EXPECT_TRUE(shown(P::warLoseRewardSlot));
  EXPECT_EQ(P::userOrgGrade, 2);
  EXPECT_NEAR(P::fillOf(P::warLoseImageExp), 0.6f, 1e-4);
}

TEST_F(ResultSequenceTest, BarsWithLevelAndGradeSteps) {
  struct Case {
    const char* name;
    Mode mode;
    int levelAfter;  // stage: level after; war: grade after
    int exp;         // stage: exp after (prev 100, next 200); war: points
    float endFill;
    const char* level;
    float panelAt;  // seconds after showGameOver to the rewards panel / war button
  };
  for (const Case& c : {
           Case { "stage 0.75", Mode::DEFENCE, 5, 175, 0.75f, "LV. 5", 6.5f },
           Case { "stage exactly 1.0", Mode::DEFENCE, 6, 100, 0, "LV. 6", 8.0f },
           Case { "stage 2.1, no level-up panel", Mode::DEFENCE, 7, 110, 0.1f, "LV. 7", 9.5f },
           Case { "war 1.3", Mode::PVP, 3, 330, 0.3f, "", 6.5f },
       }) {
    SCOPED_TRACE(c.name);
    InterDefence::type = c.mode;
    if (c.mode == Mode::PVP) war(2, c.levelAfter, c.exp, 200);
    preparedResult();
    if (c.mode == Mode::DEFENCE) {
      auto& player = *PlayerData::get();
      player.level = c.levelAfter;
      player.exp = c.exp;
      P::InitGameOver();
    } else {
      warEnded();
      P::InitGameOver();
    }
    P::showGameOver(kWin);
    const engine::ObjectHandle& end = c.mode == Mode::DEFENCE ? P::WinReward : P::warWinButton;
    const float at = until([&end] { return shown(end); });
    EXPECT_TRUE(near(at, c.panelAt)) << at;
    const engine::ObjectHandle& bar = c.mode == Mode::DEFENCE ? P::ImageExp : P::warImageExp;
    EXPECT_NEAR(P::fillOf(bar), c.endFill, 1e-4);
    if (c.mode == Mode::DEFENCE) {
      EXPECT_EQ(text(P::TextLevel), c.level);
    } else {
      EXPECT_EQ(P::userOrgGrade, 3);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(ResultSequenceTest, NoGainOrNoSizeLeavesTheBarAndTheSequenceGoesOn) {
  for (int caseNo = 0; caseNo < 2; ++caseNo) {
    SCOPED_TRACE(caseNo == 0 ? "zero gain" : "zero denominator");
    preparedResult();
    auto& player = *PlayerData::get();
    if (caseNo == 0)
      player.org_exp = player.exp;
    else
      player.next_exp = player.prev_exp;
    P::InitGameOver();
    P::setFill(P::ImageExp, 0.4f);
    P::showGameOver(kWin);
    EXPECT_GE(until([] { return shown(P::winButtons); }), 0);
    EXPECT_FLOAT_EQ(P::fillOf(P::ImageExp), 0.4f);
    EXPECT_FALSE(std::isnan(P::expRatio));
    TearDown();
    SetUp();
  }
}

TEST_F(ResultSequenceTest, GainLinesOnlyForGainsAndBonusMarksOnlyForRunningEvents) {
  using Events = std::vector<std::shared_ptr<GameEvent>>;
  // The server's clock reads kNow.
  static constexpr std::int64_t kNow = 1'800'000'000;
  ClientTime::setServerTime(kNow);
  auto event = [](std::int64_t endIn, const char* value) {
    auto e = std::make_shared<GameEvent>();
    e->end_at = kNow + endIn;
    e->value1 = value;
    return e;
  };
  struct Case {
    const char* name;
    Events exp;
    Events points;
    bool expMark;
    bool pointMark;
  };
  const std::vector<Case> cases {
    { "an ended event beside a running one",
      { event(-10, ""), event(3600, "") },
      { event(-10, "1"), event(3600, "2") },
      true,
      false },
    { "only ended events", { event(-10, "") }, { event(-10, "1") }, false, false },
    { "a running point event of value 1", {}, { event(3600, "1") }, false, true },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleHooks& h = BattleHooks::get();
    h.dungeonExpList = [&c] { return c.exp; };
    h.dungeonPointList = [&c] { return c.points; };
    InterDefence::prev_playpoint = InterDefence::cur_playpoint = 40;
    preparedResult();
    P::InitGameOver();
    P::showGameOver(kWin);
    until([] { return shown(P::textExp); });
    EXPECT_EQ(shown(P::hottime_exp), c.expMark);
    EXPECT_EQ(shown(P::hottimePoint), c.pointMark);
    EXPECT_FALSE(shown(P::pointObj)) << "a play-point gain of 0 shows no line";
    TearDown();
    SetUp();
    ClientTime::setServerTime(kNow);
  }
}

}  // namespace
}  // namespace resulttest
