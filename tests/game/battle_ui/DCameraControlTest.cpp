/*
 * Starts the battle camera's moves, mostly through BattleUiHooks, and reads its position, zoom and
 * lock after a set time. The lane and the size rules are replaced through DCameraControl::hooks
 * before the scene loads. At 16:9 the view's half width is size * 16 / 9, so at size 3 it is 5.33
 * and a view kept inside the lane has its centre between -24.67 and 24.67.
 */
#include <gtest/gtest.h>

#include "BattleUiFixture.h"
#include "battle_ui/DCameraControl.h"
#include "engine/ui/Camera.h"

namespace {

using uitest::BattleUiTest;
using Mode = InterDefence::DefenceType;

// A lane of half width 30 and zoom limits 3 to 7 (middle 5); the bounds rule
// keeps the view inside the lane.
class DCameraControlTest : public BattleUiTest {
protected:
  void SetUp() override {
    BattleUiTest::SetUp();
    DCameraControl::hooks.field = [] { return DCameraControl::Field { 30, 7, 3 }; };
    // Leaves sizes unchanged, so the tests can compare them directly with 3, 5 and 7.
    DCameraControl::hooks.calibrateCameraSize = [](float s) { return s; };
    DCameraControl::hooks.adjustCamera = [] { ++adjusts; };
    adjusts = 0;
    loadBattleScene();
    cam = DCameraControl::current();
    ASSERT_TRUE(cam);
    ASSERT_TRUE(cam->camera.get());
    cam->camera->setOrthographicSize(3);
  }
  float x() const { return cam->camera->object()->position().x; }
  float size() const { return cam->camera->orthographicSize(); }
  static bool locked() { return BattleUiHooks::get().isCameraLocked(); }

  DCameraControl* cam { nullptr };
  static inline int adjusts = 0;
};

TEST_F(DCameraControlTest, StageOpeningLocksForItsMove) {
  BattleUiHooks::get().startCameraMove();
  EXPECT_TRUE(locked());
  seconds(0.75f);
  // The extra lock must not outlast the move: the camera is still locked at 1.4 s and free at 1.6
  // s.
  cam->lockCamera();  // as the tutorial may, during the move
  seconds(0.65f);
  EXPECT_TRUE(locked());
  EXPECT_NEAR(size(), 5, 0.01f);  // the middle zoom ended at 0.5 s
  seconds(0.2f);
  EXPECT_FALSE(locked());
  EXPECT_NEAR(x(), -30, 0.5f);
  EXPECT_GT(adjusts, 0);
}

TEST_F(DCameraControlTest, TowerOpeningLeavesThePlayerFiveSeconds) {
  InterDefence::type = Mode::TOWER;
  BattleUiHooks::get().startCameraMove();
  for (int s = 0; s < 5; ++s) {
    EXPECT_FALSE(locked());
    seconds(1.0f);
  }
  // After five free seconds the camera has not moved; the swing to the lane's left end, -24.67,
  // then takes under 0.6 s.
  EXPECT_NEAR(x(), 0, 0.05f);
  seconds(0.6f);
  EXPECT_NEAR(x(), 3 * 16.0f / 9.0f - 30, 0.01f);
  EXPECT_FALSE(locked());
}

TEST_F(DCameraControlTest, SwingToACastleHoldsTheLockForItsTime) {
  BattleUiHooks::get().cameraToBase(false, 1.0f);
  seconds(0.9f);
  EXPECT_TRUE(locked());
  seconds(0.2f);
  EXPECT_FALSE(locked());
  EXPECT_NEAR(x(), 30 - 3 * 16.0f / 9.0f, 0.01f);
}

TEST_F(DCameraControlTest, BossZoomTakesOneSecondWhateverIsAsked) {
  BattleUiHooks::get().autoCameraZoomOutMid(0.2f);
  seconds(0.5f);
  // Halfway from 3 to 5 after half a second; had the 0.2 s asked for counted, the size would be 5
  // already.
  EXPECT_NEAR(size(), 4, 0.1f);
  EXPECT_FALSE(locked());
  seconds(0.55f);
  EXPECT_NEAR(size(), 5, 0.05f);
}

TEST_F(DCameraControlTest, PvpZoomAndTutorialShortPan) {
  InterDefence::type = Mode::PVP;
  BattleUiHooks::get().startCameraMove();
  seconds(2.05f);
  EXPECT_NEAR(size(), 7, 0.05f);
  EXPECT_FALSE(locked());

  InterDefence::isTutorial = true;
  // Back to the nearest zoom, or the size of 7 left by the first part would satisfy the last check
  // without any zoom.
  cam->camera->setOrthographicSize(3);
  cam->initDefenceCameraMove();
  seconds(1.6f);
  EXPECT_NEAR(x(), -30 * 0.21f, 0.3f);
  EXPECT_NEAR(size(), 7, 0.05f);
  // The shared SetUp does not reset this flag, so it is cleared here for the tests that follow.
  InterDefence::isTutorial = false;
}

}  // namespace
