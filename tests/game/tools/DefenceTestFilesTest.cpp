/*
 * Checks how the tool's text files become sheet inputs and go back to text. The plain tests call
 * the parsers on literal text and check the columns or the rejection, which carries file, line,
 * column and field. The fixture tests run the sheet's own load and export methods on real files in
 * a temporary folder, so a round trip can be compared. A load fills inputs as it goes and may
 * still reject afterwards, while a card list export checks its lists before it writes. A
 * ToolResult that holds a value is a rejection, so success reads as ASSERT_FALSE.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/Files.h"
#include "tools/DefenceTestFiles.h"
#include "tools/DefenceTestSheet.h"

namespace {

namespace fs = std::filesystem;
using namespace toolfiles;

TEST(ToolFilesTest, LinesDropCarriageReturnsAndAnEmptyLastLine) {
  struct Case {
    const char* text;
    std::vector<std::string_view> lines;
  };
  // A carriage return goes only when a newline follows it, so "a\rb" stays whole. A final newline
  // ends the last line and opens no new one: "\n" is one empty line, while "" is none.
  const Case cases[] = {
    { "", {} },
    { "1", { "1" } },
    { "1\n2", { "1", "2" } },
    { "1\n2\n", { "1", "2" } },
    { "1\r\n2\r\n", { "1", "2" } },
    { "1\n\n2", { "1", "", "2" } },
    { "\n", { "" } },
    { "a\rb\n", { "a\rb" } },
  };
  for (const Case& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(ToolFilesTest, UnitLinesFillTwelveColumnsAndRejectWithPlace) {
  Columns cols;
  // The first row has three fields and the second fourteen, so one call covers both padding and
  // cutting. The result is stored by column, which makes cols[1] the levels of both rows.
  ASSERT_FALSE(parseUnitFile("u.txt", "101,5,2\r\n102,007,0,3,4,5,6,7,8,9,10,11,12,13\n", cols));
  ASSERT_EQ(cols.size(), 12u);
  EXPECT_EQ(cols[0], (std::vector<int> { 101, 102 }));
  EXPECT_EQ(cols[1], (std::vector<int> { 5, 7 }));
  EXPECT_EQ(cols[3], (std::vector<int> { 0, 3 })) << "missing columns read 0";
  EXPECT_EQ(cols[11], (std::vector<int> { 0, 11 })) << "past twelve fields the first twelve";
  EXPECT_EQ(columnTexts(cols)[1], "5\n7") << "decimal, leading zeros gone";

  struct Bad {
    const char* text;
    int line, column;
    const char* field;
  };
  // Lines and columns count from 1. "101,5" stops at column 3, the first required field it lacks.
  // A blank line in the middle is a row without a card id, so it is rejected and not skipped. The
  // last row fails because 99999999999 does not fit an int.
  const Bad bad[] = {
    { "101,5\n", 1, 3, "reinforcement" },
    { "101,5,0\n\n102,1,0", 2, 1, "card id" },
    { "101,5,0\n102,x,0", 2, 2, "card level" },
    { "101,5,0,1,2,3,4,5,6,7,8,99999999999", 1, 12, "equipment level 3" },
  };
  for (const Bad& b : bad) {
    const ToolResult e = parseUnitFile("u.txt", b.text, cols);
    ASSERT_TRUE(e) << b.text;
    EXPECT_EQ(e->file, "u.txt");
    EXPECT_EQ(e->line, b.line) << b.text;
    EXPECT_EQ(e->column, b.column) << b.text;
    EXPECT_EQ(e->field, b.field) << b.text;
  }
  EXPECT_EQ(parseUnitFile("u.txt", "101,x,0", cols)->describe(),
            "u.txt:1: column 2 (card level): not an integer: \"x\"");
}

TEST(ToolFilesTest, PlayerLinesNeedElevenFields) {
  Columns cols;
  ASSERT_FALSE(parsePlayerFile("p.txt", "101,5,1,2,3,4,5,6,7,8,9,extra", cols));
  EXPECT_EQ(cols.size(), 11u);
  EXPECT_EQ(cols[10], std::vector<int> { 9 });
  // Ten fields, so the eleventh is the one reported; unlike unit lines, player lines are not
  // padded with zeros.
  const ToolResult e = parsePlayerFile("p.txt", "101,5,1,2,3,4,5,6,7,8", cols);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->column, 11);
  EXPECT_EQ(e->field, "equipment level 3");
}

TEST(ToolFilesTest, LineFilesFillPresentInputsAndRejectExtraLines) {
  std::vector<std::optional<std::string>> in { std::string("a"), std::nullopt, std::string("c"),
                                               std::string("d") };
  // An empty file sets the present inputs to "0". That differs from a short file, which leaves the
  // inputs past its end alone, as in[3] shows below.
  ASSERT_FALSE(loadLines("f", "", in));
  EXPECT_EQ(in, (std::vector<std::optional<std::string>> { "0", std::nullopt, "0", "0" }));
  in[3] = "keep";
  ASSERT_FALSE(loadLines("f", "1\nn\n3\n", in));
  EXPECT_EQ(in, (std::vector<std::optional<std::string>> { "1", std::nullopt, "3", "keep" }))
      << "an absent input passes its line over; later inputs keep their text";
  // Five lines meet four inputs. The error comes after the filling, so a rejected load has already
  // changed the inputs, and "keep" has become "4".
  const ToolResult e = loadLines("f", "1\n2\n3\n4\n5", in);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->line, 5);
  EXPECT_EQ(in[3], "4") << "lines before the extra one are in";
}

// Gives each test its own folder, named after the test, so tests of this fixture do not share
// files.
class SheetFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tool-files-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left; a stale out.txt would break the check that a
    // stopped export writes nothing.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string put(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(engine::files::writeAtomic(p, text));
    return p.string();
  }
  std::string read(const std::string& name) {
    // The marker keeps a file that is not there apart from one that is empty.
    return engine::files::readText(dir / name).value_or("<missing>");
  }
  fs::path dir;
};

TEST_F(SheetFilesTest, ExportsLoadBackTheSameInputs) {
  DefenceTestSheet s;
  auto& d = s.defence;
  d.unitPath = put("unit.txt", "101,05,1\n102,3,0,7,8,9,31,32,33,1,2,3");
  d.genPath = put("gen.txt", "@1#1/A101,1/T,0~-1/#1~1,1,1");
  d.researchLevelPath = put("research.txt", "");
  d.cg[9] = std::nullopt;
  d.cgDataPath = put("cg.txt", "1\n0");
  d.mapDataLoadPath = put("map.txt", "1\n4\n3000\n3001*5\nclear\n180");
  // The text files above are readable and the model files are not, so the load gets through the
  // former and then rejects. The checks below rely on the inputs filled before that point.
  for (std::string& m : d.modelPaths) m = (dir / "absent.xml").string();
  const ToolResult e = s.fileLoad();
  ASSERT_TRUE(e) << "the master data is absent here";
  EXPECT_EQ(e->file, (dir / "absent.xml").string());
  EXPECT_EQ(d.lists[0], "101\n102");
  EXPECT_EQ(d.lists[1], "5\n3");
  EXPECT_EQ(d.lists[3], "0\n7");
  EXPECT_EQ(d.upgradeLevel[23], "0");
  EXPECT_EQ(d.cg[0], "1");
  EXPECT_EQ(d.mapData[3], "3001*5");

  d.unitExportPath = (dir / "unit-out.txt").string();
  d.cgDataExportPath = (dir / "cg-out.txt").string();
  d.mapDataPath = (dir / "map-out.txt").string();
  ASSERT_FALSE(s.cardListExport());
  ASSERT_FALSE(s.cgDataExport());
  ASSERT_FALSE(s.mapDataExport());
  EXPECT_EQ(read("unit-out.txt"), "101,5,1,0,0,0,0,0,0,0,0,0\n102,3,0,7,8,9,31,32,33,1,2,3");
  EXPECT_EQ(read("map.txt"), "1\n4\n3000\n3001*5\nclear\n180") << "the load path is untouched";
  EXPECT_NE(read("cg-out.txt").find("\nn\n"), std::string::npos) << "absent input written n";

  DefenceTestSheet back;
  back.defence.unitPath = d.unitExportPath;
  // Has to be absent here as well: a load passes over an absent input and never creates or removes
  // one, so the two cg arrays could not match otherwise.
  back.defence.cg[9] = std::nullopt;
  back.defence.genPath = d.genPath;
  back.defence.researchLevelPath = d.researchLevelPath;
  back.defence.cgDataPath = d.cgDataExportPath;
  back.defence.mapDataLoadPath = d.mapDataPath;
  // These paths are still absent, so this second load ends in the same rejection and its result is
  // dropped.
  back.defence.modelPaths = d.modelPaths;
  (void)back.fileLoad();
  EXPECT_EQ(back.defence.lists, d.lists);
  EXPECT_EQ(back.defence.cg, d.cg);
  EXPECT_EQ(back.defence.mapData, d.mapData);
}

TEST_F(SheetFilesTest, AShortListStopsTheExportBeforeWriting) {
  DefenceTestSheet s;
  s.defence.lists[0] = "101\n102";
  for (std::size_t c = 1; c < s.defence.lists.size(); ++c) s.defence.lists[c] = "1\n2";
  // One line against two card ids. Index 4 is the fifth column, named "trait 2" in the error.
  s.defence.lists[4] = "1";
  s.defence.unitExportPath = (dir / "out.txt").string();
  const ToolResult e = s.cardListExport();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->field, "trait 2");
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

TEST_F(SheetFilesTest, PlayerLoadAndExportWriteBackToTheLoadPath) {
  DefenceTestSheet s;
  auto& p = s.players[1];
  p.path = put("p2.txt", "101,5,1,2,3,0,0,0,0,0,0\r\n0,1,0,0,0,0,0,0,0,0,0\r\n");
  p.researchPath = put("p2r.txt", "3\n4");
  p.cgPath = put("p2c.txt", "");
  // The argument counts players from 1, so 2 loads players[1].
  ASSERT_FALSE(s.playerLoad(2));
  EXPECT_FALSE(s.playerLoad(3)) << "another idx does nothing";
  EXPECT_EQ(p.lists[0], "101\n0");
  EXPECT_EQ(p.research[1], "4");
  EXPECT_EQ(p.research[2], "0") << "past the file's last line the text stays";
  EXPECT_EQ(p.puzzle[16], "0");
  ASSERT_FALSE(s.pvpCardListExport(2));
  // The file had CRLF endings and a final newline; the export writes plain newlines and none at
  // the end.
  EXPECT_EQ(read("p2.txt"), "101,5,1,2,3,0,0,0,0,0,0\n0,1,0,0,0,0,0,0,0,0,0");
  p.path = put("bad.txt", "101,5");
  const ToolResult e = s.playerLoad(2);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->line, 1);
  EXPECT_EQ(e->column, 3);
}

TEST_F(SheetFilesTest, AMissingFileIsNamedAndLeavesTheTextAsItWas) {
  DefenceTestSheet s;
  s.defence.genText = "old";
  s.defence.genPath = (dir / "none.txt").string();
  // The unit path is left at its default too, yet the error names the gen file.
  const ToolResult e = s.fileLoad();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->file, s.defence.genPath);
  EXPECT_EQ(e->message, "no readable file");
  EXPECT_EQ(s.defence.genText, "old");
}

}  // namespace
