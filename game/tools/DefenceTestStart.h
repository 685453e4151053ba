#pragma once
// The battle test tool's starts: from a sheet of inputs to the battle
// inputs (InterDefence), the test player's stores and the tool's static
// test data, in test mode. Loading the battle scene is the caller's: the
// test scene loads "scDefence", the batch command plays it headless.
//
// Each start first writes the log files and their header (the battle
// writes its lines into them), refills the player's card, research, puzzle
// and equipment stores from the inputs, and for a defence or infinite start
// sets a stage or floor record from the map data, so the battle finds its
// castle, objective, time, clear condition and script where play has them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/DefenceTestSheet.h"

class Card;
class Equip;
class PuzzleModel;
class ResearchModel;

class DefenceTestStart {
public:
  // --- Static test data (read by the battle and the log) ---
  static inline int waveCount = 0;
  static inline std::string clearCond;
  using ResearchMap = std::map<int, std::shared_ptr<ResearchModel>>;
  using PuzzleMap = std::map<int, std::shared_ptr<PuzzleModel>>;
  using EquipMap = std::map<int, std::vector<std::shared_ptr<Equip>>>;
  static inline ResearchMap testPlayerResearchList;
  static inline PuzzleMap testPlayerPuzzleList;
  static inline EquipMap testPlayerEquipLevelList;
  static inline ResearchMap testPlayer2ResearchList;
  static inline PuzzleMap testPlayer2PuzzleList;
  static inline EquipMap testPlayer2EquipLevelList;

  // Puzzle ids of the defence layout's 20 inputs and the PvP layout's 17.
  static int defencePuzzleId(int n);
  static int pvpPuzzleId(int n);

  // Fail at the first bad input, with the battle inputs written so far
  // kept; the battle is not to be played then.
  static ToolResult tutorial();
  static ToolResult defence(const DefenceTestSheet& sheet);
  static ToolResult infinite(const DefenceTestSheet& sheet);
  static ToolResult pvp(const DefenceTestSheet& sheet);

  static void reset();
};
