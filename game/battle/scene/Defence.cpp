/*
 * Runs the battle scene's root component: it sets up screen and stage, turns touches into camera
 * moves, hosts the timed battle actions and plays the closing fade. awake publishes the instance
 * and hands the stage to DefenceMain::init, then start calls DefenceMain::prepare if a battle is
 * waiting or the test tool is on. After that update moves the camera while the battle is in its
 * Play state. The result leaves through defenceEnd, either to DefenceLogic or back to the test
 * scene.
 */
#include "battle/scene/Defence.h"

#include <cmath>
#include <string>
#include <utility>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "campaign/StageModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

using Mode = InterDefence::DefenceType;
using State = DefenceMain::DefenceState;

// The closing fade's speed: 0 to 1 in 2 s.
constexpr float kFadeRate = 0.5f;
// Two fingers moving less than this (pixels) do not zoom.
constexpr float kPinchThreshold = 2.0f;

float distance(engine::Vec2 a, engine::Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void Defence::registerType() {
  // The field names "start" and "end" fill fadeStart and fadeEnd, the alpha range tutoFadeOut
  // blends over; start is already a method of this class.
  engine::ComponentRegistry::add<Defence>("Defence")
      .field("backTexture", &Defence::backTexture)
      .field("outlineTexture", &Defence::outlineTexture)
      .field("classTexture", &Defence::classTexture)
      .field("testEvent", &Defence::testEvent)
      .field("go_tuto_fade", &Defence::go_tuto_fade)
      .field("go_blizzard", &Defence::go_blizzard)
      .field("go_canvas", &Defence::go_canvas)
      .field("start", &Defence::fadeStart)
      .field("end", &Defence::fadeEnd);
}

engine::Object* Defence::sceneObject(std::string_view path) const {
  // The battle scene is loaded beside others with a "캔버스" of their own:
  // look in this scene only.
  if (const engine::Scene* s = object()->scene()) return s->tryFind(path);
  // Without a scene of its own the path is made absolute and looked up through the engine, so
  // "스테이지" becomes "/스테이지".
  return engine::Engine::get().tryFind(std::string("/") + std::string(path));
}

void Defence::awake() {
  instance = this;
  engine::Device& device = engine::Platform::instance().device();
  const Game::ScreenFit fit = Game::fitScreen(device.screenWidth(), device.screenHeight(),
                                              Setting::canvasWidth, Setting::canvasHeight);
  // A refusal is only logged, and the setup goes on with the canvas scaler.
  if (!device.setResolution(fit.width, fit.height, true))
    Log::w("[Defence] the device refused the resolution " + std::to_string(fit.width) + "x" +
           std::to_string(fit.height));
  if (engine::CanvasScaler* scaler = go_canvas.get())
    scaler->setMatchWidthOrHeight(Game::matchScreenHeight ? 1.0f : 0.0f);
  pausePopup = sceneObject("캔버스/옵션창");
  DefenceMain::init(this, sceneObject("스테이지"));
  if (!InterDefence::isTestMode) Game::closeCamera();
  // The cover stays off until tutoFadeOut switches it on.
  if (engine::Image* cover = go_tuto_fade.get()) cover->object()->setActive(false);
}

void Defence::start() {
  if (engine::Object* o = go_blizzard.get()) o->setActive(false);
  if (!InterDefence::onDefence) {
    // Loaded without a battle to run (a scene check, the test tool's
    // first load): outside the test tool the scene stays idle.
    if (!InterDefence::isTestMode) return;
    SoundManager::init(this);
    TextureLoader::init(this);
    InterDefence::isAlreadyInit = true;
  }
  DefenceMain::prepare();
}

void Defence::onDestroy() {
  // Another root may have replaced instance in its own awake by now; clearing it unconditionally
  // would drop that live one.
  if (instance.get() == this) instance = nullptr;
}

void Defence::update() {
  const Mode mode = InterDefence::type;
  // The tutorial and raid modes take no camera touches; the other four modes do, while in Play.
  if (mode == Mode::TUTORIAL || mode == Mode::RAID) return;
  if (!DefenceMain::checkDefenceState(State::Play)) return;
  touchCamera();
}

void Defence::touchCamera() {
  const engine::Input& input = engine::Input::current();
  const float dt = engine::Engine::get().deltaTime();
  const int touches = input.touchCount();
  if (touches == 0) {
    // The lock set by a two-finger touch is released only when all fingers are up. Otherwise the
    // finger left after a zoom would drag from a stale lastMouseX and make the camera jump.
    moveLock = false;
    return;
  }
  if (touches == 1) {
    // The first finger is the primary pointer.
    const engine::Touch& t = input.touch(0);
    // Starting from the touch point makes the first step zero instead of the distance from the
    // last drag's end.
    if (t.phase == engine::TouchPhase::Began) lastMouseX = t.position.x;
    if (t.phase != engine::TouchPhase::Ended && !moveLock) {
      // The sign is turned: a finger going 10 pixels right in a 0.02 s frame gives
      // translate(-0.2). Storing the position afterwards makes each frame pass on only its own
      // step.
      DefenceMain::translate(-(t.position.x - lastMouseX) * dt);
      lastMouseX = t.position.x;
    }
    return;
  }
  if (touches == 2) {
    moveLock = true;
    const engine::Touch& a = input.touch(0);
    const engine::Touch& b = input.touch(1);
    // Position minus delta is where each finger was before its last move, so the earlier distance
    // needs no stored state.
    const float before = distance({ a.position.x - a.delta.x, a.position.y - a.delta.y },
                                  { b.position.x - b.delta.x, b.position.y - b.delta.y });
    const float now = distance(a.position, b.position);
    // Spreading gives a positive value, closing a negative one: from 100 to 110 pixels at dt 0.02
    // is -10 * -2 * 0.02 = 0.4.
    if (std::abs(before - now) >= kPinchThreshold) DefenceMain::scale((before - now) * -2.0f * dt);
  }
}

void Defence::defenceEnd(int result) {
  // The test tool returns to its own scene, so no end request is sent for a test battle.
  if (InterDefence::isTestMode) {
    engine::Engine::get().loadScene("scDefenceTest");
    return;
  }
  DefenceLogic::defenceEnd(result);
}

void Defence::uninitDefence() {
  DefenceMain::clearUnitLayer();
  if (const auto& clear = BattleUiHooks::get().clearUI) clear();
  Game::openCamera();
}

void Defence::defencePrepare() {
  const auto& row = InterDefence::stageModel;
  const auto& setStage = BattleUiHooks::get().setStageText;
  // The label is set only for a DEFENCE battle with a stage row and a registered hook; section 3,
  // idx 5 reads "3-5 " and the name. Preparation runs either way.
  if (InterDefence::type == Mode::DEFENCE && row && setStage)
    setStage(std::to_string(row->section_id) + "-" + std::to_string(row->idx) + " " +
             row->GetName());
  DefenceMain::prepare();
}

void Defence::startDelayed(std::string_view name, float delay, std::function<void()> action) {
  // The name must be one of the three below. With any other the action is dropped, not run late,
  // and only the log tells of it.
  engine::Routine (*routine)(float, std::function<void()>) = nullptr;
  if (name == "delaySkillTime")
    routine = &Defence::delaySkillTime;
  else if (name == "delayCastleAttack")
    routine = &Defence::delayCastleAttack;
  else if (name == "delaySkillDamage")
    routine = &Defence::delaySkillDamage;
  if (!routine) {
    Log::w("[Defence] no timed routine " + std::string(name));
    return;
  }
  // The battle's routines end with its scene; with no scene up (or its root
  // switched off) a delayed action would never run, so it runs now.
  engine::Component* host = DefenceMain::mb.get();
  if (!host || !host->object() || !host->object()->activeInHierarchy()) {
    if (action) action();
    return;
  }
  host->startRoutine(std::string(name), routine(delay, std::move(action)));
}

engine::Routine Defence::delaySkillTime(float delay, std::function<void()> playSkill) {
  return delayed(delay, std::move(playSkill));
}

engine::Routine Defence::delayCastleAttack(float delay, std::function<void()> playCastleAttack) {
  return delayed(delay, std::move(playCastleAttack));
}

engine::Routine Defence::delaySkillDamage(float delay, std::function<void()> doSkillEffect) {
  return delayed(delay, std::move(doSkillEffect));
}

// Shared body of the three timed routines. Time is added before each wait, so the starting frame's
// delta counts: a delay of 0.05 at 0.02 a frame runs the action after three waits, and a delay of
// 0 or less runs it without waiting. The action is taken by value because the coroutine outlives
// the caller's arguments.
engine::Routine Defence::delayed(float delay, std::function<void()> action) {
  float elapsed = 0;
  while (elapsed < delay) {
    elapsed += engine::Engine::get().deltaTime();
    co_await engine::wait::nextFrame();
  }
  if (action) action();
}

void Defence::startTutoFadeOut() {
  if (Defence* root = instance.get())
    root->startRoutine("tutoFadeOut", root->tutoFadeOut());
  else
    Log::w("[Defence] no battle scene root for the closing fade");
}

// Blends the cover's alpha from fadeStart to fadeEnd, then leaves for the main scene. With 0 and 1
// the alpha is 0.5 after one second. A fadeStart of 1 or more skips the loop and leaves at once,
// and a missing cover changes only the picture, not the timing.
engine::Routine Defence::tutoFadeOut() {
  engine::Image* cover = go_tuto_fade.get();
  engine::Color colour = cover ? cover->color() : engine::Color {};
  if (cover) cover->object()->setActive(true);
  fadeTime = 0;
  float alpha = fadeStart + (fadeEnd - fadeStart) * fadeTime;
  while (alpha < 1) {
    fadeTime += engine::Engine::get().deltaTime() * kFadeRate;
    // The last frame usually overshoots; the clamp makes the alpha stop at fadeEnd.
    const float t = std::min(std::max(fadeTime, 0.0f), 1.0f);
    alpha = fadeStart + (fadeEnd - fadeStart) * t;
    // The cover is fetched again each frame, since it may have gone during the wait.
    if (engine::Image* c = go_tuto_fade.get()) {
      colour.a = alpha;
      c->setColor(colour);
    }
    co_await engine::wait::nextFrame();
    // A fade that cannot reach 1 (an end alpha below 1) would never leave:
    // it ends once its time is through.
    if (fadeTime >= 1) break;
  }
  SceneControl::disableCallbackEscape();
  // Set before the scene change is requested, so whatever runs from that call on already sees the
  // tutorial as cleared.
  Game::clear_tutorial = true;
  SceneControl::defenceToMain();
}
