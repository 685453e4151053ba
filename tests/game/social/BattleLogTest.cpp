// The battle log's row: the side and outcome marks and text of each kind of
// battle (a side of 2 counts as a defence, a loss is red with a blank
// before the closing tag), the other player's name shown as typed, and a
// reused row that shows the guild master's flag again.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "shell/L.h"
#include "social/BattleGradeIcon.h"
#include "social/BattleLogSlot.h"
#include "social/WarData.h"
#include "social/WarRecord.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

// Drives a BattleLogSlot through Build and Clear with hand-made records and reads back its marks,
// texts and flag. SetUp registers the widget types and fills L::dict with short texts, so the
// expected strings are the joined pieces, such as "Atk won". WarData and L::dict are shared static
// state, which is why TearDown empties them before the base fixture goes down. Both tests keep one
// row for several records, calling Clear before each further Build, so state left over from an
// earlier record would show.
class BattleLogTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    BattleGradeIcon::registerType();
    BattleLogSlot::registerType();
    WarData::reset();
    L::dict = L::Dict { { "ID_COMMON_CONST_MSG_BATTLE_LOG_ATK", "Atk" },
                        { "ID_COMMON_CONST_MSG_BATTLE_LOG_DEF", "Def" },
                        { "ID_COMMON_CONST_MSG_BATTLE_LOG_WIN", "won" },
                        { "ID_COMMON_CONST_MSG_BATTLE_LOG_LOSE", "lost" },
                        { "ID_POPUP_RECORDWAR_MSG_SLOT_DETAIL", "Best $0" } };
  }
  void TearDown() override {
    WarData::reset();
    L::dict.reset();
    CardWidgetTest::TearDown();
  }
  // The name carries a tag so that a test can tell whether it is shown as typed, and the best
  // grade of 3 is what fills "$0" in "Best $0".
  static std::shared_ptr<WarRecord> record(int attack, int win, const char* locale = "") {
    auto r = std::make_shared<WarRecord>();
    r->oppo_player_name = "<b>Rival</b>";
    r->oppo_grade = 1;
    r->oppo_best_grade = 3;
    r->is_attack = attack;
    r->is_win = win;
    r->guild_master_locale = locale;
    return r;
  }
  // One digit per mark, in the order attack won, attack lost, defence won, defence lost: "0100"
  // means that only the lost attack is lit. activeSelf reads the mark's own flag, so a hidden
  // parent does not change the result.
  static std::string marks(BattleLogSlot* row) {
    std::string out;
    for (const auto* mark :
         { &row->imgAtkWin, &row->imgAtkLose, &row->imgDefWin, &row->imgDefLose })
      out += (*mark)->object()->activeSelf() ? "1" : "0";
    return out;
  }
};

TEST_F(BattleLogTest, EachBattleShowsItsSideAndOutcome) {
  BattleLogSlot* row = make<BattleLogSlot>("row");
  struct Case {
    int attack;
    int win;
    const char* marks;
    const char* result;
  };
  const std::vector<Case> cases {
    { 1, 1, "1000", "Atk won" },
    { 1, 0, "0100", "<color=#ea4124>Atk lost </color>" },
    { 0, 1, "0010", "Def won" },
    { 0, 0, "0001", "<color=#ea4124>Def lost </color>" },
    { 2, 0, "0001", "<color=#ea4124>Def lost </color>" },
  };
  // A mark that stayed lit from the previous case would add a second 1 to the string, so the loop
  // covers Clear as well as Build.
  for (const Case& c : cases) {
    row->Clear();
    row->Build(record(c.attack, c.win));
    EXPECT_EQ(marks(row), c.marks) << c.attack << c.win;
    EXPECT_EQ(row->textResult->text(), c.result) << c.attack << c.win;
  }
  // These checks see the row as the last case, { 2, 0 }, left it.
  EXPECT_EQ(row->textName->text(), "<b>Rival</b>");
  // With rich text on, the label would take the tags as markup instead of showing them.
  EXPECT_FALSE(row->textName->richText());
  EXPECT_EQ(row->textMaxGrade->text(), "Best 3");
  EXPECT_TRUE(row->imgCard->object()->activeSelf());
  row->Clear();
  EXPECT_EQ(marks(row), "0000");
  EXPECT_EQ(row->textName->text(), "");
  EXPECT_FALSE(row->imgCard->object()->activeSelf());
  // Without a record the cleared row stays empty.
  row->Build(nullptr);
  EXPECT_EQ(row->textName->text(), "");
}

TEST_F(BattleLogTest, AReusedRowShowsTheFlagAgainForAKoreanOrJapaneseMaster) {
  BattleLogSlot* row = make<BattleLogSlot>("row");
  row->imgGuildMasterLocale =
      engine::Object::create("flag", row->object())->addComponent<engine::Image>();
  // The default empty locale has Build hide the flag first; without this step the later checks
  // could pass on a flag that was never switched off.
  row->Build(record(1, 1));
  EXPECT_FALSE(row->imgGuildMasterLocale->object()->activeSelf());
  row->Clear();
  row->Build(record(1, 1, "Japanese"));
  EXPECT_TRUE(row->imgGuildMasterLocale->object()->activeSelf());
  row->Clear();
  row->Build(record(0, 0, "Korean"));
  EXPECT_TRUE(row->imgGuildMasterLocale->object()->activeSelf());
}

}  // namespace
