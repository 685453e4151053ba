#pragma once
// The texts of the battle test tool's inputs, apart from the screen that
// shows them: the defence layout (one test player, map data, spawn script,
// the nine master-data paths) and the PvP layout (the nine master-data
// paths and two players). The test scene copies its input fields into a
// sheet and back; the batch command fills one from its set-up folder. The
// loads, the exports and the test starts work on a sheet, so the scene and
// the command run the same code.
//
// Every load and export stops at its first failure and gives it; inputs
// already written keep their new text, later steps do not run.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/DefenceTestFiles.h"

struct DefenceTestSheet {
  // Master-data paths in load order: card, puzzle, skill, army,
  // defenceBase, weight, trait, research, equip.
  static constexpr std::array<const char*, 9> kModelKeys { "card",   "puzzle", "skill",
                                                           "army",   "defenceBase",
                                                           "weight", "trait",  "research",
                                                           "equip" };
  using ModelPaths = std::array<std::string, 9>;

  struct Defence {
    std::string unitPath, genPath, researchLevelPath, cgDataPath, mapDataLoadPath;
    std::string unitExportPath, genExportPath, researchExportPath, cgDataExportPath, mapDataPath;
    ModelPaths modelPaths;
    // cardListText, levelListText, rfListText, traitListText1-3, txtEquip1-3,
    // txtEquip1Level-3: the unit file's columns in order.
    std::array<std::string, toolfiles::kUnitColumns> lists;
    std::string genText;
    std::vector<std::optional<std::string>> upgradeLevel =
        std::vector<std::optional<std::string>>(toolfiles::kResearchNum, std::string("0"));
    std::vector<std::optional<std::string>> mapData =
        std::vector<std::optional<std::string>>(toolfiles::kMapDataNum, std::string());
    // An entry the layout lacks is nullopt.
    std::vector<std::optional<std::string>> cg =
        std::vector<std::optional<std::string>>(toolfiles::kCgNum, std::string("0"));
    std::string maxUnitCount { "500" };
    // nullopt while the wave-count group is hidden (the defence layout).
    std::optional<std::string> waveCount;
  };

  struct Player {
    std::string path, researchPath, cgPath;
    // cardId, cardLevel, trait1-3, equip1-3, equip1Level-3.
    std::array<std::string, toolfiles::kPlayerColumns> lists;
    std::vector<std::optional<std::string>> research =
        std::vector<std::optional<std::string>>(toolfiles::kResearchNum, std::string("0"));
    std::vector<std::optional<std::string>> puzzle =
        std::vector<std::optional<std::string>>(toolfiles::kPvpPuzzleNum, std::string("0"));
  };

  Defence defence;
  ModelPaths pvpModelPaths;
  std::array<Player, 2> players;

  // --- Loads ---
  // The whole defence layout: spawn script, unit file, research levels,
  // puzzles, map data, then the master data.
  ToolResult fileLoad();
  ToolResult mapDataLoad();
  ToolResult setModelData() const { return loadModels(defence.modelPaths); }
  ToolResult setPvpModelData() const { return loadModels(pvpModelPaths); }
  // idx 1 or 2; any other does nothing.
  ToolResult playerLoad(int idx);
  // Reads all nine files first, then hands each to the master-data loader
  // under its key, so a missing file leaves every table as it was.
  static ToolResult loadModels(const ModelPaths& paths);

  // --- Exports ---
  ToolResult genScriptExport() const;
  ToolResult cardListExport() const;
  ToolResult researchLevelExport() const;
  ToolResult mapDataExport() const;
  ToolResult cgDataExport() const;
  ToolResult pvpCardListExport(int idx) const;
  ToolResult pvpResearchLevelExport(int idx) const;
  ToolResult pvpCgDataExport(int idx) const;
};
