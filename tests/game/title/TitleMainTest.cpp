/*
 * Plays the title from the agreement popup to the main scene against a fake transport with
 * prepared answers. The chain runs through sign-in, server list, model list, login, bundle
 * versions, bundle sizes, download question, bundles and user data, in that order. Values put into
 * the store before openTitle decide which of these steps ask the player or are skipped. Tests then
 * step frames, press buttons and answer the popups recorded in shown, and judge the chain by the
 * request log, the number of sign-ins and the scene reached. Unless a test replaces them, hooks
 * filled in SetUp finish sign-in and the model list at once.
 */
#include "tests/game/title/TitleTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/ModelLoader.h"
#include "shell/ConstMsg.h"
#include "shell/SceneControl.h"
#include "title/MinigameChar.h"
#include "title/MinigameEnemy.h"
#include "title/MinigameObjectPool.h"
#include "title/TitleMinigame.h"
#include "title/selectServerButton.h"

namespace titletest {
namespace {

const char* kLoginUrl = "http://login.test/game/login/Login";
// One server per line, each ended by CR LF. The line starting with 1 is the open server, and its
// address up to the first underscore becomes Comm::url; the line starting with 0 is not open.
const char* kServerList =
    "1http://game.test/game/_1_0_하나_イチ\r\n0CheckLoginServerMsg_2_1_점검_メンテ\r\n";
const char* kModelList =
    "<result><v_list><v><key>card</key><value>c1</value></v></v_list></result>";
const char* kLogin =
    "<result><client><link>http://store.test/</link><version>1.0.0</version>"
    "<time>1700000000</time><first_login>0</first_login></client></result>";
// The empty lists are needed: user data holding only the player is refused as incomplete, which
// the failure test relies on. The id 5 is read back at the end of the fresh-player test.
const char* kUserData =
    "<result><player><id>5</id><level>1</level><tutorial>1</tutorial></player>"
    "<card_list/><deploy_list/><player_gacha/><section_list/><puzzle_list/>"
    "<research_list/><collection_list/><present_list/></result>";

class TitleMainTest : public TitleTest {
protected:
  // Also called by hand for each round of the failure test, so it must be able to run more than
  // once on the same fixture object.
  void SetUp() override {
    TitleTest::SetUp();
    Setting::version = "1.0.0";
    Setting::requestLoginUrl = kLoginUrl;
    SceneControl::init(host, nullptr);
    // Reports the list complete as soon as it arrives, so no master data has to be loaded for the
    // chain to go on.
    GameServer::hooks.loadModelList = [](const auto&) { GameServer::listComplete(); };
    // Takes the place of the sign-in buttons: counts the visit and clears processLock, so that the
    // chain moves on without a player.
    TitleMain::hooks.showLoginButtons = [this](TitleMain& t) {
      ++signIns;
      t.processLock = false;
    };
    // Matched by prefix, so a query string behind the address does not matter.
    fake.answerPrefix(kLoginUrl, testkit::FakeAnswer::ok(kServerList, "text/plain"));
    fake.answerPrefix(std::string(kGame) + "model/List", testkit::FakeAnswer::ok(kModelList));
    fake.answerPrefix(std::string(kGame) + "auth/Login", testkit::FakeAnswer::ok(kLogin));
    fake.answerPrefix(std::string(kGame) + "auth/UserData", testkit::FakeAnswer::ok(kUserData));
    // The first name is the version list; the other nine are the bundles themselves, the nine that
    // the loading line counts.
    for (const char* name : { "assetbundlesversion", "common", "locale_ko", "gift", "armybase",
                              "charmain", "charleader", "bg", "relationroom", "relationsd" })
      fake.answer(std::string(kBundles) + "/" + name,
                  testkit::FakeAnswer::ok(readFile(kTitleBundles / (std::string(name) + ".bundle")),
                                          "application/octet-stream"));
    // An empty scene with one root is enough, as the tests only ask whether scMain exists.
    engine::Engine::get().registerScene("scMain", [](engine::Scene& s) { s.createRoot("main"); });
    engine::Engine::get().registerScene("scTitle", [this](engine::Scene& s) { buildTitle(s); });
  }

  // Builds the title's object tree by hand. The tests read textVersion and objTouch although
  // nothing here assigns them, so treat the object names as part of the contract with TitleMain.
  void buildTitle(engine::Scene& scene) {
    engine::Object* title = engine::Object::create("타이틀", scene.createRoot("메인"));
    auto* bg = engine::Object::create("배경", title);
    engine::Object::create("img_bg_jp", bg)->addComponent<engine::Image>();
    engine::Object::create("img_bg_web", bg)->addComponent<engine::Image>();
    engine::Object::create("선택", title);
    engine::Object::create("하단게이지부분", title);
    engine::Object::create("text_version", engine::Object::create("텍스트", title))
        ->addComponent<engine::Text>();

    engine::Object* ctl = scene.createRoot("controller");
    // Kept inactive while the slots are filled, so that TitleMain does not start with half of them
    // empty. Switching it on is the last step below.
    ctl->setActive(false);
    tm = ctl->addComponent<TitleMain>();
    auto button = [ctl](const char* name) {
      engine::Object* o = engine::Object::create(name, ctl);
      o->addComponent<engine::Button>();
      return o;
    };
    tm->buttonStart = button("buttonStart");
    tm->selectLoginButton = button("selectLoginButton");
    tm->ChangeServerButton = button("ChangeServerButton");
    tm->txtChangeServerButton =
        engine::Object::create("label", tm->ChangeServerButton.get())->addComponent<engine::Text>();
    tm->LoginButtons = engine::Object::create("LoginButtons", ctl);
    tm->textLoadingMsg = engine::Object::create("msg", ctl)->addComponent<engine::Text>();
    tm->rectImgGauge = engine::Object::create("gauge", ctl);
    tm->titleIdleImage = engine::Object::create("idle", ctl);
    engine::Object* minigame = engine::Object::create("minigame", ctl);
    // Hidden from the start; the minigame test checks that it appears only once the download
    // begins.
    minigame->setActive(false);
    auto* game = minigame->addComponent<TitleMinigame>();
    game->minigameObjects = engine::Object::create("field", minigame);
    tm->titleMiniGame = minigame;
    engine::Object* listObject = engine::Object::create("serverList", ctl);
    list = listObject->addComponent<selectServerButton>();
    // Two slots for the two lines of the server list. The three vectors run in parallel: the same
    // index means the same server.
    for (int i = 0; i < 2; ++i) {
      engine::Object* slot = engine::Object::create("slot" + std::to_string(i), listObject);
      list->btnServer.push_back(slot->addComponent<engine::Button>());
      list->txtServerName.push_back(
          engine::Object::create("n", slot)->addComponent<engine::Text>());
      list->checkSelectServer.push_back(
          engine::Object::create("c", slot)->addComponent<engine::Image>());
    }
    list->btnSelect = engine::Object::create("ok", listObject)->addComponent<engine::Button>();
    tm->selectServerButton = list;
    ctl->setActive(true);
  }

  // Store values and special answers must be in place before this call, as the chain starts
  // running within it. A failed assertion here leaves only this helper, so a caller that goes on
  // to use tm has to check it again.
  void openTitle() {
    engine::Engine::get().loadScene("scTitle", engine::LoadMode::Additive);
    ASSERT_TRUE(stepUntil([this] { return tm != nullptr; }));
    // The title's first run comes with the frame after the scene activates.
    step(2);
  }
  // An empty handle counts as not active, and an object under a hidden parent does too.
  static bool active(const engine::ObjectHandle& o) { return o.get() && o->activeInHierarchy(); }
  bool inMain() const { return engine::Engine::get().findScene("scMain") != nullptr; }
  // Looks at GET requests only: a bundle that was merely measured by a HEAD request does not count
  // as requested.
  bool requested(const std::string& part) const {
    for (const auto& r : fake.requests())
      if (r.method == engine::HttpMethod::Get && r.url.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> requestLog() const {
    std::vector<std::string> out;
    for (const auto& r : fake.requests()) {
      std::string url = r.url.substr(0, r.url.find('?'));
      out.push_back((r.method == engine::HttpMethod::Head ? "HEAD " : "") +
                    url.substr(url.rfind('/', url.rfind('/') - 1) + 1));
    }
    return out;
  }
  // Picks the first slot and then confirms. The choice itself does not move the chain on until
  // btnSelect is pressed.
  void chooseServerOne() {
    ASSERT_TRUE(stepUntil([this] { return list->object()->activeInHierarchy(); }));
    list->btnServer[0]->click();
    list->btnSelect->click();
  }
  // Records the agreement as given, so the title does not open its popup.
  void agreed() { store().setInt("agree1_key", 10); }
  // With a server stored, the chain goes on without showing the server list; setting
  // savedSelectServer back to 0 brings the list back.
  void rememberServerOne() {
    store().setInt("savedServerNum", 1);
    store().setInt("savedSelectServer", 1);
  }
  bool answerDownloadQuestion(bool yes) {
    if (!stepUntil([this] { return lastShown("Decision") != nullptr; })) return false;
    // A copy, because lastShown points into shown, which is cleared next. Clearing before the
    // answer runs keeps any popup that the answer itself opens.
    const Shown question = *lastShown("Decision");
    shown.clear();
    (yes ? question.first : question.second)();
    return true;
  }

  // Set when scTitle is built and left dangling once that scene unloads, so do not use it after
  // the main scene is reached.
  TitleMain* tm { nullptr };
  selectServerButton* list { nullptr };
  // Number of times a chain reached sign-in. One means a single pass; each restart of the title
  // adds one.
  int signIns { 0 };
};

// The longest path: nothing is stored, so every question is asked and every bundle is downloaded.
TEST_F(TitleMainTest, AFreshPlayerGoesFromTheAgreementToTheMainScene) {
  openTitle();
  const Shown* agree = lastShown("agree");
  ASSERT_TRUE(agree);
  // The chain must stand still while the agreement is unanswered, however many frames pass.
  step(30);
  EXPECT_EQ(signIns, 0);
  agree->first();
  step(2);
  // Nothing stored: the sign-in buttons come at once, without a touch prompt.
  EXPECT_EQ(signIns, 1);
  EXPECT_FALSE(active(tm->objTouch));
  chooseServerOne();

  ASSERT_TRUE(answerDownloadQuestion(true));
  ASSERT_TRUE(stepUntil([this] { return inMain(); }, 1200));
  // The order is the point. All nine sizes are measured before the first bundle is fetched, since
  // the question lies between the two, and the user data comes last.
  EXPECT_EQ(requestLog(),
            (std::vector<std::string> {
                "login/Login", "model/List", "auth/Login", "bundles/assetbundlesversion",
                "HEAD bundles/common", "HEAD bundles/locale_ko", "HEAD bundles/gift",
                "HEAD bundles/armybase", "HEAD bundles/charmain", "HEAD bundles/charleader",
                "HEAD bundles/bg", "HEAD bundles/relationroom", "HEAD bundles/relationsd",
                "bundles/common", "bundles/locale_ko", "bundles/gift", "bundles/armybase",
                "bundles/charmain", "bundles/charleader", "bundles/bg", "bundles/relationroom",
                "bundles/relationsd", "auth/UserData" }));
  EXPECT_EQ(Comm::url, "http://game.test/game/");
  EXPECT_EQ(Setting::quizUrl, "http://game.test//quiz/QuizMain.page?enc_data=");
  EXPECT_EQ(store().getInt("savedSelectServer"), 1);
  // After the download the store holds the version of each bundle. These are the numbers other
  // tests store beforehand to skip the question.
  EXPECT_EQ(store().getInt("assetbundle_common"), 2);
  EXPECT_EQ(store().getInt("assetbundle_locale_ko"), 3);
  EXPECT_EQ(store().getInt("assetbundle_gift"), 1);
  EXPECT_EQ(store().getInt("assetbundle_armybase"), 2);
  EXPECT_TRUE(TextureLoader::chkAssetBundleLoaded);
  // Shows that the downloaded locale bundle was read into the text table, not just stored.
  EXPECT_EQ(L::get("ID_POPUP_TUTORIAL_SCRIPT_MSG_NEXT"), "다음");
  ASSERT_TRUE(PlayerData::get());
  EXPECT_EQ(PlayerData::get()->id, 5);
}

TEST_F(TitleMainTest,
       TheMinigameShowsDuringTheDownloadPausesForTheQuestionAndStoresItsScoreOnHide) {
  TitleMinigame* game = nullptr;
  // The title's own slots; the master data and the model list stay the
  // fixture's.
  TitleMain::install();
  TitleMain::hooks.masterDataReady = nullptr;
  GameServer::hooks.loadModelList = [](const auto&) { GameServer::listComplete(); };
  agreed();
  rememberServerOne();
  openTitle();
  // Needed although openTitle checks the same: its assertion ends only the helper, not this test.
  ASSERT_NE(tm, nullptr);
  game = tm->titleMiniGame->getComponent<TitleMinigame>();
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->object()->activeSelf());
  ASSERT_TRUE(answerDownloadQuestion(true));
  // Shown as the download begins.
  EXPECT_TRUE(game->object()->activeSelf());
  EXPECT_TRUE(game->minigameObjects->activeSelf());
  EXPECT_FALSE(game->playingGame);

  // A game under way; the pause slot stops it.
  game->clickButtonStart();
  EXPECT_FALSE(game->_pauseMinigame);
  ASSERT_TRUE(TitleMain::hooks.pauseMiniGame);
  TitleMain::hooks.pauseMiniGame();
  EXPECT_TRUE(game->_pauseMinigame);

  // The title starting over hides the minigame, which ends the game and
  // keeps the best score.
  game->curScore = 40;
  tm->reStart();
  EXPECT_FALSE(game->object()->activeSelf());
  EXPECT_FALSE(game->minigameObjects->activeSelf());
  EXPECT_EQ(store().getInt("MinigameHighScore"), 40);
}

TEST_F(TitleMainTest, TheDownloadQuestionShowsTheSizeAndComesBackAfterTheStartButton) {
  agreed();
  rememberServerOne();
  openTitle();
  ASSERT_TRUE(stepUntil([this] { return lastShown("Decision") != nullptr; }));
  // With no stored versions all nine bundles are due. The sizes are added first and divided once:
  // two files of 1600 bytes would give 3K this way, but 2K if each were rounded down before
  // adding.
  const std::size_t bytes = readFile(kTitleBundles / "common.bundle").size() +
                            readFile(kTitleBundles / "locale_ko.bundle").size() +
                            readFile(kTitleBundles / "gift.bundle").size() +
                            readFile(kTitleBundles / "armybase.bundle").size() +
                            readFile(kTitleBundles / "charmain.bundle").size() +
                            readFile(kTitleBundles / "charleader.bundle").size() +
                            readFile(kTitleBundles / "bg.bundle").size() +
                            readFile(kTitleBundles / "relationroom.bundle").size() +
                            readFile(kTitleBundles / "relationsd.bundle").size();
  EXPECT_NE(lastShown("Decision")->text.find(std::to_string(bytes / 1000) + "K"), std::string::npos)
      << lastShown("Decision")->text;

  // Refusing leads back to the touch prompt and the start button instead of ending the chain for
  // good.
  ASSERT_TRUE(answerDownloadQuestion(false));
  EXPECT_TRUE(active(tm->objTouch));
  EXPECT_TRUE(active(tm->buttonStart));
  // The question must not return by itself, and until now the bundles have been measured but not
  // fetched.
  step(30);
  EXPECT_EQ(lastShown("Decision"), nullptr);
  EXPECT_FALSE(requested("bundles/common"));

  tm->buttonStart->getComponent<engine::Button>()->click();
  // Refused a second time to show that the start button works more than once.
  ASSERT_TRUE(answerDownloadQuestion(false));
  tm->buttonStart->getComponent<engine::Button>()->click();
  ASSERT_TRUE(answerDownloadQuestion(true));
  EXPECT_TRUE(stepUntil([this] { return inMain(); }, 1200));
}

TEST_F(TitleMainTest, CurrentBundlesLoadWithoutMeasuringOrAsking) {
  agreed();
  rememberServerOne();
  // These numbers have to agree with the version list answer. If that bundle changes, change them
  // here and in the other tests that store them, or the download question comes back.
  store().setInt("assetbundle_common", 2);
  store().setInt("assetbundle_locale_ko", 3);
  store().setInt("assetbundle_gift", 1);
  store().setInt("assetbundle_armybase", 2);
  store().setInt("assetbundle_charmain", 1);
  store().setInt("assetbundle_charleader", 1);
  store().setInt("assetbundle_bg", 1);
  store().setInt("assetbundle_relationroom", 1);
  store().setInt("assetbundle_relationsd", 1);
  std::vector<std::string> lines;
  openTitle();
  // The title is destroyed when its scene unloads.
  const engine::Handle<engine::Text> msg = tm->textLoadingMsg;
  // Samples the loading line every frame and keeps it when it differs from the last one, giving
  // the sequence the player sees. Once the handle is empty the title is gone, and only the scene
  // check remains.
  ASSERT_TRUE(stepUntil(
      [&] {
        if (!msg.get()) return inMain();
        const std::string& line = msg->text();
        if (lines.empty() || lines.back() != line) lines.push_back(line);
        return inMain();
      },
      1200));
  EXPECT_EQ(lastShown("Decision"), nullptr);
  // A HEAD request would mean that sizes were measured although nothing is due for download.
  for (const auto& r : fake.requests()) EXPECT_NE(r.method, engine::HttpMethod::Head) << r.url;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "파일을 불러오는 중입니다. (0/9)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "파일을 불러오는 중입니다. (1/9)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "파일을 불러오는 중입니다. (8/9)"), lines.end());
}

// A stored sign-in kind turns the automatic start into a wait for the player, unlike the fresh
// title, which signs in without a touch prompt.
TEST_F(TitleMainTest, AStoredSignInKindWaitsForTheStartButtonAndSignsInOnce) {
  agreed();
  store().setString("loginProc", "guest");
  store().setString("savedSelectServerNameKO", "하나");
  openTitle();
  EXPECT_EQ(tm->txtChangeServerButton->text(), "하나");
  step(30);
  EXPECT_EQ(signIns, 0);
  EXPECT_TRUE(active(tm->objTouch));
  EXPECT_TRUE(active(tm->buttonStart));
  EXPECT_TRUE(active(tm->selectLoginButton));
  EXPECT_TRUE(active(tm->ChangeServerButton));

  // The change-server button starts sign-in itself; a later start press
  // must not start a second one.
  tm->ChangeServerButton->getComponent<engine::Button>()->click();
  step(2);
  EXPECT_EQ(signIns, 1);
  // The default of -1 tells a stored 0 from a missing key: the change-server button must really
  // write the 0 that makes the title ask for a server.
  EXPECT_EQ(store().getInt("savedSelectServer", -1), 0);
  // Calls the handler directly, so the check holds even if the button itself is hidden by now.
  tm->clickButtonStart();
  step(5);
  EXPECT_EQ(signIns, 1);
  chooseServerOne();
  EXPECT_TRUE(stepUntil([this] { return requested("model/List"); }));
}

TEST_F(TitleMainTest, VersionLineAndServerLabelFollowTheSettings) {
  agreed();
  openTitle();
  EXPECT_EQ(tm->textVersion->text(), "version 1.0.0");
  // No server name is stored in this test, so the label falls back to the general text.
  EXPECT_EQ(tm->txtChangeServerButton->text(), ConstMsg::getConstLocale("ChangeServerButtonText"));
  Setting::server_mode = "dev";
  Setting::useAssetbundleResource = true;
  // The line was written when the title opened, so it has to be built again after the settings
  // change. The mode appears in capitals in front, and the use of bundles is added at the end.
  tm->SetTextVersion();
  EXPECT_EQ(tm->textVersion->text(), "DEV-version 1.0.0 using ab");
}

TEST_F(TitleMainTest, AReturnToTitleDuringLoginRestartsFromTheAgreement) {
  agreed();
  rememberServerOne();
  // A held answer is not delivered until releaseAll, which keeps the chain waiting at the login.
  fake.answerPrefix(std::string(kGame) + "auth/Login", testkit::FakeAnswer::ok(kLogin).held());
  openTitle();
  ASSERT_TRUE(stepUntil([this] { return requested("auth/Login"); }));
  // Long enough for the gauge to fill while the login is pending; it must stop at kGaugeMax and
  // not grow past it.
  step(1500);
  EXPECT_EQ(tm->sizeVector.x, TitleMain::kGaugeMax);
  EXPECT_EQ(tm->rectImgGauge->sizeDelta().x, TitleMain::kGaugeMax);
  GameView::isReloadFirstTitle = true;
  step(3);
  // One sign-in from the first run and one from the restart. The agreement is stored, so its popup
  // stays away, and the title takes the flag back so that it restarts only once.
  EXPECT_EQ(signIns, 2);
  EXPECT_EQ(lastShown("agree"), nullptr);
  EXPECT_FALSE(GameView::isReloadFirstTitle);
}

// An answer meant for the abandoned chain arrives while the new one waits for the player. It must
// not push the new chain on.
TEST_F(TitleMainTest, AHeldLoginReleasedAfterARestartChangesNothingOfTheNewChain) {
  agreed();
  rememberServerOne();
  store().setInt("assetbundle_common", 2);
  store().setInt("assetbundle_locale_ko", 3);
  store().setInt("assetbundle_gift", 1);
  store().setInt("assetbundle_armybase", 2);
  store().setInt("assetbundle_charmain", 1);
  store().setInt("assetbundle_charleader", 1);
  store().setInt("assetbundle_bg", 1);
  store().setInt("assetbundle_relationroom", 1);
  store().setInt("assetbundle_relationsd", 1);
  fake.answerPrefix(std::string(kGame) + "auth/Login", testkit::FakeAnswer::ok(kLogin).held());
  openTitle();
  ASSERT_TRUE(stepUntil([this] { return requested("auth/Login"); }));
  // The new chain asks for the server again: nothing is remembered now.
  store().setInt("savedSelectServer", 0);
  GameView::isReloadFirstTitle = true;
  ASSERT_TRUE(stepUntil([this] { return list->object()->activeSelf(); }));
  // Everything logged from here on belongs to the time after the restart, including the final
  // count of logins.
  fake.clearRequests();
  // Replaced before the release, so that the new chain's own login is answered normally and only
  // the old request was held.
  fake.answerPrefix(std::string(kGame) + "auth/Login", testkit::FakeAnswer::ok(kLogin));
  fake.releaseAll();
  // Time for the late answer to do harm: it would show as a closed server list or as new requests.
  step(120);
  EXPECT_TRUE(list->object()->activeSelf()) << "the server choice is still asked";
  EXPECT_EQ(requestLog(), std::vector<std::string> {}) << "no download before the answer";

  list->onClickSelectServer();
  ASSERT_TRUE(stepUntil([this] { return inMain(); }, 1500));
  // The held login was logged before the log was cleared, so the one counted here is the new
  // chain's.
  EXPECT_EQ(fake.requestsTo("/game/auth/Login").size(), 1u);
}

TEST_F(TitleMainTest, AServerListWithoutAnOpenServerOpensThePopupAndAsksAgain) {
  agreed();
  rememberServerOne();
  store().setInt("assetbundle_common", 2);
  store().setInt("assetbundle_locale_ko", 3);
  store().setInt("assetbundle_gift", 1);
  store().setInt("assetbundle_armybase", 2);
  store().setInt("assetbundle_charmain", 1);
  store().setInt("assetbundle_charleader", 1);
  store().setInt("assetbundle_bg", 1);
  store().setInt("assetbundle_relationroom", 1);
  store().setInt("assetbundle_relationsd", 1);
  // Three ways to offer no open server: a page that is no list at all, a list with a closed server
  // only, and an empty body. Each queued answer serves one request, in this order, ahead of the
  // standing good answer.
  for (const char* body : { "<html><body>Service Unavailable</body></html>",
                            "0CheckLoginServerMsg_1_0_점검_メンテ\r\n", "" })
    fake.enqueue("/game/login/Login", testkit::FakeAnswer::ok(body, "text/plain"));
  openTitle();
  for (int ask = 1; ask <= 3; ++ask) {
    SCOPED_TRACE(ask);
    ASSERT_TRUE(stepUntil([this] { return lastShown("Base") != nullptr; }));
    EXPECT_EQ(lastShown("Base")->text, ConstMsg::getConstLocale("serverRequestError"));
    EXPECT_FALSE(requested("model/List"));
    // Copied and cleared before the popup is closed, so the next round can only find the popup
    // that the next request opens.
    const Shown popup = *lastShown("Base");
    shown.clear();
    popup.first();
  }
  // The next list has an open server: the login goes on.
  ASSERT_TRUE(stepUntil([this] { return inMain(); }, 1500));
  // Three unusable answers and the good one make four requests, while the player signed in only
  // once.
  EXPECT_EQ(fake.requestsTo("/game/login/Login").size(), 4u);
  EXPECT_EQ(signIns, 1);
}

// Calls the hook directly, with no title open. The flag must stay false until the popup is closed,
// since setting it at once would restart the title over and over without telling the player.
TEST_F(TitleMainTest, ARefusedMasterDataStartOpensAPopupWhoseCloseRestarts) {
  TitleMain::install();
  ModelLoader::reset();  // no host: the load cannot start
  GameServer::hooks.loadModelList({});
  ASSERT_NE(lastShown("Base"), nullptr);
  EXPECT_EQ(lastShown("Base")->text, ConstMsg::getConstLocale("serverRequestError"));
  EXPECT_FALSE(GameView::isReloadFirstTitle) << "no silent restart loop";
  lastShown("Base")->first();
  EXPECT_TRUE(GameView::isReloadFirstTitle);
}

// The queued failure is used up by the first request, so asking again meets the good list. Two
// list requests with one sign-in show that only this step is repeated.
TEST_F(TitleMainTest, ALoginServerFailureRepeatsOnlyTheList) {
  agreed();
  rememberServerOne();
  fake.enqueue("/game/login/Login", testkit::FakeAnswer::noHeaders());
  openTitle();
  ASSERT_TRUE(stepUntil([this] { return lastShown("Base") != nullptr; }));
  EXPECT_EQ(lastShown("Base")->text, ConstMsg::getConstLocale("serverRequestError"));
  lastShown("Base")->first();
  EXPECT_TRUE(stepUntil([this] { return requested("model/List"); }));
  EXPECT_EQ(signIns, 1);
  EXPECT_EQ(fake.requestsTo("/game/login/Login").size(), 2u);
}

TEST_F(TitleMainTest, EveryFailureEndsInAPopupWhoseCloseRestartsTheTitle) {
  // One way to break the chain and the popup expected for it. breakIt queues a single bad answer
  // ahead of the good ones, so the restarted title can get through.
  struct Case {
    const char* name;
    std::function<void(testkit::FakeTransport&)> breakIt;
    std::string popupTitle;
    std::string popup { "Base" };
    // A title from the text table, read when the popup shows.
    const char* titleKey { nullptr };
  };
  const std::vector<Case> cases {
    { "version list",
      [](auto& f) {
        f.enqueue(std::string(kBundles) + "/assetbundlesversion", testkit::FakeAnswer::status(404));
      },
      "WARNING" },
    { "deeply nested version list",
      [](auto& f) {
        // Arrives with a good status, so the failure has to come from reading the list and not
        // from the transport.
        f.enqueue(std::string(kBundles) + "/assetbundlesversion",
                  testkit::FakeAnswer::ok(readFile(kTitleBundles / "deepversionlist.bundle"),
                                          "application/octet-stream"));
      },
      "WARNING" },
    { "bundle",
      [](auto& f) {
        f.enqueue(std::string(kBundles) + "/locale_ko", testkit::FakeAnswer::status(500));
      },
      "알림" },
    { "login refused",
      [](auto& f) {
        f.enqueue("/game/auth/Login",
                  testkit::FakeAnswer::ok(R"(<result><message type="2">no</message></result>)"));
      },
      // The server's error popup for its code, its answer also restarting the title.
      {}, "Decision", "ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER" },
    { "user data refused",
      [](auto& f) {
        f.enqueue("/game/auth/UserData",
                  testkit::FakeAnswer::ok(R"(<result><message type="9">no</message></result>)"));
      },
      {}, "Decision", "ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER" },
    { "user data without a required part",
      [](auto& f) {
        // Well-formed and without an error message, but it lacks the lists that kUserData carries,
        // so the refusal comes from reading the player's data.
        f.enqueue("/game/auth/UserData",
                  testkit::FakeAnswer::ok("<result><player><id>5</id></player></result>"));
      },
      ConstMsg::getConstLocale("noticePopupTitle") },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once. Each round therefore closes the previous state
    // before opening its own, and the last round leaves one for the framework's own TearDown.
    TearDown();
    shown.clear();
    fake.clearAnswers();
    fake.clearRequests();
    // Without this openTitle would see the old pointer, take the title for opened and return too
    // early.
    tm = nullptr;
    SetUp();
    signIns = 0;
    agreed();
    rememberServerOne();
    // Current versions keep the download question away. That matters because the question and the
    // refused-login popup are both of the kind "Decision", and the wait below takes the first one
    // shown.
    store().setInt("assetbundle_common", 2);
    store().setInt("assetbundle_locale_ko", 3);
    store().setInt("assetbundle_gift", 1);
    store().setInt("assetbundle_armybase", 2);
    store().setInt("assetbundle_charmain", 1);
    store().setInt("assetbundle_charleader", 1);
    store().setInt("assetbundle_bg", 1);
  store().setInt("assetbundle_relationroom", 1);
  store().setInt("assetbundle_relationsd", 1);
    // Has to follow SetUp, which registers the good answers, and precede openTitle, which starts
    // the requests.
    c.breakIt(fake);
    openTitle();
    ASSERT_TRUE(stepUntil([&] { return lastShown(c.popup) != nullptr; }, 1200));
    // The text table is read only now, since its contents arrive with the locale bundle during the
    // run.
    EXPECT_EQ(lastShown(c.popup)->title,
              c.titleKey ? L::get(c.titleKey).value_or("") : c.popupTitle);
    // With the popup left open the title must not restart on its own; the second sign-in may come
    // only after the close.
    step(60);
    EXPECT_EQ(signIns, 1);
    lastShown(c.popup)->first();
    EXPECT_TRUE(stepUntil([this] { return inMain(); }, 1500));
    EXPECT_EQ(signIns, 2);
  }
}

TEST_F(TitleMainTest, AMissingTextTableEndsInAPopupAndTheRestartLoadsTheBundlesAgain) {
  agreed();
  rememberServerOne();
  store().setInt("assetbundle_common", 2);
  store().setInt("assetbundle_locale_ko", 3);
  store().setInt("assetbundle_gift", 1);
  store().setInt("assetbundle_armybase", 2);
  store().setInt("assetbundle_charmain", 1);
  store().setInt("assetbundle_charleader", 1);
  store().setInt("assetbundle_bg", 1);
  store().setInt("assetbundle_relationroom", 1);
  store().setInt("assetbundle_relationsd", 1);
  // Only the Korean locale bundle is provided, so the bundle step gets through but no text table
  // for this locale is found.
  Setting::locale = "JP";
  openTitle();
  ASSERT_TRUE(stepUntil([this] { return lastShown("Base") != nullptr; }, 1200));
  // The locale bundle may be what is wrong: the restart redoes the bundle step.
  EXPECT_FALSE(TextureLoader::chkAssetBundleLoaded);
  fake.clearRequests();
  // Switched back before the popup is closed, so that the restarted chain finds its table.
  Setting::locale = "KO";
  lastShown("Base")->first();
  ASSERT_TRUE(stepUntil([this] { return inMain(); }, 1200));
  // The version list is asked for again, which shows that the bundle step was redone, yet no
  // bundle is requested a second time.
  EXPECT_EQ(requestLog(),
            (std::vector<std::string> { "login/Login", "model/List", "auth/Login",
                                        "bundles/assetbundlesversion", "auth/UserData" }));
}

}  // namespace
}  // namespace titletest
