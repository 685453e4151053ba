#pragma once
// The scripted player's synthesis errand, after the forge errand: it opens
// the page "newsynthesis" by key (as a quest's "go" button does), closes
// what the page's tutorial grant put over it, taps the "sword" recipe,
// taps free materials until the gauge reads 100 %, confirms, closes the
// card reveal (when a new card came), the grid by the back key and the
// popup, and leaves for the home page. Each step is traced; a step that
// waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

class SynthesisErrand {
public:
  explicit SynthesisErrand(std::function<void(const std::string&)> note)
      : m_note(std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_step == Step::Done; }
  bool started() const { return m_started; }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_outcome; }

private:
  enum class Step { Open, Shown, Materials, Confirm, Result, Rebuilt, Left, Done };
  void next(Step step, std::int64_t frame, const std::string& line);
  void giveUp(const std::string& why);

  std::function<void(const std::string&)> m_note;
  Step m_step { Step::Open };
  std::int64_t m_since { 0 };
  bool m_started { false };
  bool m_succeeded { false };
  int m_taps { 0 };
  std::string m_outcome;
};
