/*
 * Drives the level-up panel through GameView: what its labels show, what it reports to analytics,
 * and the ways it closes. Each test builds a panel, stores a player in PlayerData and calls
 * GameView::runLevelupEffectNew with a callback that is to run when the panel closes. Panel,
 * player, texts and hooks are reached through static state, so the fixture clears all of it before
 * and after each test. Time passes only where a test steps the engine.
 */
#include "shell/LevelupEffectNew.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "tests/game/shell/ShellServicesTestSupport.h"

namespace {

class LevelupEffectNewTest : public ::testing::Test {
protected:
  void SetUp() override {
    reset();
    servicestest::installPlatform();
    auto row = std::make_shared<V>();
    row->key = "ValueMaxCostPvp";
    row->value = "10";
    Value::setValueModel({ row });
    L::procData(
        "ID_POPUP_QUEST_MSG_EFF_LEVELUP_TEXT,LV.$0\n"
        "ID_LEVELUP_EFFECT_NEW_MSG_TEXT_LORD_POINT,$0 x$1\n");
    LevelupEffectNew::hooks.rewardName = [](const std::string& type, int id, int amount) {
      return type + "#" + std::to_string(id) + "#" + std::to_string(amount);
    };
  }
  void TearDown() override {
    reset();
    servicestest::dropPlatform();
  }
  // Static members outlive the fixture object: without this, a panel pointer or a hook that
  // captured a finished test's locals would carry over into the next test.
  static void reset() {
    engine::Engine::reset();
    GameView::reset();
    GameView::levelEffectMainNew = nullptr;
    LevelupEffectNew::hooks = {};
    PlayerData::reset();
    Value::reset();
    L::reset();
  }

  // The object stays inactive while its labels are attached, so the panel does not come to life
  // with null text pointers. It is returned hidden, and a run call is what shows it.
  LevelupEffectNew* makePanel() {
    auto* o = engine::Object::create("levelup");
    o->setActive(false);
    auto* panel = o->addComponent<LevelupEffectNew>();
    auto label = [o](const char* name) {
      return engine::Object::create(name, o)->addComponent<engine::Text>();
    };
    panel->txt_level = label("txt_level");
    panel->txt_ap_prev = label("txt_ap_prev");
    panel->txt_ap_next = label("txt_ap_next");
    panel->txt_pvp_cost_prev = label("txt_pvp_cost_prev");
    panel->txt_pvp_cost_next = label("txt_pvp_cost_next");
    panel->txtArmyMaxLevelPrev = label("txtArmyMaxLevelPrev");
    panel->txtArmyMaxLevelNext = label("txtArmyMaxLevelNext");
    panel->txtLordPoint = label("txtLordPoint");
    o->setActive(true);  // created: registers and hides itself
    return panel;
  }

  // Only the level varies; the action points and lord points are fixed, so the tests can expect
  // 40, 42 and 5 whatever the level.
  static void holdPlayer(int level) {
    auto p = std::make_shared<Player>();
    p->level = level;
    p->prev_ap = 40;
    p->max_ap = 42;
    p->levelup_lord_point = 5;
    PlayerData::set(p, true);
  }
  // Steps in tenths of a second. Adding 0.5 before the cast rounds to the nearest step, so a
  // product just under a whole number does not lose one: 2.5 gives 25 steps.
  static void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) engine::Engine::get().step(0.1f);
  }
  static bool shown(const LevelupEffectNew* panel) { return panel->object()->activeSelf(); }
};

TEST_F(LevelupEffectNewTest, ShowsTheNewLevelAndWhatGrewWithIt) {
  struct Case {
    int level;
    std::string costPrev, costNext;
  };
  // The costs fit 10 + level / 3 in whole numbers, taken at the level before and the new one:
  // level 3 goes from 10 to 11, level 4 stays at 11, level 6 goes from 11 to 12.
  const Case cases[] { { 3, "10", "11" }, { 4, "11", "11" }, { 6, "11", "12" } };
  LevelupEffectNew* panel = makePanel();
  ASSERT_FALSE(shown(panel));
  for (const Case& c : cases) {
    holdPlayer(c.level);
    GameView::runLevelupEffectNew([] {});
    EXPECT_TRUE(shown(panel));
    EXPECT_EQ(panel->txt_level->text(), "LV." + std::to_string(c.level));
    EXPECT_EQ(panel->txt_pvp_cost_prev->text(), c.costPrev) << "level " << c.level;
    EXPECT_EQ(panel->txt_pvp_cost_next->text(), c.costNext) << "level " << c.level;
    EXPECT_EQ(panel->txtArmyMaxLevelPrev->text(), std::to_string(c.level - 1));
    EXPECT_EQ(panel->txtArmyMaxLevelNext->text(), std::to_string(c.level));
    // Closing here makes the next pass start from a hidden panel, so its shown check proves that
    // the run call opened it.
    panel->onClose();
  }
  EXPECT_EQ(panel->txt_ap_prev->text(), "40");
  EXPECT_EQ(panel->txt_ap_next->text(), "42");
  // The first placeholder takes the hook's string for type LordPoint, id 0 and amount 5, the
  // second the bare amount.
  EXPECT_EQ(panel->txtLordPoint->text(), "LordPoint#0#5 x5");
}

TEST_F(LevelupEffectNewTest, ReportsTheLevelToAnalyticsOncePerShowing) {
  LevelupEffectNew* panel = makePanel();
  holdPlayer(10);
  GameView::runLevelupEffectNew([] {});
  const auto& calls = servicestest::analytics().propertyCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::pair<std::string, std::string> { "level", "10" }));
  EXPECT_TRUE(servicestest::analytics().events().empty());
  panel->onClose();
}

TEST_F(LevelupEffectNewTest, BackKeyClosesThePanelAndRunsTheCallbackOnce) {
  LevelupEffectNew* panel = makePanel();
  holdPlayer(7);
  int calls = 0;
  GameView::runLevelupEffectNew([&] { ++calls; });
  EXPECT_TRUE(GameView::IS_ITEM_EFFECT_OPEN);
  GameView::clickBackBtn();
  // The second press finds the close handler already cleared, so the count stays at one.
  GameView::clickBackBtn();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(shown(panel));
  EXPECT_FALSE(GameView::IS_ITEM_EFFECT_OPEN);
  EXPECT_FALSE(GameView::onCloseItemEffect);
}

TEST_F(LevelupEffectNewTest, ClosesItselfDuringAnAutoRepeatWithRepetitionsLeft) {
  LevelupEffectNew* panel = makePanel();
  holdPlayer(7);
  bool more = true;
  // The hook captures the flag by reference, so clearing it later changes the answer without
  // setting the hook again.
  LevelupEffectNew::hooks.autoRepeatHasMore = [&] { return more; };
  int calls = 0;
  GameView::runLevelupEffectNew([&] { ++calls; });
  seconds(2.5);
  EXPECT_TRUE(shown(panel));
  // Still open after 2.5 seconds and closed by 3.5, so the delay is pinned only to that span.
  seconds(1);
  EXPECT_FALSE(shown(panel));
  EXPECT_EQ(calls, 1);

  // The last repetition waits for the player.
  more = false;
  GameView::runLevelupEffectNew([&] { ++calls; });
  seconds(5);
  EXPECT_TRUE(shown(panel));
  EXPECT_EQ(calls, 1);
}

TEST_F(LevelupEffectNewTest, ACallbackMayStartThePanelAgain) {
  LevelupEffectNew* panel = makePanel();
  holdPlayer(7);
  int second = 0;
  // The callback reopens the panel from inside onClose. The closing must not hide the panel or
  // drop the new callback after running the old one, or the second showing would be lost.
  GameView::runLevelupEffectNew([&] { GameView::runLevelupEffectNew([&] { ++second; }); });
  panel->onClose();
  EXPECT_TRUE(shown(panel));
  panel->onClose();
  EXPECT_EQ(second, 1);
}

TEST_F(LevelupEffectNewTest, WithoutAPanelNothingHappens) {
  holdPlayer(7);
  int calls = 0;
  GameView::runLevelupEffectNew([&] { ++calls; });
  seconds(5);
  // With no panel registered the callback is dropped, not run at once, and no level is reported.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(servicestest::analytics().propertyCalls().empty());

  // The latest registered panel is the one that runs.
  LevelupEffectNew* first = makePanel();
  LevelupEffectNew* latest = makePanel();
  GameView::runLevelupEffectNew([] {});
  EXPECT_FALSE(shown(first));
  EXPECT_TRUE(shown(latest));
}

}  // namespace
