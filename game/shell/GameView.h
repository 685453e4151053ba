#pragma once
// The page and popup manager every screen goes through. Pages and popups
// are scene objects whose Page and Popup components register them here by
// key when they are created; code then shows a page with loadPage and a
// popup with loadPopupSimple and an argument array the popup reads when it
// is enabled. Only one popup opening runs at a time: requests made while one
// runs wait (at most three, newest first) and later ones are dropped. Each
// popup layer keeps a stack of open popups; the top one sits under the
// layer's dim cover ("#cover"), the covered ones are parked under its pool
// ("#pool"). The manager also holds the shared overlays (request loading,
// page loading, toasts), a few flags screens coordinate through, and routes
// the back and Enter keys.
//
// Everything is static and main-thread only.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/ui/RawImage.h"

class LevelupEffectNew;
class Response;
class RetryAlet;
class Loading;
class LoadingPage;
class Volatile;
class VolatileQuest;
class Popup;
class ItemEffectOverlay;
class TutorialScriptOverlay;
class RewardItem;
class Quest2;

// A popup request waiting while another popup opens.
struct PopupParam {
  PopupParam(std::string key_, std::optional<std::vector<std::any>> data_)
      : key(std::move(key_)), data(std::move(data_)) {}
  std::string key;
  std::optional<std::vector<std::any>> data;
};

class GameView {
public:
  // A popup's argument array: entries are tested by their exact type.
  using Args = std::vector<std::any>;
  using Action = std::function<void()>;

  // One registered page or popup.
  struct ViewData {
    engine::ObjectHandle go;
    std::string key;
    // Pages of one group replace each other; 0 for popups.
    int group { 0 };
    // The argument array of the latest opening of this popup key.
    std::optional<Args> data;
  };
  using ViewPtr = std::shared_ptr<ViewData>;

  // One popup layer.
  struct PopupData {
    engine::OrderedMap<std::string, ViewPtr> popupMap;
    engine::ObjectHandle popupPool;
    engine::ObjectHandle popupCover;
    engine::Handle<engine::RawImage> popupCoverImage;
    // Open popups, newest last.
    std::vector<ViewPtr> stack;
  };

  // What the back key asks of screens that are built later. An empty slot
  // counts as "no such screen": its step does nothing.
  struct BackKeyHooks {
    // The application exit sequence.
    Action gameExit;
    // The infinite dungeon's stop question is showing (battle scene).
    std::function<bool()> infiniteStopPopupOpen;
    // The infinite scene's main page is shown.
    std::function<bool()> infiniteMainPageShown;
    // Clears the infinite dungeon's buff callback.
    Action clearInfiniteBufCallback;
    // The back handlers of the scene controllers.
    Action battleRoomClickBack;
    Action towerClickBack;
    Action relationClickBack;
    Action searchClickBack;
    // The player's feature tutorial steps (do_relation, do_synthesis);
    // none while there is no player record.
    std::function<std::optional<int>()> relationTutorialStep;
    std::function<std::optional<int>()> synthesisTutorialStep;
  };

  // --- Set-up ---
  static void init();
  // Hides every layer's dim cover.
  static void start();
  // Fills the start-up slots this manager answers (init, start, the keys,
  // the "Base" popup) and the page-loading hooks of the texture loader.
  static void installStartupHooks();
  // Fills the request road's slots: popups, the request overlay, the retry popup.
  static void installProtocolHooks();
  // Registers the scene component types of pages, popups and overlays.
  static void registerComponents();
  // Everything back to the start of a run (tests).
  static void reset();

  // --- Registration ---
  static void registerPage(engine::Object* go, const std::string& key, int group);
  // The key's entry, or null for "#pool", "#cover" and before init.
  static ViewPtr registerPopup(engine::Object* go, const std::string& key, int type);

  // --- Pages ---
  static void loadPage(const std::string& key, bool loading);
  static void unloadPage(const std::string& key);

  // --- Popups ---
  // Both tell whether the popup opened or waits its turn (false: no popup
  // answers the key, or the waiting requests are full and it was dropped).
  static bool loadPopupSimple(const std::string& key, std::optional<Args> data);
  static bool loadPopup(const std::string& key, std::optional<Args> data);
  // Closes the top popup of the layer.
  static void unloadPopup(int type);
  static void unloadAllPopup(int type);
  // Forgets the layer: its popups, cover and pool (their keys stay mapped).
  static void ClearPopup(int type);
  static void onClosePopup(int type);
  static void showPopupCover(int type);
  static int getPopupCount();
  static bool isTopPopup(int type, const std::string& popupKey);
  static void enableOpenPopup();
  static void disableOpenPopup();

  // --- Message shortcuts ---
  static void loadBasePopupSimple(const std::string& title, const std::string& detail,
                                  Action callback);
  static void loadNotice(const std::string& detail);
  static void loadBasePopupDev();
  static void gotoShop();
  // A built-in text; empty for a missing or unknown id.
  static std::string getLocaleString(const std::optional<std::string>& id);

  // --- Overlays ---
  static void registerLoading(Loading* loading);
  static void registerPageLoading(LoadingPage* loading);
  static void registerVolatile(Volatile* toast);
  static void registerVolatileQuest(VolatileQuest* toast);
  // The item-get effect (a component that is an ItemEffectOverlay): the
  // first registration wins and is told to remove its view at once. Enter
  // is ignored while its object shows.
  template <class T>
  static void registerItemEffect(T* effect) {
    registerItemEffectOverlay(effect, effect);
  }
  static void registerItemEffectOverlay(engine::Component* component, ItemEffectOverlay* overlay);
  static void showItemEffect(std::shared_ptr<RewardItem> item);
  static void showItemEffectList(const std::vector<std::shared_ptr<RewardItem>>& itemList);
  static void showItemEffectGrade(int grade);
  // The tutorial speech overlay (a component that is a
  // TutorialScriptOverlay): the latest registration wins and is cleared.
  template <class T>
  static void registerTutorialScript(T* overlay) {
    registerTutorialScriptOverlay(overlay, overlay);
  }
  static void registerTutorialScriptOverlay(engine::Component* component,
                                            TutorialScriptOverlay* overlay);
  static void sciptTuto(std::shared_ptr<Quest2> quest, bool openType);
  static void sciptTutoNext(std::shared_ptr<Quest2> quest);
  static void runTuto(Action callback, const std::string& type, int idx);
  // The request road's retry popup: the first registration wins and is
  // hidden at once; showRetryPopup hands it the failed request.
  static void registerRetryPopup(RetryAlet* popup);
  static void showRetryPopup(std::shared_ptr<Response> res);
  static engine::Handle<RetryAlet> retryPopup;
  static void addLoading();
  static void removeLoading();
  static void addPageLoading(bool chkCover);
  // Hides the page-loading overlay, then tells the page-loading listeners
  // (also when no overlay is registered, so waiting popups still open).
  static void removePageLoading();
  static void showVolatile(const std::string& msg);
  static void showVolatileQuest(const std::string& title, const std::string& msg, int type);
  static void showVolatileQuest(const std::string& title, const std::string& msg,
                                const std::string& icon);

  // The player level-up panel (defined with it, shell/LevelupEffectNew.cpp):
  // the latest registered wins and is hidden at once; run shows it for the
  // current player and calls back once when it closes. Without a panel run
  // does nothing and never calls back.
  static void registerLevelupEffectNew(LevelupEffectNew* effect);
  static void runLevelupEffectNew(Action callback);
  static engine::Handle<LevelupEffectNew> levelEffectMainNew;

  static void setChkComplete(bool chkValue) { chkEffectComplete = chkValue; }
  static bool getChkComplete() { return chkEffectComplete; }

  // --- Back and Enter keys ---
  static void clickBackBtn();
  // The back handling for one back-key code.
  static void procBackBtn(int mainChk);
  static void clickEnterBtn();
  static void gameExit();
  // The back-key code of a scene; none when the scene ignores the key.
  static std::optional<int> backKeyCode(const std::optional<std::string>& sceneName);

  // --- Reading argument arrays (a missing entry or one of another type is
  // none) ---
  static const std::string* argText(const std::optional<Args>& args, std::size_t index);
  static std::optional<int> argInt(const std::optional<Args>& args, std::size_t index);
  static Action argAction(const std::optional<Args>& args, std::size_t index);
  // The text form of any simple value (text, number, bool); empty otherwise.
  static std::string argTextForm(const std::optional<Args>& args, std::size_t index);

  // --- State ---
  static std::map<std::string, ViewPtr> pageMap;
  static std::map<int, ViewPtr> pageGroupMap;
  static std::optional<std::string> curPageKey;
  static engine::OrderedMap<int, PopupData> popupDataDict;
  static std::map<std::string, int> popupTypeMap;
  // Newest last.
  static std::vector<PopupParam> popupStackDelay;
  static bool isOpenPopup;
  static bool isInit;
  static engine::CallbackList<> loadingCallBack;

  static engine::Handle<Loading> loadingObj;
  static engine::Handle<LoadingPage> loadingPageObj;
  static engine::Handle<Volatile> loadingVola;
  static engine::Handle<VolatileQuest> loadingVolaQuest;
  static engine::Handle<engine::Component> itemEffect;
  static engine::Handle<engine::Component> tutoScript;

  // --- Flags and callbacks held for the screens ---
  static bool chkEffectComplete;
  static bool isReloadFirstTitle;
  static bool isOpenLogBattle;
  static bool IS_ITEM_EFFECT_OPEN;
  static Action onCloseItemEffect;
  // The home page's battle menu is open; the back key in the main scene
  // then runs onCloseBattleMain when set.
  static bool IS_MAIN_BATTLE_MENU_OPEN;
  static Action onCloseBattleMain;
  static Action onCallbackPackageStatus;
  static Action onCallbackEventStatus;
  static Action callbackAttendanceSe;
  static Action popupLoadLastCallback;

  static BackKeyHooks backKeyHooks;

  // The most waiting requests kept while an opening runs.
  static constexpr std::size_t kMaxWaiting = 3;

private:
  static ItemEffectOverlay* itemEffectOverlay();
  static TutorialScriptOverlay* tutorialScriptOverlay();
  static PopupData* layer(int type);
  static Popup* popupOf(const ViewPtr& entry);
  static void procMainBack();
};
