#pragma once
// The scripted player's forge errand, after the item shop errand: it opens
// the forge page "equip" by the home page's forge button, decomposes the first
// two free pieces of the decomposition tab (saying yes to the question and
// closing each result page by the back key), produces one step in weapon
// slot 1 with the first material it holds enough of, finishes it at once,
// collects it, closes the result and leaves by the page's back handler for
// the home page. Each step is traced; a step that waits too long ends the
// errand, traced.

#include <cstdint>
#include <functional>
#include <string>

class Page_Equip;

class ForgeErrand {
public:
  explicit ForgeErrand(std::function<void(const std::string&)> note) : m_note(std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_step == Step::Done; }
  bool started() const { return m_started; }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_outcome; }

private:
  enum class Step {
    Open, Shown, Choose, Confirm, Results, ProduceOpen, ProduceChoose, Producing, FinishConfirm,
    Finished, Collected, Leave, Left, Done
  };
  void next(Step step, std::int64_t frame, const std::string& line);
  void giveUp(const std::string& why);

  std::function<void(const std::string&)> m_note;
  Step m_step { Step::Open };
  std::int64_t m_since { 0 };
  bool m_started { false };
  bool m_succeeded { false };
  int m_decomposed { 0 };
  std::string m_outcome;
};
