// The controller's camera: the size clamp, the bounds rule that keeps the
// view on the lane, the player's pan and zoom, the shake; and the lane's
// tidy-up.

#include <algorithm>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"

namespace {

bool cameraLocked() {
  const auto& locked = BattleUiHooks::get().isCameraLocked;
  return locked && locked();
}

}  // namespace

float DefenceMain::CalibrateCameraSize(float size) {
  engine::Camera* cam = camera.get();
  const auto& limits = BattleUiHooks::get().cameraLimits;
  if (!limits) {
    if (cam) cam->setOrthographicSize(size);
    return size;
  }
  const BattleUiHooks::CameraLimits l = limits();
  // The maximum wins when the limits cross.
  size = std::min(std::max(size, l.minCameraSize), l.maxCameraSize);
  if (cam) cam->setOrthographicSize(size);
  // A ratio of 0 would turn the view infinite: the size stands as it is.
  return l.tmpCameraRatio != 0 ? size / l.tmpCameraRatio : size;
}

void DefenceMain::adjustCamera() {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  const BattleUiHooks& ui = BattleUiHooks::get();
  const float a = CalibrateCameraSize(cam->orthographicSize());
  const float w = a * 16.0f / 9.0f;
  float x = cam->position().x;
  if (ui.cameraLimits) {
    const BattleUiHooks::CameraLimits l = ui.cameraLimits();
    const float maxX = ui.maxCameraX ? ui.maxCameraX() : 0;
    if (x + w > maxX)
      x = maxX - w;
    else if (x - w < -maxX)
      x = w - maxX;
    cam->setPosition({ x, a - a * l.uiHeightRatio, -35 });
  } else {
    cam->setPosition({ x, a, -35 });
  }
  if (ui.bgAdjust) ui.bgAdjust(a, x);
}

void DefenceMain::translate(float dx) {
  engine::Camera* cam = camera.get();
  if (!cam || cameraLocked()) return;
  engine::Vec3 p = cam->position();
  p.x += dx;
  cam->setPosition(p);
  adjustCamera();
}

void DefenceMain::scale(float d) {
  engine::Camera* cam = camera.get();
  if (!cam || cameraLocked()) return;
  cam->setOrthographicSize(cam->orthographicSize() - d);
  adjustCamera();
}

void DefenceMain::cameraShake() {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  engine::Tween::shakePosition(cam->object(), { 0.3f, 0.3f, 0 }, { .duration = 0.3f });
}

void DefenceMain::clearUnitLayer() {
  if (engine::Object* layer = unitLayer.get()) layer->destroyChildren();
  SpineDict.clear();
  TraitSpriteDict = std::make_shared<ImageLoader::SpriteDict>();
  combinationIconSpriteDict.clear();
}
