#pragma once
// The scripted player's errand on the card page, after the deck pages
// errand (CardDeployErrand.h). It opens the card page "card" by the home
// page's button, taps the awakening button of the tile of a card whose
// awakening it meets, awakens it in "awake", waits out the reveal and
// closes the popup; done once the card page's tile shows the card a level
// of awakening up. Each step is traced; a step that waits too long ends the
// errand, traced.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "ErrandSteps.h"
#include "Hands.h"

class CardPagesErrand {
public:
  explicit CardPagesErrand(std::function<void(const std::string&)> note)
      : m_steps("card pages", std::move(note), Step::Open) {
    // A refused awakening whose needs showed met: the card has none left.
    m_steps.readsRefusalsAt(Step::Reveal);
  }

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_steps.outcome(); }

private:
  enum class Step { Open, Card, Awake, Reveal, Closed, Left, Done };

  ErrandSteps<Step> m_steps;
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  int m_cardId { 0 };
  int m_awake { 0 };
  bool m_succeeded { false };
};
