/*
 * Runs the game exit from the popup to the quit request. Confirming sends a request to the server;
 * only when the answer is good are the sign-in data cleared, the reminders scheduled and the
 * application asked to quit. The tests use a fake server and a local platform, so each of these
 * effects can be read back. The last test does the same through the real main scene, to check that
 * its popup and button are wired up.
 */
#include "shell/GameExit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "shell/GameExitPopup.h"
#include "shell/GameView.h"
#include "shell/PushNotificator.h"
#include "shell/SceneControl.h"
#include "tests/game/protocol/PlayerTestSupport.h"
#include "tests/game/shell/ShellServicesTestSupport.h"

namespace {

using testkit::FakeAnswer;

class GameExitTest : public playertest::PlayerRoadTest {
protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    engine::PlatformSettings settings;
    // Gives the exit a platform sign-in to undo.
    settings.playGames.signedInAtStart = true;
    servicestest::installPlatform(settings);
    GameView::reset();
    PushNotificator::reset();
    // Comes after the resets, so each test starts with the exit handling freshly installed.
    GameExit::install();
    engine::Object::create("push")->addComponent<PushNotificator>();
    // One stamina point takes 300 seconds to refill. The reminder's delay is worked out from this,
    // and its text comes from the line below.
    playertest::setConstants({ { "TimeAP", "300" } });
    playertest::loadTexts("ID_PUSH_LOCAL_MSG_AP_FULL,Stamina is full\n");
  }
  // SceneControl is reset because the main scene test sets isInit, and Setting because several
  // tests change the locale, the platform or the store flag.
  void TearDown() override {
    SceneControl::reset();
    GameView::reset();
    PushNotificator::reset();
    Setting::reset();
    servicestest::dropPlatform();
    PlayerRoadTest::TearDown();
  }

  GameExitPopup* makePopup() {
    auto* o = engine::Object::create("exit");
    // Inactive while it is put together, so that the popup first becomes active with all its
    // fields set.
    o->setActive(false);
    auto* popup = o->addComponent<GameExitPopup>();
    auto label = [o](const char* name) {
      auto* t = engine::Object::create(name, o)->addComponent<engine::Text>();
      // Any label the popup fails to write would still show this.
      t->setText("stale");
      return t;
    };
    popup->textServer = label("txt_server");
    popup->textUser = label("txt_user");
    popup->textAccount = label("txt_account");
    popup->textRemain = label("txt_remain");
    popup->imgBg = engine::Object::create("img_bg", o)->addComponent<engine::Image>();
    return popup;
  }

  static engine::KeyValueStore& store() { return engine::KeyValueStore::current(); }
};

TEST_F(GameExitTest, PopupShowsTheServerAndTheAccountInUse) {
  auto p = player(12);
  p->name = "Lumi";
  p->id = 40213;
  // The player has to be set before the popup becomes active, since that is when it fills its
  // labels.
  PlayerData::set(p, true);
  // A fresh popup for each locale, so the second pass cannot succeed on labels left by the first.
  for (const std::string locale : { "KO", "JP" }) {
    Setting::locale = locale;
    GameExitPopup* popup = makePopup();
    popup->object()->setActive(true);
    // The server label is built from the locale code, for example "KO Server".
    EXPECT_EQ(popup->textServer->text(), locale + " Server");
    EXPECT_EQ(popup->textUser->text(), "Lumi");
    EXPECT_EQ(popup->textAccount->text(), "40213");
    EXPECT_EQ(popup->textRemain->text(), "");
    EXPECT_FALSE(popup->imgBg->object()->activeSelf());
  }
}

TEST_F(GameExitTest, TheOwnNameShowsAsTyped) {
  auto p = player(12);
  // With rich text on, the tags would turn into a colour and vanish from the name shown.
  p->name = "<color=#ff0000>Lumi</color>";
  PlayerData::set(p, true);
  GameExitPopup* popup = makePopup();
  popup->object()->setActive(true);
  EXPECT_EQ(popup->textUser->text(), "<color=#ff0000>Lumi</color>");
  EXPECT_FALSE(popup->textUser->richText()) << "its markup shows literally";
}

TEST_F(GameExitTest, ConfirmedExitForgetsTheSignInSchedulesRemindersAndQuits) {
  auto p = player(12, 10, 50);
  // The last refill was 200 seconds ago, so the next point is 100 seconds away. With 10 of 50
  // points, 39 more follow at 300 seconds each: 100 + 39 x 300 = 11800, the delay checked at the
  // end.
  p->ap_update_at = playertest::kNow - 200;
  PlayerData::set(p, true);
  // The saved player names are keyed by server number, so only the one ending in 2 may be cleared.
  Setting::curServerNum = 2;
  Setting::platform = "google";
  Setting::googleIdToken = "secret-token";
  Setting::accessToken = "access";
  Setting::userData = "data";
  store().setString(Setting::loginProcKey, "login");
  store().setInt(Setting::savedSelectServerKey, 1);
  store().setString(Setting::savedPlayerNameKey + "2", "LV 12.\nLumi");
  store().setString(Setting::savedPlayerNameKey + "1", "LV 3.\nOther");
  store().setString(Setting::savedSelectServerNameKey + "KO", "Server 2");
  engine::Platform& platform = engine::Platform::instance();
  platform.playGames().initialize();
  // Without a real sign-in here, the signed-out check further down would pass without proving
  // anything.
  ASSERT_TRUE(platform.playGames().isSignedIn());

  // The answer has to be ready before the click sends the request.
  fake->answer("/game/auth/GameExit", FakeAnswer::ok(playertest::answer("")));
  makePopup()->onClickExit();
  settle();

  ASSERT_EQ(urls().size(), 1u);
  EXPECT_NE(urls()[0].find("/game/auth/GameExit?seq=1&uid1="), std::string::npos);
  EXPECT_NE(urls()[0].find("&google_id_token=secret-token"), std::string::npos);
  EXPECT_TRUE(servicestest::app().quitRequested());
  EXPECT_EQ(store().getString(Setting::loginProcKey, "x"), "");
  // A missing key would return the default 9, so this shows that 0 was written rather than the key
  // removed.
  EXPECT_EQ(store().getInt(Setting::savedSelectServerKey, 9), 0);
  EXPECT_EQ(store().getString(Setting::savedPlayerNameKey + "2", "x"), "");
  // Other servers' names and the remembered server's label stay.
  EXPECT_EQ(store().getString(Setting::savedPlayerNameKey + "1"), "LV 3.\nOther");
  EXPECT_EQ(store().getString(Setting::savedSelectServerNameKey + "KO"), "Server 2");
  EXPECT_EQ(Setting::platform, "none");
  EXPECT_EQ(Setting::googleIdToken, "");
  EXPECT_EQ(Setting::accessToken, "");
  EXPECT_EQ(Setting::userData, "");
  EXPECT_FALSE(platform.playGames().isSignedIn());
  EXPECT_FALSE(platform.dependencies().isAppReady());
  ASSERT_EQ(servicestest::notifications().pending().size(), 1u);
  EXPECT_EQ(servicestest::notifications().pending()[0].delaySeconds, 11800);
}

TEST_F(GameExitTest, AServerErrorKeepsTheGameRunning) {
  store().setString(Setting::loginProcKey, "guest");
  // The request itself succeeds; the refusal is the message element in the body. The exit must
  // therefore read the answer before it clears anything, which the kept "guest" value shows.
  fake->answer("/game/auth/GameExit",
               FakeAnswer::ok(playertest::answer("<message type=\"3\">not now</message>")));
  PlayerLogic::reqGameExit();
  settle();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind, "Base");
  EXPECT_FALSE(servicestest::app().quitRequested());
  EXPECT_EQ(store().getString(Setting::loginProcKey), "guest");
}

TEST_F(GameExitTest, OneStoreBuildShutsTheBillingPlugInDown) {
  // TearDown resets Setting, so the flag does not reach other tests.
  Setting::isOneStore = true;
  // Called directly, without the popup or the server request.
  GameView::gameExit();
  auto& oneStore =
      servicestest::local<engine::LocalOneStoreBilling>(engine::Platform::instance().oneStore());
  EXPECT_TRUE(oneStore.isShutDown());
  EXPECT_TRUE(servicestest::app().quitRequested());
}

TEST_F(GameExitTest, TheMainSceneCarriesTheExitPopupWithItsButtons) {
  engine::UiModule::install();
  // The scene names its components by type, so they have to be registered before it is loaded.
  GameView::registerComponents();
  GameView::init();
  // As after the loading scene: the main scene's entry stays where it is.
  SceneControl::isInit = true;
  engine::Engine::get().setSceneFolder(std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes");
  auto op = engine::Engine::get().loadScene("scMain", engine::LoadMode::Additive);
  ASSERT_TRUE(stepUntil([&] { return op->isDone(); }, 20));
  ASSERT_FALSE(op->failed()) << op->error();
  engine::Object* exit = engine::Engine::get().tryFind("/캔버스/popup/exit");
  // An ASSERT, because the lines below use the pointer.
  ASSERT_NE(exit, nullptr);
  auto* popup = exit->getComponent<GameExitPopup>();
  ASSERT_NE(popup, nullptr);
  // The field is filled from the scene file, so this catches a broken reference there.
  EXPECT_NE(popup->textServer.get(), nullptr);
  engine::Object* confirm = engine::Engine::get().tryFind("/캔버스/popup/exit/btn_exit");
  ASSERT_NE(confirm, nullptr);
  // The popup is opened first, as a player would have to do before pressing its button.
  exit->setActive(true);
  ASSERT_TRUE(confirm->getComponent<engine::Button>()->click());
  settle();
  // No answer was prepared, so only the request is checked, not the quit.
  ASSERT_EQ(urls().size(), 1u);
  EXPECT_NE(urls()[0].find("auth/GameExit"), std::string::npos);
}

}  // namespace
