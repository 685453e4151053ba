/*
 * Runs the title screen as a chain of coroutines: agreement, sign-in, login server, master data,
 * bundles and text table, user data, then the main scene. A step usually raises processLock, hands
 * out a callback that ends the wait, and starts the next step by name once the lock is down.
 * Failures raise GameView::isReloadFirstTitle instead; the waits that watch this flag start the
 * chain over or, at the login server, only ask for the list again. Callbacks made by guarded()
 * carry the chain's generation number, so one that outlives its chain does nothing.
 */
#include "title/TitleMain.h"

#include <algorithm>
#include <charconv>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/UrlEscape.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "protocol/Comm.h"
#include "protocol/DataDic.h"
#include "protocol/ModelLoader.h"
#include "protocol/Setting.h"
#include "shell/ConstMsg.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SlotAudit.h"
#include "shell/SoundManager.h"
#include "shell/Web.h"
#include "title/GameServer.h"
#include "title/TextureLoader.h"
#include "title/TitleMinigame.h"
#include "title/TitlePopups.h"
#include "title/selectServerButton.h"

// Empty hooks are allowed, as each use below tests its hook first. install() fills two of them;
// the sign-in and troop-texture steps have to be set by someone else.
TitleMain::Hooks TitleMain::hooks;

namespace {

engine::KeyValueStore& store() {
  return engine::KeyValueStore::current();
}

// The minigame shown last, which the download question pauses.
engine::Handle<TitleMinigame> shownMiniGame;

// Null both for an object that is gone and for one without the component; the two callers then
// just switch the object on or off.
TitleMinigame* miniGameOf(const engine::ObjectHandle& object) {
  engine::Object* o = object.get();
  return o ? o->getComponent<TitleMinigame>() : nullptr;
}

// Also remembers which game is on screen, so that the pauseMiniGame hook can reach it without
// knowing the title.
void showMiniGame(const engine::ObjectHandle& object) {
  TitleMinigame* game = miniGameOf(object);
  if (!game) return engine::setActive(object, true);
  shownMiniGame = engine::Handle<TitleMinigame>(game);
  game->Show();
}

void hideMiniGame(const engine::ObjectHandle& object) {
  TitleMinigame* game = miniGameOf(object);
  if (!game) return engine::setActive(object, false);
  // Hide ends the game, which stores a new best score.
  if (game->object()->activeSelf()) game->Hide();
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty one matches everywhere and the loop would not
// end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// Asks for the headers only, to learn a bundle's size without loading it. Null when no transport
// is set, which the caller has to test before waiting on it.
std::shared_ptr<engine::HttpRequest> headRequest(std::string url) {
  engine::HttpRequestSpec requestSpec;
  requestSpec.method = engine::HttpMethod::Head;
  requestSpec.url = std::move(url);
  if (engine::HttpTransport* transport = Web::transport())
    return transport->send(std::move(requestSpec));
  return nullptr;
}

// The whole header must be one non-negative decimal number: "1024" gives 1024, while "12kb", "-5",
// an empty value or one too large for 64 bits gives nothing.
std::optional<std::int64_t> contentLength(const engine::HttpRequest& request) {
  const auto header = request.header("Content-Length");
  if (!header) return std::nullopt;
  std::int64_t value = 0;
  const char* end = header->data() + header->size();
  const auto [ptr, ec] = std::from_chars(header->data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

}  // namespace

void TitleMain::registerType() {
  engine::ComponentRegistry::add<TitleMain>("TitleMain")
      .field("LoginButtons", &TitleMain::LoginButtons)
      .field("txtLoginButton", &TitleMain::txtLoginButton)
      .field("iconGooglePlay", &TitleMain::iconGooglePlay)
      .field("iconGameCenter", &TitleMain::iconGameCenter)
      .field("buttonLogin", &TitleMain::buttonLogin)
      .field("buttonGuest", &TitleMain::buttonGuest)
      .field("buttonStart", &TitleMain::buttonStart)
      .field("selectLoginButton", &TitleMain::selectLoginButton)
      .field("selectLoginButtonText", &TitleMain::selectLoginButtonText)
      .field("ChangeServerButton", &TitleMain::ChangeServerButton)
      .field("txtChangeServerButton", &TitleMain::txtChangeServerButton)
      .field("textLoadingMsg", &TitleMain::textLoadingMsg)
      .field("rectImgGauge", &TitleMain::rectImgGauge)
      .field("go_canvas", &TitleMain::go_canvas)
      .field("uifxTitleKo", &TitleMain::uifxTitleKo)
      .field("uifxTitleJp", &TitleMain::uifxTitleJp)
      .field("titleIdleImage", &TitleMain::titleIdleImage)
      .field("titleMiniGame", &TitleMain::titleMiniGame)
      .field("selectServerButton", &TitleMain::selectServerButton);
  selectServerButton::registerType();
}

void TitleMain::install() {
  SlotAudit::markInstalled("title");
  registerType();
  ModelLoader::onListComplete = [] { GameServer::listComplete(); };
  GameServer::hooks.loadModelList = [](const std::vector<std::shared_ptr<V>>& list) {
    if (ModelLoader::startLoad(list)) return;
    // Restarting at once would only refuse again: the player is told first.
    Log::e("[TitleMain] the master-data load could not start");
    GameServer::showRestartPopup();
  };
  // getPlayerData() polls this before it leaves the title, because tables may still be loading
  // after the login itself is done.
  hooks.masterDataReady = [] { return ModelLoader::isAllLoaded(); };
  hooks.pauseMiniGame = [] {
    if (TitleMinigame* game = shownMiniGame.get()) game->PauseMiniGame();
  };
}

// --- Set-up and first run ---

void TitleMain::awake() {
  if (Setting::version.empty()) {
    // The scene was opened alone, before the root object's start-up.
    TextureLoader::init(this);
    SoundManager::init(this);
  }
  if (engine::CanvasScaler* scaler = go_canvas.get())
    scaler->setMatchWidthOrHeight(Game::matchScreenHeight ? 1.0f : 0.0f);

  engine::Engine& engine = engine::Engine::get();
  auto lookUp = [&engine](const char* path) { return engine.tryFind(path); };
  if (engine::Object* o = lookUp(kImgBgJpPath)) imgBgJp = o->getComponent<engine::Image>();
  if (engine::Object* o = lookUp(kImgBgWebPath)) imgBgWeb = o->getComponent<engine::Image>();
  objTouch = lookUp(kTouchPath);
  objLoading = lookUp(kLoadingPath);
  if (engine::Object* o = lookUp(kTextVersionPath)) textVersion = o->getComponent<engine::Text>();

  // Both effects go off first, so whatever the scene has saved as active, the locale alone decides
  // which one shows.
  engine::setActive(uifxTitleKo, false);
  engine::setActive(uifxTitleJp, false);
  engine::setActive(Setting::locale == "JP" ? uifxTitleJp : uifxTitleKo, true);

  // Listeners add up on a button: without this guard a second awake() would make one click run its
  // action twice.
  if (m_bound) return;
  m_bound = true;
  engine::Handle<TitleMain> self(this);
  // The listener holds a handle, not `this`, so a click that comes after the component is gone
  // does nothing.
  auto bind = [self](const engine::ObjectHandle& object, void (TitleMain::*action)()) {
    engine::Object* o = object.get();
    engine::Button* button = o ? o->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.addListener([self, action] {
      if (TitleMain* title = self.get()) (title->*action)();
    });
  };
  bind(buttonStart, &TitleMain::clickButtonStart);
  bind(ChangeServerButton, &TitleMain::onClickChangeServer);
}

void TitleMain::start() {
  if (engine::Image* i = imgBgJp.get()) i->object()->setActive(true);
  if (engine::Image* i = imgBgWeb.get()) i->object()->setActive(false);
  SoundManager::playSound(SoundManager::kBgm, "title");
  Clear();
  SetTextVersion();
  startRoutine("checkAgree", checkAgree());
}

void TitleMain::endChain() {
  // Raised before anything is stopped, so a guarded() callback that fires during the calls below
  // already counts as belonging to an ended chain.
  ++m_generation;
  // These must be the exact names given to startRoutine(). A new step has to be added here too, or
  // it would run on beside the restarted chain and change the same locks.
  for (const char* name : { "checkAgree", "platformLogin", "connectLoginServer",
                            "RequestLoingInfoInfo", "getDataModelList", "downloadAssetbundle",
                            "preLoadCoroutine", "textTable", "retouchToStart", "getPlayerData" })
    stopRoutine(name);
  // Its requests on the wire and its master-data pass answer nobody now.
  Comm::dropPending();
  ModelLoader::cancel();
  GameServer::callback = nullptr;
}

// Often called from inside a step of the chain it ends, by way of restartWanted(). That step must
// return right afterwards, since a new checkAgree() has already been started.
void TitleMain::reStart() {
  Log::i("[TitleMain] the title starts over");
  endChain();
  SoundManager::playSound(SoundManager::kBgm, "title");
  Clear();
  SetTextVersion();
  startRoutine("checkAgree", checkAgree());
}

// Only raises the flag. The routine that is waiting sees it at its next check and does the restart
// itself, so the chain is not torn down from within a popup's button handler.
void TitleMain::reSetFlag() {
  GameView::isReloadFirstTitle = true;
}

void TitleMain::restartConnectLoginServer() {
  // Lowered before the new routine starts, as its wait also ends on this flag and would otherwise
  // ask for the list over and over. Agreement and sign-in are kept.
  GameView::isReloadFirstTitle = false;
  // Only the list is asked again; a late list of the last ask is dropped.
  ++m_generation;
  stopRoutine("RequestLoingInfoInfo");
  startRoutine("connectLoginServer", connectLoginServer());
}

void TitleMain::Clear() {
  engine::setActive(objTouch, false);
  engine::setActive(objLoading, false);
  engine::setActive(LoginButtons, false);
  engine::setActive(selectLoginButton, false);
  engine::setActive(ChangeServerButton, false);
  engine::setActive(buttonStart, true);
  // The locks go back up here because clicks of the last round left them down; otherwise
  // checkAgree() would pass its wait for the start button without a click.
  lockStart = true;
  viewLoginButtons = false;
  retouchLock = true;
  isPlatformLogin = false;
  engine::setActive(titleIdleImage, false);
  hideMiniGame(titleMiniGame);
  if (::selectServerButton* list = selectServerButton.get()) list->hideButton();
  if (engine::Text* t = selectLoginButtonText.get())
    t->setText(ConstMsg::getConstLocale("scTitle_SelectLoginButtonText"));
  if (engine::Text* t = txtChangeServerButton.get()) {
    // The name is stored per locale, so a server chosen under one locale does not label the button
    // under another. With nothing stored the button shows its general caption.
    const std::string name = store().getString(Setting::savedSelectServerNameKey + Setting::locale);
    t->setText(name.empty() ? ConstMsg::getConstLocale("ChangeServerButtonText") : name);
  }
}

void TitleMain::SetTextVersion() {
  engine::Text* t = textVersion.get();
  if (!t) return;
  // In "dev" mode with version 1.2 and bundles in use, the line reads "DEV-version 1.2 using ab".
  std::string line = Setting::server_mode == "dev" ? "DEV-version " : "version ";
  line += Setting::version;
  if (Setting::useAssetbundleResource) line += " using ab";
  t->setText(line);
}

// One button answers two waits: lockStart holds checkAgree() before the first sign-in, retouchLock
// holds retouchToStart() after a refused download. Lowering both is harmless, since showTouch()
// raises retouchLock again before it is waited on.
void TitleMain::clickButtonStart() {
  engine::setActive(buttonStart, false);
  retouchLock = false;
  lockStart = false;
}

void TitleMain::showLoading() {
  engine::setActive(objTouch, false);
  engine::setActive(objLoading, true);
}

void TitleMain::hideLoading() {
  engine::setActive(objTouch, false);
  engine::setActive(objLoading, false);
}

void TitleMain::startSignIn() {
  if (isRoutineRunning("platformLogin")) {
    Log::d("[TitleMain] a sign-in step is already running; the second start is ignored");
    return;
  }
  // Counted only for starts that really happen; checkAgree() compares the count to see whether a
  // button began the sign-in while it was waiting.
  ++m_signInStarts;
  // A new sign-in replaces a login-server step still waiting for a choice.
  stopRoutine("connectLoginServer");
  stopRoutine("RequestLoingInfoInfo");
  startRoutine("platformLogin", platformLogin());
}

// --- Helpers ---

std::function<void()> TitleMain::unlocker() {
  // The "done" signal that steps waiting on processLock hand to popups and to GameServer.
  return guarded(&TitleMain::unlock);
}

// The generation is copied when the callback is made, not when it runs. One made in generation 3
// is dropped once endChain() or restartConnectLoginServer() has moved the title on to 4, so a late
// answer cannot release the lock of a newer step.
std::function<void()> TitleMain::guarded(void (TitleMain::*action)()) {
  engine::Handle<TitleMain> self(this);
  return [self, action, generation = m_generation] {
    TitleMain* title = self.get();
    if (!title) return;
    if (title->m_generation != generation) {
      Log::i("[TitleMain] a callback of an ended chain is dropped");
      return;
    }
    (title->*action)();
  };
}

// More than a test: when the flag is up it has already restarted the chain by the time it returns
// true, so the calling routine must co_return at once.
bool TitleMain::restartWanted() {
  if (!GameView::isReloadFirstTitle) return false;
  reStart();
  return true;
}

// Moves by a fixed step for each frame waited and stops at kGaugeMax; it shows that something is
// going on, not how much is done.
void TitleMain::growGauge() {
  sizeVector.x = std::min(sizeVector.x + kGaugeStep, kGaugeMax);
  redrawGauge();
}

void TitleMain::redrawGauge() {
  if (engine::Object* gauge = rectImgGauge.get()) gauge->setSizeDelta(sizeVector);
}

void TitleMain::setLoadingMsg(const std::string& text) {
  if (engine::Text* t = textLoadingMsg.get()) t->setText(text);
}

// --- Step 1: agreement ---

engine::Routine TitleMain::checkAgree() {
  // Lowered first, or the request that caused this restart would end the wait below at once and
  // restart the title again.
  GameView::isReloadFirstTitle = false;
  if (DataDic::chkAgree1()) {
    processLock = false;
  } else {
    // Raised before the popup opens, so that an answer cannot come first and then be overwritten.
    processLock = true;
    TitlePopups::open("agree", GameView::Args { GameView::Action(unlocker()), 0 });
  }
  co_await engine::wait::until([this] { return !processLock || GameView::isReloadFirstTitle; });
  if (restartWanted()) co_return;

  // With nothing stored under loginProcKey the player goes straight to sign-in; otherwise the
  // start button has to be pressed first.
  if (store().getString(Setting::loginProcKey).empty()) {
    engine::setActive(buttonStart, false);
    engine::setActive(selectLoginButton, false);
    engine::setActive(ChangeServerButton, false);
    startSignIn();
    co_return;
  }
  engine::setActive(buttonStart, true);
  engine::setActive(selectLoginButton, true);
  engine::setActive(ChangeServerButton, true);
  engine::setActive(objTouch, true);
  // If the count goes from 0 to 1 during the wait, sign-in has been started by another button and
  // the start click must not start it a second time.
  const int startsBefore = m_signInStarts;
  co_await engine::wait::until([this] { return !lockStart; });
  // The sign-in choice and change-server buttons start sign-in themselves.
  if (m_signInStarts == startsBefore) startSignIn();
}

// --- Step 2: sign-in ---

engine::Routine TitleMain::platformLogin() {
  // The hook is in charge of processLock here, as this step does not raise it for it. It has to
  // hold the lock while the player chooses; if the lock stays down, the chain goes straight on to
  // the login server.
  if (hooks.showLoginButtons) {
    hooks.showLoginButtons(*this);
  } else {
    Log::e("[TitleMain] no sign-in step installed; the title waits");
    processLock = true;
  }
  co_await engine::wait::until([this] { return !processLock; });
  startRoutine("connectLoginServer", connectLoginServer());
}

// --- Step 3: login server ---

engine::Routine TitleMain::connectLoginServer() {
  // Raised before the request starts and lowered by procLoginInfo() when a server has been
  // accepted. A failed list or a refused server leaves it up and raises the flag through a popup.
  processLock = true;
  startRoutine("RequestLoingInfoInfo", RequestLoingInfoInfo());
  co_await engine::wait::until([this] { return !processLock || GameView::isReloadFirstTitle; });
  // The flag is tested before the lock is trusted, so if both have changed, the list is asked
  // again rather than the chain going on.
  if (GameView::isReloadFirstTitle) {
    restartConnectLoginServer();
    co_return;
  }
  startRoutine("getDataModelList", getDataModelList());
  engine::setActive(selectLoginButton, false);
  engine::setActive(ChangeServerButton, false);
}

engine::Routine TitleMain::RequestLoingInfoInfo() {
  const std::string url = Setting::requestLoginUrl +
                          "?server_mode=" + engine::urlEscape(Setting::server_mode) +
                          "&locale=" + engine::urlEscape(Setting::locale) + "&tmpFlag=1";
  std::shared_ptr<engine::HttpRequest> request = Web::get(url);
  co_await request;
  ::selectServerButton* servers = selectServerButton.get();
  std::string error = request->ok() ? std::string() : request->error();
  // An empty list or an error page answered 200 would leave nothing to choose.
  if (error.empty() && servers && !servers->hasOpenServer(request->text()))
    error = "no open server in the list";
  // This routine ends here, but connectLoginServer() is still waiting; answering the popup raises
  // the flag, and that routine then asks for a new list.
  if (!error.empty()) {
    Log::i("[TitleMain] login-server list error " + error);
    engine::Handle<TitleMain> self(this);
    TitlePopups::showBase(ConstMsg::getConstLocale("noticePopupTitle"),
                          ConstMsg::getConstLocale("serverRequestError"), [self] {
                            if (TitleMain* title = self.get()) title->reSetFlag();
                          });
    co_return;
  }
  engine::setActive(selectLoginButton, true);
  if (engine::Object* o = selectLoginButton.get())
    if (auto* button = o->getComponent<engine::Button>()) button->setInteractable(true);
  ::selectServerButton* list = selectServerButton.get();
  if (!list) {
    Log::e("[TitleMain] no server list in the scene");
    co_return;
  }
  // Does by hand what guarded() does, because guarded() only takes methods without arguments and
  // the chosen server's answer has to be passed along.
  engine::Handle<TitleMain> self(this);
  list->showButton(request->text(), [self, generation = m_generation](const std::string& info) {
    if (TitleMain* title = self.get(); title && title->m_generation == generation)
      title->procLoginInfo(info);
  });
}

void TitleMain::procLoginInfo(const std::string& info) {
  // The first character is the status and the rest its payload: after '1' comes the game server's
  // base URL, after anything else the key of the message to show, so "0someKey" shows the text of
  // someKey. An empty answer counts as a failure and is tested first, since substr(1) on an empty
  // string throws.
  const std::string rest = info.empty() ? std::string() : info.substr(1);
  if (info.empty() || info[0] != '1') {
    engine::Handle<TitleMain> self(this);
    TitlePopups::showBase(ConstMsg::getConstLocale("noticePopupTitle"),
                          ConstMsg::getConstLocale(rest), [self] {
                            if (TitleMain* title = self.get()) title->reSetFlag();
                          });
    return;
  }
  if (::selectServerButton* list = selectServerButton.get()) list->hideButton();
  store().setInt(Setting::savedSelectServerKey, 1);
  store().save();
  Setting::baseGameUrl = rest;
  Setting::quizUrl = replaceAll(rest, "game/", "/quiz/QuizMain.page?enc_data=");
  Comm::initUrl(rest);
  // Reached only on success; this lets connectLoginServer() go on to the master data, with the
  // server's addresses already set.
  processLock = false;
}

void TitleMain::onClickChangeServer() {
  // Takes back the 1 that procLoginInfo() stores when a server is accepted, so the store no longer
  // says that a choice was made.
  store().setInt(Setting::savedSelectServerKey, 0);
  store().save();
  if (::selectServerButton* list = selectServerButton.get()) list->hideButton();
  engine::setActive(ChangeServerButton, false);
  engine::setActive(selectLoginButton, false);
  startSignIn();
}

// --- Step 4: master data and "auth/Login" ---

engine::Routine TitleMain::getDataModelList() {
  showLoading();
  sizeVector = { 0, kGaugeHeight };
  redrawGauge();
  // Raised before the login process gets its callback, so that even an immediate answer is kept
  // and the loop below ends.
  processLock = true;
  setLoadingMsg("");
  GameServer::startLoginProcess(unlocker());
  setLoadingMsg(ConstMsg::getConstLocale("textLoadingMsg"));
  while (processLock) {
    growGauge();
    if (restartWanted()) co_return;
    co_await engine::wait::nextFrame();
  }
  startRoutine("downloadAssetbundle", downloadAssetbundle());
}

// --- Step 5: bundles, troop textures and the text table ---

void TitleMain::bundleFailure(const std::string& title, const std::string& body,
                              const std::string& error) {
  // Tells the player and logs, but stops nothing. The restart comes when the popup is answered and
  // a routine waiting on the flag sees it.
  engine::Handle<TitleMain> self(this);
  TitlePopups::showBase(title, body, [self] {
    if (TitleMain* t = self.get()) t->reSetFlag();
  });
  Log::i("error message : " + error);
  Log::e("WWW download failed : " + error);
}

// Meaningful only after downloadAssetbundle() has scaled the total: an amount of 35 with the unit
// "MB" gives "35MB".
std::string TitleMain::sizeText() const {
  return std::to_string(totalFileSize) + sizeIndex;
}

// A refusal leads back here: showTouch() starts retouchToStart(), which waits for another press of
// the start button and asks again. The download therefore begins only after a yes.
void TitleMain::askDownload(std::function<void()> onYes) {
  TitlePopups::showDecision(ConstMsg::getConstLocale("infoPopupTitle"),
                            ConstMsg::getConstLocale("assetDownloadPopupDesc", { sizeText() }),
                            std::move(onYes), guarded(&TitleMain::showTouch));
}

engine::Routine TitleMain::downloadAssetbundle() {
  // Set only once all bundles are in, so a restart after a later failure skips the whole download,
  // while one after a failed bundle goes through it again.
  if (!TextureLoader::chkAssetBundleLoaded) {
    processLock = true;
    std::shared_ptr<engine::HttpRequest> request =
        Web::get(Game::AssetBundlePath + "/assetbundlesversion");
    co_await request;

    // A failed request, a bundle that does not open, a missing text asset and a list that cannot
    // be parsed all end the same way: `list` stays empty and `error` holds the reason.
    std::string error = request->ok() ? std::string() : request->error();
    std::optional<AssetbundlesVersion> list;
    if (error.empty()) {
      auto opened = engine::AssetBundle::openBytes(request->bytes(), "assetbundlesversion");
      if (!opened.bundle) {
        error = opened.error;
      } else {
        auto text = std::dynamic_pointer_cast<engine::TextAsset>(
            opened.bundle->loadAsset("assetbundlesversion", engine::AssetKind::Text));
        if (!text)
          error = "no text asset assetbundlesversion";
        else
          list = AssetbundlesVersion::fromJson(text->text(), &error);
        opened.bundle->unload();
      }
    }
    if (!list) {
      bundleFailure("WARNING", "CANNOT CHECK BUNDLE VERSION : " + error, error);
      co_await engine::wait::until([] { return GameView::isReloadFirstTitle; });
      reStart();
      co_return;
    }
    ab_version = std::make_shared<AssetbundlesVersion>(std::move(*list));

    const std::vector<std::string> stale = ab_version->staleKeys(store());
    // With nothing stale the player is not asked, but the preload below still runs, because the
    // bundles have to be loaded into memory either way.
    if (stale.empty()) {
      processLock = false;
    } else {
      totalFileSize = 0;
      bool overflowed = false;
      for (const std::string& key : stale) {
        std::shared_ptr<engine::HttpRequest> head = headRequest(Game::AssetBundlePath + "/" + key);
        if (!head) continue;
        co_await head;
        // A bundle whose size cannot be learned adds nothing, so the total shown may be lower than
        // the real download. It does not hold up the question.
        if (auto size = head->ok() ? contentLength(*head) : std::nullopt)
          totalFileSize = AssetbundlesVersion::addSize(totalFileSize, *size, overflowed);
      }
      // From here on totalFileSize counts in units of sizeIndex, no longer in bytes; it is set to
      // 0 before the next round of adding.
      const AssetbundlesVersion::SizeText scaled = AssetbundlesVersion::scaleSize(totalFileSize);
      totalFileSize = scaled.amount;
      sizeIndex = scaled.unit;
      askDownload(guarded(&TitleMain::assetbudleLoadUnlock));
      // The lock is still up from the top of the download. A yes lowers it through
      // assetbudleLoadUnlock() or, after a refusal, through showLoadingAfterRetouch().
      co_await engine::wait::until([this] { return !processLock; });
    }

    processLock = true;
    startRoutine("preLoadCoroutine", preLoadCoroutine(unlocker()));
    // A preload that fails does not call its callback, so the lock stays up; the flag raised by
    // its popup is then the only way out of this wait.
    co_await engine::wait::until([this] { return !processLock || GameView::isReloadFirstTitle; });
    if (restartWanted()) co_return;
    TextureLoader::chkAssetBundleLoaded = true;
  }

  if (hooks.preLoadTroopInfoTexture) hooks.preLoadTroopInfoTexture();
  processLock = true;
  engine::RoutineHandle texts = startRoutine("textTable", L::getAndMakeDicLocale(unlocker()));
  // The third condition covers a routine that ends without calling back: the lock would stay up
  // and, with no popup open to raise the flag, this wait would not end.
  co_await engine::wait::until(
      [this, texts] { return !processLock || GameView::isReloadFirstTitle || !texts.running(); });
  if (processLock && !GameView::isReloadFirstTitle) {
    // The text table could not be built (no locale bundle or no table in it).
    Log::e("[TitleMain] the text table could not be loaded");
    // Its locale bundle may be what is wrong: the restart loads the bundles again.
    TextureLoader::chkAssetBundleLoaded = false;
    engine::Handle<TitleMain> self(this);
    TitlePopups::showBase(ConstMsg::getConstLocale("noticePopupTitle"),
                          ConstMsg::getConstLocale("serverRequestError"), [self] {
                            if (TitleMain* t = self.get()) t->reSetFlag();
                          });
    co_await engine::wait::until([] { return GameView::isReloadFirstTitle; });
  }
  if (restartWanted()) co_return;
  startRoutine("getPlayerData", getPlayerData());
}

// Loads the bundles one after another in list order and calls `callback` only when the last is in.
// Any failure shows a popup and ends the routine without the callback.
engine::Routine TitleMain::preLoadCoroutine(std::function<void()> callback) {
  if (!ab_version) co_return;
  const std::size_t total = ab_version->bundles.size();
  std::size_t done = 0;
  sizeVector.x = 0;
  redrawGauge();
  // Copied: a restart may replace the list while a bundle loads.
  const std::vector<AssetBundleOne> bundles = ab_version->bundles;
  for (const AssetBundleOne& one : bundles) {
    const std::string lead =
        Setting::locale == "KO" ? "파일을 불러오는 중입니다. " : "ファイルをロードしています。";
    // The count is of bundles already finished: with five of them the first reads (0/5) and the
    // last (4/5).
    setLoadingMsg(lead + "(" + std::to_string(done) + "/" + std::to_string(total) + ")");

    engine::BundleCache* cache = engine::BundleCache::current();
    if (!cache) {
      bundleFailure("알림", "AssetBundle download failed - " + one.key + " : no bundle cache",
                    "no bundle cache");
      co_return;
    }
    std::shared_ptr<engine::BundleRequest> request =
        cache->request(Game::AssetBundlePath + "/" + one.key, one.version);
    while (!request->isDone()) {
      // The gauge follows the current bundle alone and starts over with the next; a progress of
      // 0.5 fills half of kBundleGaugeWidth.
      sizeVector.x = request->progress() * kBundleGaugeWidth;
      redrawGauge();
      co_await engine::wait::nextFrame();
    }
    if (!request->error().empty() || !request->bundle()) {
      const std::string error = request->error().empty() ? "no bundle" : request->error();
      bundleFailure("알림", "AssetBundle download failed - " + one.key + " : " + error, error);
      co_return;
    }
    // Recorded only after the bundle has arrived, so a failed one keeps its former record. Saving
    // inside the loop keeps the finished bundles on record if the app is closed halfway.
    store().setInt(AssetbundlesVersion::storeKey(one.key), one.version);
    store().save();
    TextureLoader::addAssetBundle(one.key, request->bundle());
    ++done;
  }
  TextureLoader::reqCount = 0;
  if (callback) callback();
}

// --- The download question ---

void TitleMain::assetbudleLoadUnlock() {
  // The answer yes to the first question: the minigame comes up to be played during the download,
  // and the lowered lock lets downloadAssetbundle() go on.
  engine::setActive(titleIdleImage, false);
  showMiniGame(titleMiniGame);
  processLock = false;
}

void TitleMain::showTouch() {
  engine::setActive(objTouch, true);
  engine::setActive(objLoading, false);
  engine::setActive(titleIdleImage, false);
  showMiniGame(titleMiniGame);
  engine::setActive(buttonStart, true);
  // The press that began the sign-in has left this lock down. Without raising it first,
  // retouchToStart() would repeat the question at once instead of waiting for a new press.
  retouchLock = true;
  startRoutine("retouchToStart", retouchToStart());
}

engine::Routine TitleMain::retouchToStart() {
  co_await engine::wait::until([this] { return !retouchLock; });
  // Paused before the popup opens, so the game does not run on beneath the question; either answer
  // calls showMiniGame() again.
  if (hooks.pauseMiniGame) hooks.pauseMiniGame();
  askDownload(guarded(&TitleMain::showLoadingAfterRetouch));
}

void TitleMain::showLoadingAfterRetouch() {
  showMiniGame(titleMiniGame);
  showLoading();
  processLock = false;
}

// --- Step 6 and 7: user data and the main scene ---

engine::Routine TitleMain::getPlayerData() {
  processLock = true;
  GameServer::startUserLogin(unlocker());
  sizeVector.x = 0;
  redrawGauge();
  // Like the loop in getDataModelList(): the gauge grows each frame until GameServer calls back,
  // and a restart request ends the routine before the next frame.
  while (processLock) {
    growGauge();
    if (restartWanted()) co_return;
    co_await engine::wait::nextFrame();
  }
  // Changed tables may still be downloading; a table that failed asks for
  // a restart through the flag.
  co_await engine::wait::until([] {
    // Without the hook the master data counts as ready, so a title without install() does not hang
    // here.
    return !hooks.masterDataReady || hooks.masterDataReady() || GameView::isReloadFirstTitle;
  });
  if (restartWanted()) co_return;
  startRoutine("loadScene", loadScene());
}

engine::Routine TitleMain::loadScene() {
  SceneControl::titleEnd();
  co_await engine::wait::nextFrame();
}

// Also drops the hooks set by install(), so install() has to run again before the next title;
// otherwise getPlayerData() no longer waits for the tables.
void TitleMain::reset() {
  hooks = Hooks {};
}
