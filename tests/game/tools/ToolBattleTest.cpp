// Test battles from the tool's inputs, played headless: what the starts
// write, the balance log's files and lines, and one seed giving one log.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "campaign/StageModel.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "engine/io/Files.h"
#include "equipment/EquipData.h"
#include "growth/ResearchData.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "tests/game/battle/scene/RunnerFixture.h"
#include "tools/DefenceTestStart.h"
#include "tools/DefenceToolLog.h"
#include "tools/PVPToolData.h"
#include "tools/ToolBattle.h"

namespace {

namespace fs = std::filesystem;
using namespace runnertest;

// Plays whole battles from a sheet filled in code. The master tables hold four rows, and the logs
// go to a folder of their own that is emptied before and after each test.
class ToolBattleTest : public RunnerTest {
protected:
  void SetUp() override {
    RunnerTest::SetUp();
    // Tables another test of the process loaded from files.
    ResearchData::reset();
    CollectionData::reset();
    EquipData::reset();
    // The second number is the max hp: 120 of row 1001 and 110 of row 2001 come back in the log
    // lines checked below. Row 1002 is the bow unit whose projectile is looked for, and 3001 is
    // the enemy castle.
    masterRows({ { 1001, 120, 14, 1.2f, 12 },
                 { 1002, 80, 20, 5, 10, "bow", 4 },
                 { 2001, 110, 12, 1.2f, 11 },
                 { 3001, 600, 0, 0, 0 } });
    ToolBattle::registerEmptyTestScene();
    root = engine::files::dataFolder() / "tool-battle";
    // The last test checks that no log folder appears, so leftovers have to go first.
    fs::remove_all(root);
    auto& d = sheet.defence;
    // One entry per column and one text line per card, so all twelve texts need three lines. The
    // third card repeats id 1001 and still counts as a card of its own. The second column text
    // after the levels gives card 1002 a reinforcement of 2.
    d.lists = { "1001\n1002\n1001", "1\n1\n1", "0\n2\n0", "0\n0\n0", "0\n0\n0", "0\n0\n0",
                "0\n0\n0",          "0\n0\n0", "0\n0\n0", "0\n0\n0", "0\n0\n0", "0\n0\n0" };
    // By index: 2 is the map length, 3 the castle with its factor text, 4 the clear condition and
    // 5 the time in seconds.
    d.mapData = { "1", "4", "3000", "3001*2", "castle", "90" };
    d.genText = "@1#1/A2001,1/T,0~-1/#2~4,6,-1";
    d.maxUnitCount = "300";
    d.unitPath = "unit.txt";
    DefenceStage::isAuto = true;
  }
  void TearDown() override {
    // The files are closed before their folder is removed. Root and enabled flag belong to the
    // shared controller, so both are put back for later tests.
    DefenceToolLogController::Instance().close();
    DefenceToolLogController::Instance().setRoot({});
    DefenceToolLogController::Instance().setEnabled(true);
    fs::remove_all(root);
    RunnerTest::TearDown();
  }
  // Seed and mode are all that differ between two plays of one sheet. At 60 frames a second the
  // budget is 100 seconds, which leaves room for the 90 second battle to end.
  ToolBattle::Output play(std::uint64_t seed, ToolBattle::Mode mode = ToolBattle::Mode::Defence) {
    return ToolBattle::play(
        sheet, { .mode = mode, .seed = seed, .frameBudget = 60 * 100, .logRoot = root });
  }
  // A file that cannot be read gives "", so the searches for expected text fail instead of
  // crashing.
  static std::string text(const fs::path& p) { return engine::files::readText(p).value_or(""); }

  DefenceTestSheet sheet;
  fs::path root;
};

TEST_F(ToolBattleTest, TheDefenceStartFillsTheBattleAndThePlayersStores) {
  sheet.defence.lists[3] = "7\n8\n9";   // trait input 1
  sheet.defence.lists[6] = "31\n0\n0";  // equipment 1
  sheet.defence.lists[9] = "4\n0\n0";   // its level
  ASSERT_FALSE(DefenceTestStart::defence(sheet));
  EXPECT_EQ(InterDefence::type, Mode::DEFENCE);
  EXPECT_EQ(InterDefence::stageIdx, 2);
  EXPECT_EQ(InterDefence::enemyCastle, 3001) << "the part before the *";
  EXPECT_EQ(InterDefence::testTime, 90);
  EXPECT_EQ(DefenceMain::MAX_OBJECT_NUM, 300);
  EXPECT_EQ(DefenceTestStart::clearCond, "castle");
  EXPECT_TRUE(InterDefence::isTestMode);
  ASSERT_TRUE(InterDefence::map);
  EXPECT_TRUE(InterDefence::map->isTest);
  EXPECT_EQ(InterDefence::map->length, 3000);
  ASSERT_TRUE(InterDefence::stageModel);
  // The stage model keeps the castle text whole, while InterDefence::enemyCastle above holds just
  // the number in front of the star.
  EXPECT_EQ(InterDefence::stageModel->enemy_castle, "3001*2");
  EXPECT_EQ(InterDefence::stageModel->map_time, 90);
  ASSERT_EQ(InterDefence::playerCardList.size(), 3u);
  const Card& first = *InterDefence::playerCardList[0];
  EXPECT_EQ(first.trait2, 7) << "trait input 1 is trait2; trait1 is the army row's";
  EXPECT_EQ(InterDefence::playerCardList[1]->reinforce, 2);
  ASSERT_TRUE(CardData::get(1002, true));
  // The input 31 names a kind of equipment. The card points to the record made for it, and the
  // last check of this test ties the two together by the record's id.
  ASSERT_GT(first.equip1, 0) << "the card carries the equipment record's own id";
  // The outer index is the card's position. All three equipment slots are present, although two of
  // the inputs are 0.
  ASSERT_EQ(DefenceTestStart::testPlayerEquipLevelList[0].size(), 3u);
  EXPECT_EQ(DefenceTestStart::testPlayerEquipLevelList[0][0]->equip_id, 31);
  EXPECT_EQ(DefenceTestStart::testPlayerEquipLevelList[0][0]->enhance, 4);
  EXPECT_EQ(DefenceTestStart::testPlayerEquipLevelList[0][0]->id, first.equip1);
}

TEST_F(ToolBattleTest, BadInputsStopTheStartWithTheirPlace) {
  struct Case {
    const char* what;
    std::function<void(DefenceTestSheet&)> edit;
    int line, column;
    const char* field;
  };
  const Case cases[] = {
    { "level not a number", [](DefenceTestSheet& s) { s.defence.lists[1] = "1\nx\n1"; }, 2, 2,
      "card level" },
    { "short list", [](DefenceTestSheet& s) { s.defence.lists[7] = "0"; }, 2, 8, "equipment 2" },
    { "unknown card", [](DefenceTestSheet& s) { s.defence.lists[0] = "1001\n9999\n1001"; }, 2, 1,
      "card id" },
    { "castle", [](DefenceTestSheet& s) { s.defence.mapData[3] = "x*1"; }, 4, 0, "enemy castle" },
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so one bad edit does not carry over into the next.
    DefenceTestSheet s = sheet;
    c.edit(s);
    // The flag is static and may still be set from an earlier start. Cleared here, it shows
    // whether this start went through.
    InterDefence::isTestMode = false;
    const ToolResult e = DefenceTestStart::defence(s);
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->line, c.line) << c.what;
    EXPECT_EQ(e->column, c.column) << c.what;
    EXPECT_EQ(e->field, c.field) << c.what;
    EXPECT_FALSE(InterDefence::isTestMode) << c.what << ": not started";
  }
  // The fixture sets no wave count, so the same sheet that starts a defence battle is refused
  // here.
  const ToolResult hidden = DefenceTestStart::infinite(sheet);
  ASSERT_TRUE(hidden) << "the infinite start needs the wave-count input";
}

TEST_F(ToolBattleTest, ATestBattleWritesItsLogsAndOneSeedWritesOneLog) {
  const ToolBattle::Output first = play(7);
  ASSERT_FALSE(first.rejected) << first.rejected->describe();
  ASSERT_TRUE(first.battle.ended);
  const DefenceToolLogController& c = DefenceToolLogController::Instance();
  // The texts are read now because the plays further down write to the same file names.
  const std::string main = text(c.mainFile());
  const std::string ally = text(c.allyFile());
  const std::string enemy = text(c.enemyFile());
  EXPECT_EQ(c.mainFile().parent_path(), root / "DefenceLog");
  EXPECT_EQ(c.file_name, "20260101000000_DefenceLog");
  // The byte count covers the main file alone, not the two side files.
  EXPECT_EQ(main.size(), first.logBytes);
  EXPECT_NE(main.find("<cards>\ncard_id=1001\tlevel=1\t"), std::string::npos) << main;
  EXPECT_NE(main.find("\nDefence Start 0-2\nL=Left=Ally / R=Right=Enemy, C=Card / E=Equip\n"),
            std::string::npos);
  EXPECT_NE(main.find("\tattack\tactor=1001(L"), std::string::npos) << "a strike";
  EXPECT_NE(main.find("\tattack\tactor=1002(L"), std::string::npos) << "a projectile of the bow";
  EXPECT_NE(main.find("\tactor=2001(R"), std::string::npos);
  EXPECT_NE(main.find("reactor=Castle(R)"), std::string::npos);
  EXPECT_NE(main.find("\ndef="), std::string::npos) << "a breakdown spans four lines";
  EXPECT_NE(ally.find("actor=1001(L"), std::string::npos);
  // A strike by a right-side unit belongs to the enemy file, so it must be missing from the ally
  // file.
  EXPECT_EQ(ally.find("\tattack\tactor=2001(R"), std::string::npos);
  EXPECT_NE(enemy.find("\tattack\tactor=2001(R"), std::string::npos);
  // Each line is in the main file and in one side's file; the header in all.
  const std::string header = main.substr(0, main.find("Card / E=Equip\n") + 15);
  // With header H, ally lines A and enemy lines E, main is H+A+E and the two side files are H+A
  // and H+E. Their sum is therefore main plus one more H. The 15 above is the length of the
  // searched text, newline included.
  EXPECT_EQ(main.size() + header.size(), ally.size() + enemy.size());

  // Without this play, a digest that ignored the battle would pass the comparison below. It also
  // puts a different battle between the two plays of seed 7, so state left over from it would
  // show.
  const ToolBattle::Output other = play(8);
  EXPECT_NE(other.logDigest, first.logDigest);
  const ToolBattle::Output again = play(7);
  EXPECT_EQ(again.logDigest, first.logDigest);
  EXPECT_EQ(text(c.mainFile()), main) << "the same names, emptied and written again";
}

TEST_F(ToolBattleTest, AttackLinesReadAsTheirPartsSay) {
  const ToolBattle::Output out = play(7);
  ASSERT_FALSE(out.rejected);
  const std::string main = text(DefenceToolLogController::Instance().mainFile());
  // Finds the first strike of a left-side 1001; the tab in front of the word directly follows the
  // time stamp.
  const std::size_t at = main.find("\tattack\tactor=1001(L");
  ASSERT_NE(at, std::string::npos);
  // The stamp takes ten characters, from the bracket at index 0 to the one at index 9, so the cut
  // starts ten before the tab. A record spans several text lines and ends at a tab followed by a
  // newline, so a plain newline would cut it short.
  const std::string line = main.substr(at - 10, main.find("\t\n", at) + 2 - (at - 10));
  EXPECT_EQ(line.substr(0, 3), "[00");
  EXPECT_EQ(line[9], ']');
  // The actor's attack shows the result's atk before "=", the target's not.
  EXPECT_NE(line.find("\tatk="), std::string::npos);
  // The base of 120 is row 1001's max hp. With no additions the formula gives (120+0)x1+0+0 = 120.
  EXPECT_NE(line.find("=[(120+0)x(1+0+0+0+0+0)]+0+0\n[buff_stat:Speed="), std::string::npos)
      << line;
  EXPECT_NE(line.find("hit_prob="), std::string::npos);
  EXPECT_NE(line.find(")\tcrit_prob="), std::string::npos);
  EXPECT_NE(line.find("\tactive traits : \t"), std::string::npos) << "no trait fired";
  // A right-side unit shows only its base values, in parentheses.
  const std::size_t enemyAt = main.find("\tattack\tactor=2001(R");
  ASSERT_NE(enemyAt, std::string::npos);
  const std::string enemyLine = main.substr(enemyAt, main.find("\t\n", enemyAt) - enemyAt);
  // The newline right after the parenthesis proves that no breakdown follows for this side.
  EXPECT_NE(enemyLine.find("/max_hp=(110)\n"), std::string::npos) << enemyLine;
}

TEST_F(ToolBattleTest, TheInfiniteStartSetsItsWavesAndPlaysTheMapsScript) {
  sheet.defence.waveCount = "3";
  // Called directly first to check what the start writes; the play below starts the same sheet
  // again.
  ASSERT_FALSE(DefenceTestStart::infinite(sheet));
  EXPECT_EQ(DefenceTestStart::waveCount, 3);
  EXPECT_EQ(WaveLogic::maxWave, 3);
  ASSERT_TRUE(InterDefence::infiniteInfoModel);
  EXPECT_EQ(InterDefence::infiniteInfoModel->wave, 3);
  const ToolBattle::Output out = play(3, ToolBattle::Mode::Infinite);
  ASSERT_FALSE(out.rejected);
  // The interval is the map time divided by the waves: 90 / 3 = 30.
  EXPECT_NEAR(WaveLogic::waveTimeInterval, 30.0f, 0.01f) << "90 s over three waves";
  EXPECT_GT(out.logLines, 0u) << "the map's own script brought enemies";
  EXPECT_NE(text(out.mainLog).find("\tattack\tactor="), std::string::npos);
}

TEST_F(ToolBattleTest, ThePvpStartSkipsIdZeroAndFillsTheOpponentsStore) {
  // Each list gets two lines, so none is short for the two cards set below. Id 0 marks an empty
  // line.
  for (auto& p : sheet.players) p.lists.fill("0\n0");
  sheet.players[0].lists[0] = "1001\n1002";
  // Player lists have no reinforcement column, so index 2 is already trait input 1; in the defence
  // lists that index is the reinforcement.
  sheet.players[0].lists[2] = "5\n6";
  // The opponent's first line is empty, so its single card comes from the second line. Equipment
  // 40 stands on that same line and goes to card 2001.
  sheet.players[1].lists[0] = "0\n2001";
  sheet.players[1].lists[5] = "0\n40";
  ASSERT_FALSE(DefenceTestStart::pvp(sheet));
  EXPECT_EQ(InterDefence::type, Mode::PVP);
  EXPECT_EQ(InterDefence::stageName, "TEST PVP");
  ASSERT_EQ(InterDefence::oppoCardList.size(), 1u);
  EXPECT_EQ(InterDefence::playerCardList[0]->trait1, 5) << "trait input 1 is trait1 in PvP";
  EXPECT_EQ(InterDefence::playerCardList[0]->trait4, 0);
  // Keys are line positions from 0: card 2001 stays at 1 and does not move up to 0.
  EXPECT_TRUE(DefenceTestStart::testPlayer2EquipLevelList.contains(1))
      << "the id-0 line still counts as a position";
  EXPECT_TRUE(PVPToolData::GetEnemyCardOne(2001, true));
  EXPECT_EQ(PVPToolData::GetAllEnemyEquip().size(), 1u);
  // No battle is played here, so the lines have to be flushed before the file is read.
  DefenceToolLogController::Instance().flush();
  const std::string main = text(DefenceToolLogController::Instance().mainFile());
  EXPECT_NE(main.find("<enemy_cards>\ncard_id=2001"), std::string::npos) << main;
  EXPECT_NE(main.find("<enemy_equips>\nequip_id=40\tcard_id=2001"), std::string::npos);
  EXPECT_NE(main.find("\nPVP Start \n"), std::string::npos);
}

TEST_F(ToolBattleTest, PuzzleAndResearchIdsWithoutRowsAreSkipped) {
  sheet.defence.cg[0] = "1";
  sheet.defence.upgradeLevel[0] = "3";
  // SetUp emptied both tables, so id 1 has no row in either. The start still succeeds and leaves
  // the entries out, unlike an unknown card id, which rejects it.
  ASSERT_FALSE(DefenceTestStart::defence(sheet));
  EXPECT_TRUE(DefenceTestStart::testPlayerPuzzleList.empty());
  EXPECT_TRUE(DefenceTestStart::testPlayerResearchList.empty());
  EXPECT_TRUE(CollectionData::getPuzzleList().empty());
  EXPECT_FALSE(ResearchData::getPlayerResearch(1));
}

TEST_F(ToolBattleTest, WithoutFilesNothingIsWrittenAndOutsideTestModeNoLineIsMade) {
  DefenceToolLogController& c = DefenceToolLogController::Instance();
  // Closes what an earlier start may have left open before logging is switched off. TearDown
  // switches it on again.
  c.close();
  DefenceToolLog line;
  line.log_type = DEFENCE_TOOL_LOG_TYPE::trait;
  c.setEnabled(false);
  const ToolBattle::Output off = ToolBattle::play(
      sheet, { .seed = 7, .frameBudget = 60 * 100, .log = false, .logRoot = root });
  ASSERT_FALSE(off.rejected);
  EXPECT_EQ(off.logLines, 0u);
  // SetUp removed the root folder, so a log folder found here could only come from this play.
  EXPECT_FALSE(fs::exists(root / "DefenceLog"));
}

}  // namespace
