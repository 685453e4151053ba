/*
 * Shows one page per group, stacks popups per layer, and holds the overlays that other code calls
 * through it. Pages and popups are registered under a key after init, and loadPage and loadPopup
 * later look that key up. Popup openings run one at a time: while isOpenPopup is set, new requests
 * wait in popupStackDelay until enableOpenPopup takes them. Start-up, request and loader code
 * reach the manager through function slots. The Back and Enter keys work on the same layers, and
 * Back falls through to the scene or the current page when no popup takes it.
 */
#include "shell/GameView.h"

#include "shell/ItemEffectOverlay.h"
#include "shell/TutorialScriptOverlay.h"

#include <cstdint>

#include "engine/ui/RawImage.h"
#include "protocol/Comm.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/RetryAlet.h"
#include "shell/BasePopup.h"
#include "shell/ConstMsg.h"
#include "shell/DecisionPopup.h"
#include "shell/Game.h"
#include "shell/ItemEffectOverlay.h"
#include "shell/L.h"
#include "shell/Loading.h"
#include "shell/LoadingMsg.h"
#include "shell/LoadingPage.h"
#include "shell/Log.h"
#include "shell/Page.h"
#include "shell/Popup.h"
#include "shell/SceneControl.h"
#include "shell/StartupHooks.h"
#include "shell/StripPopup.h"
#include "shell/TutorialScriptOverlay.h"
#include "shell/Volatile.h"
#include "shell/VolatileQuest.h"
#include "title/TextureLoader.h"

std::map<std::string, GameView::ViewPtr> GameView::pageMap;
// The page now shown in each group. It shares its ViewData with pageMap, so a page registered
// again is seen here too.
std::map<int, GameView::ViewPtr> GameView::pageGroupMap;
std::optional<std::string> GameView::curPageKey;
// Keyed by layer number. In each layer popupMap holds what is registered and stack holds what is
// open, with the top popup at the back.
engine::OrderedMap<int, GameView::PopupData> GameView::popupDataDict;
std::map<std::string, int> GameView::popupTypeMap;
// Used as a stack: the newest waiting request is opened first.
std::vector<PopupParam> GameView::popupStackDelay;
// True while one popup is in the middle of opening, not while a popup is open. It is the lock that
// loadPopup tests.
bool GameView::isOpenPopup = false;
bool GameView::isInit = false;
engine::CallbackList<> GameView::loadingCallBack;

engine::Handle<Loading> GameView::loadingObj;
engine::Handle<RetryAlet> GameView::retryPopup;
engine::Handle<LoadingPage> GameView::loadingPageObj;
engine::Handle<Volatile> GameView::loadingVola;
engine::Handle<VolatileQuest> GameView::loadingVolaQuest;
engine::Handle<engine::Component> GameView::itemEffect;
engine::Handle<engine::Component> GameView::tutoScript;

bool GameView::chkEffectComplete = false;
bool GameView::isReloadFirstTitle = false;
bool GameView::isOpenLogBattle = false;
bool GameView::IS_ITEM_EFFECT_OPEN = false;
GameView::Action GameView::onCloseItemEffect;
bool GameView::IS_MAIN_BATTLE_MENU_OPEN = false;
GameView::Action GameView::onCloseBattleMain;
GameView::Action GameView::onCallbackPackageStatus;
GameView::Action GameView::onCallbackEventStatus;
GameView::Action GameView::callbackAttendanceSe;
GameView::Action GameView::popupLoadLastCallback;
GameView::BackKeyHooks GameView::backKeyHooks;

namespace {

// The overlay behind a registered component, while the engine keeps the
// component alive.
ItemEffectOverlay* s_itemEffectOverlay = nullptr;
TutorialScriptOverlay* s_tutorialScriptOverlay = nullptr;

constexpr int kSharedLayer = 1;
constexpr const char* kCashShopKey = "pay_new";
constexpr engine::Color kCoverDim { 0, 0, 0, 0.7f };
constexpr engine::Color kCoverClear { 0, 0, 0, 0 };

// The layer's entry for the key while its popup object lives (not one
// whose scene has gone or is going).
GameView::ViewPtr liveEntry(GameView::PopupData* layer, const std::string& key) {
  GameView::ViewPtr* known = layer ? layer->popupMap.get(key) : nullptr;
  engine::Object* o = known && *known ? (*known)->go.get() : nullptr;
  return o && !o->isDestroying() ? *known : nullptr;
}

void setCoverColour(const GameView::PopupData& layer, engine::Color colour) {
  if (engine::RawImage* image = layer.popupCoverImage.get()) image->setColor(colour);
}

void setActive(const engine::ObjectHandle& handle, bool active) {
  if (engine::Object* o = handle.get()) o->setActive(active);
}

bool isShown(const engine::Component* c) {
  return c && c->object() && c->object()->activeInHierarchy();
}

}  // namespace

// --- Set-up ---

void GameView::init() {
  // Pages and popups must be registered after this point: the maps are emptied here, and earlier
  // registrations are ignored while isInit is false.
  pageMap.clear();
  pageGroupMap.clear();
  popupTypeMap.clear();
  popupStackDelay.clear();
  isInit = true;
  TextureLoader::addPageLoadingHook = [](bool cover) { addPageLoading(cover); };
  TextureLoader::removePageLoadingHook = [] { removePageLoading(); };
}

void GameView::start() {
  for (auto& [type, layer] : popupDataDict) {
    if (engine::Object* cover = layer.popupCover.get()) cover->setActive(false);
  }
}

// Only fills slots and registers types. init and start run later, when their slots are called.
void GameView::installStartupHooks() {
  StartupHooks& hooks = StartupHooks::get();
  hooks.gameViewInit = [] { init(); };
  hooks.gameViewStart = [] { start(); };
  hooks.clickBackBtn = [] { clickBackBtn(); };
  hooks.clickEnterBtn = [] { clickEnterBtn(); };
  hooks.showBasePopup = [](const std::string& title, const std::string& text,
                           std::function<void()> onClose) {
    loadBasePopupSimple(title, text, std::move(onClose));
  };
  installProtocolHooks();
  registerComponents();
}

// The request road's popups and overlay, which this manager holds.
void GameView::installProtocolHooks() {
  ProtocolHooks& hooks = ProtocolHooks::get();
  hooks.loadPopupSimple = [](const std::string& key, std::vector<std::any> args) {
    loadPopupSimple(key, Args(std::move(args)));
  };
  hooks.showDecisionPopup = [](const std::string& title, const std::string& text,
                               std::function<void()> onYes) {
    // Wrapped as Action because argAction recognises only that type or a plain function pointer. A
    // lambda put straight into the array would read as no action.
    loadPopupSimple("Decision", Args { title, text, Action(std::move(onYes)) });
  };
  hooks.addLoading = [] { addLoading(); };
  hooks.removeLoading = [] { removeLoading(); };
  hooks.resetLoading = [] {
    if (Loading* l = loadingObj.get()) l->reset();
  };
  hooks.registerRetryPopup = [](RetryAlet& popup) { registerRetryPopup(&popup); };
  hooks.showRetryPopup = [](std::shared_ptr<Response> res) { showRetryPopup(std::move(res)); };
}

// The first popup is kept while its object lives. A later copy is only hidden and does not replace
// it.
void GameView::registerRetryPopup(RetryAlet* popup) {
  if (!popup) return;
  if (!retryPopup.get()) retryPopup = popup;
  popup->object()->setActive(false);
}

void GameView::showRetryPopup(std::shared_ptr<Response> res) {
  RetryAlet* popup = retryPopup.get();
  if (!popup) {
    // Nobody could answer a question that never shows: the queue would wait
    // for ever, so the player goes back to the title instead.
    Log::e("[GameView] no retry popup registered; back to the title");
    Comm::returnTitle();
    return;
  }
  popup->setResponse(std::move(res));
  popup->object()->setActive(true);
  // Called last, so it finds the response set and the object active.
  popup->onBuild();
}

void GameView::registerComponents() {
  Page::registerType();
  Popup::registerType();
  BasePopup::registerType();
  DecisionPopup::registerType();
  StripPopup::registerType();
  Loading::registerType();
  LoadingPage::registerType();
  LoadingMsg::registerType();
  Volatile::registerType();
  VolatileQuest::registerType();
}

void GameView::reset() {
  pageMap.clear();
  pageGroupMap.clear();
  curPageKey.reset();
  popupDataDict.clear();
  popupTypeMap.clear();
  popupStackDelay.clear();
  isOpenPopup = false;
  isInit = false;
  loadingCallBack.clear();
  loadingObj = nullptr;
  retryPopup = nullptr;
  loadingPageObj = nullptr;
  loadingVola = nullptr;
  loadingVolaQuest = nullptr;
  itemEffect = nullptr;
  // The raw overlay pointers are cleared together with their handles, because the handle is what
  // tells whether the pointer may still be used.
  s_itemEffectOverlay = nullptr;
  tutoScript = nullptr;
  s_tutorialScriptOverlay = nullptr;
  IS_MAIN_BATTLE_MENU_OPEN = false;
  onCloseBattleMain = nullptr;
  chkEffectComplete = false;
  isReloadFirstTitle = false;
  isOpenLogBattle = false;
  IS_ITEM_EFFECT_OPEN = false;
  onCloseItemEffect = nullptr;
  onCallbackPackageStatus = nullptr;
  onCallbackEventStatus = nullptr;
  callbackAttendanceSe = nullptr;
  popupLoadLastCallback = nullptr;
  backKeyHooks = {};
}

// --- Registration ---

void GameView::registerPage(engine::Object* go, const std::string& key, int group) {
  if (!go) return;
  // Hidden even before init, so the page does not show until loadPage activates it.
  go->setActive(false);
  if (!isInit) return;
  auto it = pageMap.find(key);
  if (it == pageMap.end()) {
    pageMap.emplace(key, std::make_shared<ViewData>(ViewData { go, key, group, std::nullopt }));
    return;
  }
  // Only the object is replaced. The key and group of the first registration stay, and holders of
  // the shared ViewData see the new object.
  it->second->go = go;
}

GameView::ViewPtr GameView::registerPopup(engine::Object* go, const std::string& key, int type) {
  if (!go) return nullptr;
  if (!isInit) {
    go->setActive(false);
    return nullptr;
  }
  // The layer is created on first use, so its pool, cover and popups may register in any order.
  PopupData& layer = popupDataDict[type];
  // The keys "#pool" and "#cover" name the layer's own parts. They get no popupMap entry and
  // cannot be opened with loadPopup.
  if (key == "#pool") {
    layer.popupPool = go;
    return nullptr;
  }
  if (key == "#cover") {
    layer.popupCover = go;
    layer.popupCoverImage = go->getComponent<engine::RawImage>();
    // With nothing open on the layer its cover must not take the pointer
    // from the screen below, whenever its scene loads (opening a popup
    // shows it again).
    if (layer.stack.empty()) go->setActive(false);
    return nullptr;
  }
  go->setActive(false);
  ViewPtr entry;
  if (ViewPtr* known = layer.popupMap.get(key)) {
    entry = *known;
    // The known entry is reused, so a stack that already holds it points to the new object as
    // well.
    entry->go = go;
  } else {
    entry = std::make_shared<ViewData>(ViewData { go, key, 0, std::nullopt });
    layer.popupMap.set(key, entry);
  }
  // A key keeps its first layer while that layer still holds it. A mode
  // scene's own copy of a main-scene popup (its layer is forgotten when
  // the main scene unloads) takes the key over, else its openings would be
  // ignored; the main scene's copy takes it back when it loads again.
  const auto mapped = popupTypeMap.find(key);
  if (mapped == popupTypeMap.end()) {
    popupTypeMap.emplace(key, type);
  } else if (mapped->second != type && !liveEntry(GameView::layer(mapped->second), key)) {
    mapped->second = type;
  }
  return entry;
}

// --- Pages ---

void GameView::loadPage(const std::string& key, bool loading) {
  auto it = pageMap.find(key);
  if (it == pageMap.end()) return;
  const ViewPtr page = it->second;
  // One page per group: the shown one goes first, even when it is the page being loaded, which is
  // then turned off and on again. The key passed by reference outlives the erase in unloadPage
  // because pageMap also owns that ViewData.
  if (auto shown = pageGroupMap.find(page->group); shown != pageGroupMap.end())
    unloadPage(shown->second->key);
  // Comes before the activation, since code run on enabling a page may already report that loading
  // is complete.
  if (loading) TextureLoader::startLoading(0);
  setActive(page->go, true);
  pageGroupMap[page->group] = page;
  // Names the last page loaded in whatever group. unloadPage leaves it as it is, so it can name a
  // hidden page.
  curPageKey = key;
  Log::i("[Page load] " + key);
}

void GameView::unloadPage(const std::string& key) {
  auto it = pageMap.find(key);
  if (it == pageMap.end()) return;
  setActive(it->second->go, false);
  pageGroupMap.erase(it->second->group);
  Log::i("[Page unload] " + key);
}

// --- Popups ---

GameView::PopupData* GameView::layer(int type) {
  return popupDataDict.get(type);
}

// Null when the entry is null, its object is gone, or the object has no Popup component.
Popup* GameView::popupOf(const ViewPtr& entry) {
  engine::Object* o = entry ? entry->go.get() : nullptr;
  return o ? o->getComponent<Popup>() : nullptr;
}

bool GameView::loadPopupSimple(const std::string& key, std::optional<Args> data) {
  return loadPopup(key, std::move(data));
}

// Returns true when the popup opens or its request is put on the waiting list. Returns false when
// the key is unknown, no live copy of the popup exists, or the list is full.
bool GameView::loadPopup(const std::string& key, std::optional<Args> data) {
  Log::i("loadPopup start " + key);
  auto mapped = popupTypeMap.find(key);
  if (mapped == popupTypeMap.end()) return false;
  int type = mapped->second;
  ViewPtr entry = liveEntry(layer(type), key);
  // The layer the key was first registered on may have gone with its scene
  // (the main scene unloaded under the battle room); the copy of a scene
  // still loaded opens instead.
  for (auto it = popupDataDict.begin(); !entry && it != popupDataDict.end(); ++it)
    if ((entry = liveEntry(&it->second, key))) type = it->first;
  if (!entry) return false;
  PopupData* popupLayer = layer(type);
  engine::Object* go = entry->go.get();

  // Tested after the lookup, so an unknown key is refused and not queued. A queued request goes
  // through the whole lookup again when its turn comes, because its scene may have gone by then.
  if (isOpenPopup) {
    if (popupStackDelay.size() >= kMaxWaiting) return false;
    popupStackDelay.emplace_back(key, std::move(data));
    return true;
  }
  // Held until the opening ends. A popup object without a Popup component has nothing to report
  // that end, so both branches below release the lock themselves in that case.
  disableOpenPopup();

  // Only the top popup sits under the cover. The one below moves to the pool with its own active
  // flag untouched, and unloadPopup brings it back.
  if (!popupLayer->stack.empty()) {
    if (engine::Object* top = popupLayer->stack.back()->go.get())
      top->setParent(popupLayer->popupPool.get(), false);
  }
  // Stored before the object is activated, so the arguments are there for code that runs on
  // enabling.
  entry->data = std::move(data);
  engine::Object* cover = popupLayer->popupCover.get();
  go->setParent(cover, false);
  go->setAsFirstSibling();

  // Popups of this layer, other than the cash shop, open without the loader. The cover keeps its
  // colour and the Popup component gets onPopupLoadOnly in place of onPopupLoadStart.
  if (type == kSharedLayer && key != kCashShopKey) {
    go->setActive(true);
    if (cover) cover->setActive(true);
    popupLayer->stack.push_back(entry);
    if (Popup* popup = go->getComponent<Popup>())
      popup->onPopupLoadOnly();
    else
      enableOpenPopup();
    return true;
  }

  // Must come before setActive: enabling can build the popup at once and report completion, as
  // GameExitPopup::onEnable does through Build.
  TextureLoader::startLoadingTr();
  // The cover is active but transparent during loading; showPopupCover dims it afterwards.
  setCoverColour(*popupLayer, kCoverClear);
  go->setActive(true);
  if (cover) cover->setActive(true);
  // Pushed before the Popup component starts, so isTopPopup and unloadPopup already find the new
  // popup on top. Code run by setActive above does not see it there yet.
  popupLayer->stack.push_back(entry);
  if (Popup* popup = go->getComponent<Popup>())
    popup->onPopupLoadStart();
  else
    enableOpenPopup();
  return true;
}

// Closes the top popup of the layer, whichever it is. An unknown or empty layer is left alone, and
// the opening lock then stays as it was.
void GameView::unloadPopup(int type) {
  PopupData* popupLayer = layer(type);
  if (!popupLayer) return;
  Log::i("paramStack.Count = " + std::to_string(popupLayer->stack.size()));
  if (popupLayer->stack.empty()) return;
  // The entry is copied because pop_back destroys the stack's own pointer, and the entry is still
  // used below.
  const ViewPtr top = popupLayer->stack.back();
  popupLayer->stack.pop_back();
  // The manager releases the opening lock itself below.
  if (Popup* popup = popupOf(top)) popup->abandonOpening();
  setActive(top->go, false);
  Log::i("[Popup unload] " + top->key + ", type = " + std::to_string(type));
  // With A under B, closing B moves A from the pool back under the cover, which stays shown.
  // Closing A then empties the stack and hides the cover.
  if (!popupLayer->stack.empty()) {
    if (engine::Object* below = popupLayer->stack.back()->go.get())
      below->setParent(popupLayer->popupCover.get(), false);
  } else {
    setActive(popupLayer->popupCover, false);
  }
  // Done last, when the stack and cover are settled, because it can open a waiting popup at once,
  // even on this same layer.
  enableOpenPopup();
}

// The stack is read again on each pass, so a waiting popup that unloadPopup lets open on this
// layer is closed too.
void GameView::unloadAllPopup(int type) {
  PopupData* popupLayer = layer(type);
  if (!popupLayer) return;
  while (!popupLayer->stack.empty()) unloadPopup(type);
}

// Forgets the layer's objects without hiding them. popupTypeMap keeps its keys, which is why
// loadPopup looks for a live copy on the other layers.
void GameView::ClearPopup(int type) {
  PopupData* popupLayer = layer(type);
  if (!popupLayer) return;
  bool openingCut = false;
  for (const ViewPtr& entry : popupLayer->stack) {
    // abandonOpening stands on the left of the || so that it runs for each popup. The other way
    // round, the first true result would skip it for the rest.
    if (Popup* popup = popupOf(entry)) openingCut = popup->abandonOpening() || openingCut;
  }
  popupLayer->popupMap.clear();
  popupLayer->stack.clear();
  popupLayer->popupCover = nullptr;
  popupLayer->popupCoverImage = nullptr;
  popupLayer->popupPool = nullptr;
  // An opening on a forgotten layer can never end by itself.
  if (openingCut) enableOpenPopup();
}

// Hides the cover only. The stack is not touched; unloadPopup is what closes a popup.
void GameView::onClosePopup(int type) {
  PopupData* popupLayer = layer(type);
  if (!popupLayer) return;
  engine::Object* cover = popupLayer->popupCover.get();
  if (cover && cover->activeSelf()) cover->setActive(false);
}

// Gives the cover its dim colour again after loadPopup made it transparent.
void GameView::showPopupCover(int type) {
  if (PopupData* popupLayer = layer(type)) setCoverColour(*popupLayer, kCoverDim);
}

// Counts open popups over all layers, including those parked in a pool. Waiting requests are not
// counted.
int GameView::getPopupCount() {
  std::size_t count = 0;
  for (const auto& [type, popupLayer] : popupDataDict) count += popupLayer.stack.size();
  return static_cast<int>(count);
}

bool GameView::isTopPopup(int type, const std::string& popupKey) {
  const PopupData* popupLayer = layer(type);
  return popupLayer && !popupLayer->stack.empty() && popupLayer->stack.back()->key == popupKey;
}

// Releases the lock and opens the newest waiting request. If A and then B were queued, B opens now
// and A on the next call. If loadPopup refuses the request, the rest of the list also waits for
// the next call.
void GameView::enableOpenPopup() {
  isOpenPopup = false;
  if (popupStackDelay.empty()) return;
  // Taken off the list before loadPopup runs, because that call can lead to changes in the list.
  PopupParam next = std::move(popupStackDelay.back());
  popupStackDelay.pop_back();
  loadPopup(next.key, std::move(next.data));
}

void GameView::disableOpenPopup() {
  isOpenPopup = true;
}

// --- Message shortcuts ---

void GameView::loadBasePopupSimple(const std::string& title, const std::string& detail,
                                   Action callback) {
  Args args { title, detail };
  // An empty callback becomes an empty std::any, which entryAt reports as a missing argument. The
  // array still has three entries.
  args.emplace_back(callback ? std::any(std::move(callback)) : std::any());
  loadPopupSimple("Base", std::move(args));
}

void GameView::loadNotice(const std::string& detail) {
  loadPopupSimple("Base", Args { L::get("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST").value_or(""),
                                 L::restoreLineBreaks(detail), std::any() });
}

void GameView::loadBasePopupDev() {
  loadPopupSimple(
      "Base", Args { L::get("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV").value_or(""),
                     L::get("ID_COMMON_CONST_MSG_POPUP_DESC_IN_DEV").value_or(""), std::any() });
}

void GameView::gotoShop() {
  loadPopupSimple(kCashShopKey, Args { 2 });
}

std::string GameView::getLocaleString(const std::optional<std::string>& id) {
  if (!id || id->empty()) return {};
  // An id found in neither table gives an empty string and does not reach getConstLocale.
  if (!ConstMsg::L_KO.contains(*id) && !ConstMsg::L_JP.contains(*id)) return {};
  return ConstMsg::getConstLocale(*id);
}

// --- Overlays ---

void GameView::registerLoading(Loading* loading) {
  if (!loading) return;
  // The first live overlay stays in use and a later copy does not replace it, though each copy
  // gets the removal call. The next three registrations follow the same rule.
  if (!loadingObj.get()) loadingObj = loading;
  loading->removeLoading();
}

void GameView::registerPageLoading(LoadingPage* loading) {
  if (!loading) return;
  if (!loadingPageObj.get()) loadingPageObj = loading;
  loading->removeLoading();
}

void GameView::registerVolatile(Volatile* toast) {
  if (!toast) return;
  if (!loadingVola.get()) loadingVola = toast;
  toast->remove();
}

void GameView::registerVolatileQuest(VolatileQuest* toast) {
  if (!toast) return;
  if (!loadingVolaQuest.get()) loadingVolaQuest = toast;
  toast->remove();
}

void GameView::registerItemEffectOverlay(engine::Component* component, ItemEffectOverlay* overlay) {
  // While the held component lives, further registrations are ignored and do not even get the
  // remove call.
  if (!component || !overlay || itemEffect.get()) return;
  itemEffect = component;
  s_itemEffectOverlay = overlay;
  overlay->remove();
}

// The raw pointer is given out only while the component's handle resolves. Callers must test for
// null, and the show functions below drop their request in that case.
ItemEffectOverlay* GameView::itemEffectOverlay() {
  return itemEffect.get() ? s_itemEffectOverlay : nullptr;
}

void GameView::showItemEffect(std::shared_ptr<RewardItem> item) {
  if (ItemEffectOverlay* o = itemEffectOverlay()) o->addAndShow(std::move(item));
}

void GameView::showItemEffectList(const std::vector<std::shared_ptr<RewardItem>>& itemList) {
  if (ItemEffectOverlay* o = itemEffectOverlay()) o->addListAndShow(itemList);
}

void GameView::showItemEffectGrade(int grade) {
  if (ItemEffectOverlay* o = itemEffectOverlay()) o->showGrade(grade);
}

void GameView::registerTutorialScriptOverlay(engine::Component* component,
                                             TutorialScriptOverlay* overlay) {
  // Unlike the item effect, the newest registration replaces the one held.
  if (!component || !overlay) return;
  tutoScript = component;
  s_tutorialScriptOverlay = overlay;
  overlay->Clear();
}

TutorialScriptOverlay* GameView::tutorialScriptOverlay() {
  return tutoScript.get() ? s_tutorialScriptOverlay : nullptr;
}

void GameView::sciptTuto(std::shared_ptr<Quest2> quest, bool openType) {
  if (TutorialScriptOverlay* o = tutorialScriptOverlay()) o->Build(std::move(quest), openType);
}

void GameView::sciptTutoNext(std::shared_ptr<Quest2> quest) {
  if (TutorialScriptOverlay* o = tutorialScriptOverlay()) o->setNextScript(std::move(quest));
}

void GameView::runTuto(Action callback, const std::string& type, int idx) {
  if (TutorialScriptOverlay* o = tutorialScriptOverlay())
    o->BuildAnim(std::move(callback), type, idx);
}

void GameView::addLoading() {
  if (Loading* l = loadingObj.get()) l->addLoading();
}

void GameView::removeLoading() {
  if (Loading* l = loadingObj.get()) l->removeLoading();
}

void GameView::addPageLoading(bool chkCover) {
  if (LoadingPage* l = loadingPageObj.get()) l->addLoading(chkCover);
}

void GameView::removePageLoading() {
  if (LoadingPage* l = loadingPageObj.get()) l->removeLoading();
  // Runs on each removal call, also when no overlay is registered, so code waiting on these
  // callbacks does not depend on the overlay.
  if (!loadingCallBack.empty()) loadingCallBack.invoke();
}

void GameView::showVolatile(const std::string& msg) {
  if (Volatile* v = loadingVola.get()) v->addAndShow(msg);
}

void GameView::showVolatileQuest(const std::string& title, const std::string& msg, int type) {
  if (VolatileQuest* v = loadingVolaQuest.get()) v->addAndShow(title, msg, type);
}

void GameView::showVolatileQuest(const std::string& title, const std::string& msg,
                                 const std::string& icon) {
  if (VolatileQuest* v = loadingVolaQuest.get()) v->addAndShow(title, msg, icon);
}

// --- Back and Enter keys ---

std::optional<int> GameView::backKeyCode(const std::optional<std::string>& sceneName) {
  if (!sceneName) return std::nullopt;
  // The codes are the cases of procBackBtn. The gacha and battle scenes share 3 because both keep
  // the key for their own screens. A scene not listed has no code, and Back then does nothing
  // unless an item effect's close action takes it.
  static const std::map<std::string, int, std::less<>> codes {
    { "scTitle", 0 }, { "scMain", 1 },     { "scInfinite", 2 },
    { "scGacha", 3 }, { "scDefence", 3 },  { "scBattleRoom", 4 },
    { "scTower", 5 }, { "scRelation", 6 }, { "scSearch", 7 },
  };
  auto it = codes.find(*sceneName);
  if (it == codes.end()) return std::nullopt;
  return it->second;
}

void GameView::clickBackBtn() {
  const std::optional<std::string> sceneName = SceneControl::getCurSceneName();
  Log::i("sceneName = " + sceneName.value_or(""));
  const std::optional<int> code = backKeyCode(sceneName);
  // An open item effect comes first. With a close action the key goes to that alone; without one,
  // only codes 0, 1 and 2 pass the key on, and in other scenes it is swallowed.
  if (IS_ITEM_EFFECT_OPEN) {
    if (onCloseItemEffect) {
      // Called through a copy, because the action may clear or replace the slot while it runs. The
      // other callbacks of the key handling are copied for the same reason.
      const Action close = onCloseItemEffect;
      close();
      return;
    }
    if (code && (*code == 0 || *code == 1 || *code == 2)) procBackBtn(*code);
    return;
  }
  if (code) procBackBtn(*code);
}

// Offers the key in a fixed order: a character dialogue, then an open popup, then the scene's own
// handler. The first one that takes it ends the call.
void GameView::procBackBtn(int mainChk) {
  // The dialogue takes the key only in the main scene (1) and the relation scene (6).
  if (SceneControl::showCharDialogue && SceneControl::callbackEscape &&
      (mainChk == 1 || mainChk == 6)) {
    const Action hook = SceneControl::callbackEscape;
    hook();
    return;
  }

  // In the battle and gacha scenes popups get the key only while the stop popup's slot answers
  // true. An empty slot counts as false, so the key then falls to the default case below.
  const bool popupsTakeKey =
      mainChk != 3 || (backKeyHooks.infiniteStopPopupOpen && backKeyHooks.infiniteStopPopupOpen());
  if (popupsTakeKey) {
    // One key press acts on one popup, the top of the first layer with an open one. Returning from
    // inside the loop also means no further step is taken over layers that the callback may have
    // changed.
    for (auto& [type, popupLayer] : popupDataDict) {
      if (popupLayer.stack.empty()) continue;
      const ViewPtr top = popupLayer.stack.back();
      engine::Object* go = top->go.get();
      Popup* popup = popupOf(top);
      // A popup with its own escape action decides what happens and is not unloaded here. One
      // without an action, or whose object is inactive or gone, is closed by the manager.
      if (go && go->activeSelf() && popup && popup->callbackEscape) {
        const Action escape = popup->callbackEscape;
        escape();
      } else {
        unloadPopup(type);
      }
      Game::keyPush = false;
      return;
    }
  }

  const auto call = [](const Action& handler) {
    if (handler) handler();
  };
  switch (mainChk) {
    case 1:
      procMainBack();
      return;
    case 2:
      // The infinite scene is left only from its main page. The enter-page flag is cleared before
      // unloading, so GameMain::chooseFirstPage does not open the troop page because of it.
      if (backKeyHooks.infiniteMainPageShown && backKeyHooks.infiniteMainPageShown()) {
        call(backKeyHooks.clearInfiniteBufCallback);
        SceneControl::InfiniteSceneEnterPage = false;
        SceneControl::unLoadInfinite();
      }
      break;
    case 4:
      call(backKeyHooks.battleRoomClickBack);
      break;
    case 5:
      call(backKeyHooks.towerClickBack);
      break;
    case 6:
      call(backKeyHooks.relationClickBack);
      break;
    case 7:
      call(backKeyHooks.searchClickBack);
      break;
    default:
      // The title and the battle and gacha scenes leave the key to their
      // own screens.
      return;
  }
  Game::keyPush = false;
}

void GameView::procMainBack() {
  // The open battle menu of the home page closes before any page handling.
  if (IS_MAIN_BATTLE_MENU_OPEN && onCloseBattleMain) {
    const Action close = onCloseBattleMain;
    close();
    Game::keyPush = false;
    return;
  }
  const std::string key = curPageKey.value_or("");
  if (auto page = pageMap.find(key); page != pageMap.end()) {
    engine::Object* go = page->second->go.get();
    Page* component = go ? go->getComponent<Page>() : nullptr;
    // The page's own escape action counts only while the page is really visible, since curPageKey
    // may still name a hidden one.
    if (go && go->activeInHierarchy() && component && component->callbackEscape) {
      const Action escape = component->callbackEscape;
      escape();
      Game::keyPush = false;
      return;
    }
  }

  const bool deckPage = key == "card_deploy" || key == "card_info" || key == "card_troop";
  const auto inTutorial = [](const std::function<std::optional<int>()>& step) {
    const std::optional<int> value = step ? step() : std::nullopt;
    // Steps 0 and 1 count as being in the tutorial. An empty slot, no value or any other step lets
    // the key through.
    return value && (*value == 0 || *value == 1);
  };
  // The deck pages lead back to the mode scene that sent the player here. This flag stays set,
  // unlike the two below; procBackBtn clears it when the player leaves the infinite scene.
  if (deckPage && SceneControl::InfiniteSceneEnterPage) {
    SceneControl::loadInfinite();
  } else if (deckPage && SceneControl::BattleRoomGoDeploy) {
    // Cleared before the scene changes. If it stayed set, the next start of the main scene would
    // open the troop page again.
    SceneControl::BattleRoomGoDeploy = false;
    SceneControl::loadBattleRoom();
  } else if (deckPage && SceneControl::TowerGoDeploy) {
    SceneControl::TowerGoDeploy = false;
    SceneControl::loadTower();
  } else if (key == "shop" && SceneControl::BattleRoomGoShop) {
    SceneControl::BattleRoomGoShop = false;
    SceneControl::loadBattleRoom();
  } else if (key == "create" || key == "main") {
    // Declared as Action so that the array holds a type argAction can read. Nothing quits here:
    // the exit runs only if the question's popup calls it.
    Action exit = [] { gameExit(); };
    loadPopupSimple("Decision",
                    Args { L::get("ID_COMMON_BACK_MSG_EXIT_ALERT_NOTICE_TITLE").value_or(""),
                           L::get("ID_COMMON_BACK_MSG_EXIT_ALERT_NOTICE_DETAIL").value_or(""),
                           std::move(exit) });
    return;
  } else if (key == "relation" && inTutorial(backKeyHooks.relationTutorialStep)) {
    // The feature tutorial keeps the player on the page.
  } else if (key == "synthesis" && inTutorial(backKeyHooks.synthesisTutorialStep)) {
  } else {
    // Any other page goes back to the home page, as does a deck page or shop with no mode flag
    // set.
    loadPage("main", true);
  }
  Game::keyPush = false;
}

void GameView::clickEnterBtn() {
  // Enter does nothing under a visible item effect or loading overlay, nor while a popup is still
  // opening, so it cannot confirm a popup that is not ready.
  if (isShown(itemEffect.get()) || isShown(loadingObj.get())) return;
  if (isOpenPopup) return;
  const PopupData* last = nullptr;
  for (const auto& [type, popupLayer] : popupDataDict) {
    // Keeps the last layer that has an open popup, while Back takes the first. With popups open on
    // two layers the two keys therefore act on different ones.
    if (!popupLayer.stack.empty()) last = &popupLayer;
  }
  if (!last) return;
  const ViewPtr top = last->stack.back();
  engine::Object* go = top->go.get();
  Popup* popup = popupOf(top);
  // A popup without an enter action ignores the key; it is not closed.
  if (!go || !go->activeSelf() || !popup || !popup->callbackEnter) return;
  const Action enter = popup->callbackEnter;
  enter();
  Game::keyPush = false;
}

void GameView::gameExit() {
  // GameExit::install fills this slot with closeApplication. While it is empty, the call does
  // nothing.
  if (backKeyHooks.gameExit) backKeyHooks.gameExit();
}

// --- Argument arrays ---

namespace {

// No array, an index past its end and an empty std::any all give null, so the readers below treat
// them alike as a missing argument.
const std::any* entryAt(const std::optional<GameView::Args>& args, std::size_t index) {
  if (!args || index >= args->size()) return nullptr;
  const std::any& entry = (*args)[index];
  return entry.has_value() ? &entry : nullptr;
}

}  // namespace

const std::string* GameView::argText(const std::optional<Args>& args, std::size_t index) {
  const std::any* entry = entryAt(args, index);
  // The pointer form of any_cast gives null on another type and does not throw. The text must have
  // been stored as std::string: a bare literal is held as const char* and reads as null here. The
  // result points into args and is valid only as long as that array.
  return entry ? std::any_cast<std::string>(entry) : nullptr;
}

std::optional<int> GameView::argInt(const std::optional<Args>& args, std::size_t index) {
  const std::any* entry = entryAt(args, index);
  // Only an exact int matches. An int64 or a bool in the array gives no value.
  if (const int* value = entry ? std::any_cast<int>(entry) : nullptr) return *value;
  return std::nullopt;
}

GameView::Action GameView::argAction(const std::optional<Args>& args, std::size_t index) {
  const std::any* entry = entryAt(args, index);
  if (!entry) return nullptr;
  if (const Action* action = std::any_cast<Action>(entry)) return *action;
  // A function name placed in the array is stored as a plain pointer, which does not match Action
  // and needs its own test.
  if (void (*const* function)() = std::any_cast<void (*)()>(entry)) return *function;
  return nullptr;
}

// Turns an argument of several types into text: 5 gives "5" and true gives "True". A missing entry
// or a type not listed gives an empty string.
std::string GameView::argTextForm(const std::optional<Args>& args, std::size_t index) {
  const std::any* entry = entryAt(args, index);
  if (!entry) return {};
  if (const auto* s = std::any_cast<std::string>(entry)) return *s;
  // The null test is needed because building a std::string from a null pointer is undefined.
  if (const auto* c = std::any_cast<const char*>(entry)) return *c ? *c : "";
  if (const auto* i = std::any_cast<int>(entry)) return std::to_string(*i);
  if (const auto* l = std::any_cast<std::int64_t>(entry)) return std::to_string(*l);
  if (const auto* f = std::any_cast<float>(entry)) return Log::text(*f);
  if (const auto* d = std::any_cast<double>(entry)) return Log::text(*d);
  if (const auto* b = std::any_cast<bool>(entry)) return *b ? "True" : "False";
  return {};
}
