#pragma once
// The scripted player's mix errand, after the forge errand: it opens page
// "mix" (no home page button leads there, so by its key, as the lobby menu
// does), presses the mix button of the first ready scroll recipe, confirms
// in "mix_info", taps through the item-get overlay that shows the scrolls
// made and leaves by the page's back button for the home page. Each step is
// traced; a step that waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

class MixErrand {
public:
  explicit MixErrand(std::function<void(const std::string&)> note) : m_note(std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_step == Step::Done; }
  bool started() const { return m_started; }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_outcome; }

private:
  enum class Step { Open, Shown, Confirm, Made, Leave, Left, Done };
  void next(Step step, std::int64_t frame, const std::string& line);
  void giveUp(const std::string& why);

  std::function<void(const std::string&)> m_note;
  Step m_step { Step::Open };
  std::int64_t m_since { 0 };
  bool m_started { false };
  bool m_succeeded { false };
  bool m_shownEffect { false };
  int m_recipe { 0 };
  std::string m_outcome;
};
