#pragma once
// Plays one battle headless from the battle inputs (InterDefence) as the
// battle test tool sets them: loads the battle scene, seeds the battle, and
// steps the engine at a fixed step, frame after frame, until the battle is
// decided or the frame budget is spent. No wall clock is read; a batch runs
// as fast as the frames compute.
//
// Before run: the engine and game modules installed, the scene folder set,
// the master data and the battle inputs in place. The runner sets
// InterDefence::onDefence and isTestMode (no end request is sent: the test
// tool's end).

#include <cstdint>
#include <functional>
#include <string>

#include "battle/DefenceMain.h"

class BattleRunner {
public:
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
  };

  static Output run(const Input& input);
};
