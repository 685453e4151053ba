#pragma once
// The scripted player's skill card errand, before the battle errand: it
// opens "artifice_info" for card 2001 in the player's view by its cell on
// the troop page, levels the card and waits for the answer and the
// overlay, closes, then on the troop page's PvP deck taps the condition
// button of position 12 ("pvp_skill_cond"), picks condition 3, taps OK,
// and waits for the deck's answer. Each step is
// traced; a step that waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include <utility>
#include "ErrandSteps.h"
#include "Hands.h"
#include "HomeButtons.h"

class Page_Collection;

// The collection errand's look at a skill member, after the claim: on the
// shown collection page it taps the skill card member of collection 3,
// waits for "artifice_info" in its information view, closes it and waits
// for it to go. Each step is traced; a step that waits too long ends it,
// traced.
class SkillMemberLook {
public:
  static constexpr int kCollection = 3;

  explicit SkillMemberLook(std::function<void(const std::string&)> note)
      : m_note(std::move(note)) {}

  // One look a frame on the shown page; true when it acted.
  bool play(std::int64_t frame, Page_Collection& page);
  bool done() const { return m_step == Step::Done; }

private:
  enum class Step { Tap, Shown, Closed, Done };
  void next(Step step, std::int64_t frame, const std::string& line);

  std::function<void(const std::string&)> m_note;
  Step m_step { Step::Tap };
  std::int64_t m_since { -1 };
  Hands m_hands { [this](const std::string& line) { m_note(line); } };
};

class SkillErrand {
public:
  static constexpr int kCard = 2001;

  explicit SkillErrand(std::function<void(const std::string&)> note)
      : m_steps("skill", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_steps.outcome(); }

private:
  enum class Step { Open, Shown, Levelled, Closed, Deck, Pvp, CondShown, Sent, Done };

  ErrandSteps<Step> m_steps;
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  ErrandScreen::CardInfoRoad m_road;
  int m_level { 0 };
  bool m_picked { false };
  bool m_succeeded { false };
  std::string m_levelled;
};
