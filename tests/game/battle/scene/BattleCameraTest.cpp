// The controller's camera: the size clamp, the bounds rule, the player's pan
// and zoom and the lock that keeps them out.

#include <vector>

#include "SceneRootFixture.h"

namespace {

// Sets up a camera 10 units high on a lane reaching from -30 to 30, with size limits that each
// test can change.
class BattleCameraTest : public scenetest::SceneRootTest {
protected:
  void SetUp() override {
    SceneRootTest::SetUp();
    holder = engine::Object::create("디펜스카메라");
    cam = holder->addComponent<engine::Camera>();
    control = holder->addComponent<DCameraControl>();
    DefenceMain::camera = cam;
    limits = { .maxCameraSize = 8, .minCameraSize = 3, .tmpCameraRatio = 1, .uiHeightRatio = 0 };
    BattleUiHooks::get().maxCameraX = [] { return kMaxCameraX; };
    // The limits are read again at each call, so a test only has to change the member for the next
    // camera call to use it.
    BattleUiHooks::get().cameraLimits = [this] { return limits; };
    cam->setOrthographicSize(5);
    cam->setPosition({ 0, 5, -35 });
  }
  engine::Object* holder { nullptr };
  engine::Camera* cam { nullptr };
  DCameraControl* control { nullptr };
  static constexpr float kMaxCameraX = 30;
  BattleUiHooks::CameraLimits limits;
};

TEST_F(BattleCameraTest, TheSizeIsClampedTheMaximumWinningAndGivenOverTheRatio) {
  // The size asked for, the size the camera takes, and the value returned, which is that size
  // divided by the ratio.
  struct Case {
    float min, max, ratio, asked, size, returned;
  };
  // In the third case 5 / 2 returns 2.5 while the camera keeps 5. In the fourth, 5 is raised to
  // the minimum 6 and then cut to the maximum 4. A ratio of 0 must not be divided by.
  const Case cases[] {
    { 3, 8, 1, 1, 3, 3 },    { 3, 8, 1, 10, 8, 8 },
    { 3, 8, 2, 5, 5, 2.5f }, { 6, 4, 1, 5, 4, 4 },  // crossed limits: the maximum wins
    { 3, 8, 0, 5, 5, 5 },                           // no ratio: the size as it is
  };
  for (const Case& c : cases) {
    limits.minCameraSize = c.min;
    limits.maxCameraSize = c.max;
    limits.tmpCameraRatio = c.ratio;
    EXPECT_FLOAT_EQ(DefenceMain::CalibrateCameraSize(c.asked), c.returned) << c.asked;
    EXPECT_FLOAT_EQ(cam->orthographicSize(), c.size) << c.asked;
  }
}

TEST_F(BattleCameraTest, TheViewStaysOnTheLaneAndTheBackgroundFollows) {
  std::vector<std::pair<float, float>> followed;
  BattleUiHooks::get().bgAdjust = [&followed](float a, float x) { followed.emplace_back(a, x); };
  limits.uiHeightRatio = 0.2f;
  // Half the view's width at size 5 and 16:9, about 8.89. The centre can therefore go no further
  // than 21.11 to either side before the view leaves the lane.
  const float w = 5 * 16.0f / 9.0f;
  struct Case {
    float x, placed;
  };
  for (const Case& c : { Case { 29, 30 - w }, Case { -29, w - 30 }, Case { 3, 3 } }) {
    cam->setPosition({ c.x, 0, 0 });
    DefenceMain::adjustCamera();
    EXPECT_NEAR(cam->position().x, c.placed, 1e-4f) << c.x;
    // The height comes from the size and the share of the screen taken by the interface: 5 - 5 *
    // 0.2 = 4, whatever y was before.
    EXPECT_FLOAT_EQ(cam->position().y, 5 - 5 * 0.2f);
    EXPECT_FLOAT_EQ(cam->position().z, -35);
    EXPECT_NEAR(followed.back().second, c.placed, 1e-4f);
    EXPECT_FLOAT_EQ(followed.back().first, 5);
  }
}

TEST_F(BattleCameraTest, PanAndZoomMoveTheCameraUnlessAScriptedMoveOwnsIt) {
  DefenceMain::translate(2);
  EXPECT_FLOAT_EQ(cam->position().x, 2);
  DefenceMain::scale(1);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 4) << "a positive change zooms in";
  // A change is subtracted from the size, so 4 - (-10) asks for 14 and is held at 8.
  DefenceMain::scale(-10);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 8) << "clamped at the widest view";

  // From here the same pan and zoom must have no effect.
  control->lockCamera();
  DefenceMain::translate(2);
  DefenceMain::scale(1);
  EXPECT_FLOAT_EQ(cam->position().x, 2);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 8);
}

TEST_F(BattleCameraTest, TheStageOpeningAtDoubleSpeedEndsInHalfTheTime) {
  // The opening pans 1.5 s of game time: at speed 2, 0.75 s of frames.
  DefenceMain::base1 = std::make_shared<DMBase>(true);
  DCameraControl::hooks.field = [this] {
    return DCameraControl::Field { kMaxCameraX, limits.maxCameraSize, limits.minCameraSize };
  };
  cam->setPosition({ 20, 5, -35 });
  engine::Engine::get().setTimeScale(2);
  frame();
  control->initDefenceCameraMove();
  EXPECT_TRUE(DCameraControl::isLock());
  // The pan has to end between frame 44 and frame 46, which encloses 45 frames of 1/60 s, or 0.75
  // s.
  frame(44);
  EXPECT_TRUE(DCameraControl::isLock());
  frame(2);
  EXPECT_FALSE(DCameraControl::isLock());
  // The view's left edge rests on the lane's end at -30, so the centre is half a view width
  // further in.
  EXPECT_NEAR(cam->position().x, -30 + cam->orthographicSize() * 16.0f / 9.0f, 1e-3f)
      << "at the player's end";
}

}  // namespace
