/*
 * Checks what the root Game object does when the application loses and regains focus, is paused or
 * resumes. Leaving schedules local reminders for full stamina and finished expeditions; returning
 * cancels them and reloads the player data, but only after a recorded loss and with a server
 * chosen. Battles, expeditions and the production tab are reached through GameFocus::hooks, which
 * the tests fill with small lambdas. Events go in through engine Input and need an engine step
 * before the results are read.
 */
#include <algorithm>
#include <map>

#include "engine/core/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "protocol/DataDic.h"
#include "shell/Game.h"
#include "shell/GameFocus.h"
#include "shell/PushNotificator.h"
#include "shell/SceneControl.h"
#include "tests/game/protocol/PlayerTestSupport.h"
#include "tests/game/shell/ShellServicesTestSupport.h"

namespace {

// The root object's focus and pause handling without its start-up.
class FocusRoot : public Game {
public:
  // The empty overrides keep Game's start-up and per-frame work from running, while its focus and
  // pause handlers are inherited as they are.
  void awake() override {}
  void start() override {}
  void update() override {}
};

// Its content does not matter: a held event stage is enough for the reload to ask for it.
struct EventStage : Bean {};

class GameFocusTest : public playertest::PlayerRoadTest {
protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    servicestest::installPlatform();
    GameFocus::reset();
    PushNotificator::reset();
    SceneControl::reset();
    // Tests begin as if the game had started and were showing the main scene; the battle test
    // changes the name.
    SceneControl::isInit = true;
    SceneControl::sceneName = "scMain";
    engine::Input::current().reset();
    // The reminders need a PushNotificator in the scene, so one is created for each test.
    engine::Object::create("push")->addComponent<PushNotificator>();
    root = engine::Object::create("Game")->addComponent<FocusRoot>();
    // Application events reach components from their first update on.
    step();
    playertest::setConstants({ { "TimeAP", "300" } });
    playertest::loadTexts(
        "ID_PUSH_LOCAL_MSG_AP_FULL,Stamina is full\n"
        "ID_PUSH_LOCAL_MSG_SEARCH_COMPLETE,Expedition finished\n");
  }
  void TearDown() override {
    // Input keeps its focus and pause state between tests, and the hooks may refer to this
    // fixture, so both are reset here.
    engine::Input::current().reset();
    GameFocus::reset();
    PushNotificator::reset();
    SceneControl::reset();
    servicestest::dropPlatform();
    PlayerRoadTest::TearDown();
  }

  // Stamina ap of maxAp; the next point comes in `nextPoint` seconds
  // (TimeAP 300, counted from the last refill).
  static void holdPlayer(int ap, int maxAp, int nextPoint) {
    auto p = player(10, ap, maxAp);
    // With nextPoint 100 the last refill lies 200 seconds back, and 300 seconds after it is 100
    // seconds from now. A negative value puts the next point in the past.
    p->ap_update_at = playertest::kNow + nextPoint - 300;
    PlayerData::set(p, true);
  }

  // Expedition maps by index: status and remaining seconds.
  void holdExpedition(std::map<int, std::pair<int, int>> maps) {
    expedition = std::move(maps);
    GameFocus::Hooks& h = GameFocus::hooks;
    h.hasPlayerSearch = [] { return true; };
    h.searchMakeRemainTime = [this] { ++searchRefreshes; };
    // Maps are numbered from 1 and the std::map is ordered, so its last key serves as the highest
    // index to ask for. Indexes left out answer with status 0.
    h.searchMaxMapCount = [this] { return expedition.empty() ? 0 : expedition.rbegin()->first; };
    h.searchMapStatus = [this](int i) { return expedition.count(i) ? expedition[i].first : 0; };
    h.searchMapRemainTime = [this](int i) {
      return expedition.count(i) ? expedition[i].second : 0;
    };
  }

  static std::vector<std::pair<int, std::string>> pending() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& n : servicestest::notifications().pending())
      out.emplace_back(n.delaySeconds, n.message);
    // Sorted by delay, so the tests do not depend on the order of scheduling.
    std::sort(out.begin(), out.end());
    return out;
  }

  bool sent(const std::string& action) const {
    for (const auto& url : urls())
      if (url.find("/game/" + action + "?") != std::string::npos) return true;
    return false;
  }

  // Takes the Input setter as a member pointer, so focus and pause events share the step that
  // delivers them.
  void appEvent(void (engine::Input::*event)(bool), bool value) {
    (engine::Input::current().*event)(value);
    step();
  }

  FocusRoot* root { nullptr };
  std::map<int, std::pair<int, int>> expedition;
  int searchRefreshes { 0 };
};

TEST_F(GameFocusTest, LeavingSchedulesRemindersAndReturningCancelsThemAndReloads) {
  holdPlayer(10, 50, 100);
  // Map 2 has time left but is not under way, and map 3 is under way with no time left, so neither
  // gets a reminder.
  holdExpedition({ { 1, { 1, 600 } }, { 2, { 0, 900 } }, { 3, { 1, 0 } } });
  // The tower and the event stage are reloaded only when the player has them, so both are provided
  // here.
  GameFocus::hooks.hasPlayerTower = [] { return true; };
  PlayerData::pEventStage = std::make_shared<EventStage>();

  appEvent(&engine::Input::setFocus, false);
  EXPECT_TRUE(root->chkFocusOut);
  EXPECT_EQ(searchRefreshes, 1);
  // 100 + 300 x (50 - 10 - 1); only map 1 is under way with time left.
  const std::vector<std::pair<int, std::string>> expected { { 600, "Expedition finished" },
                                                            { 11800, "Stamina is full" } };
  EXPECT_EQ(pending(), expected);
  for (const auto& n : servicestest::notifications().pending()) {
    EXPECT_EQ(n.title, "");
    EXPECT_EQ(n.tickerText, "Ticker");
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_TRUE(n.sound && n.vibration && n.lights);
  }
  // Leaving only schedules reminders; nothing is sent to the server until the return.
  EXPECT_TRUE(fake->requests().empty());

  // Only PlayerInfo gets a prepared answer; for the other two requests it is enough that they were
  // sent.
  fake->answer("/game/player/PlayerInfo",
               testkit::FakeAnswer::ok(playertest::fixture("player/PlayerInfo.xml")));
  appEvent(&engine::Input::setFocus, true);
  settle();
  EXPECT_FALSE(root->chkFocusOut);
  EXPECT_TRUE(pending().empty());
  EXPECT_TRUE(sent("player/PlayerInfo"));
  EXPECT_TRUE(sent("player/PlayerTowerInfo"));
  EXPECT_TRUE(sent("player/ReloadPlayerEventStage"));
  // The reloaded record replaced the one held when the app was left.
  EXPECT_NE(PlayerData::get()->max_ap, 50);
}

TEST_F(GameFocusTest, StaminaReminderDelayFollowsTheRefillSteps) {
  struct Case {
    int ap, maxAp, nextPoint;
    std::vector<int> delays;
  };
  // At 49 of 50 only the running point is missing, so the delay is 100 + 300 x 0 = 100.
  const Case cases[] {
    { 10, 50, 100, { 11800 } },
    { 49, 50, 100, { 100 } },
    // Full: no countdown runs, so there is nothing to remind of.
    { 50, 50, 100, {} },
    // The refill step is long past: no countdown either.
    { 10, 50, -1000, {} },
  };
  for (const Case& c : cases) {
    // Clears the reminder of the previous row, which would otherwise be counted again.
    servicestest::notifications().cancelAll();
    holdPlayer(c.ap, c.maxAp, c.nextPoint);
    Game::setLocalPushes();
    std::vector<int> delays;
    for (const auto& [delay, text] : pending()) delays.push_back(delay);
    EXPECT_EQ(delays, c.delays) << c.ap << "/" << c.maxAp << " next " << c.nextPoint;
  }
}

TEST_F(GameFocusTest, NothingIsScheduledWithoutAPlayerOrWithThePushSwitchOff) {
  // An expedition is under way in both halves, so the missing player and the push switch must hold
  // back its reminder too.
  holdExpedition({ { 1, { 1, 600 } } });
  Game::setLocalPushes();
  EXPECT_TRUE(pending().empty()) << "no player record";

  holdPlayer(10, 50, 100);
  DataDic::setPushState(false);
  Game::setLocalPushes();
  EXPECT_TRUE(pending().empty()) << "push switch off";
}

TEST_F(GameFocusTest, FocusGainWithoutLossOnlyCancels) {
  holdPlayer(10, 50, 100);
  // Left from before the app was last closed.
  servicestest::notifications().schedule({ .id = 7, .delaySeconds = 50, .message = "old" });
  // The focus was never lost, so chkFocusOut is not set: the old reminder goes, but no reload
  // follows.
  appEvent(&engine::Input::setFocus, true);
  settle();
  EXPECT_TRUE(pending().empty());
  EXPECT_TRUE(fake->requests().empty());
}

TEST_F(GameFocusTest, NoReloadWithoutAChosenServer) {
  holdPlayer(10, 50, 100);
  PlayerData::pEventStage = std::make_shared<EventStage>();
  // The player and event stage are there to be reloaded, so the missing server alone has to stop
  // the requests.
  Comm::reset();
  appEvent(&engine::Input::setFocus, false);
  appEvent(&engine::Input::setFocus, true);
  settle();
  EXPECT_TRUE(fake->requests().empty());
  EXPECT_TRUE(pending().empty());
}

TEST_F(GameFocusTest, PauseStopsOnlyABattleInPlay) {
  int toggles = 0;
  bool playing = true;
  // Reads the local by reference, so the test can end the battle without replacing the hook.
  GameFocus::hooks.battleIsPlaying = [&] { return playing; };
  GameFocus::hooks.toggleBattlePause = [&] { ++toggles; };

  SceneControl::sceneName = "scDefence";
  appEvent(&engine::Input::setPaused, true);
  EXPECT_EQ(toggles, 1);
  EXPECT_TRUE(root->bPaused);
  // Resuming does not toggle again, so the battle stays paused; the count is still 1 at the end.
  appEvent(&engine::Input::setPaused, false);

  // Already paused or over: the battle is left as it is.
  playing = false;
  appEvent(&engine::Input::setPaused, true);
  appEvent(&engine::Input::setPaused, false);
  // Another scene.
  playing = true;
  SceneControl::sceneName = "scMain";
  appEvent(&engine::Input::setPaused, true);
  EXPECT_EQ(toggles, 1);
}

TEST_F(GameFocusTest, ResumeReloadsAndCancelsOnlyAfterAPause) {
  holdPlayer(10, 50, 100);
  servicestest::notifications().schedule({ .id = 3, .delaySeconds = 50, .message = "old" });
  // Calls the handler directly with no pause before it. Since bPaused is not set, nothing is sent
  // and the old reminder stays.
  root->onApplicationPause(false);
  settle();
  EXPECT_TRUE(fake->requests().empty());
  EXPECT_EQ(pending().size(), 1u);

  // This time a real pause comes first, so the resume reloads the player and cancels the reminder.
  appEvent(&engine::Input::setPaused, true);
  appEvent(&engine::Input::setPaused, false);
  settle();
  EXPECT_FALSE(root->bPaused);
  EXPECT_TRUE(sent("player/PlayerInfo"));
  EXPECT_TRUE(pending().empty());
}

TEST_F(GameFocusTest, FocusGainRebuildsAShownProductionTab) {
  int rebuilds = 0;
  bool shown = false;
  // Asked on each return of focus, so the tab is rebuilt only if it is showing at that moment.
  GameFocus::hooks.produceTabShown = [&] { return shown; };
  GameFocus::hooks.buildProduce = [&] { ++rebuilds; };
  appEvent(&engine::Input::setFocus, false);
  appEvent(&engine::Input::setFocus, true);
  EXPECT_EQ(rebuilds, 0);
  shown = true;
  appEvent(&engine::Input::setFocus, false);
  appEvent(&engine::Input::setFocus, true);
  EXPECT_EQ(rebuilds, 1);
  // A resume does not touch it.
  appEvent(&engine::Input::setPaused, true);
  appEvent(&engine::Input::setPaused, false);
  EXPECT_EQ(rebuilds, 1);
}

}  // namespace
