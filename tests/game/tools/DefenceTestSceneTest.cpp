// The shipped test scene driven as a developer uses it: a path that names
// no file opens the error panel; typed paths load the sample set; the
// defence start plays a test battle that comes back to the scene with its
// three log files.

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/scene/DefenceStage.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"
#include "tests/game/battle/scene/RunnerFixture.h"
#include "tools/DefenceTest.h"
#include "tools/DefenceToolLog.h"
#include "tools/ToolsModule.h"

namespace {

namespace fs = std::filesystem;
using namespace runnertest;

// The sample set lies beside the assets folder, in testing/tool under the same parent.
const fs::path kSet = fs::path(CLIENT_ASSETS_DIR).parent_path() / "testing" / "tool";

// Drives the scene through its widgets, addressed by their object paths, and steps frames by hand.
// The driver is built on the stepper, so the stepper has to be declared first.
class DefenceTestSceneTest : public RunnerTest {
protected:
  void TearDown() override {
    // The log controller is one instance for the whole process, so its files are closed here and
    // not left open for the next test.
    DefenceToolLogController::Instance().close();
    RunnerTest::TearDown();
  }
  bool open() {
    engine::Engine::get().loadScene("scDefenceTest");
    // Loading is not finished when loadScene returns; frames are stepped until the scene can be
    // found, and false comes back if it never appears.
    return stepper.stepUntil([] { return engine::Engine::get().findScene("scDefenceTest"); });
  }
  // Looked up on each call, so no pointer is kept across a scene change.
  DefenceTest* screen() { return ui.get<DefenceTest>("캔버스"); }
  void typePaths() {
    const std::string root = "캔버스/디버그창/";
    auto put = [&](const std::string& group, const std::string& file) {
      // ASSERT returns from the lambda and not from the test. A path that cannot be typed is
      // reported with its group name, and the remaining ones are still typed.
      ASSERT_TRUE(ui.setInputText(root + group + "/경로", (kSet / file).string())) << group;
    };
    put("유닛파일위치", "deck-sword.txt");
    put("젠파일위치", "gen.txt");
    put("연구레벨위치", "research-levels.txt");
    put("cgDataPath", "puzzles.txt");
    put("mapDataLoadPath", "map.txt");
    put("카드데이터위치", "card.xml");
    put("puzzleDataPath", "puzzle.xml");
    put("책략데이터위치", "skill.xml");
    put("병력데이터위치", "army.xml");
    put("디펜스기본데이터위치", "defenceBase.xml");
    put("weightDataPath", "weight.xml");
    put("특성데이터위치", "trait.xml");
    put("연구데이터위치", "research.xml");
    put("equipDataPath", "equip.xml");
  }

  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
};

TEST_F(DefenceTestSceneTest, ABadPathOpensTheErrorPanelWithFileAndReason) {
  ASSERT_TRUE(open());
  EXPECT_EQ(ui.isActive("캔버스/DTErrorPopup"), true) << "the opening load has no paths";
  EXPECT_NE(ui.text("캔버스/DTErrorPopup/txt_info").value_or("").find("no readable file"),
            std::string::npos);
  EXPECT_EQ(ui.isActive("캔버스/디버그창/InputWaveCount"), true)
      << "shown: the shipped layout has the infinite start";
  ASSERT_TRUE(ui.invokeClick("캔버스/DTErrorPopup/btnOk"));
  EXPECT_EQ(ui.isActive("캔버스/DTErrorPopup"), false);
}

TEST_F(DefenceTestSceneTest, TheDefenceStartPlaysAndComesBackWithThreeLogs) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(ui.invokeClick("캔버스/DTErrorPopup/btnOk"));
  typePaths();
  // Typing the paths is followed by an explicit load. The error panel was closed above, so if it
  // is open after this click, this load opened it.
  ASSERT_TRUE(ui.invokeClick("캔버스/디버그창/btn_fileLoad"));
  ASSERT_EQ(ui.isActive("캔버스/DTErrorPopup"), false) << screen()->lastError;
  // Five characters are four digits and the newline, which proves the first line is exactly 1101
  // and not a longer id.
  EXPECT_EQ(ui.text("캔버스/디버그창/플레이어 카드/카드 리스트").value_or("").substr(0, 5),
            "1101\n");
  EXPECT_EQ(ui.text("캔버스/디버그창/mapData_4/입력"), "3001");
  // The labels count from 1, so this is the sixth map input, the battle time in seconds. Thirty
  // seconds keep the battle well inside the 60 * 60 steps allowed below.
  ASSERT_TRUE(ui.setInputText("캔버스/디버그창/mapData_6/입력", "30"));
  // A static flag, set before the start because nobody plays the cards in this test.
  DefenceStage::isAuto = true;
  ASSERT_TRUE(ui.invokeClick("캔버스/디버그창/btn_testDefenceStart"));
  EXPECT_EQ(screen()->lastError, "");
  ASSERT_TRUE(stepper.stepUntil([] { return engine::Engine::get().findScene("scDefence"); }, 60));
  // The distance grid of a test battle: the template and 21 markers, 20 to -20.
  stepper.step(2);
  engine::Object* grid = ui.find("DefenceToolGrid");
  ASSERT_NE(grid, nullptr) << ui.lastError();
  ASSERT_EQ(grid->childCount(), 22u);
  // Child 0 is the template, so the markers run from child 1 to child 21. Evenly spaced from 20 to
  // -20 they stand 2 apart: 40 / 2 + 1 = 21.
  EXPECT_FLOAT_EQ(grid->child(1)->position().x, 20.0f);
  EXPECT_FLOAT_EQ(grid->child(21)->position().x, -20.0f);
  EXPECT_FLOAT_EQ(grid->child(21)->position().y, 1.5f);
  ASSERT_TRUE(
      stepper.stepUntil([] { return engine::Engine::get().findScene("scDefenceTest"); }, 60 * 60));
  // The controller outlives the battle scene, so its file names can still be asked for here.
  const DefenceToolLogController& c = DefenceToolLogController::Instance();
  for (const fs::path& p : { c.mainFile(), c.allyFile(), c.enemyFile() }) {
    ASSERT_TRUE(fs::exists(p)) << p;
    EXPECT_GT(fs::file_size(p), 0u) << p << ": flushed when the scene came back";
  }
  EXPECT_EQ(c.mainFile().parent_path(), engine::files::dataFolder() / "DefenceLog");
}

}  // namespace

namespace {

TEST_F(DefenceTestSceneTest, ThePvpLayoutLoadsBothPlayersAndShowsOneTab) {
  // Chosen before the scene is opened, since the layout decides which objects the opened scene
  // shows.
  ToolsModule::usePvpLayout();
  ASSERT_TRUE(open());
  DefenceTest* s = screen();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPvp);
  EXPECT_EQ(ui.isActive("캔버스/debugPvp"), true);
  EXPECT_EQ(ui.isActive("캔버스/DTErrorPopup"), true) << "no paths typed yet";
  for (const char* m : { "card", "puzzle", "skill", "army", "defenceBase", "weight", "trait",
                         "research", "equip" }) {
    // One input is not named after its file: defenceBase.xml goes into if_model_Dbase. The others
    // use the same word for both.
    const std::string key = std::string(m) == "defenceBase" ? "Dbase" : m;
    ASSERT_TRUE(ui.setInputText("캔버스/debugPvp/InputModel/if_model_" + key,
                                (kSet / (std::string(m) + ".xml")).string()));
  }
  for (int p = 1; p <= 2; ++p) {
    const std::string tab =
        "캔버스/debugPvp/Input_player" + std::to_string(p) + "/if_player" + std::to_string(p) + "_";
    ASSERT_TRUE(
        ui.setInputText(tab + "path", (kSet / ("player" + std::to_string(p) + ".txt")).string()));
    ASSERT_TRUE(ui.setInputText(tab + "research_path", (kSet / "research-levels.txt").string()));
    ASSERT_TRUE(ui.setInputText(tab + "cg_path", (kSet / "research-levels.txt").string()));
  }
  ASSERT_TRUE(ui.invokeClick("캔버스/debugPvp/InputModel/btn_setPvpModelData"));
  EXPECT_EQ(s->lastError, "");
  ASSERT_TRUE(ui.invokeClick("캔버스/debugPvp/tab_player2"));
  ASSERT_TRUE(ui.invokeClick("캔버스/debugPvp/Input_player2/btn_load2"));
  EXPECT_NE(s->lastError.find(":18: more lines than the 17 inputs"), std::string::npos)
      << s->lastError;
  // The card list is filled although the load was rejected, because the puzzle file is read after
  // it.
  EXPECT_EQ(ui.text("캔버스/debugPvp/Input_player2/if_player2_cardId").value_or("").substr(0, 5),
            "1111\n");
  // Reads each tab's own flag, so a hidden parent could not make a tab look closed.
  EXPECT_EQ(ui.isActiveSelf("캔버스/debugPvp/Input_player2"), true);
  EXPECT_EQ(ui.isActiveSelf("캔버스/debugPvp/Input_player1"), false);
  EXPECT_EQ(ui.isActiveSelf("캔버스/debugPvp/InputModel"), false);
}

}  // namespace
