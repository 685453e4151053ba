#pragma once
// One test battle played headless from a sheet: the tool's start fills the
// battle inputs, stores and log, then BattleRunner plays it and the log is
// flushed. The batch command and the tool's tests play battles this way.
//
// The wall clock is the battle's: frozen at clockStart (local time in a
// fixed zone, UTC) before the start and stepped with each frame, so the log's
// times and file names follow the battle, not the machine.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "battle/BattleRunner.h"
#include "tools/DefenceTestSheet.h"

class ToolBattle {
public:
  enum class Mode : int { Tutorial = 0, Defence = 1, Pvp = 2, Infinite = 5 };

  struct Input {
    Mode mode { Mode::Defence };
    std::uint64_t seed { 1 };
    float step { 1.0f / 60.0f };
    int frameBudget { 60 * 60 * 10 };
    bool skipVisuals { true };
    bool log { true };
    // Where the log's kind folders go (empty: the data folder).
    std::filesystem::path logRoot;
    // Unix seconds the clock starts at.
    std::int64_t clockStart { 1767225600 };
  };
  struct Output {
    ToolResult rejected;
    BattleRunner::Output battle;
    std::uint64_t logBytes { 0 };
    std::uint64_t logDigest { 0 };
    std::uint64_t logLines { 0 };
    std::filesystem::path mainLog;
  };

  // Gives the battle's end an empty "scDefenceTest" to land on, so no scene
  // file is read for it.
  static void registerEmptyTestScene();
  static Output play(const DefenceTestSheet& sheet, const Input& input);
};
