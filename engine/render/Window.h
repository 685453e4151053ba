#pragma once
// A desktop window for play: shows each drawn frame stretched to the
// window, and turns the mouse and keyboard into the engine's input (the
// left button is the pointer, in screen pixels with the origin at the
// bottom left; keys by their names). Closing the window ends the run.

#include <memory>
#include <string>

namespace engine {

class Frame;
class Input;

class Window {
public:
  // Null, with the reason, when SDL's video cannot start or the window
  // cannot be made.
  static std::unique_ptr<Window> open(int width, int height, const std::string& title,
                                      std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Queues what happened since the last call into `input`, mapping window
  // pixels onto a screen of the given size. False once the window was
  // asked to close.
  bool pumpEvents(Input& input, int screenWidth, int screenHeight);
  void present(const Frame& frame);
  bool closed() const { return m_closed; }

private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
  bool m_closed { false };
};

}  // namespace engine
