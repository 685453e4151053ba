#pragma once
// The scripted player's tower errand, after the PvP season errand: it
// opens the mode hub by the home page's mode button and taps the hub's
// tower button, which loads the tower. There it traces
// the tower's state, joins by the join button at the run's difficulty,
// takes deck 2 by its deck number, fights the next floor by the fight
// button (the battle hand plays it), leaves the result by Escape, waits
// for the tower to be drawn again from the floor's end, gives up by the
// give-up button (yes to its question), takes deck 1 again and leaves by
// the back key for the home page. Each step is traced; a step that waits
// too long ends the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include "Hands.h"
#include "HomeButtons.h"

enum class TowerErrandStep {
  Open,
  Tower,
  Join,
  Deck,
  Fight,
  Battle,
  Result,
  Again,
  GiveUp,
  Question,
  DeckBack,
  Leave,
  Done
};

class TowerErrand : public SteppedErrand<TowerErrandStep> {
public:
  using Step = TowerErrandStep;

  explicit TowerErrand(std::function<void(const std::string&)> note)
      : SteppedErrand("tower", std::move(note)) {
    // A refused fight is given up and deck 1 taken back before the player
    // leaves.
    m_steps.readsRefusalsAt(Step::Fight);
  }

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

private:
  // Taps the page's button bound to `method` (with `argument`); a refusal
  // ends the errand.
  bool tapPage(std::string_view method, const std::string& what,
               const Hands::Argument& argument = {});

  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  ErrandScreen::ModeHubRoad m_hub;
  int m_floor { 0 };
  int m_keysBefore { 0 };
  // Why no run was made, once the tower is left for that reason.
  std::string m_nothing;
  std::string m_result;
  // The refusal a fight met; empty when it was fought.
  std::string m_refused;
};
