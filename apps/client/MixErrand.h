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

#include "ErrandSteps.h"

class MixErrand {
public:
  explicit MixErrand(std::function<void(const std::string&)> note)
      : m_steps("mix", std::move(note), Step::Open) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  bool done() const { return m_steps.done(); }
  bool started() const { return m_steps.started(); }
  bool succeeded() const { return m_succeeded; }
  const std::string& outcome() const { return m_steps.outcome(); }

private:
  enum class Step { Open, Shown, Confirm, Made, Leave, Left, Done };

  ErrandSteps<Step> m_steps;
  bool m_succeeded { false };
  bool m_shownEffect { false };
  int m_recipe { 0 };
};
