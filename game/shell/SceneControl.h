#pragma once
// Moves the player between scenes. "scLoading" holds the root object and
// stays loaded; at most one further scene is shown above it, and a swap
// unloads the old one, waits until the unload has finished, then loads the
// new one additively behind the loading overlay with its progress bar and
// a random tip. Some transitions pass through the story scene, and the
// flow value tells the story's end where to go next. Also holds the current
// scene's name, the story overlay's back-key hook and the flags that
// remember which mode scene sent the player to a page of the main scene.
//
// Every change runs as a resumable routine on the root object and takes
// several frames; callers do not wait for it. Static, main-thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SceneControl {
public:
  enum class Flow : int {
    none = 0,
    m2d = 1,
    d2m = 2,
    m2m = 3,
    l2t = 4,
    t2m = 5,
    g2m = 6,
    m2g = 7,
    g2g = 8,
    m2e = 9,
    e2m = 10,
  };

  // What the transitions need of subsystems built later. Empty slots: no
  // teardown, no story names (so no story plays), no episode return.
  struct Hooks {
    // Ends the battle before its scene unloads (the battle inputs' onDefence
    // off, the battle's own teardown).
    std::function<void()> battleTeardown;
    // The stories of the coming transition (the story inputs' textName and
    // textName2).
    std::function<std::optional<std::string>()> storyTextName;
    std::function<std::optional<std::string>()> storyTextName2;
    std::function<void(std::optional<std::string>, std::optional<std::string>)> setStoryTextNames;
    // The story was opened from a card's episode and returns to the main
    // scene.
    std::function<bool()> isEpisodeBack;
    // Empties the roll-over list of the unloaded scene's widgets.
    std::function<void()> onSceneUnloaded;
  };

  // --- Set-up and state ---
  // Keeps the host of the routines and the overlay; finds the bar, the tip
  // picture and the tip text below the overlay; hides it.
  static void init(engine::Component* m, engine::Object* loading);
  // Fills the start-up slots of scene control (init, the title load).
  static void installStartupHooks();
  // Everything back to the start of a run (tests).
  static void reset();

  // None while a load is in progress.
  static std::optional<std::string> getCurSceneName() { return sceneName; }
  static void showLoading();
  static void hideLoading();
  static void gotoFirst();
  static void enableCallbackEscape(std::function<void()> callback);
  static void disableCallbackEscape();

  // --- Direct loads ---
  static void loadMain();
  static void loadDefence();
  // A retried battle: the battle scene unloaded at once and loaded again.
  static void reloadDefence();
  static void loadDialogue();
  static void loadTitle();
  static void loadDefenceTest();
  static void loadTestDefence();

  // --- Swaps ---
  static void titleEnd();
  static void loadInfinite();
  static void unLoadInfinite();
  static void loadBattleRoom();
  static void unLoadBattleRoom();
  static void loadSearchScene();
  static void unLoadSearchScene();
  static void loadRelationScene();
  static void unLoadRelationScene();
  static void loadTower();
  static void unLoadTower();
  static void loadGacha();
  static void gachaToMain();
  static void unloadGacha();
  static void loadDialogueAndBack();
  static void dialogueSingleLoad();
  static void sampleDialogueSingleLoad();

  // --- Battle transitions ---
  static void mainToDefence();
  static void battleToDefence();
  // A war's start: from the battle room when it is loaded, else from the
  // main scene (the PvP season page), which the war's end then reloads.
  static void warToDefence();
  static void TowerToDefence();
  static void infiniteToDefence();
  static void defenceToMain();
  static void defenceToInfinite();
  static void defenceToBattle();
  static void defenceToTower();

  // --- Story end and the way back to the title ---
  static void dialogueEnd();
  // In the title: asks the title to start over. During a load: waits for
  // it, unloads whatever lies above "scLoading", then loads the title.
  // Elsewhere: closes the shared popups and swaps the scene for the title.
  static void closeCurLoadTitle();

  // --- Routines ---
  static engine::Routine loadScene(std::string name);
  static engine::Routine loadNoViewScene(std::string name);
  static engine::Routine unloadSceneAsync(std::string name);
  static engine::Routine unloadSceneAndLoadNewScene(std::string oldScene, std::string newScene);

  // The popup layer forgotten when the scene unloads; none for most scenes.
  static std::optional<int> popupLayerOf(std::string_view scene);
  static bool isSceneLoaded(std::string_view scene);

  // --- State ---
  static bool isInit;
  static engine::Handle<engine::Component> m;
  static engine::ObjectHandle loading;
  static engine::ObjectHandle barTransform;
  static engine::Handle<engine::Image> imgTip;
  static engine::Handle<engine::Text> textTip;
  static std::optional<std::string> sceneName;
  static Flow flow;
  static bool showCharDialogue;
  static std::function<void()> callbackEscape;
  static bool unloadChk;
  static bool InfiniteSceneEnterPage;
  // The war under way left the main scene, not the battle room.
  static bool warFromMain;
  static bool BattleRoomGoShop;
  static bool BattleRoomGoDeploy;
  static bool TowerGoDeploy;

  static Hooks hooks;

  static constexpr float kBarWidth = 814;
  static constexpr float kBarHeight = 31;

private:
  static void run(engine::Routine routine);
  static void swap(std::string oldScene, std::string newScene);
  static void setBar(float progress);
  static void startLoadDefence();
  static void startLoadDialogue();
  static void startLoadMain();
  static engine::Routine waitUnload(std::string scene);
  static engine::Routine intoBattle(std::string oldScene);
  static engine::Routine infiniteToDefenceRoutine();
  static engine::Routine outOfBattle(std::string next);
  static engine::Routine storyEnd();
  static engine::Routine closeDuringLoad();

  // The load started last, while it runs.
  static std::shared_ptr<engine::SceneOperation> s_currentLoad;
};
