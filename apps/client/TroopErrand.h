#pragma once
// The scripted player's troop errand, after the quest errand: it opens
// "card_troop" by the home page's troop button, reads
// the deck summary, slides to the deck view, taps the first card of the
// strip and then the first empty army slot, waits for the placement's
// answer to redraw the slot, and goes back twice (to the list view, then to
// the home page). Each step is traced; a step that waits too long ends the
// errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include <utility>
#include "ErrandSteps.h"
#include "Hands.h"

class TroopErrand {
public:
  explicit TroopErrand(std::function<void(const std::string&)> note)
      : m_steps("troop", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_steps.outcome(); }

private:
  enum class Step { Open, Shown, Slide, Strip, Redraw, List, Home, Done };

  ErrandSteps<Step> m_steps;
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  bool m_succeeded { false };
  int m_card { 0 };
  int m_slot { 0 };
};
