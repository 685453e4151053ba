#pragma once
// The scripted player's synthesis errand, after the forge errand: it opens
// the page "newsynthesis" by key (as a quest's "go" button does), closes
// what the page's tutorial grant put over it, taps the "sword" recipe,
// taps free materials until the gauge reads 100 %, confirms, closes the
// card reveal (when a new card came), the grid by the back key and the
// popup, and leaves for the home page. Each step is traced; a step that
// waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"

class SynthesisErrand {
public:
  explicit SynthesisErrand(std::function<void(const std::string&)> note)
      : m_steps("synthesis", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_steps.outcome(); }

private:
  enum class Step { Open, Shown, Materials, Confirm, Result, Rebuilt, Left, Done };

  ErrandSteps<Step> m_steps;
  bool m_succeeded { false };
  int m_taps { 0 };
};
