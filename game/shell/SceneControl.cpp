/*
 * Runs scene changes as routines on one host component, as a rule unloading the old scene and then
 * loading the next one additively. The public entry points are thin: they set flow where a story
 * may follow, then hand a routine to run(). Unloads report back through the single flag unloadChk,
 * which the waiting routine polls frame by frame, so two unloads must not be waited for at once.
 * Loads clear sceneName at the start and set it at the end, and closeCurLoadTitle takes a missing
 * name for a load under way. Story names come from the hooks, and storyEnd uses flow to choose
 * what follows.
 */
#include "shell/SceneControl.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/DataDic.h"
#include "protocol/ProtocolHooks.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/StartupHooks.h"
#include "title/TextureLoader.h"

bool SceneControl::isInit = false;
engine::Handle<engine::Component> SceneControl::m;
engine::ObjectHandle SceneControl::loading;
engine::ObjectHandle SceneControl::barTransform;
engine::Handle<engine::Image> SceneControl::imgTip;
engine::Handle<engine::Text> SceneControl::textTip;
std::optional<std::string> SceneControl::sceneName;
SceneControl::Flow SceneControl::flow = SceneControl::Flow::none;
bool SceneControl::showCharDialogue = false;
std::function<void()> SceneControl::callbackEscape;
bool SceneControl::unloadChk = false;
bool SceneControl::InfiniteSceneEnterPage = false;
bool SceneControl::warFromMain = false;
bool SceneControl::BattleRoomGoShop = false;
bool SceneControl::BattleRoomGoDeploy = false;
bool SceneControl::TowerGoDeploy = false;
SceneControl::Hooks SceneControl::hooks;
std::shared_ptr<engine::SceneOperation> SceneControl::s_currentLoad;

namespace {

constexpr const char* kLoadingScene = "scLoading";
constexpr const char* kTitleScene = "scTitle";
constexpr const char* kMainScene = "scMain";
constexpr const char* kDefenceScene = "scDefence";
constexpr const char* kDialogueScene = "scDialogue";
constexpr int kSharedPopupLayer = 1;

// Code points, not bytes: story names may be Korean.
std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx). The Korean syllable 가 is EA
  // B0 80: EA counts, B0 and 80 do not, so its length is 1 and not 3.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

std::optional<std::string> storyName(const std::function<std::optional<std::string>()>& get) {
  return get ? get() : std::nullopt;
}

}  // namespace

// --- Set-up and state ---

void SceneControl::init(engine::Component* host, engine::Object* overlay) {
  isInit = true;
  m = host;
  loading = overlay;
  // Without an overlay the bar and tip handles keep their earlier values. A child that is not
  // found leaves a null handle, which setBar and loadScene test before use.
  if (overlay) {
    barTransform = overlay->find("로딩-바닥/로딩-바");
    engine::Object* tip = overlay->find("이미지/img_tip");
    imgTip = tip ? tip->getComponent<engine::Image>() : nullptr;
    engine::Object* tipText = overlay->find("로딩 설명/text_loading_msg");
    textTip = tipText ? tipText->getComponent<engine::Text>() : nullptr;
  }
  hideLoading();
}

void SceneControl::installStartupHooks() {
  StartupHooks& startup = StartupHooks::get();
  startup.sceneControlInit = [](Game& host, engine::Object* overlay) { init(&host, overlay); };
  startup.loadTitle = [] { loadTitle(); };
  ProtocolHooks::get().closeCurLoadTitle = [] { closeCurLoadTitle(); };
}

void SceneControl::reset() {
  isInit = false;
  m = nullptr;
  loading = nullptr;
  barTransform = nullptr;
  imgTip = nullptr;
  textTip = nullptr;
  sceneName.reset();
  flow = Flow::none;
  showCharDialogue = false;
  callbackEscape = nullptr;
  unloadChk = false;
  InfiniteSceneEnterPage = false;
  warFromMain = false;
  BattleRoomGoShop = false;
  BattleRoomGoDeploy = false;
  TowerGoDeploy = false;
  // Assigning an empty value keeps the hooks object itself in place, so the references that
  // SlotAudit holds to its members stay valid and now read as unfilled.
  hooks = {};
  s_currentLoad.reset();
}

void SceneControl::showLoading() {
  if (engine::Object* o = loading.get()) o->setActive(true);
}

void SceneControl::hideLoading() {
  if (engine::Object* o = loading.get()) o->setActive(false);
}

void SceneControl::gotoFirst() {
  engine::Engine::get().loadScene(kLoadingScene, engine::LoadMode::Single);
}

void SceneControl::enableCallbackEscape(std::function<void()> callback) {
  showCharDialogue = true;
  callbackEscape = std::move(callback);
}

void SceneControl::disableCallbackEscape() {
  showCharDialogue = false;
  callbackEscape = nullptr;
}

// Layer 1 is missing here because it is the shared one (kSharedPopupLayer), which
// closeCurLoadTitle closes itself; unloading a scene leaves it alone.
std::optional<int> SceneControl::popupLayerOf(std::string_view scene) {
  if (scene == kMainScene) return 0;
  if (scene == "scInfinite") return 2;
  if (scene == "scBattleRoom") return 3;
  if (scene == "scTower") return 4;
  return std::nullopt;
}

bool SceneControl::isSceneLoaded(std::string_view scene) {
  const engine::Scene* s = engine::Engine::get().findScene(scene);
  return s && s->isLoaded();
}

void SceneControl::run(engine::Routine routine) {
  engine::Component* host = m.get();
  // Routines need a live host whose object is active in the hierarchy. Otherwise the change is
  // logged and dropped, and the routine is never started.
  if (!host || !host->object() || !host->object()->activeInHierarchy()) {
    Log::e("SceneControl: no host to run a scene change on");
    return;
  }
  host->startRoutine(std::move(routine));
}

void SceneControl::swap(std::string oldScene, std::string newScene) {
  run(unloadSceneAndLoadNewScene(std::move(oldScene), std::move(newScene)));
}

void SceneControl::setBar(float progress) {
  // progress is a fraction: 0.5 gives a bar 407 wide and 31 high.
  if (engine::Object* bar = barTransform.get()) bar->setSize(progress * kBarWidth, kBarHeight);
}

// --- Direct loads ---

void SceneControl::loadMain() {
  run(loadScene(kMainScene));
}

void SceneControl::loadDefence() {
  run(loadScene(kDefenceScene));
}

void SceneControl::reloadDefence() {
  run(unloadSceneAndLoadNewScene(kDefenceScene, kDefenceScene));
}

void SceneControl::loadDialogue() {
  run(loadScene(kDialogueScene));
}

void SceneControl::loadTitle() {
  run(loadNoViewScene(kTitleScene));
}

void SceneControl::loadDefenceTest() {
  engine::Engine::get().loadScene("scDefenceTest", engine::LoadMode::Single);
}

void SceneControl::loadTestDefence() {
  engine::Engine::get().loadScene(kDefenceScene, engine::LoadMode::Single);
}

// --- Swaps ---

void SceneControl::titleEnd() {
  swap(kTitleScene, kMainScene);
}
void SceneControl::loadInfinite() {
  swap(kMainScene, "scInfinite");
}
void SceneControl::unLoadInfinite() {
  swap("scInfinite", kMainScene);
}
void SceneControl::loadBattleRoom() {
  swap(kMainScene, "scBattleRoom");
}

void SceneControl::unLoadBattleRoom() {
  // A missing name, as during a load, also differs, so the call is ignored then too.
  if (sceneName != "scBattleRoom") return;
  swap("scBattleRoom", kMainScene);
}

void SceneControl::loadSearchScene() {
  swap(kMainScene, "scSearch");
}
void SceneControl::unLoadSearchScene() {
  swap("scSearch", kMainScene);
}
void SceneControl::loadRelationScene() {
  swap(kMainScene, "scRelation");
}
void SceneControl::unLoadRelationScene() {
  swap("scRelation", kMainScene);
}
void SceneControl::loadTower() {
  swap(kMainScene, "scTower");
}
void SceneControl::unLoadTower() {
  swap("scTower", kMainScene);
}

void SceneControl::loadGacha() {
  flow = Flow::m2g;
  swap(kMainScene, "scGacha");
}

void SceneControl::gachaToMain() {
  flow = Flow::g2m;
  swap("scGacha", kMainScene);
}

void SceneControl::unloadGacha() {
  swap("scGacha", "");
}

void SceneControl::loadDialogueAndBack() {
  // After the story, storyEnd sends m2e back to the main scene, as it does m2m and d2m below; m2g
  // and g2m above have no case there.
  flow = Flow::m2e;
  swap(kMainScene, kDialogueScene);
}

void SceneControl::dialogueSingleLoad() {
  flow = Flow::m2m;
  swap(kMainScene, kDialogueScene);
}

void SceneControl::sampleDialogueSingleLoad() {
  flow = Flow::d2m;
  swap(kDefenceScene, kDialogueScene);
}

// --- Battle transitions ---

void SceneControl::mainToDefence() {
  run(intoBattle(kMainScene));
}
void SceneControl::battleToDefence() {
  run(intoBattle("scBattleRoom"));
}
void SceneControl::warToDefence() {
  // Recorded before the unload, while the battle room can still be seen as loaded; defenceToBattle
  // reads it at the end of the war to pick the scene to return to.
  warFromMain = !isSceneLoaded("scBattleRoom");
  run(intoBattle(warFromMain ? std::string(kMainScene) : std::string("scBattleRoom")));
}
void SceneControl::TowerToDefence() {
  run(intoBattle("scTower"));
}
void SceneControl::infiniteToDefence() {
  run(infiniteToDefenceRoutine());
}
void SceneControl::defenceToMain() {
  run(outOfBattle(kMainScene));
}
void SceneControl::defenceToInfinite() {
  run(outOfBattle("scInfinite"));
}
void SceneControl::defenceToBattle() {
  // Copied before it is cleared, so the mark lasts for one war and still decides this return.
  const bool toMain = warFromMain;
  warFromMain = false;
  run(outOfBattle(toMain ? std::string(kMainScene) : std::string("scBattleRoom")));
}
void SceneControl::defenceToTower() {
  run(outOfBattle("scTower"));
}

void SceneControl::startLoadDefence() {
  engine::Component* host = m.get();
  if (host) host->startRoutine(loadScene(kDefenceScene));
}

void SceneControl::startLoadDialogue() {
  engine::Component* host = m.get();
  if (host) host->startRoutine(loadScene(kDialogueScene));
}

void SceneControl::startLoadMain() {
  engine::Component* host = m.get();
  if (host) host->startRoutine(loadScene(kMainScene));
}

engine::Routine SceneControl::waitUnload(std::string scene) {
  // Raised before the unload starts, because unloadSceneAsync lowers it, and does so without
  // waiting if the scene is not loaded. Raised afterwards, it could wipe out that signal and the
  // loop would never end.
  unloadChk = true;
  m->startRoutine(unloadSceneAsync(std::move(scene)));
  while (unloadChk) co_await engine::wait::nextFrame();
}

engine::Routine SceneControl::intoBattle(std::string oldScene) {
  co_await m->startRoutine(waitUnload(std::move(oldScene)));
  flow = Flow::m2d;
  const std::optional<std::string> first = storyName(hooks.storyTextName);
  // A name of one character or none counts as no story: "1" goes straight to the battle, "12" goes
  // on.
  if (!first || characterCount(*first) <= 1) {
    startLoadDefence();
    co_return;
  }
  // For a name that chkFirstStory accepts, chkStorySkip decides: false starts the battle at once,
  // true plays a story. In that second case a non-empty second name is handed over as the new
  // first name, with no second one after it.
  if (DataDic::chkFirstStory(*first)) {
    if (!DataDic::chkStorySkip()) {
      startLoadDefence();
      co_return;
    }
    const std::optional<std::string> second = storyName(hooks.storyTextName2);
    if (second && !second->empty() && hooks.setStoryTextNames)
      hooks.setStoryTextNames(second, std::nullopt);
  }
  startLoadDialogue();
}

engine::Routine SceneControl::infiniteToDefenceRoutine() {
  Game::openCamera();
  co_await m->startRoutine(waitUnload("scInfinite"));
  flow = Flow::m2d;
  startLoadDefence();
}

engine::Routine SceneControl::outOfBattle(std::string next) {
  // The teardown has to come first, while the objects of the battle scene still exist.
  if (hooks.battleTeardown) hooks.battleTeardown();
  co_await m->startRoutine(waitUnload(kDefenceScene));
  // If a story plays next, d2m makes storyEnd load the main scene after it.
  flow = Flow::d2m;
  // loadInfinite swaps from the main scene; when that is not loaded, the swap skips the unload and
  // only loads scInfinite.
  if (next == "scInfinite") {
    loadInfinite();
    co_return;
  }
  if (next != kMainScene) {
    m->startRoutine(loadScene(next));
    co_return;
  }
  const std::optional<std::string> story = storyName(hooks.storyTextName);
  if (!story || (DataDic::chkFirstStory(*story) && !DataDic::chkStorySkip())) {
    flow = Flow::d2m;
    startLoadMain();
    co_return;
  }
  startLoadDialogue();
}

// --- Story end and the way back to the title ---

void SceneControl::dialogueEnd() {
  if (hooks.isEpisodeBack && hooks.isEpisodeBack()) flow = Flow::e2m;
  run(storyEnd());
}

engine::Routine SceneControl::storyEnd() {
  if (const std::optional<std::string> story = storyName(hooks.storyTextName))
    DataDic::setFirstStory(*story);
  co_await m->startRoutine(waitUnload(kDialogueScene));
  // m2d goes on to the battle, the four routes below it return to the main scene, and other values
  // load nothing. flow is read after the unload, so it must stay unchanged until then.
  switch (flow) {
    case Flow::m2d:
      startLoadDefence();
      break;
    case Flow::d2m:
    case Flow::m2m:
    case Flow::e2m:
    // An episode opened from the main scene goes back there even when it
    // did not mark its way back.
    case Flow::m2e:
      startLoadMain();
      break;
    default:
      break;
  }
  flow = Flow::none;
}

void SceneControl::closeCurLoadTitle() {
  // A missing name matches neither test and reaches the branch for a load in progress. In the
  // title no scene changes; only the restart flag is raised.
  if (sceneName == kLoadingScene) return;
  if (sceneName == kTitleScene) {
    GameView::isReloadFirstTitle = true;
    return;
  }
  GameView::unloadAllPopup(kSharedPopupLayer);
  if (!sceneName) {
    run(closeDuringLoad());
    return;
  }
  swap(*sceneName, kTitleScene);
}

engine::Routine SceneControl::closeDuringLoad() {
  // The scene being loaded is only known once it is there.
  if (const std::shared_ptr<engine::SceneOperation> pending = s_currentLoad)
    while (!pending->isDone()) co_await engine::wait::nextFrame();
  // Everything but the root object's own scene.
  const engine::Scene* rootScene = m && m->object() ? m->object()->scene() : nullptr;
  // Names are gathered first, because each unload changes the engine's scene list and may take
  // several frames. They are then unloaded one at a time, since waitUnload relies on the one
  // shared unloadChk.
  std::vector<std::string> above;
  for (const engine::Scene* scene : engine::Engine::get().scenes()) {
    if (scene->isLoaded() && !scene->isPersistent() && scene != rootScene &&
        scene->name() != kLoadingScene)
      above.push_back(scene->name());
  }
  for (std::string& scene : above) co_await m->startRoutine(waitUnload(std::move(scene)));
  m->startRoutine(loadScene(kTitleScene));
}

// --- Routines ---

engine::Routine SceneControl::loadScene(std::string name) {
  unloadChk = false;
  const int tip = Game::GetLoadingIndex();
  if (engine::Image* picture = imgTip.get()) {
    picture->setEnabled(true);
    const Game* root = Game::instance.get();
    // An index outside the sprite list clears the picture: with 5 sprites, 0 to 4 are shown, while
    // -1 and 5 give none.
    const bool known =
        root && tip >= 0 && static_cast<std::size_t>(tip) < root->loadingSprite.size();
    picture->setSprite(known ? root->loadingSprite[static_cast<std::size_t>(tip)].asset : nullptr);
  }
  if (engine::Text* text = textTip.get())
    text->setText(L::get("ID_SCENE_CONTROL_MSG_TIP_" + std::to_string(tip)).value_or(""));
  showLoading();
  setBar(0);

  sceneName.reset();
  const std::shared_ptr<engine::SceneOperation> op =
      engine::Engine::get().loadScene(name, engine::LoadMode::Additive);
  s_currentLoad = op;
  while (!op->isDone()) {
    setBar(op->progress());
    co_await engine::wait::nextFrame();
  }
  // A load started meanwhile has put its own operation here, and that one must stay for
  // closeDuringLoad to wait on.
  if (s_currentLoad == op) s_currentLoad.reset();
  sceneName = name;
  hideLoading();
}

engine::Routine SceneControl::loadNoViewScene(std::string name) {
  sceneName.reset();
  const std::shared_ptr<engine::SceneOperation> op =
      engine::Engine::get().loadScene(name, engine::LoadMode::Additive);
  s_currentLoad = op;
  while (!op->isDone()) co_await engine::wait::nextFrame();
  if (s_currentLoad == op) s_currentLoad.reset();
  sceneName = name;
}

engine::Routine SceneControl::unloadSceneAsync(std::string name) {
  // Nothing to unload: the flag is still lowered, or the waiting routine would hang; popups,
  // caches and the hook are left alone.
  if (!isSceneLoaded(name)) {
    unloadChk = false;
    co_return;
  }
  if (const std::optional<int> layer = popupLayerOf(name)) GameView::ClearPopup(*layer);
  TextureLoader::ClearCache();
  const std::shared_ptr<engine::SceneOperation> op = engine::Engine::get().unloadScene(name);
  while (!op->isDone()) co_await engine::wait::nextFrame();
  engine::Resources::unloadUnused();
  // Waiting routines look at the flag only when they are resumed, so the hook below has run before
  // they go on.
  unloadChk = false;
  if (hooks.onSceneUnloaded) hooks.onSceneUnloaded();
}

engine::Routine SceneControl::unloadSceneAndLoadNewScene(std::string oldScene,
                                                         std::string newScene) {
  if (isSceneLoaded(oldScene)) {
    unloadChk = true;
    m->startRoutine(unloadSceneAsync(oldScene));
    while (unloadChk) co_await engine::wait::nextFrame();
  }
  if (!newScene.empty()) m->startRoutine(loadScene(newScene));
}
