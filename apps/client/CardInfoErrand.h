#pragma once
// The scripted player's card detail errand, after the troop errand: it opens
// "CardInfo" for the first army card of deck 1 by the troop page (its
// paging list the troop page's cards), levels the card up, waits out the lock of the level-up
// effect, pages to the next card, opens the talent and the equipment
// sections and closes the popup. Each step is traced; a step that waits too
// long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include <utility>
#include "ErrandSteps.h"
#include "Hands.h"
#include "HomeButtons.h"

class CardInfoErrand {
public:
  explicit CardInfoErrand(std::function<void(const std::string&)> note)
      : m_steps("card info", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_steps.outcome(); }

private:
  enum class Step { Open, Road, Levelled, Unlocked, Paged, Talents, Equipment, Close, Done };

  ErrandSteps<Step> m_steps;
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  ErrandScreen::CardInfoRoad m_road;
  int m_card { 0 };
  int m_level { 0 };
  bool m_succeeded { false };
  std::string m_levelled;
};
