#pragma once
// Whether a player can use what a screen shows, read from the live tree:
// - every active, interactable button lies wholly on the screen, its
//   centre hit-tests to that button (its own graphic or one below it that
//   no other button claims), and nothing else takes the pointer on its box
//   (sampled around the centre; a corner's badge is let be), so no control
//   covers another and each has something to tap; a list's row is judged by
//   what of it its window shows, and one scrolled out is left out (the
//   player scrolls to it);
// - a list's rows lie inside its window across the way it scrolls, and its
//   first row starts inside the window;
// - no active text needs more room than its rectangle gives, by
//   TextMetrics (with drawing on, the font's own measure).
// - no text shown is hidden in good part by a text or picture drawn after
//   it (the problem names both), unless a picture lies over the whole of
//   its letters (a panel laid over it on purpose);
// - no control or text shows an object's name in place of what it holds;
//   under `Strict`, no control shown reads as nothing, no picture is
//   crossed and hidden by another and no row's button passes its row.
// The hit test is the whole screen's: a scope chooses whose controls,
// texts and lists are audited, and a control of its scene outside it that
// the scope's controls cover is the scope's fault too. Nothing counts beneath an
// overlay (a graphic of no control over the whole of the button's box: a
// popup's cover, a panel opened over a popup).
// `at` sets the screen size and every root canvas scaler's match, steps a
// frame so the canvases follow, and audits; the screen and matches are put
// back afterwards.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace testkit {

class LayoutAudit {
public:
  struct Problem {
    std::string path;
    std::string what;
  };

  // What is shown under `scope` (null: every loaded scene), at the screen
  // as it is.
  static std::vector<Problem> check(const engine::Object* scope = nullptr);
  // The same at a screen of width x height with the scalers matching
  // `match` (0 width .. 1 height); `step` advances one frame.
  static std::vector<Problem> at(int width, int height, float match,
                                 const std::function<void()>& step,
                                 const engine::Object* scope = nullptr);
  // How a device's screen is fitted: the canvas size and whether the root
  // scalers match height (else width).
  struct Fit {
    int width { 0 };
    int height { 0 };
    bool matchHeight { false };
  };
  // `at` at the screens of a 4:3, a 16:9 and a 19.5:9 device (1024 x 768,
  // 1920 x 1080, 2340 x 1080), each fitted by `fit` as the game fits a
  // device's; what fails, described, for every screen in turn.
  static std::string atEveryDevice(const std::function<Fit(int, int)>& fit,
                                   const std::function<void()>& step,
                                   const engine::Object* scope = nullptr);
  // The same with the game's own fitting rule, whose answer has the fields
  // of `Fit` (width, height, matchHeight).
  template <class FitRule>
  static std::string atEveryDevice(const FitRule& rule, const std::function<void()>& step,
                                   const engine::Object* scope = nullptr) {
    return atEveryDevice(std::function<Fit(int, int)>([&rule](int w, int h) {
                           const auto f = rule(w, h);
                           return Fit { f.width, f.height, f.matchHeight };
                         }),
                         step, scope);
  }
  // Every button shown under `scope` (null: every loaded scene), in the
  // tree's order, and whether a finger's tap at its centre would reach it;
  // when not, why (not interactable, covered by what, off screen).
  struct Control {
    std::string path;
    bool reachable { false };
    std::string why;
    const engine::Object* object { nullptr };
  };
  static std::vector<Control> controls(const engine::Object* scope = nullptr);
  // The controls shown under `scope` (reachable, or greyed with nothing
  // drawn over them) that, drawn without art, read as nothing: no picture,
  // no text of their own and no caption (the renderer never writes an
  // object's name in their place); and those whose caption is their
  // object's name.
  static std::vector<Problem> blankControls(const engine::Object* scope = nullptr);
  // While one stands, `check` (and so `at` and `atEveryDevice`) also fails
  // on what the shipped scenes are still being mended for: a control shown
  // that reads as nothing (`blankControls`), a picture another picture
  // crosses and hides in good part, a row's button past its row.
  class Strict {
  public:
    Strict();
    ~Strict();
    Strict(const Strict&) = delete;
    Strict& operator=(const Strict&) = delete;

  private:
    bool m_was;
  };
  // One line per problem, for a test's failure message.
  static std::string describe(const std::vector<Problem>& problems);
};

}  // namespace testkit
