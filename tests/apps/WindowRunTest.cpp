// The runner's window as a player uses it, under SDL's offscreen video
// driver: mouse clicks and keys go into the window as SDL events, through
// the runner's view into the engine, and reach the shipped screens. A click
// at the home page's stage button opens the stage page, Escape goes back,
// and in a battle of stage 1-2 Escape and P pause and resume it, the arrow
// keys move its camera, and the window's closing ends the run.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "RunnerBootTest.h"
#include "apps/client/ClientView.h"
#include "apps/client/HomeButtons.h"
#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceStage.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Screen.h"
#include "protocol/Comm.h"
#include "shell/SceneControl.h"

namespace {

using State = DefenceMain::DefenceState;

class WindowRunTest : public RunnerBootTest {
protected:
  bool returningPlayer() const override { return true; }
  void beforeLoading() override {
    player.skipErrand();
    playerOn = false;
  }
  void TearDown() override {
    view.reset();
    InterDefence::reset();
    DefenceLogic::reset();
    DefenceStage::reset();
    RunnerBootTest::TearDown();
  }
  void afterStep() override {
    if (m_until && playerOn && m_until()) playerOn = false;
  }

  // Lets the scripted player play until `shown` holds after a step, then
  // takes over (the player answers nothing more).
  bool reach(const std::function<bool()>& shown, int maxFrames) {
    m_until = shown;
    playerOn = true;
    const bool reached = frameUntil([this] { return !playerOn; }, maxFrames);
    m_until = nullptr;
    playerOn = false;
    return reached;
  }

  void openWindow() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    view = std::make_unique<ClientView>(ClientView::Options { .window = true });
    std::string error;
    ASSERT_TRUE(view->start(error)) << error;
  }

  // One frame as the runner plays it with a window: its events, the step,
  // the picture shown.
  void windowFrame() {
    ASSERT_TRUE(view->beforeStep(step));
    frame();
    view->afterStep(long(engine::Engine::get().frameCount()), viewTrace);
  }
  bool windowFramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      windowFrame();
    }
    return done();
  }

  static void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // A left click at a screen point, in the 1280 x 720 window's pixels (its
  // origin at the top left, the screen's at the bottom left).
  void clickAtScreen(engine::Vec2 at) {
    const float sw = engine::Screen::width(), sh = engine::Screen::height();
    SDL_Event e {};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(at.x * 1280.0f / sw);
    e.button.y = int((sh - at.y) * 720.0f / sh);
    e.type = SDL_MOUSEBUTTONDOWN;
    push(e);
    windowFrame();
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
    windowFrame();
  }
  void key(Uint32 type, SDL_Keycode k) {
    SDL_Event e {};
    e.type = type;
    e.key.keysym.sym = k;
    push(e);
  }
  // Down on one frame, up on the next.
  void tapKey(SDL_Keycode k) {
    key(SDL_KEYDOWN, k);
    windowFrame();
    key(SDL_KEYUP, k);
    windowFrame();
  }
  // Held for `frames` frames.
  void holdKey(SDL_Keycode k, int frames) {
    key(SDL_KEYDOWN, k);
    for (int i = 0; i < frames; ++i) windowFrame();
    key(SDL_KEYUP, k);
    windowFrame();
  }

  static bool quiet() { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }
  static bool onPage(const char* key) {
    return GameView::curPageKey == std::optional<std::string>(key) && quiet();
  }
  // Neither the stage's speech nor its lessons hold the keys and camera.
  static bool freeHand() {
    const auto& locked = BattleUiHooks::get().isCameraLocked;
    return !SceneControl::showCharDialogue && !(locked && locked());
  }
  static float cameraX() {
    engine::Camera* cam = DefenceMain::camera.get();
    return cam ? cam->position().x : 0.0f;
  }

  std::unique_ptr<ClientView> view;
  std::stringstream viewTrace;
  std::function<bool()> m_until;
};

TEST_F(WindowRunTest, ClicksAndKeysInTheWindowActOnTheShippedScreens) {
  ASSERT_TRUE(reach(
      [this] { return player.reachedHome() && onPage("main") && HomeButtons::find("stage"); },
      1200))
      << trace.str();
  openWindow();
  windowFramesUntil(quiet, 120);

  // A click at the stage button's centre in the window opens the stage page.
  engine::Object* stageButton = HomeButtons::find("stage");
  ASSERT_NE(stageButton, nullptr);
  const auto centre = engine::HitTest::screenCenter(*stageButton);
  ASSERT_TRUE(centre);
  clickAtScreen(*centre);
  EXPECT_TRUE(windowFramesUntil([] { return onPage("stage"); }, 300))
      << GameView::curPageKey.value_or("none");
  // Escape is the back key: the home page again.
  windowFramesUntil(quiet, 120);
  tapKey(SDLK_ESCAPE);
  EXPECT_TRUE(windowFramesUntil([] { return onPage("main"); }, 300))
      << GameView::curPageKey.value_or("none");

  // Stage 1-2 (1-1 is the combination tutorial, whose lessons hold the
  // keys), started as its stage page starts it, cleared before.
  world.server().setAnswer(
      "defence/doDefence",
      testkit::StandInAnswer::xml(testkit::SampleWorld::stageStartText(2, "110")));
  InterDefence::onDefence = true;
  InterDefence::sectionId = 1;
  InterDefence::sectionIdx = 1;
  InterDefence::stageType = 1;
  InterDefence::defenceType = 1;
  InterDefence::stageIdx = 2;
  BattleRandom::setNextBattleSeed(7);
  DefenceLogic::defenceStart(1, 0, 1);
  ASSERT_TRUE(windowFramesUntil(
      [] { return DefenceMain::state == State::Play && DefenceMain::curTime >= 2.0f; }, 1200));
  ASSERT_TRUE(freeHand());
  tapKey(SDLK_ESCAPE);
  EXPECT_TRUE(windowFramesUntil([] { return DefenceMain::state == State::Pause; }, 30));
  tapKey(SDLK_p);
  EXPECT_TRUE(windowFramesUntil([] { return DefenceMain::state == State::Play; }, 30));
  tapKey(SDLK_p);
  EXPECT_TRUE(windowFramesUntil([] { return DefenceMain::state == State::Pause; }, 30));
  tapKey(SDLK_ESCAPE);
  EXPECT_TRUE(windowFramesUntil([] { return DefenceMain::state == State::Play; }, 30));

  // The arrow keys move the battle's camera along the lane while held.
  const float start = cameraX();
  holdKey(SDLK_RIGHT, 20);
  const float right = cameraX();
  holdKey(SDLK_LEFT, 20);
  const float left = cameraX();
  EXPECT_GT(right, left) << start;

  // Closing the window ends the run.
  SDL_Event quit {};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(view->beforeStep(step));
}

}  // namespace
