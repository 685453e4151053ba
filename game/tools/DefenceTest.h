#pragma once
// The battle test tool's screen "scDefenceTest": input fields for the
// master-data files, the test player's set-up, map data and spawn script
// (defence layout) or two players (PvP layout); buttons that load files,
// export inputs and start test battles in "scDefence". The work is the
// sheet's (DefenceTestSheet) and the starts' (DefenceTestStart); this
// screen copies its inputs into a sheet and back. A failure is written to
// the debug log and shown in the scene's error panel (DTErrorPopup).

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tools/DefenceTestSheet.h"
#include "tools/DefenceTestStart.h"

class DTErrorPopup : public engine::Component {
public:
  static void registerType();
  void awake() override;
  // Shows the text and keeps the action for OK.
  void build(const std::string& text, std::function<void()> action);
  void clickOk();

  engine::Handle<engine::Text> txt_info;
  std::function<void()> callback;
};

class DefenceTest : public engine::Component {
public:
  using Input = engine::Handle<engine::InputField>;
  static constexpr int RESEARCH_NUM = toolfiles::kResearchNum;
  static constexpr int MAP_DATA_NUM = toolfiles::kMapDataNum;
  static constexpr int CG_NUM = toolfiles::kCgNum;

  static void registerType();
  void awake() override;
  void start() override;

  // --- Handlers ---
  void fileLoad();
  void mapDataLoad();
  void setModelData();
  void setPvpModelData();
  void onClickPlayerLoad(int idx);
  void onClickTab(const std::string& name);
  void clearTab(const std::string& name);
  void genScriptExport();
  void cardListExport();
  void researchLevelExport();
  void mapDataExport();
  void cgDataExport();
  void pvpCardListExport(int idx);
  void pvpResearchLevelExport(int idx);
  void pvpCgDataExport(int idx);
  void testTutorialStart();
  void testDefenceStart();
  void testInifniteStart();
  void testPVPStart();
  void playClickBtnSound() {}

  // The static test data the starts fill.
  static int& waveCount() { return DefenceTestStart::waveCount; }

  // --- Scene fields ---
  bool isDefence { true };
  bool isPvp { true };
  engine::ObjectHandle debugPvp;
  engine::ObjectHandle InputModel, Input_player1, Input_player2;
  Input if_model_card;
  Input if_model_puzzle;
  Input if_model_skill;
  Input if_model_army;
  Input if_model_Dbase;
  Input if_model_weight;
  Input if_model_trait;
  Input if_model_research;
  Input if_model_equip;
  Input if_player1_path, if_player1_research_path, if_player1_cg_path;
  Input if_player1_cardId, if_player1_cardLevel, if_player1_trait1, if_player1_trait2, if_player1_trait3, if_player1_equip1, if_player1_equip2, if_player1_equip3, if_player1_equip1Level, if_player1_equip2Level, if_player1_equip3Level;
  std::vector<Input> if_player1_research;
  std::vector<Input> if_player1_puzzle;
  Input if_player2_path, if_player2_research_path, if_player2_cg_path;
  Input if_player2_cardId, if_player2_cardLevel, if_player2_trait1, if_player2_trait2, if_player2_trait3, if_player2_equip1, if_player2_equip2, if_player2_equip3, if_player2_equip1Level, if_player2_equip2Level, if_player2_equip3Level;
  std::vector<Input> if_player2_research;
  std::vector<Input> if_player2_puzzle;

  // --- Bound by path when the scene opens (defence layout) ---
  engine::ObjectHandle debugDefence;
  Input unitPath, genPath, researchLevelPath, cgDataPath, mapDataLoadPath;
  Input unitExportPath, genExportPath, researchExportPath, cgDataExportPath, mapDataPath;
  Input cardDataPath, puzzleDataPath, skillDataPath, armyDataPath, defenceBaseDataPath,
      weightDataPath, traitDataPath, researchDataPath, equipPath;
  Input cardListText, levelListText, rfListText, traitListText1, traitListText2, traitListText3;
  Input txtEquip1, txtEquip2, txtEquip3, txtEquip1Level, txtEquip2Level, txtEquip3Level;
  Input genText;
  std::vector<Input> upgradeLevel = std::vector<Input>(RESEARCH_NUM);
  std::vector<Input> mapData = std::vector<Input>(MAP_DATA_NUM);
  Input enemyCastle, testDefenceTime;
  std::vector<Input> cg = std::vector<Input>(CG_NUM);
  engine::ObjectHandle waveCountGroup;
  Input waveCountInput, maxUnitCountInput;

  // The inputs' texts, as the loads, exports and starts see them.
  DefenceTestSheet sheet;
  // The last failure shown (empty: none).
  std::string lastError;

private:
  void bindPaths();
  void readInputs();
  void writeInputs();
  // Logs the failure and opens the error panel; true when there was one.
  bool report(const ToolResult& result);
  void startBattle(const ToolResult& result);
  std::array<Input*, 12> unitLists();
  std::array<Input*, 11> playerLists(int idx);
};
