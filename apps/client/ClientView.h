#pragma once
// What the runner shows: a window for play and screenshots, drawn by the
// engine's software renderer. Nothing of it runs unless asked for, so the
// headless runner stays as it is.
//
// With a shots folder, a picture is kept at each change of scene, page,
// battle state (play, pause, lesson, result) or shown popups (the screen as
// a player meets it, with nothing loading over it: ShotTiming) and at the
// end, named by frame and what changed ("000412-page-stage.png").
// Screenshots asked for by frame are taken after that frame's step.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ShotTiming.h"

namespace engine {
class Frame;
class SceneRenderer;
class Window;
}  // namespace engine

class ClientView {
public:
  struct Options {
    bool window { false };
    // The window's size; the picture is drawn at the screen's and stretched.
    int windowWidth { 1280 }, windowHeight { 720 };
    std::filesystem::path shotsFolder;
    std::vector<std::pair<long, std::filesystem::path>> screenshots;
    // The device's screen, when it is asked for: every picture is kept at
    // that size. The game draws at a resolution of its own choosing (its
    // canvas width, the screen's shape) and the screen shows that drawing
    // stretched, as a phone's display does; none keeps the drawing's size.
    std::optional<std::pair<int, int>> screenSize;
    bool wanted() const { return window || !shotsFolder.empty() || !screenshots.empty(); }
  };

  explicit ClientView(Options options);
  ~ClientView();

  // Why a picture asked for could not be kept, on the day: the shots
  // folder is not a folder or cannot be made or written, a screenshot's
  // file cannot be written. Asked before the run plays; none when all can.
  std::optional<std::string> outputsProblem() const;
  // Turns drawing on and opens the window; false, with the reason in
  // `error`, when that cannot be done.
  bool start(std::string& error);
  // Before a frame's step of `step` seconds: the window's input, and with
  // a window a wait that keeps play at real time. False once it was closed.
  bool beforeStep(float step);
  // After the frame's step.
  void afterStep(long frame, std::ostream& trace);
  // The last picture of the run.
  void finish(long frame, std::ostream& trace);
  // The first picture that could not be written; the run ends on it.
  const std::optional<std::string>& writeFailure() const { return m_writeFailure; }
  // The screenshots asked for after a frame the run never stepped.
  std::vector<std::pair<long, std::filesystem::path>> missedScreenshots(long lastFrame) const;

  // "scene scTitle", "page main", "popups reward" for the folder's names.
  static std::string fileSafe(std::string_view what);

private:
  void draw();
  void keep(const engine::Frame& drawn, const std::filesystem::path& file, std::ostream& trace);
  void keepShot(const ShotTiming::Kept& kept, std::ostream& trace);
  std::string changes();

  Options m_options;
  std::unique_ptr<engine::Frame> m_frame;
  // The last picture of the waiting change with nothing loading over it.
  std::unique_ptr<engine::Frame> m_quiet;
  std::unique_ptr<engine::SceneRenderer> m_renderer;
  std::unique_ptr<engine::Window> m_window;
  std::string m_scene, m_page, m_battle, m_popups;
  ShotTiming m_timing;
  std::chrono::steady_clock::time_point m_due;
  std::optional<std::string> m_writeFailure;
};
