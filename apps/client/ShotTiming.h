#pragma once
// Which frame's picture stands for a change of screen in the shots folder.
// A change's picture is the screen as a player meets it: once its opening
// slide or fade has played and nothing loads over it (no request in flight,
// no loading cover), so the request overlay's word and a half-drawn screen
// stay out of it. A player who acts on the screen before then ends its
// moment: the picture is the last frame before the act (a tap starts a
// request or a slide that is not the screen's own). The next change ends it
// too. Of the frames up to that end the last with nothing loading is kept,
// or, when something loaded all along, the last frame.

#include <optional>
#include <string>

class ShotTiming {
public:
  // Frames after a change before its picture may be kept: popups and
  // pages slide and fade in over about a third of a second.
  static constexpr long kSettleFrames = 30;

  // What a frame showed, seen after its step.
  struct Seen {
    long frame { 0 };
    // What changed on it ("page-stage"); empty when nothing did.
    std::string changed;
    // A request in flight or a loading cover shown.
    bool loading { false };
    // The player acted on the frame before (its input reached this one).
    bool acted { false };
  };
  // A change's picture to keep: the change's frame and name, and the frame
  // whose picture it is.
  struct Kept {
    long frame { 0 };
    std::string what;
    long picture { 0 };
    // The picture is the last frame with nothing loading, not the last
    // frame drawn.
    bool quiet { false };
  };
  // What to do on a frame: keep a picture from before its drawing, draw it
  // (while a change waits every frame is), remember its picture as the
  // change's last quiet one, keep a picture from after its drawing.
  struct Step {
    std::optional<Kept> keepBefore;
    bool draw { false };
    bool remember { false };
    std::optional<Kept> keepAfter;
  };

  Step step(const Seen& seen);
  // The picture of the change still waiting when the run ends, if any.
  std::optional<Kept> finish();

  bool waiting() const { return m_pending.has_value(); }

private:
  Kept take();

  std::optional<Kept> m_pending;
  std::optional<long> m_quiet;
  long m_lastDrawn { 0 };
};
