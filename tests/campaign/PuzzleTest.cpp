/*
 * Checks how a puzzle's piece string is counted, indexed and turned into rewards, when a puzzle
 * model's buff starts, and how the full-picture popup shows pieces and reports a completed puzzle.
 * The popup tests build a small object tree and replace two hooks: one supplies the player's
 * record, the other notes the ids sent. In each test build() takes the model first, and
 * onCompleteProc() then either sends or stays silent.
 */
#include <gtest/gtest.h>

#include "campaign/Puzzle.h"

namespace {

TEST(PuzzleTest, PiecesTotalsAndRewards) {
  Puzzle p;
  p.puzzle_id = 4;
  p.puzzle_data = "1011";
  // One per '1' in "1011", so 1 + 0 + 1 + 1 = 3.
  EXPECT_EQ(p.getTotal(), 3);
  // Indexes start at 0, so index 1 is the string's only '0'.
  EXPECT_EQ(p.getPuzzleInfo(1), 0);
  EXPECT_EQ(p.getPuzzleInfo(2), 1);
  EXPECT_EQ(p.getPuzzleInfo(4), 0);  // past the end
  EXPECT_TRUE(p.getRewardItemList().empty());
  p.reward_puzzle = "3,7";
  const auto rewards = p.getRewardItemList();
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0]->type, "Puzzle");
  EXPECT_EQ(rewards[0]->id, 4);
  EXPECT_EQ(rewards[0]->amount, 3);
  EXPECT_EQ(rewards[1]->amount, 7);
  p.reward_puzzle = "3,x";
  // An entry that is not a number is dropped and the rest kept: "3,x" leaves only the 3.
  EXPECT_EQ(p.getRewardItemList().size(), 1u);

  PuzzleModel m;
  m.count2 = 15;
  m.effect2 = 0.05f;
  // The buff is all or nothing, and count2 itself already qualifies: 14 of 15 pieces give 0, 15
  // give the full 0.05.
  EXPECT_FLOAT_EQ(m.getBuffValue(14), 0.0f);
  EXPECT_FLOAT_EQ(m.getBuffValue(15), 0.05f);
}

}  // namespace

#include "campaign/PuzzleFullPopup.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

class PuzzleFullPopupTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    root = engine::Object::create("puzzle_full");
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
    // Reads the record member at call time, so a test can swap in another record between two
    // openings. Ids other than 9 get null.
    PuzzleFullPopup::hooks.playerPuzzle = [this](int id) { return id == 9 ? record : nullptr; };
    PuzzleFullPopup::hooks.doChkCompletePuzzle = [this](int id) { sent.push_back(id); };
  }
  void TearDown() override {
    // The hooks are shared by all popups and their lambdas capture this fixture, so they must not
    // outlive it.
    PuzzleFullPopup::hooks = {};
    engine::Engine::reset();
  }
  engine::Object* root { nullptr };
  std::vector<engine::RawImage*> pieces;
  PuzzleFullPopup* popup { nullptr };
  std::shared_ptr<PuzzleModel> model;
  std::shared_ptr<Puzzle> record;
  std::vector<int> sent;
};

TEST_F(PuzzleFullPopupTest, AcknowledgesAnUnacknowledgedPuzzleOnce) {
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

TEST_F(PuzzleFullPopupTest, CollectingPuzzleAndMissingRowSendNothing) {
  popup->build(model);  // new_chk 0
  popup->onCompleteProc();
  auto unknown = std::make_shared<PuzzleModel>();
  unknown->id = 77;
  unknown->count2 = 3;
  popup->build(unknown);  // no player record: the pieces stay as cleared
  // The first build had switched this piece on, so false here shows that build() clears the pieces
  // before it looks for a record.
  EXPECT_FALSE(pieces[0]->enabled());
  popup->onCompleteProc();
  popup->build(nullptr);
  popup->onCompleteProc();
  // Checked once at the end, this covers all three openings: new_chk 0, no record and no model.
  EXPECT_TRUE(sent.empty());
}

}  // namespace
