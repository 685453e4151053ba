#pragma once
// The scripted player's errand on the card pages, after the card detail
// errand. The deck page "card_deploy" and the card list page "card_info"
// open from the battle page's buttons, which the client does not show yet:
// a player has no way to them, and the errand says so (deckOutcome). It
// opens the card page "card" by the home page's button, taps the awakening
// button of the tile of a card whose awakening it meets, awakens it in
// "awake", waits out the reveal and closes the popup; done once the card is
// a level of awakening up. Each step is traced; a step that waits too long
// ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "ErrandSteps.h"
#include "Hands.h"

class CardPagesErrand {
public:
  explicit CardPagesErrand(std::function<void(const std::string&)> note)
      : m_steps("card pages", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_steps.outcome(); }
  // Why the deck and card list pages were not visited.
  const std::string& deckOutcome() const { return m_deckOutcome; }

private:
  enum class Step { Open, Card, Awake, Reveal, Closed, Left, Done };

  ErrandSteps<Step> m_steps;
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  int m_cardId { 0 };
  int m_awake { 0 };
  bool m_succeeded { false };
  std::string m_deckOutcome { "no shipped button leads to card_deploy or card_info" };
};
