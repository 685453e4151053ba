#pragma once
// Plays one battle headless from the battle inputs (InterDefence) as the
// battle test tool sets them: loads the battle scene, seeds the battle, and
// steps the engine at a fixed step, frame after frame, until the battle is
// decided or the frame budget is spent. No wall clock is read; a batch runs
// as fast as the frames compute.
//
// Before run: the engine and game modules installed, the scene folder set,
// the master data and the battle inputs in place (InterDefence: the map,
// the stage or floor row, the card lists). The runner sets
// InterDefence::onDefence and isTestMode (no end request is sent: the test
// tool's end), gives the battle two new sides and returns what outlives a
// battle to its defaults (DefenceMain::reset), so a battle plays the same
// as the first of a fresh process.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"

class BattleRunner {
public:
  // What the battle test tool writes into InterDefence besides the card
  // lists and rows: the mode and objective, a test map (isTest, no
  // tutorial), the infinite clock, the infinite enemy castle's army row and
  // the object cap. An infinite battle starts its run at wave 1.
  struct Tool {
    InterDefence::DefenceType type { InterDefence::DefenceType::DEFENCE };
    int defenceType { 1 };
    int testTime { 0 };
    int enemyCastle { 0 };
    int maxObjectNum { 500 };
  };
  struct Input {
    std::uint64_t seed { 1 };
    float step { 1.0f / 60.0f };
    // Frames from the scene load on; the battle is cut off after them.
    int frameBudget { 60 * 60 * 10 };
    // Leaves out purely visual objects (effects, texts, numbers); the
    // gameplay and its random stream stay as they are.
    bool skipVisuals { false };
    bool log { true };
    // Called before each frame with its index: the test's keys and touches.
    std::function<void(int frame)> beforeFrame;
    // Without it the mode and objective are InterDefence's as they stand.
    std::optional<Tool> tool;
  };
  struct Output {
    DefenceMain::DefenceResult result { DefenceMain::DefenceResult::None };
    // Decided within the budget.
    bool ended { false };
    // The battle clock and the battle time at the end.
    float curTime { 0 };
    float battleTime { 0 };
    int frames { 0 };
    // What the end request reports.
    int castleAttacks { 0 };
    int moneySpent { 0 };
    int skillsUsed { 0 };
    int playerDeaths { 0 };
    int enemyDeaths { 0 };
    int playerKills { 0 };
    std::string log;

    bool operator==(const Output&) const = default;
  };

  static Output run(const Input& input);
};
