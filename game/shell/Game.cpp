/*
 * Brings the client up and then serves it as the root object. awake() prepares settings, screen
 * and services; start() launches LoadProcess(), which pauses twice on processLock, first for the
 * asset info and then for the texts, before it opens the title. A failed asset request leaves the
 * lock held, so a retry repeats only the request while LoadProcess() keeps waiting. Other modules
 * are reached through the slots of StartupHooks. Uncaught errors take one of two paths, an engine
 * hook or the process's terminate handler, and both can file a crash report.
 */
#include "shell/Game.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/io/UrlHost.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "protocol/DataDic.h"
#include "protocol/Setting.h"
#include "shell/Log.h"
#include "shell/StartupHooks.h"
#include "shell/TickGenerator.h"
#include "shell/TimerManager.h"
#include "shell/Web.h"

using engine::Engine;
using engine::Platform;

engine::Handle<Game> Game::instance;
std::string Game::AssetBundlePath;
engine::Handle<engine::Camera> Game::lodingCamera;
bool Game::matchScreenHeight = false;
bool Game::keyPush = true;
bool Game::clear_tutorial = false;
bool Game::first_login = true;
bool Game::stageDistrict = true;
bool Game::webMBGA = false;
bool Game::webNHN = false;
bool Game::webR18 = false;
bool Game::open_naver = false;
RemainTimer Game::getTickerTimer;
RemainTimer Game::repeatTickerTimer;
std::atomic<engine::DependencyCheck*> Game::firebaseApp { nullptr };
float Game::maxMemory = 0;
std::thread::id Game::s_mainThread;

namespace {

constexpr std::size_t kConsoleLimit = 5000;
std::terminate_handler g_previousTerminate = nullptr;
bool g_terminateInstalled = false;

const StartupHooks& hooks() {
  return StartupHooks::get();
}

// An empty slot is skipped without a word, so start-up goes on when a module has installed
// nothing. The arguments are evaluated even then.
template <class F, class... Args>
void callHook(const F& slot, Args&&... args) {
  if (slot) slot(std::forward<Args>(args)...);
}

}  // namespace

void Game::registerType() {
  engine::ComponentRegistry::add<Game>("Game")
      .field("go_canvas", &Game::go_canvas)
      .field("loadingSprite", &Game::loadingSprite)
      .field("logMemText", &Game::logMemText);
}

// --- Creation ---

void Game::awake() {
  // onProcessTerminate() compares against this id to decide whether it may show an alert, so it is
  // recorded before the hooks are installed.
  s_mainThread = std::this_thread::get_id();
  Setting::ensureSettings();

  // The handler may run on a worker thread, so it gets the mode as a value.
  Platform::instance().dependencies().checkAndFixDependencies().continueWith(
      [mode = Setting::server_mode](const engine::PlatformTask<engine::DependencyStatus>& task) {
        onDependenciesChecked(task, mode);
      });

  if (Setting::server_mode != "live") installExceptionHooks();

  fixScreen();
  // Set before initServices(), so the hooks called there can already reach the root through
  // Game::instance.
  instance = this;

  Engine& engine = Engine::get();
  consoleGO = engine.find("/캔버스/콘솔");
  // The text handle is taken before the console is hidden and is kept, so console() can go on
  // writing while nothing shows.
  if (engine::Object* text = engine.find("/캔버스/콘솔/텍스트"))
    consoleText = text->getComponent<engine::Text>();
  if (engine::Object* consoleObject = consoleGO.get()) consoleObject->setActive(false);
  if (engine::Object* camera = engine.find("/카메라"))
    lodingCamera = camera->getComponent<engine::Camera>();

  Setting::init();
  // Appended in place, so it has to follow Setting::init() and precede RequestAssetInfo(), which
  // reads the finished address. In the live mode the address ends in "android_ko&ab_version=live".
  Setting::requestAbUrl += "android_ko";
  Setting::requestAbUrl += "&ab_version=" + Setting::server_mode;

  initServices();
  clear_tutorial = false;
  callHook(hooks().tickerBandSetup, *this);
  Log::i("[Game] awake done, server mode " + Setting::server_mode);
}

Game::ScreenFit Game::fitScreen(int screenWidth, int screenHeight, int canvasWidth,
                                int canvasHeight) {
  ScreenFit fit { canvasWidth, canvasHeight, false };
  // A zero or negative size would break the divisions below; the reference canvas size is returned
  // as it is, matched by width.
  if (screenWidth <= 0 || screenHeight <= 0 || canvasHeight <= 0) return fit;
  // Single precision throughout, truncated, as the canvases expect.
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  // The width stays that of the canvas and the height follows the screen's shape. A 1280x720
  // canvas on a 2000x1000 screen has aspect 2, so the result is 1280x640, and matchHeight is true
  // because 2 > 1.78.
  fit.height = static_cast<int>(static_cast<float>(canvasWidth) / aspect);
  fit.matchHeight = aspect > static_cast<float>(canvasWidth) / static_cast<float>(canvasHeight);
  return fit;
}

void Game::fixScreen() {
  engine::Device& device = Platform::instance().device();
  device.setFullScreen(true);
  const ScreenFit fit = fitScreen(device.screenWidth(), device.screenHeight(), Setting::canvasWidth,
                                  Setting::canvasHeight);
  // A refusal is only logged; the sleep setting and the canvas match below are applied regardless.
  if (!device.setResolution(fit.width, fit.height, true))
    Log::w("[Game] the device refused the resolution " + std::to_string(fit.width) + "x" +
           std::to_string(fit.height));
  device.setSleepTimeout(engine::kSleepNever);
  matchScreenHeight = fit.matchHeight;
  if (engine::CanvasScaler* scaler = go_canvas.get())
    scaler->setMatchWidthOrHeight(matchScreenHeight ? 1.0f : 0.0f);
}

void Game::initServices() {
  const StartupHooks& h = hooks();
  callHook(h.commInit, *this);
  callHook(h.modelLoaderInit, *this);
  TickGenerator::init(this);
  callHook(h.imageLoaderInit);
  // Tested here instead of through callHook(), which would search for the loading object even with
  // an empty slot.
  if (h.sceneControlInit) h.sceneControlInit(*this, Engine::get().find("/캔버스/로딩"));
  callHook(h.textureLoaderInit, *this);
  callHook(h.gameViewInit);
  callHook(h.gameDataInit);
  TimerManager::init();
  callHook(h.soundManagerInit, *this);
  callHook(h.prefabLoaderInit);
  DataDic::init(this);
  callHook(h.atlasMgrInit);
}

// --- First run ---

void Game::start() {
  startRoutine("LoadProcess", LoadProcess());
}

engine::Routine Game::LoadProcess() {
  // Taken before the request starts. Set afterwards, it could overwrite the unlock of an early
  // answer and leave the wait below stuck.
  processLock = true;
  startRoutine("RequestAssetInfo", RequestAssetInfo());
  co_await engine::wait::until([this] { return !processLock; });

  processLock = true;
  // The callback holds a handle and not a bare pointer, so an answer that comes after the object
  // is gone does nothing.
  engine::Handle<Game> self(this);
  auto onReady = [self] {
    if (Game* game = self.get()) game->unlock();
  };
  // Without a locale hook the lock is released at once and the wait below passes.
  if (const auto& localeInit = hooks().localeInit)
    localeInit(Setting::locale, *this, onReady);
  else
    onReady();
  co_await engine::wait::until([this] { return !processLock; });

  callHook(hooks().gameViewStart);
  if (const auto& loadTitle = hooks().loadTitle) {
    Log::i("[Game] loading the title");
    loadTitle();
  } else {
    Log::w("[Game] no title loader installed; start-up ends here");
  }
}

engine::Routine Game::RequestAssetInfo() {
  // A plain GET outside the request queue: no sequence number, no cookies.
  std::shared_ptr<engine::HttpRequest> request = Web::get(Setting::requestAbUrl);
  // The routine keeps its own share of the request, so the answer can still be read after the
  // pause.
  co_await request;
  // Leaves processLock held: LoadProcess() must not go on without a bundle address.
  if (!request->ok()) {
    Log::i("[RequestAssetInfo] error " + request->error());
    showRetryPopup();
    co_return;
  }
  if (!initAssetDict(request->text())) showRetryPopup();
}

bool Game::initAssetDict(std::string_view text) {
  // Without a line break, find() gives npos and substr() takes the whole text; "abc\r\ndef" gives
  // "abc\r", and the next step trims it to "abc".
  std::string_view first = text.substr(0, text.find('\n'));
  // A CRLF answer would otherwise leave a carriage return in every bundle address.
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  if (!Web::isWebAddress(first)) {
    // The cut to 200 characters keeps the log short when the answer is a whole page instead of an
    // address.
    Log::e("[RequestAssetInfo] the asset-bundle address is not http or https: " +
           std::string(first.substr(0, 200)));
    return false;
  }
  // first is only a view into the caller's text, so the address is copied to outlive the request.
  AssetBundlePath = std::string(first);
  Log::i("[RequestAssetInfo] AssetBundlePath " + AssetBundlePath);
  // The protocol lets the server name a plain http base; it is used, and said.
  if (engine::isPlainRemoteHttp(AssetBundlePath))
    Log::w("[RequestAssetInfo] the asset bundles come by plain http from " +
           std::string(engine::urlHost(AssetBundlePath)) + ": unencrypted, as the server said");
  // Released last, once AssetBundlePath is stored, because LoadProcess() may continue from here.
  processLock = false;
  return true;
}

void Game::showRetryPopup() {
  const auto& showBasePopup = hooks().showBasePopup;
  if (!showBasePopup) {
    Log::e("[RequestAssetInfo] no popup to offer a retry; start-up waits");
    return;
  }
  engine::Handle<Game> self(this);
  showBasePopup(hooks().builtInText("noticePopupTitle"), hooks().builtInText("serverRequestError"),
                [self] {
                  if (Game* game = self.get()) game->reTryConnect();
                });
}

// Starts the request alone. LoadProcess() is still paused on processLock, and starting it again
// would leave two of them running.
void Game::reTryConnect() {
  startRoutine("RequestAssetInfo", RequestAssetInfo());
}

// --- Every frame ---

void Game::update() {
  // Raised before the hooks run, so a handler can clear it and the screens updated later in the
  // frame see the key as used.
  keyPush = true;
  const engine::Input& input = engine::Input::current();
  if (input.keyWentDown(engine::Key::Escape)) callHook(hooks().clickBackBtn);
  if (input.keyWentDown(engine::Key::Return) || input.keyWentDown(engine::Key::KeypadEnter))
    callHook(hooks().clickEnterBtn);
}

// --- Operations ---

void Game::openCamera() {
  if (engine::Camera* camera = lodingCamera.get()) camera->setEnabled(true);
}

void Game::closeCamera() {
  if (engine::Camera* camera = lodingCamera.get()) camera->setEnabled(false);
}

int Game::GetLoadingIndex() {
  Game* game = instance.get();
  const int count = game ? static_cast<int>(game->loadingSprite.size()) : 0;
  return engine::Random::current().range(0, count);
}

const engine::Sprite* Game::GetLoadingSprite(int index) {
  Game* game = instance.get();
  // On an empty list GetLoadingIndex() gives 0, which fails this bounds check and ends as null.
  if (!game || index < 0 || index >= static_cast<int>(game->loadingSprite.size())) return nullptr;
  return game->loadingSprite[static_cast<std::size_t>(index)].get();
}

void Game::closeConsole() {
  if (engine::Object* consoleObject = consoleGO.get()) consoleObject->setActive(false);
}

void Game::btnAssetUnload() {
  engine::Resources::unloadUnused();
}

void Game::console(std::string_view msg) {
  engine::Text* text = consoleText.get();
  if (!text) return;
  // The old text is measured before the new line is added: at 5000 characters it is kept and grows
  // past the limit, at 5001 it is dropped and only the new message remains.
  std::string previous = text->text().size() > kConsoleLimit ? std::string() : text->text();
  text->setText(std::string(msg) + "\n" + previous);
}

// --- Platform services ---

void Game::onDependenciesChecked(const engine::PlatformTask<engine::DependencyStatus>& task,
                                 const std::string& serverMode) {
  Platform& platform = Platform::instance();
  const auto status = task.result();
  // Both a completed task and the Available status are needed; otherwise firebaseApp stays unset
  // and the alert below is posted.
  if (task.isCompleted() && status == engine::DependencyStatus::Available) {
    firebaseApp.store(&platform.dependencies());
    platform.crashReports().setCustomKey("release_version", serverMode);
    platform.messaging().setOnTokenReceived(
        [](const std::string&) { engine::Console::debug("Received a push registration token"); });
    platform.messaging().setOnMessageReceived([](const engine::PushMessage& message) {
      engine::Console::debug("OnMessageReceived - Received a new message from: " + message.from);
    });
    // The store and the push registration belong to the main thread.
    Engine::get().post([] {
      if (const auto& registerPush = hooks().registerPushWithLoading)
        registerPush(DataDic::chkPushState(), false, false);
    });
    return;
  }
  // Names the status when the task delivered one, otherwise the state the task ended in. The
  // posted function captures the name by value because it can run after this handler has returned.
  const std::string name = status ? engine::toString(*status) : engine::toString(task.state());
  Engine::get().post([name] {
    Platform::instance().alert().show("Error",
                                      "Could not resolve all Firebase dependencies: " + name, "OK");
  });
}

void Game::installExceptionHooks() {
  Engine::get().onUnhandledException = &Game::onEngineException;
  // A second installation would save our own handler as the previous one, and reset() could then
  // no longer restore the real one.
  if (!g_terminateInstalled) {
    g_previousTerminate = std::set_terminate(&Game::onProcessTerminate);
    g_terminateInstalled = true;
  }
}

bool Game::exceptionHooksInstalled() {
  const auto& hook = Engine::get().onUnhandledException;
  using Fn = void (*)(const std::string&);
  // target() gives null unless the stored callable is exactly a plain function pointer of this
  // type, so a lambda installed by other code counts as not ours.
  const Fn* target = hook ? hook.target<Fn>() : nullptr;
  return target && *target == &Game::onEngineException &&
         std::get_terminate() == &Game::onProcessTerminate;
}

void Game::onEngineException(const std::string& condition) {
  std::string uri;
  // With "a/b" in flight and the condition "x", the message reads "UnhandledException -> a/b : x";
  // without the hook the address part is empty.
  if (const auto& inFlight = hooks().requestInFlightUri) uri = inFlight();
  // No stack trace reaches this point in C++; the line break stays where
  // the trace would begin.
  const std::string message = "UnhandledException -> " + uri + " : " + condition + "\n";
  Log::i(message);
  Platform& platform = Platform::instance();
  // The report depends on collection being enabled; the alert is shown either way.
  if (platform.crashReports().isCollectionEnabled())
    platform.crashReports().recordException({ "UnhandledException", message, "" });
  platform.alert().show("UnhandledException", message, "OK");
}

void Game::onProcessTerminate() {
  std::string text;
  bool isException = false;
  // Null when std::terminate was called with no exception in flight; the process then ends without
  // a report.
  if (std::exception_ptr failure = std::current_exception()) {
    try {
      // Rethrowing is the way to learn the type of a stored exception. Both catch blocks keep it
      // inside the handler; one that is not a std::exception leaves isException false and goes
      // unreported.
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      text = e.what();
      isException = true;
    } catch (...) {
    }
  }
  if (isException) {
    Platform& platform = Platform::instance();
    if (platform.crashReports().isCollectionEnabled())
      platform.crashReports().recordException({ "UnhandledException", text, "" });
    engine::Console::error("UnhandledException: " + text);
    // The alert belongs to the main thread; elsewhere the report has to do.
    if (std::this_thread::get_id() == s_mainThread)
      platform.alert().show("UnhandledException", text, "OK");
  }
  // A terminate handler must not return, so each path ends here; the previously installed handler
  // is not called.
  std::abort();
}

void Game::reset() {
  instance = nullptr;
  AssetBundlePath.clear();
  lodingCamera = nullptr;
  matchScreenHeight = false;
  keyPush = true;
  clear_tutorial = false;
  first_login = true;
  stageDistrict = true;
  webMBGA = webNHN = webR18 = open_naver = false;
  getTickerTimer.tickOff();
  repeatTickerTimer.tickOff();
  firebaseApp.store(nullptr);
  maxMemory = 0;
  // Has to come before the terminate handler is restored: exceptionHooksInstalled() checks both
  // hooks and would answer false afterwards, leaving the engine hook in place.
  if (exceptionHooksInstalled()) Engine::get().onUnhandledException = nullptr;
  if (g_terminateInstalled) {
    std::set_terminate(g_previousTerminate);
    g_terminateInstalled = false;
  }
}
