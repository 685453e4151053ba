#pragma once
// The scripted player's guild errand, after the PvP errand: from the home
// page's guild button to the guild page. A player without a guild founds
// one through "guild_make" (a name and an introduction typed, the question
// answered yes) and lands on the timeline; a player whose guild was kept
// from an earlier run finds it there and says so. On the timeline it
// writes a line, waits until the next poll of the timeline has come back
// with the line still shown, opens the banquet popup and closes it, and
// goes back home by the page's back button. Each step is traced; a step
// that waits too long ends the errand, traced. Done only once the line
// was shown from the server's answer and the banquet popup was drawn.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include "Hands.h"

enum class GuildErrandStep {
  Open,
  Page,
  Make,
  Confirm,
  Timeline,
  Line,
  Poll,
  Banq,
  Back,
  Home,
  Done
};

class GuildErrand : public SteppedErrand<GuildErrandStep> {
public:
  using Step = GuildErrandStep;

  explicit GuildErrand(std::function<void(const std::string&)> note)
      : SteppedErrand("guild", std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

private:
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  std::string m_guildName;
  // What the player's guild was before this run ("" when founded now).
  std::string m_before;
  std::string m_line;
  int m_lastPollCount { 0 };
  bool m_polled { false };
  std::string m_banquet;
};
