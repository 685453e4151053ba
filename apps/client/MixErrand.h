#pragma once
// The scripted player's mix errand, after the forge errand: it opens page
// "mix" by the home page's menu button, taps the mix button of the first
// ready scroll recipe (dragging the list until the row shows), confirms
// in "mix_info" and taps through the item-get overlay that shows the scrolls
// made; then on tab 2 it presses the mix button of a card recipe without
// materials, mixes in "mix_card", taps through the overlay, waits for the
// card's reveal behind the door, closes the popup and leaves by the page's
// back button for the home page. Each step is traced; a step that waits too
// long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include "Hands.h"

enum class MixErrandStep {
  Open, Shown, Confirm, Made, CardTab, CardRow, CardMix, Reveal, Leave, Left, Done
};

class MixErrand : public SteppedErrand<MixErrandStep> {
public:
  using Step = MixErrandStep;

  explicit MixErrand(std::function<void(const std::string&)> note)
      : SteppedErrand("mix", std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

private:
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  bool m_shownEffect { false };
  int m_recipe { 0 };
  int m_cardRecipe { 0 };
};
