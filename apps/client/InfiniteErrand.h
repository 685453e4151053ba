#pragma once
// The scripted player's infinite dungeon errand: it opens the mode hub by
// the home page's mode button and taps the hub's infinite button, which
// loads the infinite dungeons. From the lobby it opens the material
// dungeon's floor popup by the lobby's dungeon button and traces it (the
// floor, the keys, the rewards and today's buffs), takes floor 1 by its tab
// when another is selected and starts it by the popup's start button. The
// wave is played by the battle's auto play: the battle hand is told to
// turn it on by the auto face and to leave the cards to it. Once the result
// shows its buttons the run is left with its rewards by the result's
// button (yes to its question); back in the infinite scene, whose root
// reopens the floor popup, the popup is traced and closed and the lobby
// left by its back button for the home page. Each step is traced; a
// refusal or a step that waits too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include "Hands.h"
#include "HomeButtons.h"

enum class InfiniteErrandStep {
  Open,
  Lobby,
  Popup,
  Floor,
  Start,
  Battle,
  Result,
  Leave,
  Again,
  Close,
  Home,
  Done
};

class InfiniteErrand : public SteppedErrand<InfiniteErrandStep> {
public:
  using Step = InfiniteErrandStep;

  // `byAuto` tells the battle hand that the next battle is played by auto
  // play.
  InfiniteErrand(std::function<void(const std::string&)> note, std::function<void()> byAuto)
      : SteppedErrand("infinite", std::move(note)), m_byAuto(std::move(byAuto)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

  // The floor the errand plays.
  static constexpr int kFloor = 1;

private:
  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  ErrandScreen::ModeHubRoad m_hub;
  std::function<void()> m_byAuto;
  int m_keysBefore { 0 };
  int m_silverBefore { 0 };
  int m_useKey { 0 };
  int m_wave { 0 };
  // The floor the popup showed again after the run.
  int m_reopened { 0 };
  std::string m_result;
  std::string m_rewards;
  bool m_questionAnswered { false };
};
