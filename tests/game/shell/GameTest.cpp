/*
 * Checks how the loading scene's root starts the program and then serves it frame by frame: screen
 * size, service order, failure reporting, keys, the asset address and the push dependency check.
 * Settings and hooks are put in place before loadLoadingScene(), because start-up uses them while
 * the scene loads; the tests then run frames and read what reached the device, the console, the
 * alerts and the crash reports. Engine, Game and Setting keep static state, so a table that loads
 * the scene once per row resets what it depends on first. The task log test at the end works on a
 * bare task and loads no scene.
 */
#include "shell/Game.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "ShellTestSupport.h"
#include "engine/core/Object.h"
#include "shell/RemainTimer.h"

namespace {

using engine::Engine;
using engine::Platform;

// The width becomes 1280 and the height follows the device's aspect ratio, rounded down. For
// 2960x1440 that is 1280 * 1440 / 2960 = 622.7, so 622.
TEST_F(LoadingSceneTest, ScreenResolutionFollowsTheReferenceCanvas) {
  struct Case {
    int w, h;
    int width, height;
    bool matchHeight;
  };
  // The canvas matches height only on screens wider than 16:9. 2400x1080 is about 2.22 and matches
  // height; 1920x1080 is exactly 16:9 and still matches width, as does the squarer 2048x1536.
  const Case cases[] = {
    { 2400, 1080, 1280, 576, true },
    { 1920, 1080, 1280, 720, false },
    { 2960, 1440, 1280, 622, true },
    { 2048, 1536, 1280, 960, false },
  };
  for (const auto& c : cases) {
    // The order matters: the old engine and root go first, then the platform with this row's
    // screen is installed, and only then is the scene loaded, since it reads the screen size as it
    // starts.
    Engine::reset();
    Game::reset();
    engine::PlatformSettings settings;
    settings.device.screenWidth = c.w;
    settings.device.screenHeight = c.h;
    installPlatform(settings);
    loadLoadingScene();

    const engine::Device& device = Platform::instance().device();
    EXPECT_EQ(device.screenWidth(), c.width) << c.w << "x" << c.h;
    EXPECT_EQ(device.screenHeight(), c.height) << c.w << "x" << c.h;
    EXPECT_TRUE(device.isFullScreen());
    EXPECT_EQ(device.sleepTimeout(), engine::kSleepNever);
    EXPECT_EQ(Game::matchScreenHeight, c.matchHeight) << c.w << "x" << c.h;
    // An ASSERT rather than an EXPECT, because the next line follows the pointer.
    ASSERT_TRUE(Game::instance->go_canvas.get());
    EXPECT_EQ(Game::instance->go_canvas->matchWidthOrHeight(), c.matchHeight ? 1.0f : 0.0f);
  }
}

// Each hook notes its name, and some also look at state that a neighbouring step without a hook
// should have set by then. That places those steps in the order too: a wrong position changes the
// noted text and the final comparison fails.
TEST_F(LoadingSceneTest, ServicesStartInTheirFixedOrder) {
  std::vector<std::string> order;
  // Stands in for the shop's countdown and is handed out by the shopTimer hook. Whether its
  // completeCall is set tells the hooks below if the timers have been wired yet.
  RemainTimer shopTimer;
  engine::Object* overlay = nullptr;
  auto note = [&](std::string name) { order.push_back(std::move(name)); };
  auto& h = hooks();
  h.commInit = [&](Game&) {
    // Setting::init and the asset-info address come first.
    note(Setting::requestAbUrl.ends_with("&atype=0&platform=android_ko&ab_version=live")
             ? "comm"
             : "comm before settings");
  };
  // Together with the next hook this pins the tick generator between the two loaders: it must not
  // exist when the model loader starts and must exist when the image loader does.
  h.modelLoaderInit = [&](Game&) { note(TickGenerator::instance ? "model late" : "model"); };
  h.imageLoaderInit = [&] { note(TickGenerator::instance ? "tick,image" : "image"); };
  h.sceneControlInit = [&](Game&, engine::Object* o) {
    overlay = o;
    note("scene");
  };
  h.textureLoaderInit = [&](Game&) { note("texture"); };
  h.gameViewInit = [&] { note("view"); };
  // The timers are wired after the game data and before the sound manager, so completeCall must be
  // empty here and set in soundManagerInit.
  h.gameDataInit = [&] { note(shopTimer.completeCall.empty() ? "data" : "data late"); };
  h.shopTimer = [&] { return &shopTimer; };
  h.reqShopList = [&] { note("shop list"); };
  h.soundManagerInit = [&](Game&) {
    note(shopTimer.completeCall.empty() ? "sound" : "timers,sound");
  };
  // Used the same way as the tick generator: DataDic must appear after the prefab loader has
  // started and before the atlas manager does.
  h.prefabLoaderInit = [&] { note(DataDic::instance ? "prefab late" : "prefab"); };
  h.atlasMgrInit = [&] { note(DataDic::instance ? "datadic,atlas" : "atlas"); };
  h.tickerBandSetup = [&](Game&) { note("ticker"); };

  loadLoadingScene();
  EXPECT_EQ(order, (std::vector<std::string> { "comm", "model", "tick,image", "scene", "texture",
                                               "view", "data", "timers,sound", "prefab",
                                               "datadic,atlas", "ticker" }));
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->path(), "/캔버스/로딩");

  // The shop countdown's end asks for the shop list.
  shopTimer.completeCall();
  EXPECT_EQ(order.back(), "shop list");

  // The console starts hidden; the loading camera is found.
  Game& game = *Game::instance;
  ASSERT_TRUE(game.consoleGO.get());
  EXPECT_FALSE(game.consoleGO->activeSelf());
  ASSERT_TRUE(game.consoleText.get());
  ASSERT_TRUE(Game::lodingCamera.get());
  // Closing and opening switch the camera component's enabled state; the camera itself stays
  // available through the static pointer.
  Game::closeCamera();
  EXPECT_FALSE(Game::lodingCamera->enabled());
  Game::openCamera();
  EXPECT_TRUE(Game::lodingCamera->enabled());
  EXPECT_TRUE(Engine::get().findScene("scLoading"));
}

TEST_F(LoadingSceneTest, ExceptionHooksOnlyOutsideLiveMode) {
  struct Case {
    const char* mode;
    bool hooks;
  };
  // Setting is reset as well, because the mode read from the settings text is what varies between
  // rows and must not survive into the next one.
  for (const auto& c : { Case { "live", false }, Case { "dev", true }, Case { "qa", true } }) {
    Engine::reset();
    Game::reset();
    Setting::reset();
    Setting::loadSettingsText(std::string(R"({"server_mode": ")") + c.mode + "\"}");
    loadLoadingScene();
    EXPECT_EQ(Game::exceptionHooksInstalled(), c.hooks) << c.mode;
    // The engine's callback is tested for being set, so this row fails if Game's own flag and the
    // engine's state disagree.
    EXPECT_EQ(static_cast<bool>(Engine::get().onUnhandledException), c.hooks) << c.mode;
  }
}

// Throws from an ordinary update, so the exception reaches the engine's frame loop in the way a
// failing screen's would.
struct Thrower : engine::Component {
  void update() override { throw std::runtime_error("boom in update"); }
};

TEST_F(LoadingSceneTest, AnEngineFailureOutsideLiveModeIsLoggedReportedAndAlerted) {
  Setting::loadSettingsText(R"({"server_mode": "dev"})");
  // The address of the request in flight becomes part of the message, placed between the failure's
  // title and its text.
  hooks().requestInFlightUri = [] { return std::string("auth/Login?seq=3&"); };
  loadLoadingScene();
  engine::Object::create("thrower")->addComponent<Thrower>();
  // The failure happens inside this frame and must not escape from it; the checks below find it in
  // the alert, the crash report and the console.
  frame();

  ASSERT_FALSE(alerts().shown().empty());
  const engine::ShownAlert& alert = alerts().shown().back();
  EXPECT_EQ(alert.title, "UnhandledException");
  EXPECT_EQ(alert.button, "OK");
  // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
  // message is not fixed here, except that it must contain the exception's own text.
  EXPECT_EQ(alert.message.rfind("UnhandledException -> auth/Login?seq=3& : ", 0), 0u)
      << alert.message;
  EXPECT_NE(alert.message.find("boom in update"), std::string::npos);
  ASSERT_EQ(crashes().reports().size(), 1u);
  EXPECT_EQ(crashes().reports()[0].message, alert.message);
  EXPECT_TRUE(engine::Console::contains("UnhandledException -> auth/Login?seq=3& : "));
}

TEST_F(LoadingSceneTest, BackAndEnterInOneFrameReachBothHandlersBackFirst) {
  std::vector<std::string> calls;
  hooks().clickBackBtn = [&] {
    calls.push_back("back");
    // Clearing the flag must not stop the Enter handler in the same frame, since both keys went
    // down together.
    Game::keyPush = false;  // the popup manager consumed the key
  };
  hooks().clickEnterBtn = [&] { calls.push_back("enter"); };
  loadLoadingScene();

  // Records the flag as a screen would see it during its own update, one entry per frame.
  struct Screen : engine::Component {
    std::vector<bool>* seen { nullptr };
    void update() override { seen->push_back(Game::keyPush); }
  };
  std::vector<bool> seen;
  engine::Object::create("screen")->addComponent<Screen>()->seen = &seen;
  // A frame without keys comes first and gives the first of the three recorded values, an
  // untouched true.
  frame();

  auto& input = engine::Input::current();
  input.press(engine::Key::Escape);
  input.press(engine::Key::KeypadEnter);
  frame();
  EXPECT_EQ(calls, (std::vector<std::string> { "back", "enter" }));
  input.release(engine::Key::Escape);
  input.release(engine::Key::KeypadEnter);
  // Return counts as Enter just as KeypadEnter does. The earlier keys are released first, so this
  // frame has a single new press.
  input.press(engine::Key::Return);
  frame();
  EXPECT_EQ(calls, (std::vector<std::string> { "back", "enter", "enter" }));
  // Screens run after the root: they see the consumed key in its own frame,
  // and an unconsumed one again next frame.
  ASSERT_GE(seen.size(), 3u);
  // The last three entries belong to the three frames above: true with no key, false when the back
  // handler consumed the key, and true again when only Enter was pressed, as this Enter handler
  // leaves the flag alone.
  EXPECT_EQ(seen[seen.size() - 3], true);
  EXPECT_EQ(seen[seen.size() - 2], false);
  EXPECT_EQ(seen[seen.size() - 1], true);
}

TEST_F(LoadingSceneTest, AssetInfoAnswerIsTakenByItsFirstWebLine) {
  struct Case {
    const char* answer;
    bool accepted;
    const char* path;
  };
  const Case cases[] = {
    { "https://cdn.example.com/ab\nsecond line\n", true, "https://cdn.example.com/ab" },
    { "http://127.0.0.1:8080/bundles", true, "http://127.0.0.1:8080/bundles" },
    { "HTTPS://cdn.example.com/x\r\nnext", true, "HTTPS://cdn.example.com/x" },
    { "ftp://cdn.example.com/ab\n", false, "" },
    { "file:///etc/passwd", false, "" },
    { "/relative/path", false, "" },
    { "https://\n", false, "" },
    { "https://cdn example.com", false, "" },
    { "", false, "" },
  };
  loadLoadingScene();
  Game& game = *Game::instance;
  for (const auto& c : cases) {
    // The path is emptied and the lock set before each answer, so a refusal shows as both left
    // unchanged and an accepted answer as both altered.
    Game::AssetBundlePath.clear();
    game.processLock = true;
    EXPECT_EQ(game.initAssetDict(c.answer), c.accepted) << c.answer;
    EXPECT_EQ(Game::AssetBundlePath, c.path) << c.answer;
    EXPECT_EQ(game.processLock, !c.accepted) << c.answer;
  }
}

TEST_F(LoadingSceneTest, APlainHttpBundleBaseIsUsedWithOneWarning) {
  loadLoadingScene();
  Game& game = *Game::instance;
  // Adds one for each console line that holds the text, since the comparison's bool counts as 0 or
  // 1.
  auto warnings = [] {
    int n = 0;
    for (const auto& l : engine::Console::lines())
      n += l.text.find("come by plain http from cdn.example.com") != std::string::npos;
    return n;
  };
  // Lines written while the scene loaded must not be counted.
  engine::Console::clear();
  ASSERT_TRUE(game.initAssetDict("http://cdn.example.com/ab\n"));
  EXPECT_EQ(Game::AssetBundlePath, "http://cdn.example.com/ab");
  EXPECT_EQ(warnings(), 1);
  // This machine's own address and https say nothing.
  engine::Console::clear();
  ASSERT_TRUE(game.initAssetDict("http://127.0.0.1:8080/bundles"));
  ASSERT_TRUE(game.initAssetDict("https://cdn.example.com/ab"));
  for (const auto& l : engine::Console::lines())
    EXPECT_EQ(l.text.find("plain http"), std::string::npos) << l.text;
}

// The check completes on a worker thread, but the registration has to wait for a frame of the main
// thread. The hook records the thread it runs on to prove that.
TEST_F(LoadingSceneTest, DependencyCheckOnAWorkerRegistersPushesOnTheMainThread) {
  engine::PlatformSettings settings;
  settings.dependencies.completeOnWorkerThread = true;
  installPlatform(settings);
  DataDic::setPushState(false);
  std::vector<std::tuple<bool, bool, bool>> registrations;
  // A default thread id belongs to no thread, so the comparison below also fails if the hook was
  // never called.
  std::thread::id registeredOn;
  hooks().registerPushWithLoading = [&](bool on, bool changed, bool loading) {
    registrations.emplace_back(on, changed, loading);
    registeredOn = std::this_thread::get_id();
  };
  loadLoadingScene();
  // Waiting for the worker first means its answer has already been handed over when the frames
  // run, so the result does not depend on thread timing.
  engine::Platform::local<engine::LocalDependencyCheck>(Platform::instance().dependencies())
      ->join();
  frame(3);

  // Three frames ran, yet one registration is expected: the worker's answer is taken once and not
  // again on later frames.
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0], std::make_tuple(false, false, false));
  EXPECT_EQ(registeredOn, std::this_thread::get_id());
  EXPECT_EQ(Game::firebaseApp.load(), &Platform::instance().dependencies());
  EXPECT_EQ(crashes().customKeys().at("release_version"), "live");
  EXPECT_TRUE(alerts().shown().empty());
}

// The counterpart of the worker test. A status other than available leaves the service pointer
// null, sets no crash keys and calls no registration, and the single alert names the status.
TEST_F(LoadingSceneTest, UnavailableServicesShowTheAlertAndRegisterNothing) {
  engine::PlatformSettings settings;
  settings.dependencies.status = engine::DependencyStatus::UnavailableMissing;
  installPlatform(settings);
  int registrations = 0;
  hooks().registerPushWithLoading = [&](bool, bool, bool) { ++registrations; };
  loadLoadingScene();
  frame(3);

  ASSERT_EQ(alerts().shown().size(), 1u);
  EXPECT_EQ(alerts().shown()[0].message,
            "Could not resolve all Firebase dependencies: UnavailableMissing");
  EXPECT_EQ(alerts().shown()[0].button, "OK");
  EXPECT_EQ(registrations, 0);
  EXPECT_EQ(Game::firebaseApp.load(), nullptr);
  EXPECT_TRUE(crashes().customKeys().empty());
}

// True is returned only for a task that completed. A cancelled, failed or still running task gives
// false, and the running one also writes nothing.
TEST(GameTaskLogTest, LogTaskCompletionByEnd) {
  struct Case {
    std::function<void(const engine::PlatformTask<>&)> end;
    bool result;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
    { [](const auto& t) { t.complete(); }, true, { "subscribe completed" } },
    { [](const auto& t) { t.cancel(); }, false, { "subscribe canceled." } },
    { [](const auto& t) {
       // Nested errors are flattened: "group" has inner errors, so those are written and its own
       // text is not. The "Error.<code>: " prefix appears only where a code is given, which is why
       // "inner one" stands bare.
       t.fault({ { "bad topic", "InvalidArgument", {} },
                 { "group", "", { { "inner one", "", {} }, { "inner two", "Unknown", {} } } } });
     },
      false,
      { "subscribe encounted an error.", "Error.InvalidArgument: bad topic", "inner one",
        "Error.Unknown: inner two" } },
    { [](const auto&) {}, false, {} },
  };
  for (const auto& c : cases) {
    // The console is shared by the rows, so the exact comparison of lines needs it empty before
    // each one.
    engine::Console::clear();
    engine::PlatformTask<> task;
    c.end(task);
    EXPECT_EQ(Game::LogTaskCompletion(task, "subscribe"), c.result);
    std::vector<std::string> lines;
    for (const auto& l : engine::Console::lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
