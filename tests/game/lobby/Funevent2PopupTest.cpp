// The lucky-bag board: the missions drawn from the record, the board's
// bags and the block a changed value reveals (block 24, larger, for a
// group 3 reward), the claim's lock held through the reveal with its
// rewards and the finished background after it, and the releases of a
// claim that fails or reveals nothing on the board.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/setup/EngineSetup.h"
#include "lobby/Funevent2Block.h"
#include "lobby/Funevent2Popup.h"
#include "lobby/FuneventData.h"
#include "shell/Popup.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// Sets both the length of the list boardOf writes and the number of block objects open makes by
// default, so the record and the screen agree unless a test passes its own count.
constexpr int kBlocks = 25;

// 25 values, those listed above 0.
std::string boardOf(std::initializer_list<int> open) {
  // boardOf({ 0, 3 }) gives "1,0,0,1,0" followed by twenty more zeros. An index outside 0 to 24
  // matches no position and leaves the list unchanged.
  std::string s;
  for (int i = 0; i < kBlocks; ++i) {
    bool on = false;
    for (int o : open) on = on || o == i;
    s += (i ? "," : "") + std::string(on ? "1" : "0");
  }
  return s;
}

// Fills in the block list alone; the other counters keep the defaults of Funevent2.
std::shared_ptr<Funevent2> board(const std::string& blocks) {
  auto f = std::make_shared<Funevent2>();
  f->block_state = blocks;
  return f;
}

// Totals 5 and 4 equal the quantities SetUp gives groups 1 and 2, so both count as used up. With
// group3 at 1 the answer reports all ten rewards taken; with the default 0 one is still left.
std::string boardAnswer(const std::string& blocks, int group3 = 0) {
  return answer("<player><reward_silver>300</reward_silver></player><funevent2><block_state>" +
                blocks +
                "</block_state><group1_total_quantity>5</group1_total_quantity>"
                "<group2_total_quantity>4</group2_total_quantity><group3_total_quantity>" +
                std::to_string(group3) + "</group3_total_quantity></funevent2>");
}

class Funevent2PopupTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    L::dict = L::Dict { { "ID_POPUP_FUN_EVENT2_MSG_MISSION_TITLE1", "$0 of $1" } };
    // One reward row per group, with quantities 5, 4 and 1. The mission and finished-board checks
    // below compare the record's totals with these numbers.
    auto row = [](int id, int group, int quantity) {
      auto r = std::make_shared<Funevent2RewardModel>();
      r->id = id, r->group_id = group, r->quantity = quantity, r->reward = "s0*100";
      return r;
    };
    Funevent2RewardData::setFunevent2RewardModel({ row(1, 1, 5), row(2, 2, 4), row(3, 3, 1) });
    Funevent2Data::setFunevent2(board(boardOf({ 0 })));
    GameView::registerPopup(engine::Object::create("funevent2", canvas), "funevent2", 1);
  }

  // The popup with a board of 25 blocks: rows 1-2 group 1, rows 3-4
  // group 2, row 5 group 3.
  Funevent2Popup* open(int blocks = kBlocks) {
    // The object is put together while inactive and switched on after its blocks exist, because
    // the popup collects and draws them when it opens.
    engine::Object* o = engine::Object::create("funevent2", canvas);
    o->setActive(false);
    auto* frame = o->addComponent<Popup>();
    frame->key = "funevent2";
    frame->type = 1;
    auto* popup = o->addComponent<Funevent2Popup>();
    engine::SceneLoader::createExpected(*o);
    for (int i = 0; i < blocks; ++i) {
      engine::Object* b =
          engine::Object::create("block" + std::to_string(i + 1), popup->funevent2Block->object());
      // Spacing the blocks 10 apart makes the x position name the block: the effect at 100 sits on
      // block 10, at 240 on block 24.
      b->setPosition({ static_cast<float>(10 * i), 0, 0 });
      engine::Object::create("luckybag", b);
      auto* item = b->addComponent<Funevent2BlockItem>();
      // Indexes 0 to 9 get type 0, 10 to 19 type 1 and the rest type 2. A board cut to 21 blocks
      // therefore still has one block of the last type, index 20.
      item->type = static_cast<Funevent2BlockItem::Type>(i < 10 ? 0 : i < 20 ? 1 : 2);
    }
    o->setActive(true);
    // The frame hides a popup that is not on its stack: show it once listed.
    GameView::popupDataDict[1].stack.push_back(frame->getData());
    o->setActive(false);
    o->setActive(true);
    return popup;
  }

  // The index counts from 0 while the object names count from 1, so bag(popup, 3) looks at
  // "block4".
  static bool bag(Funevent2Popup* p, std::size_t i) {
    return p->funevent2Block->itemList.at(i)->luckybag->activeSelf();
  }
  static bool fxOn(Funevent2Popup* p) { return p->uifx_pop->activeSelf(); }
  // Matches by prefix, and scans the whole list, so a reward popup counts even when something else
  // opened after it.
  bool rewardsShown() {
    for (const std::string& s : popupsOpened())
      if (s.rfind("reward", 0) == 0) return true;
    return false;
  }
  // Returns false if the effect is still active when the limit of 600 runs out, so a reveal that
  // hangs fails the test and does not block it.
  bool revealEnds(Funevent2Popup* p) {
    return stepUntil([&] { return !fxOn(p); }, 600);
  }
};

TEST_F(Funevent2PopupTest, MissionsOpenByCounterStateAndWhatTheGroupHasLeft) {
  auto f = board(boardOf({}));
  f->use_search = 5;
  f->use_enemy = 500;
  f->use_gift = 5, f->gift_state = 1;
  f->small_pocket = 5, f->group2_total_quantity = 4;
  f->big_pocket = 7, f->group3_total_quantity = 1;
  f->group1_total_quantity = 4;
  Funevent2Data::setFunevent2(f);
  Funevent2Popup* popup = open();
  // A mission counts as open when its button reacts and its cover is hidden; checking one alone
  // would miss a half-updated row.
  const auto on = [](const Funevent2Popup::funevent2Info& i) {
    return i.button->interactable() && !i.cover->activeSelf();
  };
  EXPECT_TRUE(on(popup->searchInfo));
  EXPECT_TRUE(on(popup->enemyInfo));
  EXPECT_FALSE(on(popup->giftInfo)) << "claimed";
  EXPECT_FALSE(on(popup->kingLuckyBagInfo)) << "group 2 has nothing left";
  EXPECT_TRUE(on(popup->creatKingLuckyBagInfo)) << "whatever group 3 holds";
  EXPECT_EQ(popup->enemyInfo.txtCount->text(),
            "<color=#862919>500</color><color=#3f2515>/500</color>");
  EXPECT_EQ(popup->txtQuantity1->text(), "4 of 5");

  // Group 1 exhausted: the three missions close, enemy included.
  f->group1_total_quantity = 5;
  popup->build(std::nullopt);
  EXPECT_FALSE(on(popup->searchInfo));
  EXPECT_FALSE(on(popup->enemyInfo));
  // Group 1 is free again here, so the enemy mission can only be closed by its counter, one short
  // of 500.
  f->use_enemy = 499, f->group1_total_quantity = 0;
  popup->build(std::nullopt);
  EXPECT_FALSE(on(popup->enemyInfo));
}

TEST_F(Funevent2PopupTest, TheBoardRevealsTheLastChangedBlock) {
  Funevent2Popup* popup = open();
  EXPECT_TRUE(bag(popup, 0));
  EXPECT_FALSE(bag(popup, 1));
  EXPECT_FALSE(fxOn(popup)) << "the first drawing reveals nothing";

  // Two values change at once. Both bags appear, but the single effect goes to the later one,
  // block 10.
  Funevent2Data::setFunevent2(board(boardOf({ 0, 3, 10 })));
  popup->build(std::nullopt);
  ASSERT_TRUE(fxOn(popup));
  EXPECT_EQ(popup->uifx_pop->position().x, 100.0f) << "block 10";
  EXPECT_EQ(popup->uifx_pop->localScale().x, 1.0f);
  EXPECT_TRUE(bag(popup, 3));
  EXPECT_TRUE(bag(popup, 10));
  // The effect has to be off before the next change, or the following check could see the old
  // reveal still running.
  ASSERT_TRUE(revealEnds(popup));

  // A group 3 block: shown on block 24, three times the size.
  Funevent2Data::setFunevent2(board(boardOf({ 0, 3, 10, 21 })));
  popup->build(std::nullopt);
  ASSERT_TRUE(fxOn(popup));
  EXPECT_EQ(popup->uifx_pop->position().x, 240.0f);
  EXPECT_EQ(popup->uifx_pop->localScale().x, 3.0f);
  ASSERT_TRUE(revealEnds(popup));

  // A value that is no number reads 0.
  std::string bad = boardOf({ 0, 3, 10, 21 });
  // Replaces the leading "1", so block 0 loses a bag it had before.
  bad.replace(0, 1, "x");
  Funevent2Data::setFunevent2(board(bad));
  popup->build(std::nullopt);
  EXPECT_FALSE(bag(popup, 0));
  EXPECT_TRUE(logged("\"x\" is no number"));
}

TEST_F(Funevent2PopupTest, AClaimHoldsTheLockThroughTheRevealThenPays) {
  Funevent2Data::setFunevent2(board(boardOf({ 0 })));
  // Block 24 changes and the totals become 5, 4 and 1, which makes this the claim that finishes
  // the board.
  fake->answerPrefix("/game/funevent2/doReward",
                     FakeAnswer::ok(boardAnswer(boardOf({ 0, 24 }), 1)));
  Funevent2Popup* popup = open();
  popup->onClickReward(5);
  // The second tap arrives while the first holds the lock, so a single request is expected below.
  popup->onClickReward(5);
  settle();
  EXPECT_EQ(sent("funevent2/doReward"), (std::vector<std::string> { "result=5" }));
  ASSERT_TRUE(fxOn(popup));
  EXPECT_TRUE(popup->lock_btn);
  EXPECT_FALSE(rewardsShown()) << "not before the reveal ends";
  EXPECT_FALSE(popup->bg_last->activeSelf()) << "nor the finished board";
  const std::size_t before = popupsOpened().size();
  popup->onClose();
  EXPECT_EQ(popupsOpened().size(), before) << "no closing while a claim is pending";

  ASSERT_TRUE(revealEnds(popup));
  EXPECT_TRUE(rewardsShown());
  EXPECT_TRUE(popup->bg_last->activeSelf()) << "every reward taken";
  EXPECT_FALSE(popup->lock_btn);
}

TEST_F(Funevent2PopupTest, AClaimThatFailsOrRevealsNothingReleasesAtOnce) {
  struct Case {
    const char* name;
    std::string answer;
    bool pays;
  };
  // This answer carries a message and no board record, so the stored record has to survive it.
  const std::string error =
      "<?xml version=\"1.0\"?><result><message type=\"3\">"
      "ID_COMMON_CONST_MSG_REQUEST_ERROR</message></result>";
  // The last two boards differ from the old one in length. "1,0,1" even has a 1 at index 2 where
  // the record had 0, yet no effect is expected and the reward is paid at once. The unpaid case
  // stands first, since rewardsShown could still find a reward popup from an earlier round.
  const Case cases[] = {
    { "an error", error, false },
    { "no block changed", boardAnswer(boardOf({ 0 })), true },
    { "a value past the board", boardAnswer(boardOf({ 0 }) + ",1"), true },
    { "a shorter board", boardAnswer("1,0,1"), true },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from the same record, because a successful answer replaces it.
    Funevent2Data::setFunevent2(board(boardOf({ 0 })));
    fake->answerPrefix("/game/funevent2/doReward", FakeAnswer::ok(c.answer));
    GameView::popupDataDict[1].stack.clear();
    Funevent2Popup* popup = open();
    popup->onClickReward(1);
    settle();
    EXPECT_FALSE(popup->lock_btn);
    EXPECT_FALSE(fxOn(popup));
    EXPECT_EQ(rewardsShown(), c.pays);
    ASSERT_NE(Funevent2Data::getFunevent2(), nullptr) << "the record is kept";
    engine::destroy(popup->object());
  }

  // A board with no block 24: a group 3 change pays at once.
  Funevent2Data::setFunevent2(board("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
  fake->answerPrefix("/game/funevent2/doReward",
                     FakeAnswer::ok(boardAnswer("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1", 1)));
  Funevent2Popup* small = open(21);
  small->onClickReward(5);
  settle();
  EXPECT_FALSE(small->lock_btn);
  EXPECT_TRUE(logged("no block 24"));
}

TEST_F(Funevent2PopupTest, WithoutARecordTheMissionsStayClosed) {
  // The record has to go before open, which draws the popup on activation.
  Funevent2Data::reset();
  Funevent2Popup* popup = open();
  for (const auto* info : { &popup->searchInfo, &popup->enemyInfo, &popup->giftInfo,
                            &popup->kingLuckyBagInfo, &popup->creatKingLuckyBagInfo })
    EXPECT_FALSE(info->button->interactable());
  EXPECT_TRUE(logged("no board record"));
}

}  // namespace
