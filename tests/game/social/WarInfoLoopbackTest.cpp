// The war requests at the stand-in server over real HTTP: the war state's
// answer in every form it takes (the season rows of a list by key, one row,
// none; the summaries; the phases inside and outside a battle) and the
// background request's drop and HTTP failure, which take the overlay down
// and change nothing else; the paid refresh, the log, the reward and the
// previous season.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/DefenceMain.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/SceneControl.h"
#include "social/SocialRecords.h"
#include "social/WarData.h"
#include "social/WarLogic.h"
#include "tests/game/protocol/LoopbackTestSupport.h"
#include "tests/game/protocol/PlayerTestSupport.h"

namespace {

using testkit::StandInAnswer;
using testkit::StandInFault;

constexpr std::int64_t kNow = playertest::kNow;

// The phase is the one field that varies. Against the frozen clock time1 is long past, while
// time2, time3 and time4 lie 3600, 7200 and 9000 seconds ahead. The key stays 13 whatever season
// rows a test adds.
std::string warXml(int state) {
  return "<war><key>13</key><state>" + std::to_string(state) + "</state><time1>1</time1><time2>" +
         std::to_string(kNow + 3600) + "</time2><time3>" + std::to_string(kNow + 7200) +
         "</time3><time4>" + std::to_string(kNow + 9000) + "</time4></war>";
}

// One season row, usable alone or inside list(). newwar defaults to 0 so that an answer brings no
// "battle_result" popup unless asked for; the checks for an empty popup stack rely on that.
std::string row(const std::string& key, int bp = 3, int newwar = 0) {
  return "<player_war><warkey>" + key + "</warkey><status>1</status><grade1>2</grade1><bp>" +
         std::to_string(bp) + "</bp><max_bp>10</max_bp><newwar>" + std::to_string(newwar) +
         "</newwar><grade2>4</grade2></player_war>";
}

// Keeps the order of the rows as given, since the order of arrival is part of what the season
// cases vary.
std::string list(std::initializer_list<std::string> rows) {
  std::string xml = "<player_war_list>";
  for (const auto& r : rows) xml += r;
  return xml + "</player_war_list>";
}

// Repeated ids are written out as they come, which lets a test send two summaries of the same
// player.
std::string stats(std::initializer_list<std::pair<int, const char*>> idName) {
  std::string xml = "<player_war_stat_list>";
  for (const auto& [id, name] : idName)
    xml += "<player_war_stat><id>" + std::to_string(id) + "</id><name>" + name +
           "</name></player_war_stat>";
  return xml + "</player_war_stat_list>";
}

// The shield ends 60 seconds after the frozen moment. That makes the protection timer read exactly
// 60 and the protection callback report true.
const std::string kPlayer = "<player><id>2001</id><name>Me</name><war_shield_date>" +
                            std::to_string(kNow + 60) + "</war_shield_date></player>";

// Every test starts in an open battle room with an empty store, and the callbacks added in
// freshCase() record what an answer sets off: `builds` counts redraws, `shields` keeps the
// protection notices in order. Tests that run several cases call freshCase() again between them.
class WarInfoLoopbackTest : public prototest::LoopbackTest {
protected:
  void SetUp() override {
    // Frozen before the base fixture starts and released after it has ended, so nothing in between
    // reads a moving clock. The exact second counts in the tests depend on it.
    engine::Clock::freeze(engine::Clock::fromUnixSeconds(kNow));
    LoopbackTest::SetUp();
    // 10 is the price of the first refresh and the step of the later ones. The alert text holds a
    // backslash and an n, not a line break; turning the pair into one is left to the code under
    // test.
    playertest::setConstants(
        { { "ValueRefreshWar", "10" }, { "ValueWarAlertPre", "Phase two\\nsoon" } });
    // The main scene the room goes back to, as a stub.
    engine::Engine::get().registerScene("scMain", [](engine::Scene& s) { s.createRoot("main"); });
    freshCase();
  }
  void TearDown() override {
    // The battle state is global and freshCase() leaves it alone, so it is put back here. Left at
    // Play, it would keep later tests from seeing the room left or a popup opened.
    DefenceMain::setDefenceState(DefenceMain::DefenceState::None);
    GameView::reset();
    SceneControl::reset();
    LoopbackTest::TearDown();
    engine::Clock::reset();
  }
  void registerStores() override {
    PlayerData::installStartupHooks();
    SocialRecords::install();
  }
  void resetStores() override {
    WarData::reset();
    WarLogic::reset();
    PlayerData::reset();
    Value::reset();
  }

  // A room that is open, an empty store and no popup.
  void freshCase() {
    // The store is emptied before the callbacks are added below. The callbacks of the case before
    // must go with it, or one answer would raise `builds` by more than 1.
    WarData::reset();
    PlayerData::reset();
    GameView::reset();
    GameView::init();
    auto* canvas = engine::Object::create("캔버스");
    // The popups the war answers can open here, all on layer 1, which is the layer popupKeys()
    // reads.
    for (const char* key : { "Base", "battle_result", "battle_log", "rewardget" })
      GameView::registerPopup(engine::Object::create(key, canvas), key, 1);
    // A new overlay for each case, with its count back at 0. warInfo() needs that start, as it
    // expects exactly 1 once its request is out.
    loading = engine::Object::create("loading")->addComponent<Loading>();
    GameView::registerLoading(loading);
    // Scene name and shop flag are set to the values of an open room, so that a later change of
    // either shows that the answer touched it.
    SceneControl::m = host;
    SceneControl::sceneName = "scBattleRoom";
    SceneControl::BattleRoomGoShop = true;
    builds = 0;
    shields.clear();
    builder = WarData::warMainUpdater.add([this] { ++builds; });
    shield = WarData::battleProtectionInit.add([this](bool on) { shields.push_back(on); });
  }

  // Sends "war/WarInfo" answered by `body` and waits for its handling.
  void warInfo(const std::string& body) {
    // The answer is set before the request goes out, and it replaces the one of an earlier call,
    // so a test can send several bodies in turn.
    server.setAnswer("war/WarInfo", StandInAnswer::xml(playertest::answer(body)));
    const std::size_t before = server.requestsTo("war/WarInfo").size();
    WarLogic::reqWarInfo();
    EXPECT_EQ(loading->count, 1);
    // Both conditions are needed: a higher request count shows only that the server was reached,
    // and the overlay going back to 0 shows that the answer was dealt with. A failed ASSERT
    // returns from this helper, not from the test that called it.
    ASSERT_TRUE(pump(
        [&] { return server.requestsTo("war/WarInfo").size() > before && loading->count == 0; }));
    step(3);
  }

  // Keys in stack order, so back() is the popup opened last.
  std::vector<std::string> popupKeys() const {
    std::vector<std::string> out;
    for (const GameView::ViewPtr& v : GameView::popupDataDict[1].stack) out.push_back(v->key);
    return out;
  }
  // Any scene name other than "scBattleRoom" counts as having left; where the player went is not
  // checked.
  bool left() const {
    return SceneControl::sceneName != std::optional<std::string>("scBattleRoom");
  }

  // Not owned here, and replaced by each freshCase(), so a copy of the pointer must not be kept
  // across cases.
  Loading* loading { nullptr };
  int builds { 0 };
  std::vector<bool> shields;
  engine::CallbackList<>::Callback builder;
  engine::CallbackList<bool>::Callback shield;
};

// Of two rows the lower key becomes the previous season and the higher the current one, in
// whichever order they arrive. With a single row the previous season is not touched.
TEST_F(WarInfoLoopbackTest, SeasonRowsOfTheAnswer) {
  struct Case {
    const char* what;
    std::string rows;
    std::string current;
    int currentBp;
    std::string prev;
  };
  // The equal keys are told apart by bp: the rows carry 1 and 2, and the current row must show 2.
  // The case with 99 shows that the first two rows count and not the two highest keys, as
  // otherwise 99 would be current.
  const Case cases[] = {
    { "12 then 13", list({ row("12"), row("13") }), "13", 3, "12" },
    { "13 then 12", list({ row("13"), row("12") }), "13", 3, "12" },
    { "equal keys: the second is current", list({ row("12", 1), row("12", 2) }), "12", 2, "12" },
    { "rows after the second are left", list({ row("12"), row("13"), row("99") }), "13", 3, "12" },
    { "one row keeps the previous season", list({ row("14") }), "14", 3, "held" },
    { "a single element", row("15"), "15", 3, "held" },
  };
  for (const Case& c : cases) {
    freshCase();
    // A marker in the previous season's place: "held" is still there if the answer left it alone
    // and gone if the answer replaced it.
    auto held = std::make_shared<PlayerWar>();
    held->warkey = "held";
    WarData::player_war_prev = held;
    warInfo(warXml(1) + c.rows + kPlayer);
    ASSERT_NE(WarData::player_war, nullptr) << c.what;
    EXPECT_EQ(WarData::player_war->warkey, c.current) << c.what;
    EXPECT_EQ(WarData::player_war->bp, c.currentBp) << c.what;
    ASSERT_NE(WarData::player_war_prev, nullptr) << c.what;
    EXPECT_EQ(WarData::player_war_prev->warkey, c.prev) << c.what;
    EXPECT_EQ(builds, 1) << c.what;
    // Compares the whole list, so a second notice for one answer would fail as well as a wrong
    // value.
    EXPECT_EQ(shields, std::vector<bool> { true }) << c.what;
    EXPECT_FALSE(left()) << c.what << ": phase 1 stays";
    EXPECT_TRUE(SceneControl::BattleRoomGoShop) << c.what;
    EXPECT_EQ(PlayerData::get()->name, "Me");
  }
}

// The three kinds of summary go to different places: the list to getTargetList(), the single
// element to player_war_stat, and the ranked players to the opponents.
TEST_F(WarInfoLoopbackTest, SummariesAndOpponents) {
  warInfo(warXml(1) + row("13") + stats({ { 7, "first" }, { 3, "three" }, { 7, "second" } }) +
          "<player_war_stat><id>2001</id><best_grade>4</best_grade></player_war_stat>" +
          "<rank_player_list><rank_player><id>77</id><rank>2</rank></rank_player>"
          "<rank_player><id>78</id><rank>1</rank></rank_player></rank_player_list>" +
          kPlayer);
  const auto targets = WarData::getTargetList();
  ASSERT_EQ(targets.size(), 2u);
  // Id 7 arrives first as "first" and third as "second". The later entry takes over the name but
  // keeps the first place, so the list is 7, 3 and has two entries.
  EXPECT_EQ(targets[0]->id, 7);
  EXPECT_EQ(targets[0]->name, "second");
  EXPECT_EQ(targets[1]->id, 3);
  ASSERT_NE(WarData::player_war_stat, nullptr);
  EXPECT_EQ(WarData::player_war_stat->best_grade, 4);
  ASSERT_EQ(WarData::playerWarOppoList.size(), 2u);
  // Opponents are ordered by rank, not by arrival: 78 has rank 1 and moves ahead of 77, which was
  // sent before it.
  EXPECT_EQ(WarData::playerWarOppoList[0]->id, 78);
  EXPECT_EQ(WarData::battleProtectionTimer.count, 60);

  // Without a summary list the summaries go; without opponents they stay.
  warInfo(warXml(1) + row("13") + kPlayer);
  EXPECT_TRUE(WarData::getTargetList().empty());
  EXPECT_EQ(WarData::playerWarOppoList.size(), 2u);
}

TEST_F(WarInfoLoopbackTest, PhasesInsideAndOutsideABattle) {
  // No season row: the room is left even in phase 1, and a row held from
  // before still redraws and shows its season result.
  auto earlier = std::make_shared<PlayerWar>();
  // This row stands in the store before the answer comes. The answer brings no row of its own, so
  // the popup's second argument, 5, can only come from grade2 here.
  earlier->warkey = "12";
  earlier->newwar = 1;
  earlier->grade2 = 5;
  WarData::player_war = earlier;
  warInfo(warXml(1) + kPlayer);
  EXPECT_TRUE(left());
  EXPECT_FALSE(SceneControl::BattleRoomGoShop);
  EXPECT_EQ(builds, 1);
  ASSERT_EQ(popupKeys(), std::vector<std::string> { "battle_result" });
  const auto& args = *GameView::popupDataDict[1].stack.back()->data;
  EXPECT_EQ(std::any_cast<int>(args.at(0)), 2);
  EXPECT_EQ(std::any_cast<int>(args.at(1)), 5);

  // Phase 2: the alert, whose closing leaves the room.
  freshCase();
  warInfo(warXml(2) + row("13") + kPlayer);
  // The alert alone does not leave the room, yet the shop flag is already cleared when it opens.
  EXPECT_FALSE(left());
  EXPECT_FALSE(SceneControl::BattleRoomGoShop);
  ASSERT_EQ(popupKeys(), std::vector<std::string> { "Base" });
  const auto& alert = *GameView::popupDataDict[1].stack.back()->data;
  EXPECT_EQ(std::any_cast<std::string>(alert.at(1)), "Phase two\nsoon");
  // Runs the action stored with the alert, as closing the popup would, without a click. The room
  // is left by this action, so the check before it and the one after it differ.
  std::any_cast<GameView::Action>(alert.at(2))();
  EXPECT_TRUE(left());

  // Phase 4: left at once.
  freshCase();
  warInfo(warXml(4) + row("13") + kPlayer);
  EXPECT_TRUE(left());
  EXPECT_TRUE(popupKeys().empty());

  // Inside a battle nothing of this happens.
  for (const std::string& body :
       { warXml(4) + row("13") + kPlayer, warXml(2) + row("13") + kPlayer, warXml(1) + kPlayer }) {
    // freshCase() comes before the battle state is set. Outside a battle each of these three
    // bodies would leave the room or open the alert.
    freshCase();
    DefenceMain::setDefenceState(DefenceMain::DefenceState::Play);
    warInfo(body);
    EXPECT_FALSE(left());
    EXPECT_TRUE(SceneControl::BattleRoomGoShop);
    EXPECT_TRUE(popupKeys().empty());
  }
}

TEST_F(WarInfoLoopbackTest, DroppedAndFailedAnswersOnlyTakeTheOverlayDown) {
  // Kept by the test so that the later comparison is one of pointers: even a new row with the same
  // content would count as a change.
  auto held = std::make_shared<PlayerWar>();
  held->warkey = "12";
  WarData::player_war = held;
  for (const StandInFault fault :
       { StandInFault::drop(), StandInFault::httpError(500), StandInFault::httpError(503) }) {
    // The loop does not call freshCase(), so `builds` at 0 and the empty popup stack hold over all
    // three faults together.
    server.injectFault("war/WarInfo", fault, 1);
    const std::size_t before = server.requestsTo("war/WarInfo").size();
    WarLogic::reqWarInfo();
    EXPECT_EQ(loading->count, 1);
    ASSERT_TRUE(pump(
        [&] { return server.requestsTo("war/WarInfo").size() > before && loading->count == 0; }));
    // Some further steps after the overlay has gone, to catch a late effect of the failed request.
    step(5);
    EXPECT_EQ(loading->count, 0);
    EXPECT_EQ(WarData::player_war, held);
    EXPECT_FALSE(left());
    EXPECT_TRUE(SceneControl::BattleRoomGoShop);
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(popupKeys().empty());
  }
  // The queue goes on: the next answer is applied.
  warInfo(warXml(1) + row("13") + kPlayer);
  EXPECT_EQ(WarData::player_war->warkey, "13");
}

TEST_F(WarInfoLoopbackTest, RefreshLogRewardAndPreviousSeason) {
  warInfo(warXml(1) + row("13") + kPlayer);
  // The price is one step of 10 for the coming refresh and one for each already made: (4 + 1) * 10
  // = 50. The same 50 must reach the server as "cost".
  WarData::player_war->refresh_count = 4;
  EXPECT_EQ(WarLogic::calcRefreshCost(), 50);
  server.setAnswer("war/doRefreshOppo",
                   StandInAnswer::xml(playertest::answer(
                       warXml(2) + row("13", 7) +
                       "<rank_player_list><rank_player><id>90</id><rank>1</rank></rank_player>"
                       "</rank_player_list>" +
                       kPlayer)));
  WarLogic::reqWarTargetRefresh();
  // The first answer left bp at 3, so 7 proves that the refresh answer is in the store. Waiting
  // for the overlay alone could end too early.
  ASSERT_TRUE(pump([&] { return loading->count == 0 && WarData::player_war->bp == 7; }));
  const auto sent = server.requestsTo("war/doRefreshOppo");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("cost"), std::optional<std::string>("50"));
  EXPECT_EQ(WarData::playerWarOppoList.front()->id, 90);
  EXPECT_FALSE(left()) << "a refresh never leaves the room, whatever the phase";
  EXPECT_TRUE(popupKeys().empty());
  // One redraw from the war state and one from the refresh.
  EXPECT_EQ(builds, 2);

  // The log opens its popup also without a list.
  server.setAnswer("war/WarRecordList", StandInAnswer::xml(playertest::answer("")));
  // The answer has no list at all, and logList stays without a value instead of becoming an empty
  // list.
  WarLogic::reqWarLog();
  ASSERT_TRUE(pump([&] { return !popupKeys().empty(); }));
  EXPECT_EQ(popupKeys().back(), "battle_log");
  EXPECT_FALSE(WarData::logList.has_value());

  // The reward shows one cash item, 0 included, and marks the row taken.
  int rewardMarks = 0;
  auto mark = WarLogic::callbackReward.add([&] { ++rewardMarks; });
  server.setAnswer("war/doGetWarRankReward",
                   StandInAnswer::xml(playertest::answer(
                       "<player_war><warkey>12</warkey><reward>1</reward></player_war>"
                       "<player><id>2001</id><reward_cash>0</reward_cash></player>")));
  // The key asked for is 12 while 13 is the current season, and the row in the answer ends up as
  // the previous one.
  WarLogic::reqWarReward("12");
  ASSERT_TRUE(pump([&] { return rewardMarks == 1; }));
  EXPECT_EQ(server.requestsTo("war/doGetWarRankReward")[0].param("war_key"),
            std::optional<std::string>("12"));
  EXPECT_EQ(popupKeys().back(), "rewardget");
  EXPECT_EQ(WarData::player_war_prev->reward, 1);
  WarLogic::callbackReward.remove(mark);

  int prevTold = 0;
  // A single slot that is assigned, unlike callbackReward, to which listeners are added and from
  // which they are removed.
  WarLogic::callbackPrev = [&] { ++prevTold; };
  server.setAnswer("war/WarPrevInfo", StandInAnswer::xml(playertest::answer(row("11"))));
  WarLogic::reqWarPrevInfo();
  ASSERT_TRUE(pump([&] { return prevTold == 1; }));
  // The row of the reward answer had key 12; this one takes its place.
  EXPECT_EQ(WarData::player_war_prev->warkey, "11");
  EXPECT_EQ(loading->count, 0);
}

// The price is (count + 1) * 10 and stops at 100: count 4 gives 50, count 9 gives 100, and count
// 10 stays at 100 instead of 110.
TEST_F(WarInfoLoopbackTest, RefreshPriceByCount) {
  EXPECT_EQ(WarLogic::calcRefreshCost(), 10) << "no season row counts as no refresh";
  auto w = std::make_shared<PlayerWar>();
  WarData::player_war = w;
  for (const auto& [count, price] : std::vector<std::pair<int, int>> {
           { 0, 10 }, { 1, 20 }, { 4, 50 }, { 9, 100 }, { 10, 100 }, { 25, 100 } }) {
    w->refresh_count = count;
    EXPECT_EQ(WarLogic::calcRefreshCost(), price) << count;
  }
}

}  // namespace
