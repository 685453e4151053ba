#pragma once
// The scripted player's expedition errand, after the guild errand: it
// opens the mode hub by the home page's mode button and taps the hub's
// expedition button, which loads "scSearch". There it traces the five
// slots as the map list shows them (idle, searching with the time left,
// complete), opens the first complete slot, collects it by its button,
// watches the result's boxes open one after another and closes the result
// by OK once the last has shown; then it opens the idle slot of fewest
// stars that is not covered, fills the places by recruit all (or the
// first place by a tap when the page offers no recruit-all button),
// starts, traces the list again and leaves by the page's back button for
// the home page. Each step is traced; a refusal or a step that waits too
// long ends the errand, traced.
//
// Done only when the collection and the start were both answered and
// shown. What the slots did not offer (no complete slot, no idle slot
// left open) reads "nothing to do", with what was done beside it.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ErrandSteps.h"
#include "Hands.h"
#include "HomeButtons.h"
#include "engine/core/Handle.h"

class SearchPage;

namespace engine {
class Button;
}  // namespace engine

enum class ExpeditionErrandStep {
  Open,
  List,
  Complete,
  Collect,
  Boxes,
  Close,
  Idle,
  Recruit,
  Start,
  Leave,
  Done
};

class ExpeditionErrand : public SteppedErrand<ExpeditionErrandStep> {
public:
  using Step = ExpeditionErrandStep;

  explicit ExpeditionErrand(std::function<void(const std::string&)> note)
      : SteppedErrand("expedition", std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

private:
  // The help layer the first detail opens over the places: closed by its
  // own button. True when it acted.
  bool closeHelp(SearchPage& page);
  // The detail of the slot in hand, drawn with its help layer closed;
  // null before (`acted` once the help layer's close was tapped). A
  // detail without `button` ends the errand.
  SearchPage* detail(engine::Handle<engine::Button> SearchPage::*button, const char* what,
                     bool& acted);
  // Towards the idle slot of fewest stars, or the back button when none
  // is open.
  bool toIdleSlot(SearchPage& page, std::int64_t frame);
  bool leave(SearchPage& page, std::int64_t frame, const std::string& why);
  // The request of the detail's tap refused: its message shows, or its
  // answer came back and the detail still stands. Ends the errand.
  bool refused(std::int64_t frame, const std::string& what);
  // Traces each box as it opens and as it shows its reward.
  void traceBoxes(const SearchPage& page);
  // Each slot whose status or map differs from the first look.
  std::string changesLine() const;

  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  ErrandScreen::ModeHubRoad m_hub;
  int m_slot { 0 };
  // What was collected ("" before), what was started ("" before), and what
  // the list did not offer.
  std::string m_collected;
  std::string m_started;
  std::vector<std::string> m_nothing;
  std::vector<std::string> m_boxes;
  // Each slot's map id and status at the first look.
  std::vector<std::pair<int, int>> m_before;
  std::size_t m_boxesOpening { 0 };
  std::size_t m_boxesShown { 0 };
};
