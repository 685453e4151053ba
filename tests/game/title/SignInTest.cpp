// The title's sign-in step over the platform stand-ins: the remembered kind,
// the guest question, Google sign-in and its failure, the sign-out and the
// record it leaves in Setting.

#include "title/SignIn.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/UrlEscape.h"
#include "engine/platform/Platform.h"
#include "protocol/Setting.h"
#include "shell/ConstMsg.h"
#include "tests/game/shell/ViewTestSupport.h"

namespace {

// Wires a SignIn to test buttons, popups and a local platform. The two callbacks are mirrored into
// lock and stepStarts, so a test can tell whether the title is held back and how often the step
// was restarted.
class SignInTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    Setting::reset();
    Setting::platform = "none";  // as start-up leaves it
    makeLayer(1);
    base = makeBase(1);
    decision = makeDecision(1);
    // Default platform without an account or failure. A test that needs either calls install again
    // before it touches signIn.
    install({});
    // Bare objects are enough here, as the tests look at no more than whether these are active.
    for (engine::ObjectHandle* o :
         { &signIn.scene.LoginButtons, &signIn.scene.objTouch, &signIn.scene.selectLoginButton,
           &signIn.scene.ChangeServerButton, &signIn.scene.buttonStart,
           &signIn.scene.iconGooglePlay, &signIn.scene.iconGameCenter })
      *o = engine::Object::create("o", canvas);
    signIn.scene.buttonLogin = makeButton(signIn.scene.LoginButtons.get(), "buttonLogin");
    signIn.scene.buttonGuest = makeButton(signIn.scene.LoginButtons.get(), "buttonGuest");
    signIn.scene.txtLoginButton = engine::Object::create("label", signIn.scene.LoginButtons.get())
                                      ->addComponent<engine::Text>();
    signIn.onProcessLock = [this](bool locked) { lock = locked; };
    signIn.onStartSignInStep = [this] { ++stepStarts; };
  }
  void TearDown() override {
    // Platform and Setting are shared by the whole process, so both are cleared for the next test.
    engine::Platform::reset();
    Setting::reset();
    ViewTest::TearDown();
  }

  void install(engine::PlayGamesSettings games) {
    engine::PlatformSettings settings;
    settings.playGames = std::move(games);
    engine::Platform::install(std::make_unique<engine::Platform>(
        settings, std::filesystem::path(::testing::TempDir()) / "signin_platform"));
  }
  // Looked up on each call because install replaces the platform; a reference kept across an
  // install would refer to the old one.
  engine::LocalPlayGamesSignIn& games() {
    return *engine::Platform::local<engine::LocalPlayGamesSignIn>(
        engine::Platform::instance().playGames());
  }
  // Writes the key that SignIn reads at start, which stands for a choice made in an earlier run.
  static void storeKind(const std::string& kind) {
    engine::KeyValueStore::current().setString(Setting::loginProcKey, kind);
  }
  static std::string storedKind() {
    return engine::KeyValueStore::current().getString(Setting::loginProcKey);
  }
  // The service answers through the main-thread queue, a frame later.
  void settle() {
    // Five rounds leave slack over the single frame the answer needs.
    for (int i = 0; i < 5; ++i) {
      engine::Platform::instance().poll();
      step();
    }
  }
  bool buttonsShown() const { return signIn.scene.LoginButtons->activeSelf(); }

  SignIn signIn;
  static engine::Button* makeButton(engine::Object* parent, const std::string& name) {
    return engine::Object::create(name, parent)->addComponent<engine::Button>();
  }

  BasePopup* base { nullptr };
  DecisionPopup* decision { nullptr };
  bool lock { false };
  int stepStarts { 0 };
};

TEST_F(SignInTest, FirstStartShowsGoogleButtonAndGuestGoesOnOnlyAfterYes) {
  signIn.showLoginButtons();
  EXPECT_TRUE(lock);
  EXPECT_TRUE(buttonsShown());
  EXPECT_FALSE(signIn.scene.objTouch->activeSelf());
  EXPECT_EQ(signIn.scene.txtLoginButton->text(), "Google");
  EXPECT_TRUE(signIn.scene.iconGooglePlay->activeSelf());
  EXPECT_FALSE(signIn.scene.iconGameCenter->activeSelf());

  signIn.clickGuestButton();
  // The popup's buttons are pressed only after it is active and has finished opening.
  ASSERT_TRUE(stepUntil([&] { return decision->object()->activeInHierarchy() && !opening(); }));
  EXPECT_EQ(decision->detail->text(), ConstMsg::getConstLocale("guestPopupDesc"));
  // Answering No changes nothing: the lock stays, no kind is stored, and the question can be asked
  // again.
  decision->onNo();
  EXPECT_TRUE(lock);
  EXPECT_EQ(storedKind(), "");

  signIn.clickGuestButton();
  ASSERT_TRUE(stepUntil([&] { return decision->object()->activeInHierarchy() && !opening(); }));
  decision->onYes();
  EXPECT_FALSE(lock);
  EXPECT_FALSE(buttonsShown());
  // Guest play is remembered only through the stored kind; platform and userData stay as at
  // start-up.
  EXPECT_EQ(storedKind(), "guest");
  EXPECT_EQ(Setting::platform, "none");
  EXPECT_EQ(Setting::userData, "");
}

TEST_F(SignInTest, StoredGuestGoesThroughAtOnceWithoutTouchingTheRecord) {
  storeKind("guest");
  // A marker value: if the silent guest path rewrote the record, it would be lost.
  Setting::userData = "kept";
  signIn.showLoginButtons();
  EXPECT_FALSE(lock);
  EXPECT_FALSE(buttonsShown());
  EXPECT_EQ(Setting::platform, "none");
  EXPECT_EQ(Setting::userData, "kept");
  EXPECT_EQ(games().signInRequests(), 0);
}

TEST_F(SignInTest, UnknownStoredKindLeavesTheButtonsWaiting) {
  storeKind("somethingelse");
  signIn.showLoginButtons();
  EXPECT_TRUE(lock);
  EXPECT_TRUE(buttonsShown());
  // The buttons are visible, yet the label has not been set to Google as it is on a first start.
  EXPECT_NE(signIn.scene.txtLoginButton->text(), "Google");
}

TEST_F(SignInTest, StoredLoginSignsInAgainAndFillsTheRecord) {
  // The quotes in the name check that escaping survives the whole path into userData.
  install({ .account = { "acct-7", "Kim \"K\" Lee", "id-tok", "auth-code" } });
  storeKind("login");
  signIn.showLoginButtons();
  // The stored kind alone does not release the lock; that waits for the service's answer, which
  // settle delivers.
  EXPECT_TRUE(lock);
  settle();
  EXPECT_FALSE(lock);
  EXPECT_TRUE(signIn.isPlatformLogin());
  EXPECT_EQ(Setting::platform, "googlegames");
  EXPECT_EQ(Setting::googleIdToken, "id-tok");
  EXPECT_EQ(Setting::accessToken, "auth-code");
  // userData is kept URL-escaped, so it is unescaped before the JSON is compared.
  EXPECT_EQ(engine::urlUnescape(Setting::userData), R"({"id":"acct-7", "name":"Kim \"K\" Lee"})");
  EXPECT_EQ(storedKind(), "login");
}

TEST_F(SignInTest, FailedGoogleSignInShowsPopupAndReenablesButtonsOnClose) {
  install({ .failure = "no network" });
  signIn.showLoginButtons();
  signIn.clickLoginButton();
  // Disabled while the request runs, so a second press cannot start another one.
  EXPECT_FALSE(signIn.scene.buttonLogin->interactable());
  settle();
  ASSERT_TRUE(stepUntil([&] { return base->object()->activeInHierarchy() && !opening(); }));
  EXPECT_EQ(base->detail->text(), ConstMsg::getConstLocale("WarningFailLogin"));
  EXPECT_TRUE(lock);
  base->onYes();
  EXPECT_TRUE(signIn.scene.buttonLogin->interactable());
  EXPECT_TRUE(signIn.scene.buttonGuest->interactable());
  // Closing the popup gives the buttons back but does not release the lock, since nobody is signed
  // in yet.
  EXPECT_TRUE(lock);
  EXPECT_EQ(Setting::platform, "none");
}

TEST_F(SignInTest, SignOutAsksFirstThenForgetsServerAndShowsButtons) {
  // With a player already signed in, the login click finishes within the call, which is why no
  // settle is needed before the checks.
  install({ .signedInAtStart = true });
  engine::KeyValueStore::current().setInt(Setting::savedSelectServerKey, 3);
  signIn.showLoginButtons();
  signIn.clickLoginButton();
  ASSERT_TRUE(signIn.isPlatformLogin());
  ASSERT_EQ(Setting::platform, "googlegames");

  signIn.clickSelectLogin();
  ASSERT_TRUE(stepUntil([&] { return decision->object()->activeInHierarchy() && !opening(); }));
  // Signing out waits for the answer, so the step has not been restarted while the question is
  // open.
  EXPECT_EQ(stepStarts, 0);
  decision->onYes();
  EXPECT_EQ(stepStarts, 1);
  EXPECT_FALSE(signIn.isPlatformLogin());
  // This flag makes the next showLoginButtons show the buttons whatever kind is stored.
  EXPECT_TRUE(signIn.viewLoginButtons());
  EXPECT_EQ(Setting::platform, "none");
  EXPECT_EQ(Setting::googleIdToken, "");
  EXPECT_EQ(storedKind(), "");
  // 0 is what getInt returns for a key without a value, so the saved server 3 is gone.
  EXPECT_EQ(engine::KeyValueStore::current().getInt(Setting::savedSelectServerKey), 0);
  EXPECT_FALSE(games().isSignedIn());

  // The forced buttons ignore any kind stored meanwhile.
  storeKind("guest");
  signIn.showLoginButtons();
  EXPECT_TRUE(lock);
  EXPECT_TRUE(buttonsShown());
}

TEST_F(SignInTest, SelectLoginAsGuestRestartsTheStepAndPressesAShownStart) {
  int starts = 0;
  signIn.onClickButtonStart = [&] { ++starts; };
  storeKind("guest");
  // A guest has no account to sign out of, so no question is asked and the step restarts within
  // the call.
  signIn.clickSelectLogin();
  EXPECT_EQ(stepStarts, 1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(storedKind(), "");
  // With the start button hidden, the second call must not press it, so starts stays at 1.
  signIn.scene.buttonStart->setActive(false);
  signIn.clickSelectLogin();
  EXPECT_EQ(starts, 1);
}

TEST_F(SignInTest, UserDataEscapesBothValuesAndKeepsPlainNamesUnchanged) {
  struct Case {
    std::string id, name, json;
  };
  const Case cases[] = {
    { "g1", "Kim", R"({"id":"g1", "name":"Kim"})" },
    { "g1", "김철수", R"({"id":"g1", "name":"김철수"})" },
    { "a\"b", "x\\y", R"({"id":"a\"b", "name":"x\\y"})" },
    { "", "line\nbreak", R"({"id":"", "name":"line\nbreak"})" },
  };
  for (const Case& c : cases) {
    const std::string data = SignIn::makeUserData(c.id, c.name);
    EXPECT_EQ(engine::urlUnescape(data), c.json) << c.name;
    // The finished JSON is escaped as a whole, not value by value.
    EXPECT_EQ(data, engine::urlEscape(c.json));
  }
}

TEST_F(SignInTest, GameCenterSignatureBecomesTheAppleTokenInOrder) {
  // The signature is passed before the salt, but the token lists salt before sign. The timestamp
  // 17 is written as a number, without quotes.
  signIn.GameCenterAuthOnSucceeded("https://k", 17, "sig", "salt", "P1", "alias", "b.id");
  EXPECT_EQ(Setting::platform, "gamecenter");
  EXPECT_EQ(Setting::appleToken,
            R"({"playerId":"P1","publicKeyUrl":"https://k","bundleId":"b.id","timestamp":17,)"
            R"("salt":"salt","sign":"sig"})");
  // A failure reported after a success does not take back the platform already set.
  signIn.GameCenterAuthOnFailed("denied");
  EXPECT_EQ(Setting::platform, "gamecenter");
}

}  // namespace
