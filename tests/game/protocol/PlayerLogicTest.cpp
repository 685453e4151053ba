/*
 * Sends player requests through the fake transport and checks where the answers end up. A call
 * builds the URL, the answer is parsed into registered records, and these go to PlayerData or to
 * the hooks the fixture fills. Reloads run in the background without overlay or popup, while calls
 * made by the player raise the loading count and finish with a popup or a toast. Tests call settle
 * before looking at results, because answers arrive after the call has returned.
 */
#include "protocol/PlayerLogic.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/Volatile.h"
#include "tests/game/protocol/PlayerTestSupport.h"

namespace {

using testkit::FakeAnswer;

// Creates the overlay and the toast as real components, so their state can be read directly. The
// tower hooks only record what they are given.
class PlayerLogicTest : public playertest::PlayerRoadTest {
protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    GameView::reset();
    auto* overlayObject = engine::Object::create("loading");
    loading = overlayObject->addComponent<Loading>();
    auto* toastObject = engine::Object::create("toast");
    toastLabel = toastObject->addComponent<engine::Text>();
    toast = toastObject->addComponent<Volatile>();
    // The toast writes into this label, which is where the tests read its message.
    toast->volatileMsg = toastLabel;
    PlayerLogic::hooks.setPlayerTower = [this](BeanPtr r, bool noCallback) {
      towers.push_back(r);
      towerNoCallback = noCallback;
    };
    PlayerLogic::hooks.setPlayerSearchNew = [this](BeanPtr r) { searches.push_back(r); };
  }
  void TearDown() override {
    GameView::reset();
    PlayerRoadTest::TearDown();
  }

  // Matches the whole line, not a part of it.
  bool logged(const std::string& line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
  }

  Loading* loading { nullptr };
  Volatile* toast { nullptr };
  engine::Text* toastLabel { nullptr };
  std::vector<BeanPtr> towers;
  std::vector<BeanPtr> searches;
  // Starts as true, so finding false later proves that the hook ran and was told to notify.
  bool towerNoCallback { true };
};

// Records of the tower subsystem, registered only for these answers.
struct TowerRecord : Bean {
  std::int32_t status { 0 };
};
struct SearchRecord : Bean {};

// The call has no parameters of its own, so the URL ends in the bare "&" after the sequence
// number.
TEST_F(PlayerLogicTest, PlayerReloadReplacesTheRecordAndNotifies) {
  fake->answer("/game/player/PlayerInfo",
               FakeAnswer::ok(playertest::fixture("player/PlayerInfo.xml")));
  int notices = 0;
  PlayerData::onCallBack.add(TickGenerator::callback([&] { ++notices; }));
  PlayerLogic::reloadPlayerInfo();
  EXPECT_EQ(loading->count, 0) << "background reloads raise no overlay";
  settle();
  ASSERT_EQ(urls().size(), 1u);
  EXPECT_EQ(urls()[0], std::string(kBase) + "player/PlayerInfo?seq=1&");
  ASSERT_TRUE(PlayerData::get());
  EXPECT_EQ(PlayerData::get()->id, 1001);
  EXPECT_EQ(notices, 1);
}

// Neither an answer without a player nor an HTTP error may disturb the held state: same record,
// countdown still at 200, no notice. The background error also raises no popup.
TEST_F(PlayerLogicTest, ReloadAnswersWithoutTheirRecordChangeNothing) {
  playertest::setConstants({ { "TimeAP", "300" } });
  auto held = player(4, 10, 60);
  held->ap_update_at = playertest::kNow - 100;
  PlayerData::set(held, true);
  ASSERT_EQ(PlayerData::apTimer.count, 200);
  int notices = 0;
  PlayerData::onCallBack.add(TickGenerator::callback([&] { ++notices; }));

  struct Case {
    const char* what;
    FakeAnswer answer;
  } cases[] = {
    { "answer without player", FakeAnswer::ok(playertest::answer("<other/>")) },
    { "background HTTP error", FakeAnswer::status(500) },
  };
  for (const Case& c : cases) {
    fake->enqueue("/game/player/PlayerInfo", c.answer);
    PlayerLogic::reloadPlayerInfo();
    settle();
    EXPECT_EQ(PlayerData::get(), held) << c.what;
    EXPECT_EQ(PlayerData::apTimer.count, 200) << c.what;
    EXPECT_EQ(notices, 0) << c.what;
  }
  EXPECT_TRUE(popups.empty());
}

// The hooks are called per record found in the answer. The first answer has no player_tower, so
// the tower hook must not be called with null.
TEST_F(PlayerLogicTest, TowerReloadHandsOverOnlyWhatTheAnswerCarries) {
  GameData::addRegistration("tower-test", [] {
    Bean::setBeanFieldData<TowerRecord>("player_tower",
                                        { Bean::field("status", &TowerRecord::status) });
    Bean::setBeanFieldData<SearchRecord>("player_search_new", {});
  });
  // Registrations take effect when init runs, so it is called again after adding one within a
  // test.
  GameData::init();
  fake->enqueue("/game/player/PlayerTowerInfo",
                FakeAnswer::ok(playertest::answer("<player_search_new/>")));
  PlayerLogic::reloadPlayerTowerInfo();
  settle();
  EXPECT_TRUE(towers.empty());
  EXPECT_EQ(searches.size(), 1u);

  fake->enqueue("/game/player/PlayerTowerInfo",
                FakeAnswer::ok(playertest::answer(
                    "<player_tower><status>2</status></player_tower><player_search_new/>")));
  PlayerLogic::reloadPlayerTowerInfo();
  settle();
  ASSERT_EQ(towers.size(), 1u);
  EXPECT_FALSE(towerNoCallback);
  EXPECT_EQ(searches.size(), 2u);
}

// The tag player_eventStage gets a record type registered for this test, and bindEventStage ties
// the store to the same type. The 25 comes from makeRemainTime, since the answer itself is empty.
TEST_F(PlayerLogicTest, EventStageReloadStoresTheRecord) {
  struct Stage : Bean {
    std::int32_t ap_update_remain { 0 };
    void makeRemainTime() { ap_update_remain = 25; }
  };
  GameData::addRegistration("stage-test",
                            [] { Bean::setBeanFieldData<Stage>("player_eventStage", {}); });
  GameData::init();
  PlayerData::bindEventStage<Stage>();
  fake->answer("/game/player/ReloadPlayerEventStage",
               FakeAnswer::ok(playertest::answer("<player_eventStage/>")));
  PlayerLogic::reloadPlayerEventStage();
  settle();
  ASSERT_TRUE(PlayerData::getPlayerEventStage<Stage>());
  EXPECT_EQ(PlayerData::eventApTimer.count, 25);
}

// With tutorial at 0 the call ends before anything is sent: testType stays 0 and a notice popup is
// asked for instead.
TEST_F(PlayerLogicTest, PlusResourceIsRefusedDuringTheTutorial) {
  auto learner = player(1);
  learner->tutorial = 0;
  PlayerData::set(learner, true);
  PlayerLogic::doPlusResource(2);
  settle();
  EXPECT_TRUE(urls().empty());
  EXPECT_EQ(PlayerLogic::testType, 0);
  EXPECT_TRUE(logged("loadPopup start Base")) << "the notice popup was asked for";
}

// The grant kind is held in testType while the request is open and goes back to 0 once the answer
// is stored. Holding the answer back lets both states be checked.
TEST_F(PlayerLogicTest, PlusResourceStoresThePlayerAndClearsTheGrantKind) {
  PlayerData::set(player(3), true);
  fake->answer("/game/player/doPlusResource",
               FakeAnswer::ok(playertest::fixture("player/PlayerInfo.xml")).held());
  PlayerLogic::doPlusResource(3);
  step(2);
  EXPECT_EQ(loading->count, 1);
  EXPECT_EQ(PlayerLogic::testType, 3);
  fake->releaseAll();
  settle();
  EXPECT_EQ(urls()[0], std::string(kBase) + "player/doPlusResource?seq=1&type=3");
  EXPECT_EQ(loading->count, 0);
  EXPECT_EQ(PlayerData::get()->id, 1001);
  EXPECT_EQ(PlayerLogic::testType, 0);
  EXPECT_TRUE(logged("loadPopup start Base"));
}

// "&" becomes %26, the space "+" and "=" %3D. Unescaped, the code would break off after AB and the
// rest would be read as another parameter.
TEST_F(PlayerLogicTest, CouponCodeTravelsAsOneEscapedValue) {
  fake->answer("/game/player/doCouponNew", FakeAnswer::ok(playertest::answer("")));
  PlayerLogic::doCoupon("AB&C D=1");
  settle();
  ASSERT_EQ(urls().size(), 1u);
  EXPECT_EQ(urls()[0], std::string(kBase) + "player/doCouponNew?seq=1&code=AB%26C+D%3D1");
  EXPECT_EQ(toastLabel->text(), "보상이 우편으로 지급되었습니다.");
  EXPECT_EQ(loading->count, 0);
}

// A message in the answer goes to the error popup, and the success toast must stay silent: its
// label is empty and it does not play. The overlay still has to come down.
TEST_F(PlayerLogicTest, CouponServerErrorShowsOnlyTheErrorPopup) {
  fake->answer("/game/player/doCouponNew",
               FakeAnswer::ok(playertest::answer("<message type=\"3\">used code</message>")));
  PlayerLogic::doCoupon("X1");
  settle();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].text, "used code");
  EXPECT_EQ(toastLabel->text(), "");
  EXPECT_FALSE(toast->isPlay);
  EXPECT_EQ(loading->count, 0);
}

}  // namespace
