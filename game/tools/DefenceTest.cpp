/*
 * Drives the battle test screen by moving text between the input fields and one shared sheet. A
 * handler that needs the inputs calls readInputs first, then lets the sheet or a battle start do
 * the work. The loads that change lists also call writeInputs to show the outcome. Results end in
 * report, which keeps lastError and opens the error popup on failure. The path-bound fields have
 * to be bound in awake before start reads them, and a battle scene is loaded only after its start
 * reported no failure.
 */
#include "tools/DefenceTest.h"

#include "battle/requests/InterDefence.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiActions.h"
#include "protocol/GameData.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "tools/DefenceToolLog.h"

namespace {

// An unbound input reads as empty text, so a layout that lacks some fields can still fill the
// sheet.
std::string textOf(const engine::Handle<engine::InputField>& input) {
  return input ? input->text() : std::string();
}

// Writing to an unbound input does nothing, which lets writeInputs run over the fields of both
// layouts.
void setText(const engine::Handle<engine::InputField>& input, const std::string& text) {
  if (input) input->setText(text);
}

void show(const engine::ObjectHandle& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

// --- DTErrorPopup ---

void DTErrorPopup::registerType() {
  engine::ComponentRegistry::add<DTErrorPopup>("DTErrorPopup")
      .child("txt_info", &DTErrorPopup::txt_info, "txt_info");
  engine::UiActions::add<DTErrorPopup>("clickOk", &DTErrorPopup::clickOk);
}

void DTErrorPopup::awake() { object()->setActive(false); }

// The text and the action are in place before the panel becomes visible. A second call while the
// panel is open replaces both, and the earlier action is dropped without running.
void DTErrorPopup::build(const std::string& text, std::function<void()> action) {
  if (txt_info) txt_info->setText(text);
  callback = std::move(action);
  object()->setActive(true);
}

void DTErrorPopup::clickOk() {
  // The action is moved out and the member cleared before the call, so one build runs its action
  // at most once. The explicit nullptr is needed because a moved-from std::function is left in an
  // unspecified state.
  std::function<void()> action = std::move(callback);
  callback = nullptr;
  if (action) action();
  // The panel closes with or without an action; report passes nullptr, so OK then does nothing but
  // close it.
  object()->setActive(false);
}

// --- DefenceTest ---

void DefenceTest::registerType() {
  // The strings are separate from the member names, so renaming a member does not rename its entry
  // here. The members filled by bindPaths, debugDefence among them, are not in this list because
  // they are looked up by path instead.
  auto b = engine::ComponentRegistry::add<DefenceTest>("DefenceTest");
  b.field("isDefence", &DefenceTest::isDefence)
      .field("isPvp", &DefenceTest::isPvp)
      .field("debugPvp", &DefenceTest::debugPvp)
      .field("InputModel", &DefenceTest::InputModel)
      .field("Input_player1", &DefenceTest::Input_player1)
      .field("Input_player2", &DefenceTest::Input_player2)
      .field("if_model_card", &DefenceTest::if_model_card)
      .field("if_model_puzzle", &DefenceTest::if_model_puzzle)
      .field("if_model_skill", &DefenceTest::if_model_skill)
      .field("if_model_army", &DefenceTest::if_model_army)
      .field("if_model_Dbase", &DefenceTest::if_model_Dbase)
      .field("if_model_weight", &DefenceTest::if_model_weight)
      .field("if_model_trait", &DefenceTest::if_model_trait)
      .field("if_model_research", &DefenceTest::if_model_research)
      .field("if_model_equip", &DefenceTest::if_model_equip)
      .field("if_player1_path", &DefenceTest::if_player1_path)
      .field("if_player1_research_path", &DefenceTest::if_player1_research_path)
      .field("if_player1_cg_path", &DefenceTest::if_player1_cg_path)
      .field("if_player1_cardId", &DefenceTest::if_player1_cardId)
      .field("if_player1_cardLevel", &DefenceTest::if_player1_cardLevel)
      .field("if_player1_trait1", &DefenceTest::if_player1_trait1)
      .field("if_player1_trait2", &DefenceTest::if_player1_trait2)
      .field("if_player1_trait3", &DefenceTest::if_player1_trait3)
      .field("if_player1_equip1", &DefenceTest::if_player1_equip1)
      .field("if_player1_equip2", &DefenceTest::if_player1_equip2)
      .field("if_player1_equip3", &DefenceTest::if_player1_equip3)
      .field("if_player1_equip1Level", &DefenceTest::if_player1_equip1Level)
      .field("if_player1_equip2Level", &DefenceTest::if_player1_equip2Level)
      .field("if_player1_equip3Level", &DefenceTest::if_player1_equip3Level)
      .field("if_player1_research", &DefenceTest::if_player1_research)
      .field("if_player1_puzzle", &DefenceTest::if_player1_puzzle)
      .field("if_player2_path", &DefenceTest::if_player2_path)
      .field("if_player2_research_path", &DefenceTest::if_player2_research_path)
      .field("if_player2_cg_path", &DefenceTest::if_player2_cg_path)
      .field("if_player2_cardId", &DefenceTest::if_player2_cardId)
      .field("if_player2_cardLevel", &DefenceTest::if_player2_cardLevel)
      .field("if_player2_trait1", &DefenceTest::if_player2_trait1)
      .field("if_player2_trait2", &DefenceTest::if_player2_trait2)
      .field("if_player2_trait3", &DefenceTest::if_player2_trait3)
      .field("if_player2_equip1", &DefenceTest::if_player2_equip1)
      .field("if_player2_equip2", &DefenceTest::if_player2_equip2)
      .field("if_player2_equip3", &DefenceTest::if_player2_equip3)
      .field("if_player2_equip1Level", &DefenceTest::if_player2_equip1Level)
      .field("if_player2_equip2Level", &DefenceTest::if_player2_equip2Level)
      .field("if_player2_equip3Level", &DefenceTest::if_player2_equip3Level)
      .field("if_player2_research", &DefenceTest::if_player2_research)
      .field("if_player2_puzzle", &DefenceTest::if_player2_puzzle);
  using A = engine::UiActions;
  // Handlers that take an index or a tab name are registered in the same way as those without a
  // parameter.
  A::add<DefenceTest>("fileLoad", &DefenceTest::fileLoad);
  A::add<DefenceTest>("mapDataLoad", &DefenceTest::mapDataLoad);
  A::add<DefenceTest>("setModelData", &DefenceTest::setModelData);
  A::add<DefenceTest>("setPvpModelData", &DefenceTest::setPvpModelData);
  A::add<DefenceTest>("onClickPlayerLoad", &DefenceTest::onClickPlayerLoad);
  A::add<DefenceTest>("onClickTab", &DefenceTest::onClickTab);
  A::add<DefenceTest>("clearTab", &DefenceTest::clearTab);
  A::add<DefenceTest>("genScriptExport", &DefenceTest::genScriptExport);
  A::add<DefenceTest>("cardListExport", &DefenceTest::cardListExport);
  A::add<DefenceTest>("researchLevelExport", &DefenceTest::researchLevelExport);
  A::add<DefenceTest>("mapDataExport", &DefenceTest::mapDataExport);
  A::add<DefenceTest>("cgDataExport", &DefenceTest::cgDataExport);
  A::add<DefenceTest>("pvpCardListExport", &DefenceTest::pvpCardListExport);
  A::add<DefenceTest>("pvpResearchLevelExport", &DefenceTest::pvpResearchLevelExport);
  A::add<DefenceTest>("pvpCgDataExport", &DefenceTest::pvpCgDataExport);
  A::add<DefenceTest>("testTutorialStart", &DefenceTest::testTutorialStart);
  A::add<DefenceTest>("testDefenceStart", &DefenceTest::testDefenceStart);
  A::add<DefenceTest>("testInifniteStart", &DefenceTest::testInifniteStart);
  A::add<DefenceTest>("testPVPStart", &DefenceTest::testPVPStart);
  A::add<DefenceTest>("playClickBtnSound", &DefenceTest::playClickBtnSound);
}

// Looks each object up by its full path below the debug window. A missing object, or one without
// an InputField, leaves an empty handle, which textOf, setText and show accept. Without a scene
// the function returns and the handles keep what they had.
void DefenceTest::bindPaths() {
  engine::Scene* s = object()->scene();
  if (!s) return;
  const std::string root = "/캔버스/디버그창";
  auto obj = [&](const std::string& rel) {
    return engine::ObjectHandle(s->tryFind(root + rel));
  };
  auto in = [&](const std::string& rel) {
    engine::Object* o = s->tryFind(root + rel);
    return Input(o ? o->getComponent<engine::InputField>() : nullptr);
  };
  // An empty relative path finds the debug window itself. In a layout without it the handle stays
  // empty, and start uses that to skip the defence load.
  debugDefence = obj("");
  unitPath = in("/유닛파일위치/경로");
  genPath = in("/젠파일위치/경로");
  researchLevelPath = in("/연구레벨위치/경로");
  cgDataPath = in("/cgDataPath/경로");
  mapDataLoadPath = in("/mapDataLoadPath/경로");
  unitExportPath = in("/유닛파일저장경로/경로");
  genExportPath = in("/젠파일저장경로/경로");
  researchExportPath = in("/연구파일저장경로/경로");
  cgDataExportPath = in("/cgDataExportPath/경로");
  mapDataPath = in("/mapDataPath/경로");
  cardDataPath = in("/카드데이터위치/경로");
  puzzleDataPath = in("/puzzleDataPath/경로");
  skillDataPath = in("/책략데이터위치/경로");
  armyDataPath = in("/병력데이터위치/경로");
  defenceBaseDataPath = in("/디펜스기본데이터위치/경로");
  weightDataPath = in("/weightDataPath/경로");
  traitDataPath = in("/특성데이터위치/경로");
  researchDataPath = in("/연구데이터위치/경로");
  equipPath = in("/equipDataPath/경로");
  cardListText = in("/플레이어 카드/카드 리스트");
  levelListText = in("/카드 레벨/카드 레벨");
  rfListText = in("/카드 강화/카드 강화");
  traitListText1 = in("/특성 부여1/특성 번호");
  traitListText2 = in("/특성 부여2/특성 번호");
  traitListText3 = in("/특성 부여3/특성 번호");
  txtEquip1 = in("/equip1/txtEquip1");
  txtEquip2 = in("/equip2/txtEquip2");
  txtEquip3 = in("/equip3/txtEquip3");
  txtEquip1Level = in("/equip1_level/txtEquip1_level");
  txtEquip2Level = in("/equip2_level/txtEquip2_level");
  txtEquip3Level = in("/equip3_level/txtEquip3_level");
  genText = in("/스크립트/스크립트");
  // Scene names count from 1 and the vectors from 0: "/연구 (1)/입력" is bound to upgradeLevel[0].
  for (int n = 1; n <= RESEARCH_NUM; ++n)
    upgradeLevel[static_cast<std::size_t>(n - 1)] = in("/연구 (" + std::to_string(n) + ")/입력");
  for (int n = 1; n <= MAP_DATA_NUM; ++n)
    mapData[static_cast<std::size_t>(n - 1)] = in("/mapData_" + std::to_string(n) + "/입력");
  // These two are second handles to inputs that mapData already holds: mapData_4 is also
  // mapData[3] and mapData_6 is also mapData[5]. A text set through one handle shows through the
  // other.
  enemyCastle = in("/mapData_4/입력");
  testDefenceTime = in("/mapData_6/입력");
  // One pass fills both halves of cg: for n = 1, cg1 goes to index 0 and cgh1 to index 10; for n =
  // 10 they go to 9 and 19. The vector therefore needs at least 20 entries.
  for (int n = 1; n <= 10; ++n) {
    cg[static_cast<std::size_t>(n - 1)] = in("/cg" + std::to_string(n) + "/입력");
    cg[static_cast<std::size_t>(n + 9)] = in("/cgh" + std::to_string(n) + "/입력");
  }
  waveCountGroup = obj("/InputWaveCount");
  waveCountInput = in("/InputWaveCount/입력");
  maxUnitCountInput = in("/MaxUnitCount/입력");
}

// The order is the column order of the unit file (kUnitFields): card id, level, reinforcement,
// three traits, three equipments, three equipment levels. readInputs and writeInputs both go
// through this list, so position c means the same sheet list in both directions. A change of order
// here has to be made in kUnitFields too. The pointers lead to members and last as long as the
// component.
std::array<DefenceTest::Input*, 12> DefenceTest::unitLists() {
  return { &cardListText, &levelListText, &rfListText, &traitListText1, &traitListText2,
           &traitListText3, &txtEquip1, &txtEquip2, &txtEquip3, &txtEquip1Level,
           &txtEquip2Level, &txtEquip3Level };
}

// Same idea for a PvP player, in the order of kPlayerFields, which has no reinforcement column and
// so 11 entries instead of 12. An index other than 1 yields player 2.
std::array<DefenceTest::Input*, 11> DefenceTest::playerLists(int idx) {
  if (idx == 1)
    return { &if_player1_cardId, &if_player1_cardLevel, &if_player1_trait1, &if_player1_trait2,
             &if_player1_trait3, &if_player1_equip1, &if_player1_equip2, &if_player1_equip3,
             &if_player1_equip1Level, &if_player1_equip2Level, &if_player1_equip3Level };
  return { &if_player2_cardId, &if_player2_cardLevel, &if_player2_trait1, &if_player2_trait2,
           &if_player2_trait3, &if_player2_equip1, &if_player2_equip2, &if_player2_equip3,
           &if_player2_equip1Level, &if_player2_equip2Level, &if_player2_equip3Level };
}

// Copies the screen into the sheet and replaces what the sheet held for these fields. A missing
// input mostly becomes empty text; the cg, puzzle and wave count entries become nullopt instead,
// so that "no such field" stays distinct from "field left empty".
void DefenceTest::readInputs() {
  auto& d = sheet.defence;
  d.unitPath = textOf(unitPath);
  d.genPath = textOf(genPath);
  d.researchLevelPath = textOf(researchLevelPath);
  d.cgDataPath = textOf(cgDataPath);
  d.mapDataLoadPath = textOf(mapDataLoadPath);
  d.unitExportPath = textOf(unitExportPath);
  d.genExportPath = textOf(genExportPath);
  d.researchExportPath = textOf(researchExportPath);
  d.cgDataExportPath = textOf(cgDataExportPath);
  d.mapDataPath = textOf(mapDataPath);
  // The position in this list tells which master-data file a path belongs to. The PvP list below
  // uses the same order: card, puzzle, skill, army, base, weight, trait, research, equip.
  d.modelPaths = { textOf(cardDataPath),   textOf(puzzleDataPath),      textOf(skillDataPath),
                   textOf(armyDataPath),   textOf(defenceBaseDataPath), textOf(weightDataPath),
                   textOf(traitDataPath),  textOf(researchDataPath),    textOf(equipPath) };
  const auto lists = unitLists();
  for (std::size_t c = 0; c < lists.size(); ++c) d.lists[c] = textOf(*lists[c]);
  d.genText = textOf(genText);
  for (std::size_t i = 0; i < upgradeLevel.size(); ++i) d.upgradeLevel[i] = textOf(upgradeLevel[i]);
  for (std::size_t i = 0; i < mapData.size(); ++i) d.mapData[i] = textOf(mapData[i]);
  for (std::size_t i = 0; i < cg.size(); ++i)
    d.cg[i] = cg[i] ? std::optional<std::string>(cg[i]->text()) : std::nullopt;
  // The fallback of 500 applies only where the scene has no such input; a field left blank is
  // passed on as blank.
  d.maxUnitCount = maxUnitCountInput ? maxUnitCountInput->text() : std::string("500");
  // The wave count is taken only while its group is visible, parents included. start hides the
  // group when isDefence is set, so the sheet then gets nullopt even if the field holds text.
  const bool waveShown = waveCountGroup && waveCountGroup->activeInHierarchy();
  d.waveCount = waveShown && waveCountInput ? std::optional<std::string>(waveCountInput->text())
                                            : std::nullopt;
  sheet.pvpModelPaths = { textOf(if_model_card),     textOf(if_model_puzzle),
                          textOf(if_model_skill),    textOf(if_model_army),
                          textOf(if_model_Dbase),    textOf(if_model_weight),
                          textOf(if_model_trait),    textOf(if_model_research),
                          textOf(if_model_equip) };
  for (int idx = 1; idx <= 2; ++idx) {
    auto& p = sheet.players[static_cast<std::size_t>(idx - 1)];
    p.path = textOf(idx == 1 ? if_player1_path : if_player2_path);
    p.researchPath = textOf(idx == 1 ? if_player1_research_path : if_player2_research_path);
    p.cgPath = textOf(idx == 1 ? if_player1_cg_path : if_player2_cg_path);
    const auto pl = playerLists(idx);
    for (std::size_t c = 0; c < pl.size(); ++c) p.lists[c] = textOf(*pl[c]);
    const auto& research = idx == 1 ? if_player1_research : if_player2_research;
    const auto& puzzle = idx == 1 ? if_player1_puzzle : if_player2_puzzle;
    // The list gets at least kResearchNum entries of "0", then the inputs the scene has overwrite
    // the front. With 3 inputs, entries 0 to 2 carry their texts and the rest stay "0". The larger
    // of the two sizes keeps the loop below in range when the scene has more inputs than that.
    p.research.assign(std::max<std::size_t>(research.size(), toolfiles::kResearchNum),
                      std::string("0"));
    for (std::size_t i = 0; i < research.size(); ++i) p.research[i] = textOf(research[i]);
    // Puzzle slots are padded in the same way, but with nullopt, and an unbound handle leaves its
    // slot at nullopt.
    p.puzzle.assign(std::max<std::size_t>(puzzle.size(), toolfiles::kPvpPuzzleNum), std::nullopt);
    for (std::size_t i = 0; i < puzzle.size(); ++i)
      if (puzzle[i]) p.puzzle[i] = puzzle[i]->text();
  }
}

// Copies the sheet's lists back to the screen. Paths, the unit maximum and the wave count are not
// written, so what was typed there stays. Call it only after readInputs and the sheet's work: with
// an older sheet it would overwrite newer typing.
void DefenceTest::writeInputs() {
  auto& d = sheet.defence;
  const auto lists = unitLists();
  for (std::size_t c = 0; c < lists.size(); ++c) setText(*lists[c], d.lists[c]);
  setText(genText, d.genText);
  // An entry without a value empties its field here, whereas the cg and puzzle loops leave the
  // field alone.
  for (std::size_t i = 0; i < upgradeLevel.size(); ++i)
    setText(upgradeLevel[i], d.upgradeLevel[i].value_or(""));
  for (std::size_t i = 0; i < mapData.size(); ++i) setText(mapData[i], d.mapData[i].value_or(""));
  for (std::size_t i = 0; i < cg.size(); ++i)
    if (d.cg[i]) setText(cg[i], *d.cg[i]);
  for (int idx = 1; idx <= 2; ++idx) {
    const auto& p = sheet.players[static_cast<std::size_t>(idx - 1)];
    const auto pl = playerLists(idx);
    for (std::size_t c = 0; c < pl.size(); ++c) setText(*pl[c], p.lists[c]);
    const auto& research = idx == 1 ? if_player1_research : if_player2_research;
    const auto& puzzle = idx == 1 ? if_player1_puzzle : if_player2_puzzle;
    // Both sizes limit the loop because readInputs pads the sheet's list, which can be longer than
    // the row of inputs in the scene.
    for (std::size_t i = 0; i < research.size() && i < p.research.size(); ++i)
      setText(research[i], p.research[i].value_or(""));
    for (std::size_t i = 0; i < puzzle.size() && i < p.puzzle.size(); ++i)
      if (p.puzzle[i]) setText(puzzle[i], *p.puzzle[i]);
  }
}

// A ToolResult that holds a value is an error, so true means failure. Success clears lastError,
// and start depends on that to tell whether fileLoad worked.
bool DefenceTest::report(const ToolResult& result) {
  if (!result) {
    lastError.clear();
    return false;
  }
  lastError = result->describe();
  Log::e("test tool: " + lastError);
  // The panel is looked up anew for each failure. If the scene has none, the failure still reaches
  // the log and lastError.
  if (engine::Scene* s = object()->scene())
    if (engine::Object* o = s->tryFind("/캔버스/DTErrorPopup"))
      if (auto* popup = o->getComponent<DTErrorPopup>()) popup->build(lastError, nullptr);
  return true;
}

void DefenceTest::awake() {
  bindPaths();
  // A test battle that ended here: its lines are on disk.
  DefenceToolLogController::Instance().flush();
}

void DefenceTest::start() {
  // This has to come before fileLoad and readInputs, which look at the group's visibility to
  // decide whether a wave count exists.
  if (isDefence) show(waveCountGroup, false);
  // Back from a test battle the loaders are the battle's; a first entry
  // registers the records the master-data files decode into.
  if (InterDefence::isAlreadyInit)
    SoundManager::unInit();
  else
    GameData::init();
  // A layout without the defence panel (the PvP file) has nothing of it
  // to load.
  if (debugDefence) {
    // fileLoad returns nothing, so its outcome is read from lastError. On failure start ends here:
    // the panels are not switched and the PvP data is not loaded, leaving the first error in
    // place.
    fileLoad();
    if (!lastError.empty()) return;
  }
  if (isPvp) {
    show(debugDefence, false);
    show(debugPvp, true);
    readInputs();
    // Each step runs only if the previous ones succeeded, so r keeps the first error. If the model
    // data fails, neither player is loaded; if player 2 fails, player 1 has already been loaded,
    // and writeInputs still copies the sheet back before the report.
    ToolResult r = sheet.setPvpModelData();
    if (!r) r = sheet.playerLoad(1);
    if (!r) r = sheet.playerLoad(2);
    writeInputs();
    report(r);
  } else {
    show(debugDefence, true);
    show(debugPvp, false);
  }
}

// The sheet is written back before the outcome is reported, on failure too, so the fields show
// what the sheet holds after the attempt. mapDataLoad and onClickPlayerLoad follow the same
// sequence.
void DefenceTest::fileLoad() {
  readInputs();
  const ToolResult r = sheet.fileLoad();
  writeInputs();
  report(r);
}

void DefenceTest::mapDataLoad() {
  readInputs();
  const ToolResult r = sheet.mapDataLoad();
  writeInputs();
  report(r);
}

// Only paths and settings go in and no list is shown afterwards, so there is no writeInputs here.
void DefenceTest::setModelData() {
  readInputs();
  report(sheet.setModelData());
}

void DefenceTest::setPvpModelData() {
  readInputs();
  report(sheet.setPvpModelData());
}

void DefenceTest::onClickPlayerLoad(int idx) {
  // Other indices are turned away before anything is read, because playerLists and the player
  // array know only 1 and 2.
  if (idx != 1 && idx != 2) return;
  readInputs();
  const ToolResult r = sheet.playerLoad(idx);
  writeInputs();
  report(r);
}

// Hides the three tabs first, so at most one is visible afterwards. An unknown name leaves them
// hidden.
void DefenceTest::onClickTab(const std::string& name) {
  clearTab("");
  if (name == "model") show(InputModel, true);
  else if (name == "player1") show(Input_player1, true);
  else if (name == "player2") show(Input_player2, true);
}

// An empty name hides the three tabs, while a given name hides just that one and leaves the others
// as they are.
void DefenceTest::clearTab(const std::string& name) {
  if (name.empty() || name == "model") show(InputModel, false);
  if (name.empty() || name == "player1") show(Input_player1, false);
  if (name.empty() || name == "player2") show(Input_player2, false);
}

// The exports read the screen anew, so edits typed since the last load are included. Nothing is
// written back to the fields.
void DefenceTest::genScriptExport() { readInputs(); report(sheet.genScriptExport()); }
void DefenceTest::cardListExport() { readInputs(); report(sheet.cardListExport()); }
void DefenceTest::researchLevelExport() { readInputs(); report(sheet.researchLevelExport()); }
void DefenceTest::mapDataExport() { readInputs(); report(sheet.mapDataExport()); }
void DefenceTest::cgDataExport() { readInputs(); report(sheet.cgDataExport()); }
void DefenceTest::pvpCardListExport(int idx) { readInputs(); report(sheet.pvpCardListExport(idx)); }
void DefenceTest::pvpResearchLevelExport(int idx) {
  readInputs();
  report(sheet.pvpResearchLevelExport(idx));
}
void DefenceTest::pvpCgDataExport(int idx) { readInputs(); report(sheet.pvpCgDataExport(idx)); }

// The argument is computed before this function runs, so the battle's set-up has been attempted by
// now. On failure the test screen stays open with the error panel; otherwise the single-mode load
// replaces this scene with the battle.
void DefenceTest::startBattle(const ToolResult& result) {
  if (report(result)) return;
  lastError.clear();
  engine::Engine::get().loadScene("scDefence", engine::LoadMode::Single);
}

// The tutorial start takes no sheet, so the inputs are not read; the three starts below pass the
// sheet and must refresh it first.
void DefenceTest::testTutorialStart() { startBattle(DefenceTestStart::tutorial()); }
void DefenceTest::testDefenceStart() {
  readInputs();
  startBattle(DefenceTestStart::defence(sheet));
}
void DefenceTest::testInifniteStart() {
  readInputs();
  startBattle(DefenceTestStart::infinite(sheet));
}
void DefenceTest::testPVPStart() {
  readInputs();
  startBattle(DefenceTestStart::pvp(sheet));
}
