#pragma once
// The scripted player's mode hub errand, the first visit to the hub: it
// opens the hub "battleroad" by the home page's mode button, traces the
// hub's lines (each mode's record and counter), taps the hub's infinite
// dungeon button, traces the infinite scene's lobby once it shows, and
// leaves it by the back key for the main scene's home page. Each step is
// traced; a step that waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include "Hands.h"
#include "HomeButtons.h"

enum class ModeHubErrandStep { Open, Lobby, Leave, Done };

class ModeHubErrand : public SteppedErrand<ModeHubErrandStep> {
public:
  using Step = ModeHubErrandStep;

  explicit ModeHubErrand(std::function<void(const std::string&)> note)
      : SteppedErrand("mode hub", std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

private:
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  ErrandScreen::ModeHubRoad m_hub;
  std::string m_lobby;
};
