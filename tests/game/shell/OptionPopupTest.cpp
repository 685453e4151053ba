/*
 * Drives the options popup through its click handlers and checks what each one leaves behind: the
 * pair of buttons per switch, the stored value, the sounds played, the popups opened and the calls
 * made to platform services. The fixture builds the popup in code on top of ViewTest, with a local
 * platform and the other popups it can open. Most state lives in statics such as Setting,
 * PlayerData, Value and the hooks, so it is reset around each test. Opening a popup takes several
 * frames, so tests wait through openOptions or settle before they look at the result.
 */
#include "shell/OptionPopup.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "SoundProbe.h"
#include "ViewTestSupport.h"
#include "engine/core/Console.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayGamesSignIn.h"
#include "engine/platform/SystemBrowser.h"
#include "protocol/DataDic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"

using viewtest::EnableLog;
using viewtest::ViewTest;

namespace {

engine::Button* makeButton(engine::Object* parent, const std::string& name) {
  engine::Object* o = engine::Object::create(name, parent);
  engine::Object::create("Text", o)->addComponent<engine::Text>();
  return o->addComponent<engine::Button>();
}

engine::Text* makeText(engine::Object* parent, const std::string& name) {
  return engine::Object::create(name, parent)->addComponent<engine::Text>();
}

}  // namespace

class OptionPopupTest : public ViewTest {
protected:
  // The base set-up comes first because canvas and host, used further down, belong to it. The
  // popups that the buttons lead to are made before the options popup, all on layer 1, while the
  // options popup itself sits on layer 0.
  void SetUp() override {
    ViewTest::SetUp();
    Setting::reset();
    SoundManager::reset();
    PlayerData::reset();
    OptionPopup::hooks = {};
    engine::Platform::install(std::make_unique<engine::Platform>(
        engine::PlatformSettings {},
        std::filesystem::path(::testing::TempDir()) / "option_platform"));
    makeLayer(0);
    makeLayer(1);
    makeBase(1);
    makeDecision(1);
    for (const char* key : { "connect", "coupon", "keyboardguide", "agree", "exit", "attendance" })
      makePopup(key, 1);
    soundprobe::install(host);
    Setting::platform = "googlegames";  // no guest message unless a test asks for it
    options = makeOptions();
  }
  void TearDown() override {
    SoundManager::reset();
    PlayerData::reset();
    Setting::reset();
    Value::reset();
    // The hooks can hold references to locals of the test that has just ended, so they are emptied
    // here and not left for the next test.
    OptionPopup::hooks = {};
    ViewTest::TearDown();
    engine::Platform::reset();
  }

  OptionPopup* makeOptions() {
    engine::Object* o = engine::Object::create("option", canvas);
    // The object stays inactive until its components are added and their references filled. Code
    // that runs on activation then finds the buttons and texts in place.
    o->setActive(false);
    auto* popup = o->addComponent<Popup>();
    popup->key = "option";
    popup->type = 0;
    auto* opt = o->addComponent<OptionPopup>();
    // Both lists are filled in step, so btnOn[i] and btnDisable[i] belong to the same switch i.
    // shownOn and the click tests rely on that pairing.
    for (int i = 0; i < OptionPopup::kSwitchCount; ++i) {
      opt->btnOn.emplace_back(makeButton(o, "on" + std::to_string(i)));
      opt->btnDisable.emplace_back(makeButton(o, "off" + std::to_string(i)));
    }
    opt->textVersion = makeText(o, "textVersion");
    opt->textMemberNo = makeText(o, "textMemberNo");
    opt->textAccNum = makeText(o, "textAccNum");
    opt->btnCoupon = makeButton(o, "btnCoupon");
    opt->btnAccountGoogle = makeButton(o, "btnAccountGoogle");
    opt->btnAccountCenter = makeButton(o, "btnAccountCenter");
    opt->btnKeyBoard = makeButton(o, "btnKeyBoard");
    opt->objPlusResource = engine::Object::create("plusResource", o);
    o->setActive(true);
    return opt;
  }

  void openOptions() {
    GameView::loadPopupSimple("option", GameView::Args {});
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
    // Forgets the sounds made while opening, so a test sees just those of its own clicks.
    engine::AudioLog::clear();
  }
  void settle() {
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
  }

  // The switch shown as on: its "on" button shown and its "off" hidden.
  bool shownOn(int index) const {
    // Exactly one button of the pair must be active. If both are shown or both hidden the
    // expectation fails, while the returned value still follows the "on" button.
    const bool on = options->btnOn[index]->object()->activeSelf();
    EXPECT_NE(on, options->btnDisable[index]->object()->activeSelf()) << "switch " << index;
    return on;
  }
  static bool isOpen(const std::string& key) {
    // The key may have no popup object, which counts as not open. A popup under an inactive parent
    // does not count as open either.
    engine::Object* o = popupObject(key);
    return o && o->activeInHierarchy();
  }

  OptionPopup* options { nullptr };
};

TEST_F(OptionPopupTest, EachSwitchShowsItsStoredStateAndToggleFlipsTheStore) {
  struct Case {
    int index;
    void (OptionPopup::*toggle)();
    const char* key;
    int offValue;
  };
  // The off value differs by switch: music and effects store 0 when off, but push stores 10 when
  // off.
  const Case cases[] = {
    { OptionPopup::kMusic, &OptionPopup::onClickBgm, "is_bgm", 0 },
    { OptionPopup::kPush, &OptionPopup::onClickNotice, "internal_push_new", 10 },
    { OptionPopup::kEffect, &OptionPopup::onClickSound, "is_effect", 0 },
  };
  openOptions();
  auto& store = engine::KeyValueStore::current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(shownOn(c.index));
    options->btnOn[c.index]->click();
    EXPECT_FALSE(shownOn(c.index));
    // The default of -1 is not a value the switches are expected to store, so a missing entry
    // cannot pass for an off value of 0.
    EXPECT_EQ(store.getInt(c.key, -1), c.offValue);
    options->btnDisable[c.index]->click();
    EXPECT_TRUE(shownOn(c.index));
  }
  // The story switch starts off and is stored as 10 when on.
  EXPECT_FALSE(shownOn(OptionPopup::kStory));
  options->btnDisable[OptionPopup::kStory]->click();
  EXPECT_TRUE(shownOn(OptionPopup::kStory));
  EXPECT_EQ(store.getInt("story_skip", -1), 10);
}

TEST_F(OptionPopupTest, EffectsClickOnlyWhenSwitchedOnOtherSwitchesAlwaysClick) {
  openOptions();
  // Effects start on. The first call turns them off and must stay silent, the second turns them on
  // again and plays the one click.
  options->onClickSound();
  EXPECT_TRUE(soundprobe::played().empty());
  options->onClickSound();
  EXPECT_EQ(soundprobe::played(), std::vector<std::string> { "click" });

  // Empties the log again, so the two clicks expected below come from the music and story switches
  // alone.
  engine::AudioLog::clear();
  options->onClickBgm();
  options->onClickStory();
  EXPECT_EQ(soundprobe::played(), (std::vector<std::string> { "click", "click" }));
}

TEST_F(OptionPopupTest, PushSwitchRegistersOrUnsubscribesWithTheLoadingOverlay) {
  // Each entry holds the three arguments in call order: register, changed, loading. Switching push
  // off must give false, true, true, and switching it back on must give true, true, true.
  std::vector<std::tuple<bool, bool, bool>> calls;
  StartupHooks::get().registerPushWithLoading = [&](bool reg, bool changed, bool loading) {
    calls.emplace_back(reg, changed, loading);
  };
  openOptions();
  options->onClickNotice();
  EXPECT_EQ(engine::KeyValueStore::current().getInt("internal_push_new", -1), 10);
  options->onClickNotice();
  EXPECT_EQ(calls, (std::vector<std::tuple<bool, bool, bool>> { { false, true, true },
                                                                { true, true, true } }));
}

TEST_F(OptionPopupTest, SwitchesHoldAcrossARestartWithTheSameDataFolder) {
  // The process id in the name keeps test processes that run at the same time from sharing one
  // file. A file left under that name by an earlier run is removed first, so the switches start
  // from their defaults.
  const auto file = std::filesystem::path(::testing::TempDir()) /
                    ("options-" + std::to_string(::getpid()) + ".sqlite");
  std::filesystem::remove(file);
  // The file store becomes current before the clicks, so the four toggles are written to the file
  // and not to the store the fixture began with.
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::open(file));
  openOptions();
  options->onClickBgm();
  options->onClickNotice();
  options->onClickSound();
  options->onClickStory();

  // A new run: the store reopened from the file, fresh services and screens.
  resetAll();
  SoundManager::reset();
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::open(file));
  // The fixture's pointers still refer to objects of the first run, so host, canvas and options
  // are all assigned anew before they are used. Only the file carries state across.
  hostObject = engine::Object::create("Game");
  host = hostObject->addComponent<engine::Component>();
  TextureLoader::init(host);
  GameView::init();
  canvas = engine::Object::create("캔버스");
  makeLayer(0);
  makeLayer(1);
  makeBase(1);
  SoundManager::init(host);
  options = makeOptions();
  openOptions();

  // Each switch was toggled once in the first run. The three that start on must now be off, and
  // the story switch, which starts off, must be on. The two checks after them ask the services as
  // well as the buttons, since both have to agree with the file.
  EXPECT_FALSE(shownOn(OptionPopup::kMusic));
  EXPECT_FALSE(shownOn(OptionPopup::kPush));
  EXPECT_FALSE(shownOn(OptionPopup::kEffect));
  EXPECT_TRUE(shownOn(OptionPopup::kStory));
  EXPECT_EQ(SoundManager::getBgm(), 0);
  EXPECT_FALSE(DataDic::chkPushState());
  // Another store takes over as the current one before the file is deleted, so nothing later in
  // the process writes to a removed file.
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  std::filesystem::remove(file);
}

TEST_F(OptionPopupTest, GuestGetsTheNoAccountMessageOverTheOpenOptions) {
  GameView::installStartupHooks();
  // The platform is changed before the popup opens, because the message comes up as part of
  // opening. openOptions waits for the options popup and settle for the message that follows it.
  Setting::platform = "none";
  openOptions();
  settle();
  EXPECT_TRUE(isOpen("option"));
  EXPECT_TRUE(isOpen("Base"));
}

TEST_F(OptionPopupTest, BuildShowsVersionMemberNumberCouponAndAccountLabel) {
  struct Case {
    const char* provider;
    bool coupon;
  };
  auto player = std::make_shared<Player>();
  player->id = 4321;
  PlayerData::set(player, true);
  Setting::version = "1.2.3";
  // Build is called directly on the same popup for both providers, so the coupon button must be
  // set each time, shown for android and hidden again for ios.
  for (const Case c : { Case { "android", true }, Case { "ios", false } }) {
    Setting::provider = c.provider;
    options->Build();
    EXPECT_EQ(options->btnCoupon->object()->activeSelf(), c.coupon) << c.provider;
  }
  // These checks run after the loop and so see the state left by the last Build, with provider ios
  // and platform googlegames. The member number is not the bare id: 4321 is shown as 104321.
  EXPECT_EQ(options->textVersion->text(), "1.2.3");
  EXPECT_EQ(options->textMemberNo->text(), "104321");
  EXPECT_TRUE(options->btnAccountGoogle->object()->activeSelf());
  EXPECT_FALSE(options->btnAccountCenter->object()->activeSelf());
  EXPECT_FALSE(options->btnKeyBoard->object()->activeSelf());
}

TEST_F(OptionPopupTest, AccountButtonLinksAGuestAndAsksBeforeSigningALinkedPlayerOut) {
  openOptions();
  // Empty user data marks a guest. The button then opens the connect popup, whose first argument
  // must be 1.
  Setting::userData.clear();
  options->onClickAccountConnectOrLogout();
  settle();
  ASSERT_TRUE(isOpen("connect"));
  EXPECT_EQ(GameView::argInt(popupObject("connect")->getComponent<Popup>()->getData()->data, 0), 1);
  // Closes the connect popup, so the second half begins without it over the options.
  GameView::unloadPopup(1);

  // With user data present the same button takes the sign-out path and asks first. The tokens and
  // stored keys are filled so that the checks below can tell cleared values from ones that were
  // never set.
  Setting::userData = "%7B%22id%22%7D";
  Setting::googleIdToken = "token";
  Setting::accessToken = "code";
  auto& store = engine::KeyValueStore::current();
  store.setString(Setting::loginProcKey, "login");
  store.setInt(Setting::savedSelectServerKey, 3);
  // With the title as the current scene, going back to it raises isReloadFirstTitle and loads no
  // scene, so this test needs no registered scenes.
  SceneControl::sceneName = "scTitle";
  options->onClickAccountConnectOrLogout();
  settle();
  ASSERT_TRUE(isOpen("Decision"));
  EXPECT_EQ(Setting::platform, "googlegames");  // nothing undone before the answer

  // Confirms the question, which is what carries out the sign-out. The login entry is overwritten
  // with an empty text and not removed; a removed one would give the default "?".
  GameView::clickEnterBtn();
  EXPECT_EQ(store.getString(Setting::loginProcKey, "?"), "");
  EXPECT_EQ(store.getInt(Setting::savedSelectServerKey, -1), 0);
  EXPECT_EQ(Setting::platform, "none");
  EXPECT_TRUE(Setting::userData.empty());
  EXPECT_TRUE(Setting::googleIdToken.empty());
  EXPECT_TRUE(Setting::accessToken.empty());
  auto* games = engine::Platform::local<engine::LocalPlayGamesSignIn>(
      engine::Platform::instance().playGames());
  // The local sign-in service counts its sign-outs, so this also catches a second sign-out for one
  // answer.
  EXPECT_EQ(games->signOuts(), 1);
  EXPECT_TRUE(GameView::isReloadFirstTitle);
}

TEST_F(OptionPopupTest, ResourceGrantControlOnlyOutsideLiveMode) {
  struct Case {
    const char* mode;
    bool shown;
  };
  for (const Case c : { Case { "live", false }, Case { "dev", true } }) {
    SCOPED_TRACE(c.mode);
    // Build reads the mode on each call, so one popup serves both cases.
    Setting::server_mode = c.mode;
    options->Build();
    EXPECT_EQ(options->objPlusResource->activeSelf(), c.shown);
    // Without a player the grant is refused with a notice: a visible sign
    // that the request road was taken.
    options->onClickPlusResource(1);
    settle();
    // In live mode the click itself must do nothing, not merely be out of reach behind a hidden
    // control.
    EXPECT_EQ(isOpen("Base"), c.shown);
    // Clears layer 1, so a notice from one case cannot be taken for the result of the next.
    GameView::unloadAllPopup(1);
  }
}

TEST_F(OptionPopupTest, AttendanceSetsTheSecondBoardOnlyForAPlayerWithOne) {
  int boards = 0;
  std::optional<OptionPopup::Attendance> record;
  // The hook captures record by reference, so assigning it in the loop changes what the next click
  // is told.
  OptionPopup::hooks.getPlayerAttendance = [&] { return record; };
  OptionPopup::hooks.doAttendancePopup = [&] { ++boards; };
  struct Case {
    std::optional<OptionPopup::Attendance> record;
    bool second;
  };
  // The second number of the record decides: { 1, 0 } gives no second board, { 1, 1 } does, and a
  // missing record counts as none.
  const Case cases[] = { { std::nullopt, false },
                         { OptionPopup::Attendance { 1, 0 }, false },
                         { OptionPopup::Attendance { 1, 1 }, true } };
  for (const Case& c : cases) {
    record = c.record;
    // Plants a callback before the click. The first two cases then prove that the click removes an
    // old one, and do not pass merely because none was set.
    GameView::callbackAttendanceSe = [] {};
    options->onClickAttendance();
    EXPECT_EQ(static_cast<bool>(GameView::callbackAttendanceSe), c.second);
  }
  // The first board is shown in each of the three cases, with or without a record.
  EXPECT_EQ(boards, 3);
  // The callback still set is the one from the last case, and running it opens the attendance
  // popup.
  GameView::callbackAttendanceSe();
  settle();
  EXPECT_TRUE(isOpen("attendance"));
}

TEST_F(OptionPopupTest, CommunityOpensTheServerAddressOfTheLocale) {
  // Builds one server value entry from a key and its text.
  auto value = [](const char* key, const char* text) {
    auto v = std::make_shared<V>();
    v->key = key;
    v->value = text;
    return v;
  };
  Value::setValueModel({ value("ValueServiceUrl", "https://cafe.example/ko"),
                         value("ValueServiceUrlJp", "https://cafe.example/jp") });
  auto* browser =
      engine::Platform::local<engine::LocalSystemBrowser>(engine::Platform::instance().browser());
  options->onClickGoCafe();
  // The locale is read at the click, so the same popup opens the Japanese address without being
  // rebuilt.
  Setting::locale = "JP";
  options->onClickGoCafe();
  EXPECT_EQ(browser->opened(),
            (std::vector<std::string> { "https://cafe.example/ko", "https://cafe.example/jp" }));
}

TEST_F(OptionPopupTest, CommunityWithoutServerAddressUsesTheSettingOrDoesNothing) {
  auto* browser =
      engine::Platform::local<engine::LocalSystemBrowser>(engine::Platform::instance().browser());
  // The shipped settings leave it empty: logged, nothing opens.
  ASSERT_TRUE(
      Setting::loadSettings(std::filesystem::path(CLIENT_ASSETS_DIR) / "settings" / "settings.json")
          .problems.empty());
  EXPECT_TRUE(Setting::communityPageUrl.empty());
  EXPECT_TRUE(Setting::surveyUrl.empty());
  options->onClickGoCafe();
  EXPECT_TRUE(browser->opened().empty());
  EXPECT_TRUE(engine::Console::contains("no community or contact address"));

  ASSERT_TRUE(
      Setting::loadSettingsText(
          R"({"communityPageUrl": "https://community.example/", "surveyUrl": "https://survey.example/"})")
          .problems.empty());
  EXPECT_EQ(Setting::surveyUrl, "https://survey.example/");
  // No server value is set in this test, so the button falls back to the address just loaded. The
  // survey address is loaded too but must not be opened by this button.
  options->onClickGoCafe();
  EXPECT_EQ(browser->opened(), (std::vector<std::string> { "https://community.example/" }));
}
