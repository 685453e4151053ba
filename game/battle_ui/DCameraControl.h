#pragma once
// The battle camera's scripted moves: each mode's opening, the swing to a
// castle, the boss zoom-out and the frame-by-frame zoom and pan routines
// they start, with the one lock that keeps the player's pan, zoom and card
// play out while a scripted move owns the camera. The lock is a flag, not a
// count: whichever move ends first clears it. Moves are not queued; two
// tweens of the camera started together run side by side.
//
// The field's limits and the bounds rule come from the battle background
// and the battle controller through `hooks` (owner: battle_ui's background
// and battle's controller); empty, the camera is not clamped and the limits
// read 0.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Camera.h"

class DCameraControl : public engine::Component {
public:
  struct Field {
    float maxCameraX { 0 };
    float maxCameraSize { 0 };
    float minCameraSize { 0 };
  };
  struct Hooks {
    // DefenceBGControl's limits (battle_ui, the background).
    std::function<Field()> field;
    // DefenceMain::adjustCamera (battle): clamp x, set height and depth,
    // re-place the background.
    std::function<void()> adjustCamera;
    // DefenceMain::CalibrateCameraSize (battle): clamp and apply a size,
    // give it over the background's size ratio.
    std::function<float(float size)> calibrateCameraSize;
    // Where the player's castle stands (battle); empty: the origin.
    std::function<engine::Vec3()> playerCastlePosition;
  };
  static inline Hooks hooks;

  static constexpr float kStageMoveTime = 1.5f;
  static constexpr float kStageZoomTime = 0.5f;
  static constexpr float kTowerDelay = 5.0f;
  static constexpr float kTowerMoveTime = 0.5f;
  static constexpr float kPvpZoomTime = 2.0f;
  static constexpr float kBossZoomTime = 1.0f;
  static constexpr float kTutorialMoveShare = 0.21f;

  static void registerType();
  // The controller of the battle scene's camera; null outside a battle.
  static DCameraControl* current();
  // Whether a scripted move owns the camera; false without a controller.
  static bool isLock();

  void awake() override;
  void onDestroy() override;
  void update() override;

  void initCamera(engine::Camera* cam);
  void lockCamera() { cameraLock = true; }
  void unlockCamera() { cameraLock = false; }

  void initDefenceCameraMove();
  void initTowerCamMove();
  void initPvpCamMove();
  void cameraToBase(bool isLeft, float time);
  // The boss zoom: always 1 s, whatever duration is asked for.
  void autoCameraZoomOutMid(float duration);

  engine::Routine maxZoomOutAuto(float duration);
  engine::Routine midZoomOutAuto(float duration);
  engine::Routine autoZoomOutTo(float ratio, float duration);
  engine::Routine cameraMoveAuto(engine::Vec3 moveX, float duration);

  // Camera x at the player's (left) or the enemy's end of the lane.
  float endX(bool isLeft) const;

  engine::Handle<engine::Camera> camera;
  bool cameraLock { false };

private:
  engine::Routine zoomBy(float change, float duration);
  engine::Object* cameraObject() const;
  float size() const;
  void setSize(float s);
  static void adjust();
};
