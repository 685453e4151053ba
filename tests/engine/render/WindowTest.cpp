/*
 * Feeds synthetic SDL events into a window and checks what comes out in the engine's input state
 * and UI. Events wait in SDL's queue until pumpEvents turns them into input measured on a 1280 x
 * 720 screen, and the fixture's step then lets components react. The order matters: push first,
 * then pump, then step.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "../ui/UiFixture.h"
#include "engine/render/Frame.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

class WindowTest : public uitest::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    // The driver variable must be in the environment by now, because SDL reads it when its video
    // subsystem starts.
    window = Window::open(640, 360, "test", &error);
    ASSERT_NE(window, nullptr) << error;
  }
  void TearDown() override { window.reset(); }

  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&e);
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e {};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    // SDL numbers real windows from 1, so 0 names none of them.
    e.button.windowID = 0;
    push(e);
  }
  void key(Uint32 type, SDL_Keycode k) {
    SDL_Event e {};
    e.type = type;
    e.key.keysym.sym = k;
    push(e);
  }
  // One frame as the runner plays it: the window's events, then the step.
  void frame() {
    // A failed ASSERT leaves only this helper: the step is skipped, but the calling test carries
    // on.
    ASSERT_TRUE(window->pumpEvents(Input::current(), 1280, 720));
    step();
  }

  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, AClickAtAButtonsCentreInTheWindowPressesIt) {
  // Screen y grows upwards and SDL's downwards: window (480, 270) doubles to (960, 540) from the
  // top, which is 720 - 540 = 180 from the bottom.
  Object* o = box("btn", { 320, -180 }, { 200, 100 });  // centred on screen (960, 180)
  o->addComponent<Image>();
  auto* button = o->addComponent<Button>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  // The window is half the screen's size: (480, 270) from its top left.
  mouse(SDL_MOUSEBUTTONDOWN, 480, 270);
  frame();
  mouse(SDL_MOUSEBUTTONUP, 480, 270);
  frame();
  EXPECT_EQ(clicks, 1);
  // A click beside it presses nothing.
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  frame();
  mouse(SDL_MOUSEBUTTONUP, 100, 100);
  frame();
  EXPECT_EQ(clicks, 1);
  // The frame shows in the window.
  auto picture = Frame::create(1280, 720);
  SceneRenderer().draw(*picture);
  window->present(*picture);
}

TEST_F(WindowTest, KeysReachTheEngineAndClosingEndsTheRun) {
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYDOWN, SDLK_q);
  key(SDL_KEYDOWN, SDLK_s);
  frame();
  EXPECT_TRUE(Input::current().keyWentDown(Key::Escape));
  EXPECT_TRUE(Input::current().keyWentDown(Key::Q));
  EXPECT_TRUE(Input::current().keyHeld(Key::S));
  key(SDL_KEYUP, SDLK_q);
  frame();
  EXPECT_TRUE(Input::current().keyWentUp(Key::Q));
  // Escape was never released; its down edge lasts one frame only.
  EXPECT_FALSE(Input::current().keyWentDown(Key::Escape));
  SDL_Event quit {};
  quit.type = SDL_QUIT;
  push(quit);
  // Pumped directly, because frame() asserts that the window stays open.
  EXPECT_FALSE(window->pumpEvents(Input::current(), 1280, 720));
  EXPECT_TRUE(window->closed());
}

}  // namespace
}  // namespace engine
