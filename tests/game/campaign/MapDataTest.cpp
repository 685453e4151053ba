/*
 * Checks which chapters and stages MapData lists for a player, how it steps to the next stage and
 * how it reports progress, against small tables built in code. The fixture loads the same chapters
 * and stages for each test; a test then sets the player's progress, and a main quest where one
 * matters, before it asks. All of this sits in static stores, so the fixture empties MapData on
 * both sides of a test.
 */
#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "campaign/MapData.h"

using namespace questtest;

namespace {

std::shared_ptr<SectionModel> chapter(int id, int type, int idx = 1) {
  auto m = std::make_shared<SectionModel>();
  m->id = id;
  m->type = type;
  m->idx = idx;
  return m;
}

// A next_stage of -1 marks the end of a chapter, while 0 lets the view step on.
std::shared_ptr<StageModel> stage(int sectionId, int idx, int nextStage = 0, int type = 1) {
  auto s = std::make_shared<StageModel>();
  s->section_id = sectionId;
  s->idx = idx;
  s->type = type;
  s->next_stage = nextStage;
  s->try_count = 3;
  return s;
}

class MapDataTest : public QuestStoreTest {
protected:
  void SetUp() override {
    QuestStoreTest::SetUp();
    MapData::reset();
    MapData::List<StageModel> stages;
    // Four chapters get ten stages each, and 1002 gets a single one that is also its last. Chapter
    // 5 has none; it is there for the weekday test, with idx 2 as its weekday.
    for (int sec : { 1, 2, 4, 1001 })
      for (int i = 1; i <= 10; ++i) stages.push_back(stage(sec, i, i == 10 ? -1 : 0));
    stages.push_back(stage(1002, 1, -1));
    MapData::setStageModel(stages);
    MapData::setSectionModel({ chapter(4, 1), chapter(1, 1), chapter(2, 1), chapter(1001, 2),
                               chapter(1002, 2), chapter(5, 3, 2) });
  }
  void TearDown() override {
    MapData::reset();
    QuestStoreTest::TearDown();
  }
  static void player(int lastSection, int lastStage, int tutorial) {
    auto p = std::make_shared<Player>();
    p->last_section = lastSection;
    p->last_stage = lastStage;
    p->tutorial = tutorial;
    PlayerData::set(p, true);
  }
  // The quest's idx is what limits the visible stages; its code is only 100 plus that idx.
  static void mainQuest(int idx) {
    auto q = quest(100 + idx, "c", 1, "count", "tutorial");
    q->idx = idx;
    Quest2Data::setQuest2List(std::vector { q }, true);
  }
};

// The full list is sorted by id, so 4 comes third, while the list of type 1 chapters still starts
// with 4, as the table does.
TEST_F(MapDataTest, ChapterListSortedWhileTypeListsKeepTableOrder) {
  ASSERT_EQ(MapData::sectionModelList.size(), 6u);
  EXPECT_EQ(MapData::sectionModelList[0]->id, 1);
  EXPECT_EQ(MapData::sectionModelList[2]->id, 4);
  ASSERT_EQ(MapData::sectionNoramlModelList.size(), 3u);
  EXPECT_EQ(MapData::sectionNoramlModelList[0]->id, 4);
}

struct VisibleCase {
  const char* label;
  int lastSection, lastStage, tutorial;
  int mainQuestIdx;  // 0: no main quest
  int section, mode;
  int expected;
};

TEST_F(MapDataTest, VisibleStages) {
  // A chapter before the last reached one shows all its stages, and the reached one shows them up
  // to last_stage, with at least stage 1 for a fresh player. The main quest lowers this only while
  // tutorial is 0: idx 5 cuts ten stages to 3, and idx 10 cuts them to none.
  const VisibleCase cases[] = {
    { "fresh player", 0, 0, 1, 0, 1, 1, 1 },
    { "passed chapter lists all", 4, 3, 1, 0, 2, 1, 10 },
    { "reached chapter up to last stage", 4, 3, 1, 0, 4, 1, 3 },
    { "main quest idx 5 caps at 3", 1, 10, 0, 5, 1, 1, 3 },
    { "main quest idx 1 caps at 1", 1, 10, 0, 1, 1, 1, 1 },
    { "main quest idx 9 caps at 6", 1, 10, 0, 9, 1, 1, 6 },
    { "main quest idx 10 shows none", 1, 10, 0, 10, 1, 1, 0 },
    { "tutorial done ignores quest", 1, 10, 1, 10, 1, 1, 10 },
    { "hard without progress reaches 1001", 0, 0, 1, 0, 1001, 2, 1 },
    { "chapter without stages", 1, 10, 1, 0, 77, 1, 0 },
  };
  for (const auto& c : cases) {
    // Drops the previous row's quest, which would otherwise go on limiting the rows that have
    // none.
    Quest2Data::reset();
    player(c.lastSection, c.lastStage, c.tutorial);
    if (c.mainQuestIdx) mainQuest(c.mainQuestIdx);
    EXPECT_EQ(MapData::stageNormalList(c.section, c.mode).size(),
              static_cast<std::size_t>(c.expected))
        << c.label;
  }
  EXPECT_EQ(MapData::getStageCount(77), 0);
  EXPECT_TRUE(MapData::stageSpecialList(77).empty());
  EXPECT_TRUE(MapData::getEventStageList(77).empty());
}

TEST_F(MapDataTest, NextStateStopsAtLastStage) {
  player(1, 10, 1);
  MapData::viewMode = 3;
  MapData::viewSection = 1;
  MapData::viewStage = 9;
  MapData::setNextState();
  EXPECT_EQ(MapData::viewStage, 10);
  MapData::setNextState();  // the last listed stage
  EXPECT_EQ(MapData::viewStage, 10);
  MapData::viewSection = 1002;  // hard stage whose next_stage is -1
  MapData::viewStage = 1;
  MapData::setNextState();
  EXPECT_EQ(MapData::viewStage, 1);
  // The view is still at stage 1, and this chapter's first stage has a next_stage of 0, so it
  // moves to 2.
  MapData::viewSection = 1001;
  MapData::setNextState();
  EXPECT_EQ(MapData::viewStage, 2);
  // In view mode 0 there is no stage to step from, so the call changes nothing.
  MapData::viewMode = 0;
  MapData::setNextState();
  EXPECT_EQ(MapData::viewStage, 2);
}

TEST_F(MapDataTest, ProgressNoticeFiresPerRecordAndOnceMore) {
  int fired = 0;
  MapData::onMapEventCallBack.add(engine::Delegate<void()>([&] { ++fired; }));
  MapData::List<Section> records;
  for (int id : { 1, 2, 1001 }) {
    auto s = std::make_shared<Section>();
    s->section_id = id;
    records.push_back(s);
  }
  MapData::setSectionList(records, false);
  MapData::onMapUpdate();
  // Three records fire once each, and the direct update adds the fourth.
  EXPECT_EQ(fired, 4);
  ASSERT_EQ(MapData::getHardSectionOnlylist().size(), 1u);
  EXPECT_EQ(MapData::getHardSectionOnlylist()[0]->id, 1001);
}

TEST_F(MapDataTest, TryCountsAndClearText) {
  // Ten stages with 3 tries each.
  EXPECT_EQ(MapData::GetTotalTryCountInSection(1), 30);
  EXPECT_EQ(MapData::GetTryCountInStage(1, 2), 3);
  EXPECT_EQ(MapData::GetDailyClearText(2, 3), " <color=#ff9c00>2/3</color>");
  // The colour changes once the first number reaches the second, which 0 of 0 does too.
  EXPECT_EQ(MapData::GetDailyClearText(3, 3), " <color=#ff5454>3/3</color>");
  EXPECT_EQ(MapData::GetDailyClearText(0, 0), " <color=#ff5454>0/0</color>");
}

TEST_F(MapDataTest, MapListsSkipMissingWeekdayChapter) {
  auto p = std::make_shared<Player>();
  p->tutorial = 1;
  p->cur_week = 6;  // no chapter filed for it
  PlayerData::set(p, true);
  EXPECT_EQ(MapData::getNormalSectionModellist().size(), 3u);
  // Weekday 2 matches the idx of chapter 5, which joins the three normal chapters.
  p->cur_week = 2;
  EXPECT_EQ(MapData::getNormalSectionModellist().size(), 4u);
}

}  // namespace
