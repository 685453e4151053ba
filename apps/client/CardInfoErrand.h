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
#include <utility>

class CardInfoErrand {
public:
  explicit CardInfoErrand(std::function<void(const std::string&)> note)
      : m_note(std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_step == Step::Done; }
  bool started() const { return m_started; }

private:
  enum class Step { Open, Shown, Levelled, Unlocked, Paged, Talents, Equipment, Close, Done };
  void next(Step step, std::int64_t frame, const std::string& line);
  void giveUp(const std::string& why);

  std::function<void(const std::string&)> m_note;
  Step m_step { Step::Open };
  std::int64_t m_since { 0 };
  bool m_started { false };
  int m_level { 0 };
};
