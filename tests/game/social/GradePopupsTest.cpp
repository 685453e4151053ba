// The war grade emblem and the popups built from the grade table: the
// emblem's point figure and backing by grade, the reward-by-grade list's
// rows and height, the grade list made afresh at each showing, and the
// grade comparison without a season row.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "social/BattleGradeIcon.h"
#include "social/BattleRewardPopup.h"
#include "social/BattleRewardSlot.h"
#include "social/BattleStartPopup.h"
#include "social/BattleTargetSlot.h"
#include "social/GradeInfoItem.h"
#include "social/GradeInfoPopup.h"
#include "social/PlayerWar.h"
#include "social/PlayerWarStat.h"
#include "social/WarData.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

// Fills the shared WarData grade table, activates a widget or popup, and reads back the texts,
// rows and active flags it ends up with. Each test calls grades(n) before building anything,
// because the widgets look their grades up in that static table. Popups put together by hand stay
// inactive until their component and child objects exist, and switching one off and on again
// counts as a new showing. WarData outlives a test, so the fixture resets it on both sides.
class GradePopupsTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    BattleGradeIcon::registerType();
    GradeInfoItem::registerType();
    GradeInfoPopup::registerType();
    BattleRewardSlot::registerType();
    BattleRewardPopup::registerType();
    BattleStartPopup::registerType();
    BattleTargetSlot::registerType();
    // Reset after the base set-up here and before the base tear-down below, so no grade table or
    // season row passes from one test to the next.
    WarData::reset();
  }
  void TearDown() override {
    WarData::reset();
    CardWidgetTest::TearDown();
  }
  // Grades 1..n, each leaving at 100 points more than the one below; the
  // last is the top grade.
  static void grades(int n) {
    // With n = 3 the rows hold next_point 100, 200 and -1, names G1 to G3 and medals 10, 20 and
    // 30; the -1 marks the grade that has nothing above it.
    WarData::List<WarGrade> rows;
    for (int g = 1; g <= n; ++g) {
      auto row = std::make_shared<WarGrade>();
      row->grade = g;
      row->next_point = g == n ? -1 : 100 * g;
      row->name = "G" + std::to_string(g);
      row->medal = 10 * g;
      row->reward_grade = g;
      rows.push_back(row);
    }
    WarData::setGradeModel(rows);
  }
  // Reads the object's own active flag; a null component counts as hidden.
  static bool shown(const engine::Component* c) { return c && c->object()->activeSelf(); }
};

TEST_F(GradePopupsTest, TheEmblemShowsPointsBelowTheTopGradeOnly) {
  grades(3);
  BattleGradeIcon* icon = make<BattleGradeIcon>("icon");
  icon->textExp = engine::Object::create("textExp", icon->object())->addComponent<engine::Text>();
  // A figure that Build would not write itself, so that an untouched text can be told from a
  // rewritten one.
  icon->textExp->setText("old");
  struct Case {
    int grade;
    int exp;
    bool backing;
    const char* figure;
    const char* name;
  };
  // -1 leaves the figure; the top grade and a grade the table lacks show
  // no backing, the latter with no name.
  const Case cases[] = { { 1, -1, true, "old", "G1" },
                         { 2, 0, true, "0", "G2" },
                         { 3, 50, false, "0", "G3" },
                         { 9, 50, false, "0", "" } };
  // One icon serves the cases in order, so each starts from what the one before left. "old" can
  // survive only in the first, and the "0" of the last two is what grade 2 already showed, not
  // their 50 points.
  for (const Case& c : cases) {
    icon->Build(c.grade, c.exp);
    EXPECT_EQ(shown(icon->imgGradeBack.get()), c.backing) << c.grade;
    EXPECT_EQ(icon->textExp->text(), c.figure) << c.grade;
    EXPECT_EQ(icon->gradeName->text(), c.name) << c.grade;
    // The emblem image stays on even for grade 9, which the three-row table lacks.
    EXPECT_TRUE(shown(icon->imgGradeIcon.get())) << c.grade;
  }
}

TEST_F(GradePopupsTest, TheRewardListHasARowPerGradeHighestFirst) {
  grades(7);
  engine::Object* o = engine::Object::create("battle_reward");
  // Kept inactive until the component and its expected children exist, so that the setActive(true)
  // below is the first showing and finds the table filled.
  o->setActive(false);
  auto* popup = o->addComponent<BattleRewardPopup>();
  engine::SceneLoader::createExpected(*o);
  o->setActive(true);
  engine::Object* list = o->tryFind(BattleRewardPopup::kScrollContent);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(popup->rewardCount, 7);
  EXPECT_FLOAT_EQ(list->height(), 1256);
  ASSERT_EQ(list->children().size(), 7u);
  // The table was filled upwards from grade 1, so G7 in front shows the reversed order, and its
  // reward text 70 is the medal 10 * 7.
  auto* first = list->children().front()->getComponent<BattleRewardSlot>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->icon1->gradeName->text(), "G7");
  EXPECT_EQ(first->textAfterReward->text(), "70");

  // Shown again with an empty table: no rows, the height kept.
  WarData::setGradeModel({});
  o->setActive(false);
  o->setActive(true);
  EXPECT_TRUE(list->children().empty());
  EXPECT_FLOAT_EQ(list->height(), 1256);
}

TEST_F(GradePopupsTest, TheGradeListIsMadeAfreshAtEachShowing) {
  grades(3);
  engine::Object* o = engine::Object::create("grade_info");
  o->setActive(false);
  auto* popup = o->addComponent<GradeInfoPopup>();
  engine::Object* content = engine::Object::create("content", o);
  engine::Object* item = engine::Object::create("item", o);
  item->addComponent<GradeInfoItem>();
  engine::SceneLoader::createExpected(*o);
  // The test's own container and template must be in place before the first showing, which makes
  // the rows from them.
  popup->scrollContent = content;
  popup->stageItem = item;
  o->setActive(true);
  // The items are keyed by grade and not from zero, which is why [3] below is the last of three.
  ASSERT_EQ(popup->curStageItem.size(), 3u);
  // The template itself is switched off; the rows seen are the items made under content.
  EXPECT_FALSE(item->activeSelf());
  const engine::Object* before = popup->curStageItem[3].get();
  o->setActive(false);
  o->setActive(true);
  // A frame runs before content is counted, so that rows dropped by the second showing can leave
  // it. Three children then mean that new rows replaced the old ones instead of joining them as
  // six.
  engine::Engine::get().step(0.1f);
  ASSERT_EQ(popup->curStageItem.size(), 3u);
  EXPECT_NE(popup->curStageItem[3].get(), before);
  EXPECT_EQ(content->children().size(), 3u);
}

TEST_F(GradePopupsTest, TheComparisonHidesTheEmblemOfASeasonRowItLacks) {
  grades(3);
  BattleStartPopup* popup = make<BattleStartPopup>("battle_start");
  popup->object()->setActive(true);
  EXPECT_FALSE(shown(popup->prevGradeIcon.get()));
  EXPECT_FALSE(shown(popup->currGradeIcon.get()));
  auto row = std::make_shared<PlayerWar>();
  row->grade1 = 2;
  row->point1 = 150;
  WarData::player_war = row;
  // The season row was stored after the first showing, so the popup is shown again to take it up.
  // Only grade1 and point1 are filled, hence a current emblem but no previous one.
  popup->object()->setActive(false);
  popup->object()->setActive(true);
  EXPECT_FALSE(shown(popup->prevGradeIcon.get()));
  EXPECT_TRUE(shown(popup->currGradeIcon.get()));
  EXPECT_EQ(popup->currGradeIcon->gradeName->text(), "G2");
}

TEST_F(GradePopupsTest, AnOpponentCardShowsItsSummaryAndThePlayersGrade) {
  grades(3);
  L::dict = L::Dict { { "ID_COMMON_CONST_MSG_BATTLE_MAX_GRADE", "Best " },
                      { "ID_COMMON_CONST_MSG_BATTLE_NO_GUILD", "No guild" } };
  BattleTargetSlot* slot = make<BattleTargetSlot>("slot");
  // The emblem has to stand under objGradeIcon before Build, since the test expects the slot's
  // iconGrade to be set afterwards.
  auto icon = engine::Object::create("icon", slot->objGradeIcon.get());
  icon->setActive(false);
  icon->addComponent<BattleGradeIcon>();
  engine::SceneLoader::createExpected(*slot->objGradeIcon.get());
  auto stat = std::make_shared<PlayerWarStat>();
  stat->id = 77;
  stat->name = "<b>Rival</b>";
  stat->best_grade = 3;
  // The grade passed in (2) differs from the record's best_grade (3), so the emblem's G2 and the
  // text "Best 3" show which value feeds which.
  slot->Build(stat, 2);
  EXPECT_EQ(slot->stat, stat);
  EXPECT_EQ(slot->textName->text(), "<b>Rival</b>");
  // With rich text off, the tags in an opponent's name appear as typed instead of styling the
  // card.
  EXPECT_FALSE(slot->textName->richText());
  EXPECT_EQ(slot->textGuildName->text(), "No guild");
  EXPECT_EQ(slot->textMaxGrade->text(), "Best 3");
  EXPECT_TRUE(slot->objGradeIcon->activeSelf());
  ASSERT_NE(slot->iconGrade.get(), nullptr);
  EXPECT_EQ(slot->iconGrade->gradeName->text(), "G2");
  slot->OnClear();
  EXPECT_EQ(slot->stat, nullptr);
  EXPECT_EQ(slot->textName->text(), "");
  EXPECT_FALSE(slot->objGradeIcon->activeSelf());
}

}  // namespace
