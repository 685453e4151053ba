/*
 * Runs one test battle through the tool's own screens, from typed file paths to the three balance
 * logs. play() sets up the engine, then works through load, start, battle and return in order,
 * each wait stepping frames until a scene shows or the frames run out. A step that fails ends the
 * job with its reason, which run() prints in the closing summary; the auto-play tap is optional,
 * and the battle goes on without it.
 */
#include "DefenceTestJob.h"

#include "MainJob.h"
#include "RunLog.h"
#include "Writable.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "battle_ui/DefenceUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "shell/GameModules.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"
#include "title/TextureLoader.h"
#include "tools/DefenceTest.h"
#include "tools/DefenceToolLog.h"

namespace fs = std::filesystem;

namespace {

// Taps the control at the path as a finger does (the tap stepped through);
// false, the reason in lastError(), when there is none or a finger could
// not tap it.
bool tapAt(testkit::UiDriver& ui, const std::string& path) {
  engine::Object* control = ui.find(path);
  return control && ui.tap(*control);
}

bool sceneShows(const char* name) {
  return engine::Engine::get().findScene(name) != nullptr;
}

// The job itself; `outcome` says how it went, for the closing summary.
int play(const DefenceTestJob::Options& o, std::ostream& output, std::string& outcome) {
  // A stream without a buffer drops what is written to it, so a quiet run goes through the same
  // trace lines and shows none of them.
  std::ostream muted(nullptr);
  std::ostream& trace = o.quiet ? muted : output;
  // Returns 1 so that a step can end the job with "return fail(...)". The reason also goes into
  // `outcome`, which is how a quiet run still reports it.
  auto fail = [&trace, &outcome](const std::string& why) {
    trace << "[runner] defence test: " << why << '\n';
    outcome = "not played to its end: " + why;
    return 1;
  };
  // Comes before the log is opened in that folder. The reason goes to stderr even when quiet, and
  // the exit code differs from a failed battle's 1.
  if (const auto problem = dataFolderProblem(o.dataFolder)) {
    std::fprintf(stderr, "client: %s\n", problem->c_str());
    outcome = "not played: " + *problem;
    return MainJob::kCannotWrite;
  }
  RunLog runLog({ o.quiet, o.verbose });
  if (const auto problem = runLog.open(o.dataFolder)) return fail(*problem);
  engine::Resources::setRoot(o.resourcesFolder.empty() ? fs::path(CLIENT_ASSETS_DIR) / "resources"
                                                       : o.resourcesFolder);
  engine::files::setDataFolder(o.dataFolder);
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  engine::Engine& engine = engine::Engine::get();
  engine.setSceneFolder(o.sceneFolder);
  engine::installEngineModules();
  installGameModules();
  TextureLoader::init(engine::Object::create("loader")->addComponent<engine::Component>());

  testkit::FrameStepper stepper(o.step);
  testkit::UiDriver ui(stepper);
  const int budget = static_cast<int>(o.frames);
  // The opening load finds no paths yet and logs so: the job answers that
  // panel itself.
  runLog.holdBack();
  engine.loadScene("scDefenceTest");
  // When the scene does not open, the comma expression releases the held log first and then
  // returns fail()'s 1.
  if (!stepper.stepUntil([] { return sceneShows("scDefenceTest"); }, budget))
    return runLog.release(), fail("\"scDefenceTest\" did not open");
  trace << "[runner] defence test: \"scDefenceTest\" open\n";
  // The opening load has no paths yet: its error panel is answered first.
  if (ui.isActive("캔버스/DTErrorPopup").value_or(false)) {
    trace << "[runner] defence test: " << ui.text("캔버스/DTErrorPopup/txt_info").value_or("")
          << '\n';
    if (!tapAt(ui, "캔버스/DTErrorPopup/btnOk")) return fail("OK: " + ui.lastError());
  }
  runLog.keepToFile();
  const std::string root = "캔버스/디버그창/";
  // Each pair is an input's group under the tool's window and the file typed into it: the first
  // puts setFolder/deck-sword.txt into "캔버스/디버그창/유닛파일위치/경로". The names must match the scene's
  // objects letter for letter, or the input is not found and the job ends.
  const std::pair<const char*, const char*> paths[] = {
    { "유닛파일위치", "deck-sword.txt" },      { "젠파일위치", "gen.txt" },
    { "연구레벨위치", "research-levels.txt" }, { "cgDataPath", "puzzles.txt" },
    { "mapDataLoadPath", "map.txt" },          { "카드데이터위치", "card.xml" },
    { "puzzleDataPath", "puzzle.xml" },        { "책략데이터위치", "skill.xml" },
    { "병력데이터위치", "army.xml" },          { "디펜스기본데이터위치", "defenceBase.xml" },
    { "weightDataPath", "weight.xml" },        { "특성데이터위치", "trait.xml" },
    { "연구데이터위치", "research.xml" },      { "equipDataPath", "equip.xml" },
  };
  for (const auto& [group, file] : paths)
    if (!ui.setInputText(root + group + "/경로", (o.setFolder / file).string()))
      return fail(ui.lastError());
  if (!tapAt(ui, root + "btn_fileLoad")) return fail("load: " + ui.lastError());
  // The tool reports a bad load in its panel, not through the tap, so a tap that went well is not
  // enough; the panel's text becomes the reason.
  if (ui.isActive("캔버스/DTErrorPopup").value_or(false))
    return fail(ui.text("캔버스/DTErrorPopup/txt_info").value_or(""));
  trace << "[runner] defence test: the sample set loaded from " << o.setFolder.string() << '\n';
  if (!ui.setInputText(root + "mapData_6/입력", std::to_string(o.battleSeconds)))
    return fail(ui.lastError());
  if (!tapAt(ui, root + "btn_testDefenceStart")) return fail("start: " + ui.lastError());
  if (ui.isActive("캔버스/DTErrorPopup").value_or(false))
    return fail(ui.text("캔버스/DTErrorPopup/txt_info").value_or(""));
  if (!stepper.stepUntil([] { return sceneShows("scDefence"); }, budget))
    return fail("\"scDefence\" did not open");
  trace << "[runner] defence test: the test battle plays\n";
  // Auto play, when the battle offers its face.
  if (engine::Object* face = DefenceUI::btnAutoOff.get();
      face && stepper.stepUntil([face] { return face->activeInHierarchy(); }, 120) && ui.tap(*face))
    trace << "[runner] defence test: tap the auto face\n";
  // The tool's scene opens again as at the start, its paths empty.
  runLog.holdBack();
  // The return gets what earlier steps left of the budget: of 30000 frames with 1200 stepped,
  // 28800. When nothing is left, the wait below is still given one frame.
  const int left = budget - stepper.framesStepped();
  // Both halves must hold: the tool's scene is there and the battle's is gone.
  if (!stepper.stepUntil([] { return sceneShows("scDefenceTest") && !sceneShows("scDefence"); },
                         left > 0 ? left : 1))
    return fail("the test battle did not come back within the frames");
  runLog.keepToFile();
  const DefenceToolLogController& log = DefenceToolLogController::Instance();
  trace << "[runner] defence test: back in \"scDefenceTest\" after " << stepper.framesStepped()
        << " frames\n";
  std::error_code ec;
  // A missing log fails the job. The size is for the trace alone, read with an error code so that
  // a failed read does not throw.
  for (const fs::path& p : { log.mainFile(), log.allyFile(), log.enemyFile() }) {
    if (!fs::exists(p)) return fail("no log " + p.string());
    trace << "[runner] defence test: log " << p.string() << " (" << fs::file_size(p, ec)
          << " bytes)\n";
  }
  outcome = "played, back in \"scDefenceTest\" after " + std::to_string(stepper.framesStepped()) +
            " frames with its three balance logs";
  return 0;
}

}  // namespace

// Each way out of play() fills `outcome` first, so the summary has a reason whatever the code. It
// is written to `output` itself, past the muted trace.
int DefenceTestJob::run(const Options& o, std::ostream& output) {
  std::string outcome;
  const int code = play(o, output, outcome);
  // The closing summary, quiet or not.
  output << "[summary] defence test: " << outcome << '\n';
  output << "[summary] end: exit " << code << '\n';
  output.flush();
  return code;
}
