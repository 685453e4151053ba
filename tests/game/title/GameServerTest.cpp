/*
 * Checks the steps of the title's login: the version comparison, the login answer, the master data
 * list and the user data. Most tests build an XML answer and hand it straight to the function that
 * handles it, so no request has to travel. A good answer stores its records and runs the callback
 * given to the start call. A bad one shows a popup instead, and closing that popup asks for the
 * title to be reloaded. Hooks and registered takers pass parts of the answers to other subsystems.
 */
#include "tests/game/title/TitleTestSupport.h"

#include "engine/platform/Analytics.h"
#include "protocol/Player.h"

namespace titletest {
namespace {

TEST(GameServerVersionTest, ComparesPartsAsNumbers) {
  struct Case {
    const char* client;
    const char* server;
    // True when the client is equal to or newer than the server's version.
    bool goesOn;
  };
  for (const Case& c : {
           Case { "1.2.10", "1.2.9", true },
           Case { "1.2.9", "1.2.10", false },
           Case { "1.3.0", "1.2.99", true },
           Case { "1.2.3.4", "1.2.3", true },
           Case { "1.2.3", "1.2.3.9", true },
           Case { "1.2.3", "1.2.3", true },
           Case { "2.0.0", "10.0.0", false },
           // Missing or non-numeric parts read as 0.
           Case { "1.2", "1.2.0", true },
           Case { "1.2", "1.2.1", false },
           Case { "1.x.5", "1.0.4", true },
           Case { "1.2.3", "1.2.beta", true },
           Case { "", "0.0.1", false },
           Case { "1.-1.0", "1.0.0", true },
       }) {
    EXPECT_EQ(GameServer::checkVersion(c.client, c.server), c.goesOn)
        << c.client << " against " << c.server;
  }
}

// The values of both token parameters are dropped up to the next "&", escaped characters included,
// while the names stay, so a log still shows that a token was sent.
TEST(GameServerLogTest, LoggedLoginParamLeavesOutTheTokens) {
  EXPECT_EQ(GameServer::loggedLoginParam("uid1=a&google_id_token=SECRET&apple_id_token=X%2B&"
                                         "extra_1=Korean"),
            "uid1=a&google_id_token=&apple_id_token=&extra_1=Korean");
}

// The tower subsystem's record, as its owner would register it.
class TestTower : public Bean {
public:
  std::int32_t status { 0 };
  std::int32_t cur_seq { 0 };
  static void init() {
    // Ties the element name to the record, so that the player_tower part of an answer can be read
    // into these two fields.
    Bean::setBeanFieldData<TestTower>(
        "player_tower",
        { Bean::field("status", &TestTower::status), Bean::field("cur_seq", &TestTower::cur_seq) });
  }
};

class GameServerTest : public TitleTest {
protected:
  void SetUp() override {
    TitleTest::SetUp();
    GameData::addRegistration("tower", [] { TestTower::init(); });
    GameData::init();
  }
  int completions = 0;
  // The callback holds the fixture's address, so it must not be run after the test has ended.
  // Counting the calls tells none, one and repeated completion apart.
  GameServer::Callback done() {
    return [this] { ++completions; };
  }
};

// Every required part after the player, empty: the checks go by element name.
#define REQUIRED_PARTS                                                     \
  "<card_list/><deploy_list/><player_gacha/><section_list/><puzzle_list/>" \
  "<research_list/><collection_list/><present_list/>"

// The adjacent literals join into one text. It holds no guild element, which the hand-out test
// relies on, and its tutorial value is not below zero.
const char* kUserData = "<result>" REQUIRED_PARTS R"(
  <player><id>2001</id><level>7</level><tutorial>3</tutorial></player>
  <v_list><v><key>a</key><value>1</value></v></v_list>
  <player_tower><status>1</status></player_tower>
</result>)";

TEST_F(GameServerTest, UserDataStoresThePlayerAndHandsPartsOutInTableOrder) {
  std::vector<std::string> taken;
  // Takers registered out of order still run in hand-out order.
  for (const char* element : { "v_list", "player_tower" })
    ASSERT_TRUE(GameServer::setUserDataTaker(element, [&taken, element](const auto&) {
                  taken.push_back(element);
                }) == (std::string(element) != "v_list"));
  ASSERT_TRUE(
      GameServer::setUserDataTaker("guild", [&taken](const auto&) { taken.push_back("guild"); }));
  EXPECT_FALSE(GameServer::setUserDataTaker("player", [](const auto&) {}));

  // Must come before userDataLoaded, since it hands over the callback that a good answer runs.
  GameServer::startUserLogin(done());
  Response res = answered(kUserData);
  GameServer::userDataLoaded(res);

  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(PlayerData::get());
  EXPECT_EQ(PlayerData::get()->id, 2001);
  // Without "guild" the guild store is not touched.
  EXPECT_EQ(taken, (std::vector<std::string> { "player_tower" }));
  auto* analytics =
      engine::Platform::local<engine::LocalAnalytics>(engine::Platform::instance().analytics());
  ASSERT_TRUE(analytics);
  EXPECT_EQ(analytics->userId(), "2001");
  EXPECT_EQ(analytics->userProperty("level"), "7");
  EXPECT_FALSE(Game::first_login);
}

// Floors up to cur_seq + 1 get the value 10 and the rest 0: cur_seq 4 opens floors 1 to 5, and
// cur_seq 0 only floor 1. With kTowerStatusNone all 20 are open, whatever cur_seq says.
TEST_F(GameServerTest, TowerDoorFlagsFollowTheStoredTowerRecord) {
  struct Case {
    std::int32_t status;
    std::int32_t cur_seq;
    int openUpTo;
  };
  for (const Case& c :
       { Case { 1, 4, 5 }, Case { GameServer::kTowerStatusNone, 4, 20 }, Case { 2, 0, 1 } }) {
    // Captures the case by value, because the hook is stored outside the loop and would otherwise
    // refer to a loop variable that is gone.
    GameServer::hooks.towerRecord = [c] {
      return std::optional<GameServer::TowerDoorState>({ c.status, c.cur_seq });
    };
    Response res = answered(kUserData);
    GameServer::userDataLoaded(res);
    // Reads all 20 floors, with -1 as the fallback, so a flag that was never written fails. Each
    // case also has to overwrite the flags of the one before, as nothing clears them in between.
    for (int n = 1; n <= 20; ++n)
      EXPECT_EQ(store().getInt("tower_new_" + std::to_string(n), -1), n <= c.openUpTo ? 10 : 0)
          << "status " << c.status << " floor " << n;
  }

  // No tower record: the flags are left as they are.
  store().setInt("tower_new_3", 0);
  GameServer::hooks.towerRecord = [] { return std::optional<GameServer::TowerDoorState>(); };
  Response res = answered(kUserData);
  GameServer::userDataLoaded(res);
  EXPECT_EQ(store().getInt("tower_new_3", -1), 0);
  // An unset hook has the same effect as a hook that returns no record.
  GameServer::hooks.towerRecord = nullptr;
  Response again = answered(kUserData);
  GameServer::userDataLoaded(again);
  EXPECT_EQ(store().getInt("tower_new_3", -1), 0);
}

// The sign of the tutorial value decides: -1 marks a first login, while the 3 in kUserData leaves
// the flag false.
TEST_F(GameServerTest, ATutorialBelowZeroMarksTheFirstLogin) {
  Response res = answered("<result>" REQUIRED_PARTS
                          "<player><id>1</id><tutorial>-1</tutorial></player></result>");
  GameServer::userDataLoaded(res);
  EXPECT_TRUE(Game::first_login);
}

TEST_F(GameServerTest, BrokenOrRefusedUserDataEndsInAPopupThatRestartsTheTitle) {
  for (const char* xml : {
           "<result><v_list></v_list></result>",
           // One required part missing, even one whose record type nobody registered.
           "<result><player><id>1</id></player><card_list/><deploy_list/><player_gacha/>"
           "<section_list/><puzzle_list/><research_list/><collection_list/></result>",
           R"(<result><message type="2">nope</message></result>)",
       }) {
    // The popup list and the reload flag are cleared for each answer, or the previous one's
    // results would satisfy the checks. The completion count is left alone because it has to stay
    // 0 throughout.
    shown.clear();
    GameView::isReloadFirstTitle = false;
    GameServer::startUserLogin(done());
    Response res = answered(xml);
    GameServer::userDataLoaded(res);
    EXPECT_EQ(completions, 0) << xml;
    EXPECT_FALSE(PlayerData::get()) << xml;
    ASSERT_EQ(shown.size(), 1u) << xml;
    ASSERT_TRUE(shown[0].first) << xml;
    // The popup alone does not restart the title; its close callback raises the flag.
    shown[0].first();
    EXPECT_TRUE(GameView::isReloadFirstTitle) << xml;
  }
}

TEST_F(GameServerTest, LoginTakesTheClientRecordAndChecksTheVersion) {
  // 1.2.10 against the server's 1.2.9 goes on only when the parts are compared as numbers.
  Setting::version = "1.2.10";
  std::string publicKey;
  GameServer::hooks.setIapPublicKey = [&publicKey](const std::string& key) { publicKey = key; };
  GameServer::startLoginProcess(done());
  const std::string login = R"(<result><client><link>http://store.test/app</link>
      <version>1.2.9</version><time>1700000000</time><provider_name>mbga</provider_name>
      <first_login>1</first_login><public_key>PK</public_key></client>
      <v_list><v><key>MaxAp</key><value>90</value></v></v_list></result>)";
  Response res = answered(login);
  GameServer::loginLoaded(res);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(GameServer::getClientInfo().link, "http://store.test/app");
  EXPECT_EQ(publicKey, "PK");
  EXPECT_TRUE(Game::webMBGA);
  EXPECT_TRUE(Game::first_login);
  EXPECT_EQ(Value::getValueInt("MaxAp"), 90);

  // An older client: the new-version popup, whose close opens the store page.
  Setting::version = "1.2.8";
  Response older = answered(login);
  GameServer::loginLoaded(older);
  // Still 1: the same answer is refused for the older client, so the completion does not run a
  // second time.
  EXPECT_EQ(completions, 1);
  const Shown* popup = lastShown("Base");
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->first);
  popup->first();
  // Unlike the popup for broken data, closing this one leaves the title as it is.
  EXPECT_FALSE(GameView::isReloadFirstTitle);
}

TEST_F(GameServerTest, MasterDataListWithoutKeysEndsInAPopupThatRestartsTheTitle) {
  int loads = 0;
  GameServer::hooks.loadModelList = [&loads](const auto&) { ++loads; };
  Response res = answered("<result></result>");
  GameServer::modelListLoaded(res);
  // A list without keys must stop before the load hook; the second answer, with one key, reaches
  // it once.
  EXPECT_EQ(loads, 0);
  ASSERT_EQ(shown.size(), 1u);
  shown[0].first();
  EXPECT_TRUE(GameView::isReloadFirstTitle);

  Response list =
      answered("<result><v_list><v><key>card</key><value>c</value></v></v_list></result>");
  GameServer::modelListLoaded(list);
  EXPECT_EQ(loads, 1);
}

TEST_F(GameServerTest, ListCompleteSendsLoginFirstInANewSequence) {
  // Starts from a value other than 0, so seq=0 in the address proves that the numbering was begun
  // anew.
  Comm::req_seq = 5;
  GameServer::listComplete();
  step(2);
  ASSERT_EQ(fake.requests().size(), 1u);
  EXPECT_NE(fake.requests()[0].url.find("auth/Login?seq=0&uid1="), std::string::npos)
      << fake.requests()[0].url;
}

}  // namespace
}  // namespace titletest
