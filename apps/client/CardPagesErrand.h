#pragma once
// The scripted player's errand on the older card pages, after the card
// detail errand: it opens the deck page "card_deploy" by its key, as the
// card list page's button does, taps the first list card and then the
// first empty place of the deck that the slot rules let it take, waits for the place to show the card, goes to the
// card list page "card_info" by the information button and closes it to
// the home page. Then it opens the card page "card" by its key, taps the
// awakening button of the tile of a card whose awakening it meets, awakens
// it in "awake", waits out the reveal, closes the popup and the page. Each
// step is traced; a step that waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "ErrandSteps.h"

class CardPagesErrand {
public:
  explicit CardPagesErrand(std::function<void(const std::string&)> note)
      : m_steps("card pages", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }

private:
  enum class Step { Open, Deck, Placed, Info, Home, Card, Awake, Reveal, Closed, Left, Done };

  ErrandSteps<Step> m_steps;
  int m_cardId { 0 };
  int m_place { 0 };
};
