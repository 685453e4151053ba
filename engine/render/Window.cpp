/*
 * Opens an SDL window, feeds its mouse, key and focus events to the engine's input, and copies
 * finished frames onto its surface. The window and the engine's screen may differ in size: pointer
 * positions are scaled on the way in, and the picture on the way out. Opening comes first, and the
 * SDL video subsystem is held for as long as the window object lives.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Input.h"
#include "engine/render/Frame.h"

namespace engine {

namespace {

// Letters and digits are mapped by distance, so Key must keep A to Z and Digit0 to Digit9 in
// unbroken runs: SDLK_d is 3 past SDLK_a and gives Key::A + 3. Other keys yield nothing and are
// ignored by pumpEvents.
std::optional<Key> keyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Digit0) + (k - SDLK_0));
  switch (k) {
  case SDLK_ESCAPE:
  // SDL reports Android's back button under this code.
  case SDLK_AC_BACK:
    return Key::Escape;
  case SDLK_RETURN:
    return Key::Return;
  case SDLK_KP_ENTER:
    return Key::KeypadEnter;
  case SDLK_SPACE:
    return Key::Space;
  case SDLK_LSHIFT:
    return Key::LeftShift;
  case SDLK_RSHIFT:
    return Key::RightShift;
  case SDLK_UP:
    return Key::UpArrow;
  case SDLK_DOWN:
    return Key::DownArrow;
  case SDLK_LEFT:
    return Key::LeftArrow;
  case SDLK_RIGHT:
    return Key::RightArrow;
  default:
    return std::nullopt;
  }
}

}  // namespace

struct Window::Impl {
  SDL_Window* window { nullptr };
  // The window has to go before the subsystem that made it. If creating it failed, `window` is
  // null and just the subsystem is given back.
  ~Impl() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::open(int width, int height, const std::string& title,
                                     std::string* error) {
  // The frames are drawn in software: the window's surface is a plain
  // framebuffer, not one behind a GL renderer (which would load the GL stack).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // Made right after the subsystem started, so that each later return gives it back.
  auto impl = std::make_unique<Impl>();
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!impl->window) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::pumpEvents(Input& input, int screenWidth, int screenHeight) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(m_impl->window, &ww, &wh);
  auto toScreen = [&](int x, int y) {
    const float sx = float(x) * float(screenWidth) / float(ww > 0 ? ww : 1);
    // Window rows count down and screen rows up: in a window 360 high showing a screen of 720, row
    // 90 becomes 540.
    const float sy = float(screenHeight) - float(y) * float(screenHeight) / float(wh > 0 ? wh : 1);
    return std::pair { sx, sy };
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
    case SDL_QUIT:
      m_closed = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) m_closed = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.setFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.setFocus(true);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) break;
      const auto [x, y] = toScreen(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.pointerDown(x, y);
      else
        input.pointerUp(x, y);
      break;
    }
    case SDL_MOUSEMOTION: {
      const auto [x, y] = toScreen(e.motion.x, e.motion.y);
      input.pointerMove(x, y);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats of a held key are dropped, so input sees one press until the release.
      if (e.key.repeat) break;
      if (const auto key = keyOf(e.key.keysym.sym)) {
        if (e.type == SDL_KEYDOWN)
          input.press(*key);
        else
          input.release(*key);
      }
      break;
    default:
      break;
    }
  }
  return !m_closed;
}

void Window::present(const Frame& frame) {
  // Fetched anew for each frame, as SDL makes the old surface invalid when the window is resized.
  SDL_Surface* target = SDL_GetWindowSurface(m_impl->window);
  if (!target) return;
  SDL_Surface* source = frame.surface();
  // Plain copying, so the frame's alpha does not mix it with what the window showed before.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  if (source->w == target->w && source->h == target->h)
    SDL_BlitSurface(source, nullptr, target, nullptr);
  else
    SDL_BlitScaled(source, nullptr, target, nullptr);
  SDL_UpdateWindowSurface(m_impl->window);
}

}  // namespace engine
