// The quest popups and their rows, built from their registered children:
// gauges, the main groups' paging, title line and covers, the daily and
// weekly point panels, the weekly refresh price, the go button's feature gate, the achievement
// summary and the quest reward cell in its attendance modes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/AchievementPopup.h"
#include "campaign/DailyQuestPopup.h"
#include "campaign/MainQuestPopup.h"
#include "campaign/MainQuestSlot.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestGoTo.h"
#include "campaign/QuestListItem.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestPopup.h"
#include "campaign/QuestRewardItem.h"
#include "campaign/WeeklyQuestPopup.h"
#include "cards/CardData.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "tests/game/cards/CardTestSupport.h"
#include "tests/game/shell/ViewTestSupport.h"

namespace {

// V keeps its value as text, so the number is converted here; the row takes effect once it is
// passed to Value::setValueModel.
std::shared_ptr<V> constant(const std::string& key, int value) {
  auto v = std::make_shared<V>();
  v->key = key;
  v->value = std::to_string(value);
  return v;
}

// Puts the quest straight into the store's dictionary, past setQuest2List and setQuest2One, so no
// badge count or listener runs. The qcode splits into group and index, as 503 into group 5, index
// 3. The returned pointer is the stored quest itself: changing it later changes what a popup reads
// on its next build.
std::shared_ptr<Quest2> quest(int qcode, int state, const std::string& type) {
  auto q = std::make_shared<Quest2>();
  q->qcode = qcode;
  q->group_id = qcode / 100;
  q->idx = qcode % 100;
  q->state = state;
  q->type = type;
  q->cond_type = "count";
  Quest2Data::quest2Dict.set(qcode, q);
  return q;
}

// Fills both master tables the way the popups read them: model2Dict gets every row by group and
// index, while modelDict keeps the first row added for a group. The default reward has two parts,
// and the main quest popup shows rewards for such a pair but none for a single part.
void tableRow(int groupId, int idx, const std::string& groupType, const std::string& groupName,
              int count = 1, const std::string& groupReward = "s0*100,c0*5") {
  auto r = std::make_shared<Quest2Model>();
  r->group_id = groupId;
  r->idx = idx;
  r->group_type = groupType;
  r->group_name = groupName;
  r->count = count;
  r->group_reward = groupReward;
  Quest2Data::model2Dict[groupId].set(idx, r);
  if (!Quest2Data::modelDict.contains(groupId)) Quest2Data::modelDict.set(groupId, r);
}

// Reads the object's own active flag, so a hidden parent does not count, and an empty handle reads
// as not shown.
bool shown(const engine::ObjectHandle& o) {
  return o && o->activeSelf();
}
template <class C>
bool shown(const engine::Handle<C>& c) {
  return c && c->object()->activeSelf();
}

// Which of the numbered objects are shown, as '1' and '0'.
std::string shownMarks(const std::vector<engine::ObjectHandle>& marks) {
  std::string out;
  for (const auto& m : marks) out += shown(m) ? '1' : '0';
  return out;
}

class QuestPopupsTest : public viewtest::ViewTest {
protected:
  // The stores are static and would carry quests, player and values from one test into the next,
  // so they are emptied both before and after a test. The base class sets up first and tears down
  // last, which keeps its canvas usable in between.
  void SetUp() override {
    ViewTest::SetUp();
    engine::installEngineModules();
    QuestLogic2::install();
    Quest2Data::reset();
    PlayerData::reset();
    Value::reset();
    CardData::reset();
    QuestLogic2::reset();
  }
  void TearDown() override {
    Quest2Data::reset();
    PlayerData::reset();
    Value::reset();
    CardData::reset();
    QuestLogic2::reset();
    ViewTest::TearDown();
  }

  // The component on a new object with its expected children, shown.
  template <class T>
  T* make(const std::string& name) {
    engine::Object* o = engine::Object::create(name, canvas);
    // Kept inactive until createExpected has added the children, because a popup builds itself
    // when it is shown and would otherwise look for children that do not exist yet.
    o->setActive(false);
    T* c = o->addComponent<T>();
    engine::SceneLoader::createExpected(*o);
    o->setActive(true);
    return c;
  }
};

TEST_F(QuestPopupsTest, QuestRowGaugeIsProgressOverTargetOfItsFullWidth) {
  auto* row = make<QuestListItem>("row");
  struct Case {
    int cur, max;
    float width;
    const char* text;
  };
  // The full width is 312: 2 of 3 gives 208 and 1,500 of 2,000 gives 234. Progress of 4 over a
  // target of 3 stops at 312, but the text still says 4/3.
  const Case cases[] = {
    { 0, 3, 0, "0/3" },
    { 2, 3, 208, "2/3" },
    { 4, 3, 312, "4/3" },
    // A target of 0 with some progress draws the full bar.
    { 5, 0, 312, "5/0" },
    { 1500, 2000, 234, "1,500/2,000" },
  };
  for (const Case& c : cases) {
    // One row serves the whole table, so the width has to come from the full width and not from
    // what the last call left: the first case leaves 0 and the next must still reach 208.
    row->procGauge(c.cur, c.max);
    EXPECT_EQ(row->imgGauge->object()->width(), c.width) << c.cur << "/" << c.max;
    EXPECT_EQ(row->textGauge->text(), c.text);
  }
}

TEST_F(QuestPopupsTest, QuestListFillsRowsFromTheBuiltInTemplateWithClaimableFirst) {
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  // The groups are overwritten to run from 19 down to 10, against the qcode order, so sorting by
  // qcode would fail the test. Quest 307, the one daily quest in state 2, has group 13 and still
  // has to come first, ahead of quest 310 with group 10.
  for (int i = 1; i <= 10; ++i) quest(300 + i, i == 7 ? 2 : 1, "daily")->group_id = 20 - i;
  quest(401, 2, "normal");
  // quest() bypasses the store's setters, so the recount of claimable quests is called by hand
  // before the popup is made.
  Quest2Data::onQuestChangeUpdate();
  auto* popup = make<QuestPopup>("quest_main");
  // Ten and not twelve or eleven: quest 401 is of type normal and belongs to another tab. The
  // height of 1920 works out at 192 a row.
  EXPECT_EQ(popup->questCount, 10);
  EXPECT_EQ(popup->scrollRect->height(), 1920);
  EXPECT_EQ(popup->curQuestItemList[1]->curQuest->qcode, 307) << "claimable first";
  EXPECT_EQ(popup->curQuestItemList[2]->curQuest->group_id, 10) << "then by rising group";
  EXPECT_TRUE(shown(popup->remainCount[0]));
  EXPECT_FALSE(shown(popup->remainCount[1])) << "no claimable repeat quest";
  EXPECT_TRUE(shown(popup->remainCount[2]));
  popup->onClickTab(2);
  EXPECT_TRUE(shown(popup->blankPanel));
  EXPECT_EQ(popup->scrollContent->childCount(), 0u) << "no rows for an empty tab";
  popup->onClickTab(1);
  EXPECT_EQ(popup->scrollContent->childCount(), 10u) << "the rows made once are reused";
}

TEST_F(QuestPopupsTest, MainQuestPagingTitleLineAndCovers) {
  L::dict = L::Dict { { "ID_POPUP_MAIN_QUEST_MSG_COMPLETE_NOT_YET", "Opens after $0" } };
  // Makes 5 the first main group, so the first digit of do_main stands for group 5.
  Value::setValueModel({ constant("ValueMainQuestStartId", 5) });
  for (int g : { 5, 6 }) tableRow(g, 1, "main", "Chapter " + std::to_string(g));
  // Group 7 gets a single reward part, unlike the default pair, to reach the case without reward
  // pictures.
  tableRow(7, 1, "main", "Chapter 7", 1, "s0*100");
  // States 2 and 3 count as finished and state 1 does not, which gives the 2 / 3 in the title and
  // keeps the reward button off.
  quest(501, 2, "main");
  quest(502, 3, "main");
  quest(503, 1, "main");
  auto* popup = make<MainQuestPopup>("main_quest");
  // The scene puts a button on each reward picture.
  const auto tapOf = [](const engine::Handle<engine::RawImage>& img) {
    engine::Button* b = img->object()->getComponent<engine::Button>();
    return b ? b : img->object()->addComponent<engine::Button>();
  };
  engine::Button* tap1 = tapOf(popup->img_reward1);
  engine::Button* tap2 = tapOf(popup->img_reward2);
  // The buttons were attached after make had already shown the popup, so it takes another build to
  // set whether they can be tapped.
  popup->build();
  ASSERT_EQ(popup->cur_group_id, 5) << "the first unclaimed group";
  EXPECT_TRUE(tap1->interactable()) << "the silver's picture";
  EXPECT_FALSE(popup->img_reward2->enabled()) << "card 0 has no master row";
  EXPECT_FALSE(tap2->interactable()) << "no picture, nothing to tap";
  EXPECT_EQ(popup->txt_group_name->text(), "Chapter 5 (2 / 3)");
  EXPECT_FALSE(popup->btn_reward->interactable());
  EXPECT_FALSE(shown(popup->btn_quest_left));
  EXPECT_TRUE(shown(popup->btn_quest_right));
  ASSERT_TRUE(popup->last_reward.has_value());

  popup->onClickQuestRight();
  EXPECT_EQ(popup->cur_group_id, 6);
  EXPECT_TRUE(shown(popup->go_cover_not_yet)) << "the store holds no quest of group 6";
  // The $0 in the text is filled with the name of the group before the current one, here group 5
  // for group 6.
  EXPECT_EQ(popup->txt_cover_not_yet->text(), "Opens after Chapter 5");
  EXPECT_FALSE(popup->btn_reward->interactable());

  popup->onClickQuestRight();
  EXPECT_EQ(popup->cur_group_id, 7);
  EXPECT_TRUE(shown(popup->btn_quest_left));
  EXPECT_FALSE(shown(popup->btn_quest_right)) << "the last group";
  EXPECT_FALSE(popup->last_reward.has_value()) << "one reward part shows no rewards";
  EXPECT_FALSE(popup->img_reward1->enabled());
  EXPECT_FALSE(tap1->interactable()) << "no rewards, nothing to tap";
  EXPECT_FALSE(tap2->interactable());

  // With 503 in state 2 the whole group is finished, so the title drops its counter and the reward
  // can be claimed. The group is set back to 5 by hand because paging had left the popup on 7,
  // whose missing rewards had switched the pictures off.
  Quest2Data::getQuest2(503)->state = 2;
  popup->cur_group_id = 5;
  popup->build();
  EXPECT_EQ(popup->txt_group_name->text(), "Chapter 5 완료");
  EXPECT_TRUE(tap1->interactable()) << "its pictures shown again, their buttons with them";
  EXPECT_TRUE(popup->btn_reward->interactable());
  EXPECT_FALSE(shown(popup->go_cover));

  // A single main group: its right button still shows and paging keeps it.
  Quest2Data::model2Dict.erase(6);
  // Group 5 is now the sole main group, and the one digit of do_main marks it as claimed.
  Quest2Data::model2Dict.erase(7);
  auto record = std::make_shared<PlayerQuest2>();
  record->do_main = "1";
  Quest2Data::playerQuest2 = record;
  // Hiding and showing runs the popup's own path on being shown, in place of a direct build call.
  popup->object()->setActive(false);
  popup->object()->setActive(true);
  EXPECT_EQ(popup->cur_group_id, 5) << "all claimed: the last group";
  EXPECT_TRUE(shown(popup->btn_quest_right));
  EXPECT_TRUE(shown(popup->go_cover)) << "claimed";
  EXPECT_FALSE(popup->btn_reward->interactable());
  popup->onClickQuestRight();
  EXPECT_EQ(popup->cur_group_id, 5);
}

TEST_F(QuestPopupsTest, PointPanelsShowTheirOwnPointsThresholdsClaimsAndScrollAxis) {
  // Thresholds 10, 20, 30 for the day and 10 .. 70 for the week.
  std::vector<std::shared_ptr<V>> values;
  // Both sets of thresholds go into one list, since they are handed over in a single setValueModel
  // call. The day has three steps and the week seven.
  for (int i = 1; i <= 7; ++i) {
    if (i <= 3) values.push_back(constant("ValueDailyPoint" + std::to_string(i), 10 * i));
    values.push_back(constant("ValueWeeklyPoint" + std::to_string(i), 10 * i));
  }
  Value::setValueModel(values);
  // The two panels get different numbers so that reading the other one's fields would show. 25
  // points reach the thresholds 10 and 20 but not 30, hence the marks 110; 45 points reach 10 to
  // 40, hence 1111000. The claim texts hold one digit per step and are independent of the points:
  // in the week, steps 1 and 3 are reached but not claimed.
  auto record = std::make_shared<PlayerQuest2>();
  record->daily_point = 25;
  record->get_daily_reward = "100";
  record->weekly_point = 45;
  record->get_weekly_reward = "0101000";
  Quest2Data::playerQuest2 = record;
  quest(501, 1, "daily");
  quest(601, 1, "weekly");

  // The daily list scrolls vertically, the weekly one horizontally; each is
  // put back against its list's top-left edge, as the shipped lists are
  // anchored (a 330-high list whose content hangs from its top: zeroing the
  // local position would put the content's top at the list's middle).
  auto reshow = [](engine::Component& popup, engine::Object* content) {
    // Moves the content to (3, 4) and shows the popup again, so the result tells which axis was
    // put back. The daily list must return (3, 0) and the weekly one (0, 4), the other axis being
    // left alone.
    content->parent()->setSize(840, 330);
    content->setAnchors({ 0, 1 }, { 0, 1 });
    content->setPivot({ 0, 1 });
    content->setAnchoredPosition({ 3, 4 });
    popup.object()->setActive(false);
    popup.object()->setActive(true);
    return content->anchoredPosition();
  };
  auto* daily = make<DailyQuestPopup>("daily_quest");
  EXPECT_EQ(daily->txt_daily_point->text(), "25 / 30");
  EXPECT_EQ(daily->txt_gauge->text(), "25 / 30");
  EXPECT_EQ(shownMarks(daily->eff_point_complete), "110");
  EXPECT_EQ(shownMarks(daily->img_complete), "100");
  EXPECT_EQ(daily->list_go_daily_quest_slot.size(), 1u);
  const engine::Vec2 d = reshow(*daily, daily->tr_parent_scroll.get());
  EXPECT_FLOAT_EQ(d.x, 3);
  EXPECT_FLOAT_EQ(d.y, 0);

  auto* weekly = make<WeeklyQuestPopup>("weekly_quest");
  EXPECT_EQ(weekly->txt_weekly_point->text(), "45 / 70");
  EXPECT_EQ(weekly->txt_gauge->text(), "45 / 70");
  EXPECT_EQ(shownMarks(weekly->eff_point_complete), "1111000");
  EXPECT_EQ(shownMarks(weekly->img_completes), "0101000");
  EXPECT_EQ(weekly->list_go_weekly_quest_slot.size(), 1u);
  const engine::Vec2 w = reshow(*weekly, weekly->tr_parent_scroll.get());
  EXPECT_FLOAT_EQ(w.x, 0);
  EXPECT_FLOAT_EQ(w.y, 4);
}

TEST_F(QuestPopupsTest, WeeklyRefreshPriceFollowsTheFinishedQuests) {
  struct Case {
    int finished;
    const char* price;
    bool onSale;
  };
  // With seven quests in state 3 nothing is left to refresh, so the price is 0 and the button is
  // off under its cover. With three finished, four stay open and the price is 40.
  for (const Case& c : { Case { 7, "0", false }, Case { 3, "40", true } }) {
    Quest2Data::quest2Dict.clear();
    for (int i = 1; i <= 7; ++i) quest(600 + i, i <= c.finished ? 3 : 1, "weekly");
    auto* popup = make<WeeklyQuestPopup>("weekly_quest");
    EXPECT_EQ(popup->txt_refresh_cash->text(), c.price);
    EXPECT_EQ(popup->btn_refresh->interactable(), c.onSale);
    EXPECT_EQ(shown(popup->go_refresh_cover), !c.onSale);
  }
}

TEST_F(QuestPopupsTest, GatedGoToOpensOnlyPastTheFeaturesStage) {
  // The gate stands at 2-5 and opens strictly after it: 2-5 itself is closed and 2-6 open. The
  // section is compared before the stage, so 1-9 stays closed although 9 exceeds 5, and 3-0 is
  // open although 0 does not.
  Value::setValueModel({ constant("ValuePVPOpenSection", 2), constant("ValuePVPOpenStage", 5) });
  Game::stageDistrict = true;
  const auto route = QuestGoTo::routeOf("do_battle");
  ASSERT_EQ(route.target, QuestGoTo::Target::BattleRoom);
  struct Case {
    int section, stage;
    bool open;
  };
  for (const Case& c :
       { Case { 2, 5, false }, Case { 2, 6, true }, Case { 1, 9, false }, Case { 3, 0, true } }) {
    auto p = std::make_shared<Player>();
    p->last_section = c.section;
    p->last_stage = c.stage;
    PlayerData::set(p, true);
    EXPECT_EQ(QuestGoTo::isOpen(route), c.open) << c.section << "-" << c.stage;
  }
  // A condition without a destination yields the target None, while others name the page to open.
  EXPECT_EQ(QuestGoTo::routeOf("reach_quest2_count").target, QuestGoTo::Target::None);
  EXPECT_EQ(QuestGoTo::routeOf("do_card_levelup").page, "card_troop");
}

TEST_F(QuestPopupsTest, AchievementSummaryCountsFinishedStepsOfEachGroup) {
  for (int idx = 1; idx <= 5; ++idx) tableRow(10, idx, "normal", "grow", 10);
  // Quest 1003 is step 3 of group 10. The steps before the current one count as finished, so 1 and
  // 2 give 2 / 5 and 40%, and the step's own progress reads 4 / 10. Once it reaches state 3 it
  // counts too, which makes 3 / 5.
  auto step = quest(1003, 1, "normal");
  step->count = 4;
  Quest2Data::setAchievementModel({});
  auto* popup = make<AchievementPopup>("achievement");
  EXPECT_EQ(popup->txt_grow->text(), "2 / 5");
  EXPECT_EQ(popup->txt_grow_ratio->text(), "40%");
  EXPECT_EQ(popup->txt_normal->text(), "0 / 0");
  EXPECT_EQ(popup->txt_normal_ratio->text(), "0%") << "no achievements: no ratio";
  EXPECT_EQ(popup->txt_quest1_count->text(), "4 / 10");
  EXPECT_EQ(popup->str_tab_cover1, "grow");
  step->state = 3;
  popup->build();
  EXPECT_EQ(popup->txt_grow->text(), "3 / 5");
  // The percentage is cut off, not rounded: 99.9 must not read as 100%. 57 of 100 guards the
  // opposite slip, since 0.57 times 100 in double arithmetic falls just below 57 and would be cut
  // to 56.
  EXPECT_EQ(AchievementPopup::percentText(999, 1000), "99%");
  EXPECT_EQ(AchievementPopup::percentText(57, 100), "57%");
  popup->onClickBtnCover(1);
  EXPECT_EQ(popup->cur_tab, 3) << "the place's category tab";
}

TEST_F(QuestPopupsTest, RewardCellShowsCurrenciesSmallAndTheRestOnTheirGradeBackground) {
  CardData::modelDict.set(1003, cardtest::cardRow(1003, "army", 0, 4));
  auto* cell = make<QuestRewardItem>("cell");
  struct Case {
    RewardItem item;
    bool small;
    int grade;
  };
  // Silver takes the small picture and leaves the grade alone. Card 1003 brings grade 4 from its
  // master row, while a card without a row and an empty item both fall back to grade 1.
  const Case cases[] = {
    { RewardItem("Silver", 0, 1500), true, 0 },
    { RewardItem("Card", 1003, 1), false, 4 },
    { RewardItem("Card", 9999, 1), false, 1 },  // no master row
    { RewardItem(), false, 1 },
  };
  for (const Case& c : cases) {
    // The cell is reused, so the grade is cleared first; otherwise the 4 of one case could pass
    // for the result of another, and the untouched 0 of the silver case would prove nothing.
    cell->bgGrade = 0;
    cell->build(c.item);
    EXPECT_EQ(shown(cell->go_small_reward), c.small) << c.item.type.value_or("none");
    EXPECT_EQ(shown(cell->img_bg_reward), !c.small);
    EXPECT_EQ(cell->bgGrade, c.grade);
  }
}

TEST_F(QuestPopupsTest, AttendanceDaysLightTheNextDayAndTheEventTrackFramesIt) {
  AttendanceState state;
  std::set<int> claimedDays;
  QuestRewardItem::hooks.attendanceItems = [](int aid) {
    std::vector<AttendanceDay> out;
    for (int day = 1; day <= 5; ++day) out.push_back({ aid, day, "s0*100" });
    return out;
  };
  // These hooks read state and claimedDays by reference, so changing the two locals below is
  // enough to give the cells a new attendance record.
  QuestRewardItem::hooks.playerAttendance = [&] { return std::optional<AttendanceState>(state); };
  QuestRewardItem::hooks.dayClaimed = [&](int, int idx) { return claimedDays.contains(idx); };
  std::vector<QuestRewardItem*> days;
  for (int d = 1; d <= 5; ++d) days.push_back(make<QuestRewardItem>("day" + std::to_string(d)));

  // Days 1 to 3 are claimed, so day 4 is next: it alone is lit and can be tapped, days 1 to 3 are
  // covered, and day 5 is neither.
  state.atype_able = 1;
  state.atype_idx = 3;
  claimedDays = { 1, 2, 3 };
  for (int d = 1; d <= 5; ++d) days[d - 1]->attendBuild(7, d, 1);
  for (int d = 1; d <= 5; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(shown(days[d - 1]->go_cover), d <= 3);
    EXPECT_EQ(shown(days[d - 1]->eff), d == 4);
    EXPECT_EQ(days[d - 1]->btn_reward->interactable(), d == 4);
  }
  // The track ends at day 5. The cell was built as day 1 before, so the earlier reward has to be
  // dropped and not left standing.
  days[0]->attendBuild(7, 6, 1);
  EXPECT_FALSE(days[0]->reward.has_value()) << "a day the track lacks is empty";
  EXPECT_FALSE(days[0]->btn_reward->interactable());

  // An empty record without claims makes day 1 the next one. The event track marks it with the
  // selection frame and leaves the light effect off.
  state = {};
  claimedDays.clear();
  std::vector<int> big;
  for (int d = 1; d <= 5; ++d) {
    days[d - 1]->eventAttendBuild(8, d, 2);
    days[d - 1]->setBigRewardCallback([&](int day) { big.push_back(day); });
    // Pushes -1 so that a second handler replacing or joining the first would show up in the list.
    days[d - 1]->setBigRewardCallback([&](int) { big.push_back(-1); });
  }
  for (int d = 1; d <= 5; ++d) {
    EXPECT_EQ(shown(days[d - 1]->go_cover_select), d == 1) << d;
    EXPECT_FALSE(shown(days[d - 1]->eff)) << d;
  }
  // Day 3 carried no frame after the build, so the frame seen afterwards comes from the click.
  days[2]->onClickRewardEvent();
  EXPECT_EQ(big, std::vector<int> { 3 }) << "the first handler stays";
  EXPECT_TRUE(shown(days[2]->go_cover_select));
}

}  // namespace
