#pragma once
// Whether a player can use what a screen shows, read from the live tree:
// - the centre of every active, interactable button hit-tests to that
//   button (its own graphic or one below it that no other button claims),
//   so no control covers another and each has something to tap;
// - that centre lies on the screen;
// - no active text needs more room than its rectangle gives, by
//   TextMetrics (with drawing on, the font's own measure).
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
  // One line per problem, for a test's failure message.
  static std::string describe(const std::vector<Problem>& problems);
};

}  // namespace testkit
