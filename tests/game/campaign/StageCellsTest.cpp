// The chapter and stage cells of the stage page, built from their shipped
// templates against a small campaign: which chapters and stages the player
// may open, the tutorial's arrow and caps, the texts and the chapter-open
// effect that plays once per device.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/ChapListItem.h"
#include "campaign/Flag.h"
#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/StageListItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "protocol/PlayerData.h"
#include "rewards/ItemSlot.h"
#include "shell/GameView.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Ids of type 1 chapters equal their index, while other types use separate ids, as 1003 for the
// type 2 chapter with index 3.
std::shared_ptr<SectionModel> chapter(int id, int type, int idx) {
  auto s = std::make_shared<SectionModel>();
  s->id = id;
  s->type = type;
  s->idx = idx;
  s->map_id = idx;
  s->image = "chap";
  return s;
}

// The type is 1 even for stages of hard and weekday chapters, and stageCell looks them up with
// that same 1.
std::shared_ptr<StageModel> stage(int sectionId, int idx) {
  auto s = std::make_shared<StageModel>();
  s->section_id = sectionId;
  s->type = 1;
  s->idx = idx;
  s->use_ap = 5;
  s->name = "Bridge";
  return s;
}

class StageCellsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The engine is reset before anything is installed, as the modules, cell types and templates
    // below depend on it.
    engine::Engine::reset();
    TextureLoader::reset();
    // A store held in memory starts without any chapter-open marks, so the effect test does not
    // depend on earlier runs.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::UiModule::install();
    // The cell types are registered before their templates are loaded, since chapCell and
    // stageCell expect to find these components on the copies.
    ItemSlot::registerType();
    ChapListItem::registerType();
    StageListItem::registerType();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    ImageLoader::grayMaterial = std::make_shared<engine::Material>("grey");
    chapRow = load(Page::kChap);
    stageRow = load(Page::kStage);
    // A fatal failure here keeps the test body from running, so the helpers do not use a missing
    // template.
    ASSERT_TRUE(chapRow && stageRow);
    MapData::setSectionModel({ chapter(1, 1, 1), chapter(2, 1, 2), chapter(3, 1, 3),
                               chapter(4, 1, 4), chapter(1003, 2, 3), chapter(10004, 3, 4),
                               chapter(50001, 4, 5) });
    std::vector<std::shared_ptr<StageModel>> stages;
    for (int s = 1; s <= 3; ++s) stages.push_back(stage(1, s));
    for (int s = 1; s <= 5; ++s) stages.push_back(stage(1003, s));
    stages.push_back(stage(10004, 1));
    MapData::setStageModel(stages);
    // Past the tutorial, at stage 3-2 of the normal campaign and at stage 5 of hard chapter 1003.
    // The tests change this same object after it is stored, and cells built later see the change.
    player = std::make_shared<Player>();
    player->tutorial = 1;
    player->last_section = 3;
    player->last_stage = 2;
    player->last_hard_section = 1003;
    player->last_hard_stage = 5;
    PlayerData::set(player, true);
  }
  void TearDown() override {
    ImageLoader::grayMaterial = nullptr;
    Quest2Data::reset();
    MapData::reset();
    PlayerData::reset();
    // A chapter cell can leave its showEffect bound here, so the list is emptied before the engine
    // is reset.
    GameView::loadingCallBack.clear();
    TextureLoader::reset();
    engine::Engine::reset();
  }
  struct Page {
    static constexpr const char* kChap = "UI/ListItem/ChapListItem";
    static constexpr const char* kStage = "UI/ListItem/StageListItem";
  };
  static std::shared_ptr<engine::Template> load(const char* path) {
    return std::dynamic_pointer_cast<engine::Template>(
        engine::Resources::load(path, engine::AssetKind::Template));
  }
  // Makes a new cell on each call, because what a cell shows is settled in Build; a test that
  // changes the player has to ask for another cell.
  ChapListItem* chapCell(int id) {
    ChapListItem* cell = chapRow->instantiate(nullptr)->getComponent<ChapListItem>();
    cell->Build(MapData::getSectionModel(id), MapData::getSectionModel(id)->type);
    return cell;
  }
  StageListItem* stageCell(int sectionId, int idx, int mode2) {
    StageListItem* cell = stageRow->instantiate(nullptr)->getComponent<StageListItem>();
    cell->Build(MapData::getStageModel(1, sectionId, idx), mode2);
    return cell;
  }
  // Names the main quest directly. The quest has no type that the store's own pick would go by,
  // and the last argument of setQuest2One is false so that no update runs.
  void mainQuest(int idx, int state, const char* cond) {
    auto q = std::make_shared<Quest2>();
    q->qcode = 900;
    q->idx = idx;
    q->state = state;
    q->cond = cond;
    Quest2Data::setQuest2One(q, false);
    Quest2Data::mainQuestQcode = 900;
  }
  static bool shown(const engine::ObjectHandle& o) { return o && o->activeSelf(); }

  std::shared_ptr<engine::Template> chapRow;
  std::shared_ptr<engine::Template> stageRow;
  std::shared_ptr<Player> player;
};

TEST_F(StageCellsTest, ChapterCellsOpenWhatThePlayerReached) {
  struct Case {
    const char* what;
    int tutorial;
    int id;
    bool enabled;
    bool arrow;
  };
  // The player has reached chapter 3, so 3 is open and 4 is not. During the tutorial that does not
  // help: chapter 1 alone is open, and chapter 2 is locked although it was reached.
  const Case cases[] = {
    { "reached, after the tutorial", 1, 3, true, false },
    { "beyond the reached chapter", 1, 4, false, false },
    { "first chapter in the tutorial, with the guide", 0, 1, true, true },
    { "a reached chapter in the tutorial", 0, 2, false, false },
  };
  // This quest is what brings up the guide arrow on chapter 1. It stays set for all cases, so the
  // first one also shows that no arrow appears after the tutorial.
  mainQuest(1, 1, "do_dungeon_fix");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player->tutorial = c.tutorial;
    ChapListItem* cell = chapCell(c.id);
    EXPECT_EQ(cell->chkEnable, c.enabled);
    EXPECT_EQ(shown(cell->imgLock), !c.enabled);
    EXPECT_FALSE(shown(cell->imgLockHard));
    EXPECT_EQ(cell->imgBg->material() == ImageLoader::grayMaterial, !c.enabled);
    EXPECT_EQ(shown(cell->arrowSection), c.arrow);
    // No chapter has the id 0, so a 0 left here means that the click on a locked cell did not
    // reach the callback.
    int opened = 0;
    cell->setCallback([&](int id) { opened = id; });
    cell->onClickInfo();
    EXPECT_EQ(opened, c.enabled ? c.id : 0);
  }
}

TEST_F(StageCellsTest, SpentWeekdayIsCoveredAndAnEmptyRecordReadsZero) {
  // Chapter 10004 has index 4 and goes by the Thursday count. At 0 it is covered and closed, at 2
  // it is open.
  player->week_count_thu = 0;
  ChapListItem* week = chapCell(10004);
  EXPECT_TRUE(shown(week->imgWeekRestrict));
  EXPECT_FALSE(week->chkEnable);
  player->week_count_thu = 2;
  week = chapCell(10004);
  EXPECT_FALSE(shown(week->imgWeekRestrict));
  EXPECT_TRUE(week->chkEnable);

  ChapListItem* normal = chapCell(1);
  EXPECT_NE(normal->textProgress->text().find("0/3"), std::string::npos);
  EXPECT_FALSE(normal->isComplete);
  auto record = std::make_shared<Section>();
  record->section_id = 1;
  // One digit per stage. Three ones for the three stages of chapter 1 make it complete, where the
  // missing record before read 0/3.
  record->stage_reward = "111";
  MapData::setSectionOne(record);
  normal = chapCell(1);
  EXPECT_TRUE(normal->isComplete);
}

TEST_F(StageCellsTest, StageCellsNameAndOpenStages) {
  struct Case {
    const char* what;
    int tutorial;
    int questIdx;  // 0: no main quest
    int section;
    int idx;
    int mode2;
    const char* name;  // null: not checked
    bool enabled;
  };
  // Kept in a variable of its own because the table stores the bare pointer from c_str(), which
  // has to stay valid through the loop. The name starts with the chapter's index 3, not with its
  // id 1003.
  const std::string hardName = "3-5(" + stage(1003, 5)->GetName() + ")";
  // The reached stage is 3-2, so 3-3 is closed. During the tutorial the main quest's index limits
  // the reached chapter: index 2 still allows stage 2, while index 10 closes even 3-1. Chapter 1
  // lies before the reached one and is not limited.
  const Case cases[] = {
    { "tutorial chapter name", 1, 0, 1, 2, 1, "Tutorial 1-2", true },
    { "hard stage with its name", 1, 0, 1003, 5, 2, hardName.c_str(), true },
    { "beyond the reached stage", 1, 0, 3, 3, 1, nullptr, false },
    { "an earlier chapter ignores the cap", 0, 10, 1, 3, 1, nullptr, true },
    { "main quest 10 or more hides the reached chapter", 0, 10, 3, 1, 1, nullptr, false },
    { "main quest 2 caps at stage 2", 0, 2, 3, 2, 1, nullptr, true },
  };
  // The list from SetUp has no stages for chapter 3, which three of the cases need, so it is
  // replaced by a fuller one.
  std::vector<std::shared_ptr<StageModel>> stages;
  for (int s = 1; s <= 3; ++s) stages.push_back(stage(1, s));
  for (int s = 1; s <= 3; ++s) stages.push_back(stage(3, s));
  for (int s = 1; s <= 5; ++s) stages.push_back(stage(1003, s));
  MapData::setStageModel(stages);
  player->last_stage = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player->tutorial = c.tutorial;
    // Drops the main quest of the case before, so that a questIdx of 0 really means none.
    Quest2Data::reset();
    if (c.questIdx > 0) mainQuest(c.questIdx, 1, "do_dungeon_fix");
    StageListItem* cell = stageCell(c.section, c.idx, c.mode2);
    if (c.name) {
      EXPECT_EQ(cell->textStageName->text(), c.name);
    }
    EXPECT_EQ(cell->chkEnable, c.enabled);
    EXPECT_EQ(cell->imgLock->enabled(), !c.enabled);
  }
}

TEST_F(StageCellsTest, ChapterOpenEffectPlaysOncePerDevice) {
  // Stage 2-1 means that chapter 2 has only just been reached, which is when its cell queues the
  // open effect during Build.
  player->last_section = 2;
  player->last_stage = 1;
  ChapListItem* cell = chapCell(2);
  ASSERT_TRUE(GameView::loadingCallBack.contains(
      engine::Delegate<void()>::bind(cell, &ChapListItem::showEffect)));
  // The cell is hidden when the loading cover goes: the effect waits for it.
  GameView::loadingCallBack.invoke();
  EXPECT_TRUE(GameView::loadingCallBack.empty());
  // The callback has run and left the list, but the cell keeps the effect as still to be played
  // until showType shows it.
  EXPECT_TRUE(cell->chkEffect);
  cell->showType(1);
  EXPECT_TRUE(shown(cell->objEffectOpen));
  EXPECT_EQ(engine::KeyValueStore::current().getInt("chap_open_2"), ChapListItem::kOpenMark);

  // The saved mark is found during Build, so a second cell for the same chapter queues nothing and
  // shows no effect.
  ChapListItem* again = chapCell(2);
  EXPECT_TRUE(GameView::loadingCallBack.empty());
  again->showType(1);
  EXPECT_FALSE(shown(again->objEffectOpen));
}

TEST_F(StageCellsTest, FlagShowsTheMarkerOfItsKind) {
  engine::Object* root = engine::Object::create("flag");
  root->addComponent<engine::CanvasGroup>();
  Flag* flag = root->addComponent<Flag>();
  auto child = [root](const char* name) { return engine::Object::create(name, root); };
  // The flag is put together by hand and not from a template, so its fields are assigned here
  // before the first Build.
  flag->objFlag = child("objFlag");
  flag->objSword = child("objSword");
  flag->imgSword = child("imgSword")->addComponent<engine::RawImage>();
  flag->textName = child("textName")->addComponent<engine::Text>();
  struct Case {
    int kind;
    bool flagShown, swordShown, swordPicture;
  };
  for (const Case& c :
       { Case { 1, true, false, false }, Case { Flag::kSwordPicture, false, false, true },
         Case { 0, false, true, false }, Case { 3, true, false, false } }) {
    SCOPED_TRACE(c.kind);
    // A build with another kind comes first, so the markers under test have to be set by the
    // second call. Kind 0 shows the sword, kSwordPicture the picture, and the other tested kinds,
    // 1 and 3, the flag.
    flag->Build(-10, "caption");
    flag->Build(c.kind, "caption");
    EXPECT_EQ(flag->objFlag->activeSelf(), c.flagShown);
    EXPECT_EQ(flag->objSword->activeSelf(), c.swordShown);
    EXPECT_EQ(flag->imgSword->object()->activeSelf(), c.swordPicture);
  }
  flag->ChangeFlag(Flag::kSwordPicture);
  EXPECT_EQ(flag->textName->text(), "caption") << "a kind change keeps the caption";
}

TEST_F(StageCellsTest, TakenFirstRewardShowsTakenEvenOnADisabledStage) {
  auto row = stage(3, 3);
  row->first_reward = "c0*10";
  MapData::setStageModel({ row });
  auto record = std::make_shared<Section>();
  record->section_id = 3;
  // The third digit belongs to stage 3, so its first reward is marked as taken.
  record->stage_reward = "001";
  MapData::setSectionOne(record);
  StageListItem* cell = stageCell(3, 3, 1);  // stage 3 lies beyond last_stage 2
  // Confirms that the stage really is closed, without which the check on the taken mark would not
  // cover the case.
  ASSERT_FALSE(cell->chkEnable);
  ItemSlot* first = cell->firstItemSlot->getComponent<ItemSlot>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->imgComplete->enabled());
}

}  // namespace
