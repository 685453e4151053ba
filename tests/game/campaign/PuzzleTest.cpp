/*
 * Checks the puzzle record's arithmetic, the completion popup and the collection row, going from
 * plain data to components living on engine objects. The two screens get a puzzle along two paths:
 * the test passes a PuzzleModel to the build call, and the player's Puzzle is fetched by id
 * through Puzzle::hooks, which both fixtures point at their own record member. A test changes what
 * the player owns by editing or replacing that record before it builds again. The hooks and the
 * engine outlive a single test, so both fixtures reset the engine on entry and clear the two in
 * TearDown.
 */
#include <gtest/gtest.h>

#include "campaign/Puzzle.h"

namespace {

TEST(PuzzleTest, PiecesTotalsAndRewards) {
  // The data holds one character per piece, and the total counts the ones, so "1011" gives 3. The
  // index starts at zero: 1 is the missing second piece, and 4 lies just past the four characters
  // and reads as 0 instead of failing.
  Puzzle p;
  p.puzzle_id = 4;
  p.puzzle_data = "1011";
  EXPECT_EQ(p.getTotal(), 3);
  EXPECT_EQ(p.getPuzzleInfo(1), 0);
  EXPECT_EQ(p.getPuzzleInfo(2), 1);
  EXPECT_EQ(p.getPuzzleInfo(4), 0);  // past the end
  EXPECT_TRUE(p.getRewardItemList().empty());
  // Every number in the comma list becomes one reward of type "Puzzle". The number is its amount,
  // while its id is the puzzle's own, here 4.
  p.reward_puzzle = "3,7";
  const auto rewards = p.getRewardItemList();
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0]->type, "Puzzle");
  EXPECT_EQ(rewards[0]->id, 4);
  EXPECT_EQ(rewards[0]->amount, 3);
  EXPECT_EQ(rewards[1]->amount, 7);
  // An entry that is not a number is dropped without spoiling the others, so "3,x" still yields
  // one reward.
  p.reward_puzzle = "3,x";
  EXPECT_EQ(p.getRewardItemList().size(), 1u);

  PuzzleModel m;
  m.count2 = 15;
  m.effect2 = 0.05f;
  // The threshold is inclusive: a count of 14 gives nothing, and 15 reaches count2 and gives
  // effect2.
  EXPECT_FLOAT_EQ(m.getBuffValue(14), 0.0f);
  EXPECT_FLOAT_EQ(m.getBuffValue(15), 0.05f);
}

}  // namespace

#include "campaign/PuzzleFullPopup.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "protocol/Setting.h"

namespace {

class PuzzleFullPopupTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    root = engine::Object::create("puzzle_full");
    // Nothing hands these pictures to the popup, so it has to find them by their names and their
    // place under its own object. Renaming "imgPuzzle" or "p0" to "p2" would break the piece
    // checks.
    auto* group = engine::Object::create("imgPuzzle");
    group->setParent(root);
    // Three pictures for a puzzle of four pieces: the fourth is skipped.
    for (int i = 0; i < 3; ++i) {
      auto* piece = engine::Object::create("p" + std::to_string(i));
      piece->setParent(group);
      pieces.push_back(piece->addComponent<engine::RawImage>());
    }
    popup = root->addComponent<PuzzleFullPopup>();
    model = std::make_shared<PuzzleModel>();
    model->id = 9;
    model->count2 = 4;
    model->image = "puzzle_09";
    record = std::make_shared<Puzzle>();
    record->puzzle_id = 9;
    record->puzzle_data = "1011";
    // The member is read at call time, so a test that puts a new object into record changes what
    // the next build sees. Both hooks capture the fixture, which is why TearDown must clear them
    // before it goes away.
    Puzzle::hooks.playerPuzzle = [this](int id) { return id == 9 ? record : nullptr; };
    Puzzle::hooks.doChkCompletePuzzle = [this](int id) { sent.push_back(id); };
  }
  void TearDown() override {
    Puzzle::hooks = {};
    engine::Engine::reset();
  }
  engine::Object* root { nullptr };
  std::vector<engine::RawImage*> pieces;
  PuzzleFullPopup* popup { nullptr };
  std::shared_ptr<PuzzleModel> model;
  std::shared_ptr<Puzzle> record;
  // Ids passed to doChkCompletePuzzle, in order. The hook just notes them and leaves new_chk as it
  // was, so a test that needs the acknowledged state has to set it itself.
  std::vector<int> sent;
};

TEST_F(PuzzleFullPopupTest, AcknowledgesAnUnacknowledgedPuzzleOnce) {
  // This value decides whether onCompleteProc sends: 1 sends the id 9, while 2, set further down,
  // sends nothing. The count of pieces does not matter here, as "1011" still lacks one of four.
  record->new_chk = 1;
  popup->build(model);
  EXPECT_TRUE(pieces[0]->enabled());
  EXPECT_FALSE(pieces[1]->enabled());  // missing piece
  EXPECT_TRUE(pieces[2]->enabled());
  popup->onCompleteProc();
  EXPECT_EQ(sent, std::vector<int> { 9 });
  // The answer replaces the record: the next opening sends nothing.
  record = std::make_shared<Puzzle>(*record);
  record->new_chk = 2;
  popup->build(model);
  popup->onCompleteProc();
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(PuzzleFullPopupTest, CompletionEffectFollowsTheTextLanguage) {
  auto child = [this](const char* name) {
    auto* o = engine::Object::create(name);
    o->setParent(root);
    return o;
  };
  popup->objEffectCommon = child("objEffectCommon");
  popup->objEffectKor = child("objEffectKor");
  popup->objEffectJapan = child("objEffectJapan");
  popup->imgOutLine = child("imgOutLine")->addComponent<engine::RawImage>();
  popup->textBufKor = child("textBufKor")->addComponent<engine::Text>();
  popup->textBufJap = child("textBufJap")->addComponent<engine::Text>();
  popup->animat = child("animat")->addComponent<engine::Animator>();
  model->effect_desc2 = "unit attack +5%";
  record->new_chk = 1;
  for (const char* locale : { "KO", "JP" }) {
    SCOPED_TRACE(locale);
    const bool korean = std::string(locale) == "KO";
    Setting::locale = locale;
    popup->build(model);
    EXPECT_FALSE(popup->imgOutLine->enabled());  // completed: no outline until the effect
    EXPECT_FALSE(popup->animat->enabled());
    // Switched on by hand, so that finding it off at 0.65 s proves the effect turned it off, in
    // the second locale as well as in the first.
    popup->objEffectCommon->setActive(true);
    popup->onCompleteProc();
    EXPECT_TRUE(popup->imgOutLine->enabled());
    auto& engine = engine::Engine::get();
    // The effect runs on engine time, and the steps sample it between its switches: nothing for
    // either language at 0.1 s, the language's object and the animator by 0.25 s, the text by 0.65
    // s, the outline gone by 0.85 s.
    engine.step(0.1f);
    EXPECT_FALSE(popup->objEffectKor->activeSelf());
    EXPECT_FALSE(popup->objEffectJapan->activeSelf());
    engine.step(0.15f);  // 0.25 s
    EXPECT_EQ(popup->objEffectKor->activeSelf(), korean);
    EXPECT_EQ(popup->objEffectJapan->activeSelf(), !korean);
    EXPECT_TRUE(popup->animat->enabled());
    EXPECT_EQ(popup->textBufKor->text(), "");
    engine.step(0.4f);  // 0.65 s
    EXPECT_FALSE(popup->objEffectCommon->activeSelf());
    EXPECT_EQ(popup->textBufKor->text(), korean ? "unit attack +5%" : "");
    EXPECT_EQ(popup->textBufJap->text(), korean ? "" : "unit attack +5%");
    EXPECT_TRUE(popup->imgOutLine->enabled());
    engine.step(0.2f);  // 0.85 s
    EXPECT_FALSE(popup->imgOutLine->enabled());
  }
  // One send per locale, because new_chk stays 1 through both rounds.
  EXPECT_EQ(sent, (std::vector<int> { 9, 9 }));
  // The fixture does not touch Setting, so without this the last locale, "JP", would carry over
  // into later tests.
  Setting::reset();
}

TEST_F(PuzzleFullPopupTest, CollectingPuzzleAndMissingRowSendNothing) {
  popup->build(model);  // new_chk 0
  popup->onCompleteProc();
  auto unknown = std::make_shared<PuzzleModel>();
  unknown->id = 77;
  unknown->count2 = 3;
  popup->build(unknown);  // no player record: the pieces stay as cleared
  EXPECT_FALSE(pieces[0]->enabled());
  popup->onCompleteProc();
  popup->build(nullptr);
  popup->onCompleteProc();
  EXPECT_TRUE(sent.empty());
}

}  // namespace

#include <filesystem>

#include "campaign/PuzzleListItem.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiModule.h"
#include "protocol/Setting.h"
#include "title/TextureLoader.h"

namespace {

// The collection row from its template, against a one-puzzle store.
class PuzzleListItemTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    TextureLoader::reset();
    engine::UiModule::install();
    // The type is registered and the resource root set before the load, since the row instantiated
    // from the template is asked for its PuzzleListItem component right afterwards.
    PuzzleListItem::registerType();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    auto row = std::dynamic_pointer_cast<engine::Template>(
        engine::Resources::load("UI/ListItem/PuzzleListItem", engine::AssetKind::Template));
    ASSERT_NE(row, nullptr);
    item = row->instantiate(nullptr)->getComponent<PuzzleListItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->imgPuzzle.size(), 16u);
    Puzzle::hooks.playerPuzzle = [this](int id) { return record && id == 5 ? record : nullptr; };
  }
  void TearDown() override {
    Puzzle::hooks = {};
    TextureLoader::reset();
    engine::Engine::reset();
  }
  PuzzleListItem* item { nullptr };
  std::shared_ptr<Puzzle> record;
};

TEST_F(PuzzleListItemTest, RowShowsPiecesCountsMarksAndFrame) {
  struct Case {
    const char* data;  // null: the player has no record
    int count2;
    int chapter;
    const char* haveCount;
    bool complete;
    // Not the same as complete: the one case that expects it has 15 of 16 pieces in chapter 1000,
    // and the full sets expect it off. The hard edge is expected for chapters 1001 and 1003 but
    // not for 1000 itself.
    bool frameComplete;
    bool hard;
  };
  const Case cases[] = {
    { "1011", 4, 1, "3", false, false, false },
    { "1111", 4, 1003, "4", true, false, true },
    { "1111111111111110", 16, 1000, "15", false, true, false },
    { "1111111111111111", 16, 1001, "16", true, false, true },
    { nullptr, 3, 1, "0", false, false, false },
    // More pieces than the template has pictures: all are counted.
    { "11111111111111111111", 20, 2, "20", true, false, false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data ? c.data : "no record");
    record.reset();
    if (c.data) {
      record = std::make_shared<Puzzle>();
      record->puzzle_id = 5;
      record->puzzle_data = c.data;
    }
    auto model = std::make_shared<PuzzleModel>();
    model->id = 5;
    model->count2 = c.count2;
    model->chapter = c.chapter;
    model->image = "puzzle_05";
    model->effect_desc = "attack +5%";
    model->title = "First chapter";
    // One row serves all the cases, so it is cleared first to keep the marks of the previous
    // puzzle from showing through.
    item->Clear();
    item->Build(model);
    EXPECT_EQ(item->textHaveCount->text(), c.haveCount);
    EXPECT_EQ(item->textHaveCountMax->text(), "/" + std::to_string(c.count2));
    EXPECT_EQ(item->imgComplete->enabled(), c.complete);
    EXPECT_EQ(item->imgBlank->enabled(), !c.complete);
    EXPECT_EQ(item->imgFrameComplete->enabled(), c.frameComplete);
    EXPECT_EQ(item->edgeHard->activeSelf(), c.hard);
    EXPECT_EQ(item->edgeNormal->activeSelf(), !c.hard);
    EXPECT_EQ(item->textTitle->text(), "First chapter");
    const std::string colour = c.complete ? "<color=#ffb453>" : "<color=#b2b2b2>";
    EXPECT_EQ(item->textName->text(), "<color=#dec5aa></color>  " + colour + "attack +5%</color>");
    if (c.data && std::string(c.data) == "1011") {
      EXPECT_FALSE(item->imgPuzzle[1]->enabled());  // the missing piece
    }
  }
}

TEST_F(PuzzleListItemTest, MissingMasterRowLeavesTheClearedRow) {
  // Build with no model must leave what Clear set: counts of "0" and "/0", the blank picture on,
  // and both edges off, unlike a built row, which shows exactly one of them.
  item->Clear();
  item->Build(nullptr);
  EXPECT_EQ(item->textHaveCount->text(), "0");
  EXPECT_EQ(item->textHaveCountMax->text(), "/0");
  EXPECT_EQ(item->textName->text(), "");
  EXPECT_TRUE(item->imgBlank->enabled());
  EXPECT_FALSE(item->edgeNormal->activeSelf());
  EXPECT_FALSE(item->edgeHard->activeSelf());
  item->clickPuzzle();  // no model: nothing opens
  EXPECT_EQ(item->model, nullptr);
}

}  // namespace
