#pragma once
// The scripted player's skill card errand, before the battle errand: it
// opens "artifice_info" for card 2001 in the player's view (as the troop
// page opens it), levels the card and waits for the answer and the
// overlay, closes, then opens "pvp_skill_cond" for that card at PvP deck
// position 12 with condition 2 (as the PvP deck tile opens it), picks
// condition 3 and presses OK, and waits for the deck's answer. Each step is
// traced; a step that waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include <utility>

class SkillErrand {
public:
  static constexpr int kCard = 2001;

  explicit SkillErrand(std::function<void(const std::string&)> note)
      : m_steps("skill", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }

private:
  enum class Step { Open, Shown, Levelled, Closed, CondShown, Sent, Done };

  ErrandSteps<Step> m_steps;
  int m_level { 0 };
};
