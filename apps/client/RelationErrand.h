#pragma once
// The scripted player's relation errand, after the mix errand: the home
// page's relation button loads the relation scene; on its list the player
// taps the first character short of its top relation level and waits for
// the room. A first visit plays the relation tutorial there: its lines are
// pressed on, the granted gifts' item-get overlay ended, the help layer
// closed. Then the gift list is slid up if it is down, the first gift group
// chosen and its first held gift given (a flower in the sample world); the
// answer's reaction plays and, when the level rose, "relationLevelup"
// opens and is closed. The room's home button leads back to the main
// scene's home page. Each step is traced; a step that waits too long ends
// the errand, traced.

#include <cstdint>
#include <functional>
#include <string>

#include "ErrandSteps.h"
#include "Hands.h"

enum class RelationErrandStep { Open, List, Room, Gift, Answer, Levelup, Home, Left, Done };

class RelationErrand : public SteppedErrand<RelationErrandStep> {
public:
  using Step = RelationErrandStep;

  explicit RelationErrand(std::function<void(const std::string&)> note)
      : SteppedErrand("relation", std::move(note)) {}

  // One look a frame; true when it acted.
  bool play(std::int64_t frame);

private:
  // The tutorial's lines, its overlay of granted gifts and its help layer;
  // true when it acted on one.
  bool tutorial(std::int64_t frame);

  Hands m_hands { [this](const std::string& line) { m_steps.note(line); } };
  int m_card { 0 };
  int m_levelBefore { 0 };
  int m_levelAfter { 0 };
  int m_expBefore { 0 };
  int m_gift { 0 };
  bool m_tutorialPlayed { false };
  bool m_rose { false };
  // Why nothing was given, once the scene is left for that reason.
  std::string m_nothing;
};
