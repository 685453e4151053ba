#pragma once
// The scripted player's card detail errand, after the troop errand: it opens
// "CardInfo" for the first army card of deck 1 with the deck's army cards as
// its paging list, levels the card up, waits out the lock of the level-up
// effect, pages to the next card, opens the talent and the equipment
// sections and closes the popup. Each step is traced; a step that waits too
// long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include <utility>

class CardInfoErrand {
public:
  explicit CardInfoErrand(std::function<void(const std::string&)> note)
      : m_steps("card info", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }

private:
  enum class Step { Open, Shown, Levelled, Unlocked, Paged, Talents, Equipment, Close, Done };

  ErrandSteps<Step> m_steps;
  int m_level { 0 };
};
