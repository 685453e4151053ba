#pragma once
// The scripted player's PvP errand, after the relation errand: it opens
// the mode hub by the home page's mode button and taps the hub's battle
// button, which loads the battle room. There it
// traces the season, the battle points, the shield and the opponents, taps
// the choose button of the first opponent that is not the player, and the
// start button (answering the shield's question when one is up). The war
// battle plays itself; the player leaves its result by Escape, waits for
// the battle room to be drawn again from the war state, opens the top five
// by its button, traces them and closes them, opens the season reward list
// ("rank_war") and claims last season's reward where its row offers it (a
// later run finds it claimed), and leaves the room by its back button for
// the home page. Each step is traced; a step that waits
// too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ErrandSteps.h"
#include "Hands.h"
#include "HomeButtons.h"

enum class PvpErrandStep {
  Open,
  Room,
  Choose,
  Start,
  Battle,
  Result,
  Again,
  Top5,
  Top5Closed,
  Reward,
  Claim,
  Claimed,
  RewardClosed,
  Leave,
  Done
};

class PvpErrand : public SteppedErrand<PvpErrandStep> {
public:
  using Step = PvpErrandStep;

  explicit PvpErrand(std::function<void(const std::string&)> note)
      : SteppedErrand("pvp", std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);
  // The war's result screen shows its buttons: Escape leaves it now.
  static bool resultButtonsShown();

private:
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  ErrandScreen::ModeHubRoad m_hub;
  int m_target { 0 };
  std::string m_targetName;
  int m_bpBefore { 0 };
  std::string m_result;
  std::string m_top5;
  std::string m_claim;
};
