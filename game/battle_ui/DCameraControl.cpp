/*
 * Moves and zooms the battle camera by script, using tweens for the castle swings and per-frame
 * routines for the opening pan and the zooms. The battle supplies limits and clamping through the
 * hooks. Panning and the castle swing take the lock and release it at their end, while the zoom
 * routines never touch it. The live controller registers itself on awake, so static callers can
 * reach it or find none.
 */
#include "battle_ui/DCameraControl.h"

#include "battle/requests/InterDefence.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

engine::Handle<DCameraControl>& currentControl() {
  static engine::Handle<DCameraControl> h;
  return h;
}

DCameraControl::Field field() {
  return DCameraControl::hooks.field ? DCameraControl::hooks.field() : DCameraControl::Field {};
}

}  // namespace

void DCameraControl::registerType() {
  engine::ComponentRegistry::add<DCameraControl>("DCameraControl")
      .field("camera", &DCameraControl::camera)
      .field("cameraLock", &DCameraControl::cameraLock);
}

DCameraControl* DCameraControl::current() {
  return currentControl().get();
}

bool DCameraControl::isLock() {
  const DCameraControl* c = current();
  return c && c->cameraLock;
}

void DCameraControl::awake() {
  currentControl() = this;
  // A camera assigned in the scene is kept; otherwise the one on the same object is used.
  if (!camera.get()) camera = object()->getComponent<engine::Camera>();
}

void DCameraControl::onDestroy() {
  // Only the registered controller may clear the handle, so an old one destroyed late does not
  // remove its successor.
  if (currentControl().get() == this) currentControl() = nullptr;
}

void DCameraControl::update() {
  // The tweens move the camera without applying the bounds themselves, so they are applied here on
  // each frame of a locked move.
  if (cameraLock) adjust();
}

void DCameraControl::initCamera(engine::Camera* cam) {
  camera = cam;
}

engine::Object* DCameraControl::cameraObject() const {
  const engine::Camera* c = camera.get();
  return c ? c->object() : nullptr;
}

float DCameraControl::size() const {
  const engine::Camera* c = camera.get();
  return c ? c->orthographicSize() : 0;
}

void DCameraControl::setSize(float s) {
  if (engine::Camera* c = camera.get()) c->setOrthographicSize(s);
}

void DCameraControl::adjust() {
  if (hooks.adjustCamera) hooks.adjustCamera();
}

// The view's half width at 16:9 is taken off the limit so that the edge of the view, not its
// centre, meets the end of the lane. With a size of 4.5 and a limit of 20, w is 8 and the ends are
// -12 and 12.
float DCameraControl::endX(bool isLeft) const {
  const float s = hooks.calibrateCameraSize ? hooks.calibrateCameraSize(size()) : size();
  const float w = s * 16.0f / 9.0f;
  const float maxX = field().maxCameraX;
  return isLeft ? w - maxX : maxX - w;
}

void DCameraControl::initDefenceCameraMove() {
  const engine::Vec3 castle =
      hooks.playerCastlePosition ? hooks.playerCastlePosition() : engine::Vec3 {};
  // Pan and zoom run side by side: the zoom is over after 0.5 s, the pan after 1.5 s, and the
  // pan's end releases the lock.
  startRoutine(cameraMoveAuto({ -field().maxCameraX, castle.y, castle.z }, kStageMoveTime));
  startRoutine(midZoomOutAuto(kStageZoomTime));
}

// The target is worked out now, but the move starts after the 5 s delay. This method does not take
// the lock; its completion clears whatever lock is held by then.
void DCameraControl::initTowerCamMove() {
  engine::Object* cam = cameraObject();
  if (!cam) return;
  engine::Vec3 p = cam->position();
  p.x = endX(true);
  engine::Tween::moveTo(cam, p,
                        { .duration = kTowerMoveTime,
                          .delay = kTowerDelay,
                          .ease = engine::Ease::InOutCubic,
                          .onComplete = [this] { unlockCamera(); } });
}

void DCameraControl::initPvpCamMove() {
  startRoutine(maxZoomOutAuto(kPvpZoomTime));
}

void DCameraControl::cameraToBase(bool isLeft, float time) {
  engine::Object* cam = cameraObject();
  if (!cam) return;
  lockCamera();
  engine::Vec3 p = cam->position();
  p.x = endX(isLeft);
  engine::Tween::moveTo(cam, p,
                        { .duration = time, .ease = engine::Ease::InOutCubic, .onComplete = [this] {
                           unlockCamera();
                         } });
}

void DCameraControl::autoCameraZoomOutMid(float /*duration*/) {
  startRoutine(midZoomOutAuto(kBossZoomTime));
}

engine::Routine DCameraControl::maxZoomOutAuto(float duration) {
  return zoomBy(field().maxCameraSize - size(), duration);
}

engine::Routine DCameraControl::midZoomOutAuto(float duration) {
  const Field f = field();
  // Halfway between the limits, so 6 and 10 give 8; a tutorial zooms out fully to 10.
  const float aim = InterDefence::isTutorial
                        ? f.maxCameraSize
                        : f.minCameraSize + (f.maxCameraSize - f.minCameraSize) * 0.5f;
  return zoomBy(aim - size(), duration);
}

engine::Routine DCameraControl::autoZoomOutTo(float /*ratio*/, float duration) {
  // Offered beside the other zooms; it zooms as the full zoom-out does.
  return zoomBy(field().maxCameraSize - size(), duration);
}

engine::Routine DCameraControl::zoomBy(float change, float duration) {
  float elapsed = 0;
  // Each frame adds its share of the change to the current size instead of setting an absolute
  // one, so changes made by others meanwhile are kept. A change of 2 over 0.5 s adds 1 in a frame
  // of 0.25 s. A duration of zero or less changes nothing.
  while (elapsed < duration) {
    const float dt = engine::Time::deltaTime();
    elapsed += dt;
    setSize(size() + change * dt / duration);
    adjust();
    co_await engine::wait::nextFrame();
  }
}

engine::Routine DCameraControl::cameraMoveAuto(engine::Vec3 moveX, float duration) {
  lockCamera();
  engine::Object* cam = cameraObject();
  engine::Vec3 change = cam ? moveX - cam->position() : engine::Vec3 {};
  // A tutorial covers only part of the way: from x 10 towards -10 the change of -20 becomes -4.2,
  // ending near 5.8 before any clamping.
  if (InterDefence::isTutorial) change = change * kTutorialMoveShare;
  float elapsed = 0;
  while (elapsed < duration) {
    const float dt = engine::Time::deltaTime();
    elapsed += dt;
    // The camera is fetched again on each frame, since it may have gone while the routine was
    // waiting.
    if (engine::Object* o = cameraObject())
      o->setPosition(o->position() + change * (dt / duration));
    adjust();
    co_await engine::wait::nextFrame();
  }
  unlockCamera();
}
