#pragma once
// The scripted player's gacha errand, after the quest errand: it opens the
// page "gacha" (as the home menu will), taps the shown row's draw button,
// waits for the draw show, taps start once the zoom lets it, taps next
// through every reveal to the result screen, leaves the show by Escape and
// taps the page's close button back to "main". Taps go through the hit
// test, as a player's would. Each step is traced; a step that waits too
// long, or a control a tap cannot reach, ends the errand, traced, back on
// "main".

#include <cstdint>
#include <functional>
#include <string>

class GachaErrand {
public:
  explicit GachaErrand(std::function<void(const std::string&)> note) : m_note(std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_step == Step::Done; }
  bool started() const { return m_started; }
  // Once done: whether a draw was shown to its result screen.
  bool drawn() const { return m_drawn; }
  const std::string& outcome() const { return m_outcome; }

private:
  enum class Step { Open, Draw, Show, Start, Reveal, Leave, Home, Done };
  void next(Step step, std::int64_t frame, const std::string& line);
  void giveUp(const std::string& why);

  std::function<void(const std::string&)> m_note;
  Step m_step { Step::Open };
  std::int64_t m_since { 0 };
  // The first look's frame: a refusal of a request queued since answers
  // this errand.
  std::int64_t m_begun { 0 };
  // The frame of the last tap queued (its click lands two frames on).
  std::int64_t m_tapped { -10 };
  bool m_started { false };
  int m_results { 0 };
  int m_reveals { 0 };
  bool m_revealing { false };
  int m_drawId { 0 };
  bool m_drawn { false };
  // Given up: the errand goes back to "main" and ends there, not done.
  bool m_givenUp { false };
  std::string m_outcome;
};
