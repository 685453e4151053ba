#pragma once
// The scripted player's synthesis errand, after the forge errand: it opens
// the quest list "daily_quest" by the home page's quest button and looks
// for a synthesis quest's go button, the page "newsynthesis"'s road (none
// shown: nothing to do, the list closed); by it the page opens, it closes
// what the page's tutorial grant put over it, taps the "sword" recipe,
// taps free materials until the gauge reads 100 %, confirms, closes the
// card reveal (when a new card came), the grid by the back key and the
// popup, and leaves for the home page. Each step is traced; a step that
// waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include <set>

#include "ErrandSteps.h"
#include "Hands.h"

enum class SynthesisErrandStep { Open, Quests, CloseQuests, Shown, Materials, Confirm, Result, Rebuilt, Left, Done };

class SynthesisErrand : public SteppedErrand<SynthesisErrandStep> {
public:
  using Step = SynthesisErrandStep;

  explicit SynthesisErrand(std::function<void(const std::string&)> note)
      : SteppedErrand("synthesis", std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

private:
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  int m_taps { 0 };
  // The material tile tapped last and what it held before; the tiles a
  // tap did not change.
  int m_tile { 0 };
  std::pair<int, int> m_before;
  std::set<int> m_spent;
};
