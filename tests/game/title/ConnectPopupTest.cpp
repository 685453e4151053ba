/*
 * Runs the account link popup from the button tap to its final state, against a fake transport and
 * a local sign-in service. A tap signs in and asks doGetUserLink whether the account already has a
 * link. If it has none, a yes/no question follows, and yes sends doSetUserLink. A made link keeps
 * the sign-in and reloads the title; the other endings tested here must leave a guest with no
 * tokens. Much of the state is static, so the fixture resets it around each test.
 */
#include "title/ConnectPopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../shell/ViewTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayGamesSignIn.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/Setting.h"
#include "shell/Web.h"
#include "testing/FakeTransport.h"
#include "title/GameServer.h"

using viewtest::ViewTest;

namespace {

constexpr const char* kGame = "http://game.test/game/";

// Builds an answer whose value1 names the outcome and value2 carries its detail: "userLink" with
// "77" is an account already linked, "userLink" with an empty value2 a free one. The values go in
// unescaped, so pass plain text without markup characters.
std::string single(const std::string& v1, const std::string& v2) {
  return "<result><single_string><value1>" + v1 + "</value1><value2>" + v2 +
         "</value2></single_string></result>";
}
// The transport delivers this as a successful answer; the failure is only in the message element
// of its body.
const std::string kServerError = R"(<result><message type="2">nope</message></result>)";

}  // namespace

class ConnectPopupTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    Setting::reset();
    Comm::reset();
    GameData::reset();
    ProtocolHooks::reset();
    PlayerData::reset();
    GameServer::reset();
    engine::Platform::install(std::make_unique<engine::Platform>(
        engine::PlatformSettings {},
        std::filesystem::path(::testing::TempDir()) / "connect_platform"));
    // The platform has to be installed first, since this takes the address of its queue. The
    // engine is left holding a raw pointer, which TearDown must take back.
    engine::Engine::get().addPoller(&engine::Platform::instance().mainThread());
    Web::setTransport(&fake);
    engine::Engine::get().addPoller(&fake);
    Comm::init(*host);
    Comm::initUrl(kGame);
    PlayerData::installStartupHooks();
    GameData::init();
    GameView::installStartupHooks();
    // Gives each message key a short text of its own, so a test can tell from the popup's text
    // which branch was taken.
    L::procData(
        std::string_view("ID_POPUP_CONNECT_MSG_INFO_OVERRIDE_USERLINK,already\n"
                         "ID_POPUP_CONNECT_MSG_NOT_EXIST_KEY_VALUE,nokey\n"
                         "ID_POPUP_CONNECT_MSG_INFO_SET_USERLINK,link?\n"
                         "ID_POPUP_CONNECT_MSG_NOT_COMPLETE_SET_USER_LINK,notdone\n"));

    makeLayer(1);
    base = makeBase(1);
    decision = makeDecision(1);
    engine::Object* o = engine::Object::create("connect", canvas);
    // Kept inactive until the popup has its key, type, button and pictures, so that code run on
    // activation finds them in place.
    o->setActive(false);
    auto* popup = o->addComponent<Popup>();
    popup->key = "connect";
    popup->type = 1;
    connect = o->addComponent<ConnectPopup>();
    connect->btnConnect = engine::Object::create("btnConnect", o)->addComponent<engine::Button>();
    connect->imgGoogle = engine::Object::create("imgGoogle", o);
    connect->imgIos = engine::Object::create("imgIos", o);
    o->setActive(true);

    // "none" is the guest state that expectGuest looks for, so each test begins as a guest.
    Setting::platform = "none";
    GameView::loadPopupSimple("connect", GameView::Args { 1 });
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
  }
  void TearDown() override {
    // Both pollers are removed while their objects still exist: the platform is reset at the end
    // of this method, and the fake goes with the fixture.
    engine::Engine::get().removePoller(&fake);
    // The platform's queue goes with the platform; the engine must not poll it afterwards.
    engine::Engine::get().removePoller(&engine::Platform::instance().mainThread());
    Web::setTransport(nullptr);
    GameServer::reset();
    Comm::reset();
    Setting::reset();
    ViewTest::TearDown();
    engine::Platform::reset();
  }

  engine::LocalPlayGamesSignIn& games() {
    return *engine::Platform::local<engine::LocalPlayGamesSignIn>(
        engine::Platform::instance().playGames());
  }
  // Signs in through the connect button and lets the check request run.
  void signInAndCheck(const std::string& answer) {
    fake.answer("/game/auth/doGetUserLink", testkit::FakeAnswer::ok(answer));
    connect->onClickConnect();
    // Waits for the request before settling. Right after the tap no popup need be opening yet, so
    // settle alone could return before the answer has had its effect.
    ASSERT_TRUE(stepUntil([this] { return !fake.requestsTo("/game/auth/doGetUserLink").empty(); }));
    settle();
  }
  void settle() {
    step(5);
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
  }
  static bool isOpen(engine::Component* popup) { return popup->object()->activeInHierarchy(); }
  void expectGuest() {
    EXPECT_EQ(Setting::platform, "none");
    EXPECT_TRUE(Setting::userData.empty());
    EXPECT_TRUE(Setting::googleIdToken.empty());
    EXPECT_TRUE(Setting::accessToken.empty());
    // Only a lower bound, because the looping tests come here several times with the same platform
    // and the count keeps growing.
    EXPECT_GE(games().signOuts(), 1);
  }

  testkit::FakeTransport fake;
  BasePopup* base { nullptr };
  DecisionPopup* decision { nullptr };
  ConnectPopup* connect { nullptr };
};

TEST_F(ConnectPopupTest, ShowsThePlatformPictureAndTwoTapsStartOneSignIn) {
  EXPECT_TRUE(connect->imgGoogle->activeSelf());
  EXPECT_FALSE(connect->imgIos->activeSelf());

  fake.answer("/game/auth/doGetUserLink", testkit::FakeAnswer::ok(single("userLink", "")));
  connect->btnConnect->click();
  // No engine step lies between the two taps, so the second one meets a sign-in still under way
  // and must be dropped. The lock has to be open again at the end, or the button would stay dead.
  connect->btnConnect->click();
  step(5);
  EXPECT_EQ(games().signInRequests(), 1);
  EXPECT_EQ(fake.requestsTo("/game/auth/doGetUserLink").size(), 1u);
  EXPECT_EQ(Setting::platform, "googlegames");
  EXPECT_EQ(Setting::googleIdToken, "local-id-token");
  EXPECT_FALSE(connect->lockConnect);
}

TEST_F(ConnectPopupTest, EveryEndWithoutALinkLeavesAGuest) {
  struct Case {
    const char* name;
    std::string answer;
    const char* message;  // the "Base" message, or null for the question
  };
  const Case cases[] = {
    { "already linked", single("userLink", "77"), "already" },
    { "not checked", single("other", ""), "nokey" },
    { "server error", kServerError, nullptr },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    signInAndCheck(c.answer);
    if (c.message) {
      ASSERT_TRUE(isOpen(base));
      EXPECT_EQ(base->detail->text(), c.message);
      // Signing out waits until the message is closed: the platform is still set here, and
      // clickEnterBtn below brings the guest back.
      EXPECT_EQ(Setting::platform, "googlegames");
    }
    GameView::clickEnterBtn();
    expectGuest();
    GameView::unloadAllPopup(1);
    // signInAndCheck waits for a non-empty request list, so a request left from the previous case
    // would end its wait at once.
    fake.clearRequests();
  }
}

TEST_F(ConnectPopupTest, DecliningTheQuestionAlsoSignsOut) {
  signInAndCheck(single("userLink", ""));
  ASSERT_TRUE(isOpen(decision));
  EXPECT_EQ(decision->detail->text(), "link?");
  // Answering no must undo the sign-in without sending doSetUserLink.
  decision->onNo();
  expectGuest();
  EXPECT_TRUE(fake.requestsTo("/game/auth/doSetUserLink").empty());
}

TEST_F(ConnectPopupTest, AMadeLinkStoresTheSignInAndGoesBackToTheTitle) {
  signInAndCheck(single("userLink", ""));
  fake.answer("/game/auth/doSetUserLink", testkit::FakeAnswer::ok(single("success", "")));
  SceneControl::sceneName = "scTitle";
  decision->onYes();
  ASSERT_TRUE(stepUntil([this] { return !fake.requestsTo("/game/auth/doSetUserLink").empty(); }));
  step(5);
  // A made link leaves three marks: the stored login mode, the reload flag, and a sign-in that is
  // kept, with no sign-out counted.
  EXPECT_EQ(engine::KeyValueStore::current().getString(Setting::loginProcKey), "login");
  EXPECT_TRUE(GameView::isReloadFirstTitle);
  EXPECT_EQ(Setting::platform, "googlegames");
  EXPECT_EQ(games().signOuts(), 0);
}

TEST_F(ConnectPopupTest, AFailedLinkRequestUndoesTheSignIn) {
  struct Case {
    const char* name;
    std::string answer;
  };
  for (const Case& c :
       { Case { "not made", single("fail", "") }, Case { "server error", kServerError } }) {
    SCOPED_TRACE(c.name);
    signInAndCheck(single("userLink", ""));
    // The two cases fail in different places, one by the word in value1 and one by a type 2
    // message, yet both must end in the same undoing.
    fake.answer("/game/auth/doSetUserLink", testkit::FakeAnswer::ok(c.answer));
    decision->onYes();
    settle();
    GameView::clickEnterBtn();
    expectGuest();
    // Compared for inequality, so an absent entry passes as well as another value.
    EXPECT_NE(engine::KeyValueStore::current().getString(Setting::loginProcKey), "login");
    EXPECT_FALSE(GameView::isReloadFirstTitle);
    GameView::unloadAllPopup(1);
    fake.clearRequests();
  }
}
