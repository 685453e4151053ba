// The item-get overlay on a manual clock with scripted input: the queue,
// the three views, the count lines, the tower boards and the growing piece.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ViewTestSupport.h"
#include "PictureTestSupport.h"
#include "engine/core/Input.h"
#include "rewards/ItemGetEffect.h"
#include "rewards/RewardScreenHooks.h"

using namespace picturetest;

namespace {

engine::Text* label(engine::Object* parent, const std::string& name) {
  return engine::Object::create(name, parent)->addComponent<engine::Text>();
}

// Runs the item-get overlay frame by frame with scripted taps and keys, from the queue filled
// through GameView to the quest refresh when the queue runs dry. The hooks read and write the
// fixture's own bosses and records maps, so a test can prepare which tower pieces are owned, or
// take a record away, and then see what the overlay stored. A reward's amount is a zero-based
// piece index for tower items, while the pieces on the boards and their pictures are numbered from
// 1.
class ItemGetEffectTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    installRows();
    L::dict->emplace("ID_COMMON_ITEM_MSG_GET_ITEM_TITLE_MSG", "Got it");
    L::dict->emplace("ID_COMMON_ITEM_MSG_GET_ITEM_EFFECT_MSG", "You got $0!");
    L::dict->emplace("ID_COMMON_ITEM_MSG_GRADE_UP", " up");
    auto silver = std::make_shared<V>();
    silver->key = "ValueSilverName";
    silver->value = "Silver";
    Value::setValueModel({ silver });
    RewardScreenHooks& h = RewardScreenHooks::get();
    // Counting the calls shows that the refresh comes once per emptied queue and not once per
    // item.
    h.onAfterQuestUpdate = [this] { ++questUpdates; };
    h.towerBoss = [this](int id) -> std::optional<TowerBossRow> {
      auto it = bosses.find(id);
      if (it == bosses.end()) return std::nullopt;
      return it->second;
    };
    // A boss without a record gives nullopt, which the overlay must tell apart from a record with
    // no owned piece.
    h.playerTowerBossPuzzle = [this](int id) -> std::optional<std::string> {
      auto it = records.find(id);
      if (it == records.end()) return std::nullopt;
      return it->second;
    };
    // Marks a piece as owned in place. The record must already exist and the index must lie inside
    // it, since the string is not extended here.
    h.setPlayerTowerBossPuzzle = [this](int id, int index) {
      records[id][static_cast<std::size_t>(index)] = '1';
    };
    // Grade 3 is the one with a name; other grades stand for a missing row.
    h.warGradeName = [](int grade) -> std::optional<std::string> {
      if (grade != 3) return std::nullopt;
      return std::string("Gold");
    };
    // The last number is how many pieces the boss has, and each record below has exactly that many
    // characters. The boards are chosen by this number.
    bosses[60] = { 60, "boss6", 6 };
    bosses[80] = { 80, "boss8", 8 };
    bosses[40] = { 40, "boss4", 4 };
    records[60] = "000000";
    // The leading '1' means that piece 1 of this boss is already owned before the first view.
    records[80] = "10000000";
    records[40] = "0000";

    overlay = engine::Object::create("itemGetEffect", canvas);
    for (const char* name : { "bg1", "bg2", "warGradeImage" }) {
      engine::Object* o = engine::Object::create(name, overlay);
      if (std::string(name) == "warGradeImage") o->addComponent<engine::RawImage>();
    }
    board8 = board("towerPuzzle", 8);
    // This board has twelve pieces although its boss has six, so finding a piece on the board does
    // not prove that the index fits the boss.
    board6 = board("towerPuzzle2", 12);
    board4 = board("towerPuzzle3", 4);
    engine::Object* cell = engine::Object::create("listItem", overlay);
    auto* img = cell->addComponent<imgItem>();
    effect = overlay->addComponent<ItemGetEffect>();
    effect->listItem = img;
    effect->textMsgTitle = label(overlay, "textMsgTitle");
    effect->textMsg = label(overlay, "textMsg");
    effect->textMsgCount = label(overlay, "textMsgCount");
    effect->bg1 = overlay->findChild("bg1");
    effect->bg2 = overlay->findChild("bg2");
    effect->warGradeImage = overlay->findChild("warGradeImage");
    effect->towerPuzzle = board8;
    effect->towerPuzzle2 = board6;
    effect->towerPuzzle3 = board4;
    // The boards are set after creation here; look the pieces up again as
    // the scene's creation does.
    effect->awake();
  }
  void TearDown() override {
    // The hooks capture this fixture, so they are replaced with empty ones before it is destroyed.
    RewardScreenHooks::get() = RewardScreenHooks {};
    resetRows();
    ViewTest::TearDown();
  }

  // Builds the tree in which the overlay looks up its pieces: a shadow, and a grid that holds the
  // effect piece and the numbered ones. The names are part of the lookup, so they must match the
  // scene's names exactly.
  engine::Object* board(const std::string& name, int pieces) {
    engine::Object* b = engine::Object::create(name, overlay);
    engine::Object::create("img_shadow", b)->addComponent<engine::RawImage>();
    engine::Object* grid = engine::Object::create("조각", b);
    engine::Object::create("연출조각", grid)->addComponent<engine::RawImage>();
    for (int n = 1; n <= pieces; ++n) {
      engine::Object* p = engine::Object::create("조각" + std::to_string(n), grid);
      // Every piece gets its own position, so a test can tell from x = 30 that the effect piece
      // sits on piece 3. The z of 3 makes it visible that the effect piece is placed at z = 0.
      p->setLocalPosition({ 10.0f * n, 5.0f * n, 3 });
      p->addComponent<engine::RawImage>();
    }
    return b;
  }
  // The press and the release go into separate frames, so each tap is seen as a new press and the
  // pointer is up again before the next one.
  static void tap() {
    engine::Input::current().pointerDown(5, 5);
    step(1);
    engine::Input::current().pointerUp(5, 5);
    step(1);
  }
  bool shown() const { return overlay->activeSelf(); }
  std::string count() const { return effect->textMsgCount->text(); }
  std::string message() const { return effect->textMsg->text(); }
  // n counts from 1, so the piece for reward index 1 is piece 2.
  engine::Object* piece(engine::Object* b, int n) const {
    return b->tryFind("조각/조각" + std::to_string(n));
  }
  static std::shared_ptr<RewardItem> item(const char* word, int id, int amount) {
    return std::make_shared<RewardItem>(word, id, amount);
  }

  std::map<int, TowerBossRow> bosses;
  // One character per piece and '1' for an owned one, so "10000000" means that the first of eight
  // is owned.
  std::map<int, std::string> records;
  int questUpdates { 0 };
  engine::Object* overlay { nullptr };
  engine::Object* board8 { nullptr };
  engine::Object* board6 { nullptr };
  engine::Object* board4 { nullptr };
  ItemGetEffect* effect { nullptr };
};

TEST_F(ItemGetEffectTest, RegistersOnceHiddenAndAnEmptyListChangesNothing) {
  EXPECT_EQ(GameView::itemEffect.get(), effect);
  EXPECT_FALSE(shown());
  EXPECT_EQ(questUpdates, 0);
  // A second overlay does not take the slot.
  engine::Object* other = engine::Object::create("other", canvas);
  other->addComponent<ItemGetEffect>();
  EXPECT_EQ(GameView::itemEffect.get(), effect);

  // An empty list must not open the overlay, nor count as a finished queue that would refresh the
  // quests.
  GameView::showItemEffectList({});
  step(2);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(GameView::IS_ITEM_EFFECT_OPEN);
  EXPECT_FALSE(effect->isPlay);
  EXPECT_EQ(questUpdates, 0);
}

TEST_F(ItemGetEffectTest, QueuedItemsShowOnePerTapAndTheQuestsRefreshOnceAtTheEnd) {
  GameView::showItemEffectList(
      { item("Silver", 0, 1500), item("Silver", 0, 0), item("Equip", 5, 3) });
  ASSERT_TRUE(shown());
  EXPECT_TRUE(GameView::IS_ITEM_EFFECT_OPEN);
  EXPECT_EQ(count(), "x1500");
  EXPECT_EQ(effect->textMsgTitle->text(), "Got it");
  EXPECT_EQ(message(), "You got <color=#38e5ff>Silver</color>!");
  // Added while a view shows: it waits at the end of the queue.
  GameView::showItemEffect(item("Puzzle", 3, 7));
  EXPECT_EQ(count(), "x1500");
  // Time alone does not move the queue on; a view stays until there is input.
  step(3);
  EXPECT_EQ(count(), "x1500");

  tap();
  // The second item has an amount of 0, which is shown as one.
  EXPECT_EQ(count(), "x1");
  tap();
  EXPECT_EQ(count(), "");  // equipment has no count line
  // The back key closes a view through the manager's slot.
  ASSERT_TRUE(GameView::onCloseItemEffect);
  GameView::onCloseItemEffect();
  EXPECT_EQ(count(), "x1");  // a puzzle piece counts as one
  // Three views have been closed by now, but one item is still showing, so the refresh has to
  // wait.
  EXPECT_EQ(questUpdates, 0);
  tap();
  EXPECT_FALSE(shown());
  EXPECT_FALSE(GameView::IS_ITEM_EFFECT_OPEN);
  EXPECT_FALSE(GameView::onCloseItemEffect);
  EXPECT_EQ(questUpdates, 1);
  // A tap on the closed overlay must not finish the queue a second time.
  tap();
  EXPECT_EQ(questUpdates, 1);
}

TEST_F(ItemGetEffectTest, EnterAndReturnAdvanceAndTheOpeningFrameIgnoresInput) {
  GameView::showItemEffectList(
      { item("Silver", 0, 1), item("Silver", 0, 2), item("Silver", 0, 3) });
  // A key goes down in one frame and counts when it comes up.
  engine::Input::current().press(engine::Key::KeypadEnter);
  step(1);
  EXPECT_EQ(count(), "x1");
  engine::Input::current().release(engine::Key::KeypadEnter);
  step(1);
  EXPECT_EQ(count(), "x2");
  engine::Input::current().press(engine::Key::Return);
  step(1);
  engine::Input::current().release(engine::Key::Return);
  step(1);
  EXPECT_EQ(count(), "x3");
  // The frame a view begins in does not read the tap that caused it.
  engine::Input::current().pointerDown(1, 1);
  step(1);
  // A pointer counts when it goes down, unlike a key, so the last view is gone while the pointer
  // is still held. Its release then falls into the first frame of the next view.
  EXPECT_FALSE(shown());
  GameView::showItemEffect(item("Silver", 0, 4));
  engine::Input::current().pointerUp(1, 1);
  step(1);
  EXPECT_TRUE(shown());
}

TEST_F(ItemGetEffectTest, TowerPieceGrowsOnUnscaledTimeAndTapsWaitForIt) {
  // With scaled time at a standstill, the piece can change size only if the overlay uses unscaled
  // time.
  engine::Time::setTimeScale(0);
  // Index 2 is the third piece, hence the picture boss6_3 and the position of piece 3 below.
  GameView::showItemEffect(item("TowerPuzzle", 60, 2));
  GameView::showItemEffect(item("Silver", 0, 9));
  ASSERT_TRUE(shown());
  EXPECT_TRUE(effect->isPiece);
  EXPECT_FLOAT_EQ(effect->pieceSize, 2.0f);
  EXPECT_EQ(message(), "");
  EXPECT_EQ(waiting("TowerBossPuzzle", "boss6_s"), 1u);
  // The effect piece sits on piece 3, with its picture.
  EXPECT_EQ(effect->oper2->object()->localPosition().x, 30.0f);
  EXPECT_EQ(effect->oper2->object()->localPosition().z, 0.0f);
  EXPECT_EQ(waiting("TowerBossPuzzle", "boss6_3"), 1u);
  // Taps in the first second (scaled time stands still) are ignored.
  for (int i = 0; i < 4; ++i) {
    engine::Input::current().pointerDown(1, 1);
    step(1, 0.1f);
    engine::Input::current().pointerUp(1, 1);
    step(1, 0.1f);
  }
  EXPECT_TRUE(effect->isPiece);
  EXPECT_TRUE(board6->activeSelf());
  // The loop ran eight steps of 0.1, and the size went from 2.0 to 1.2, so it loses 1 per second.
  // Three more steps take it past 1.0, where the effect ends and the scale is set to exactly 1.
  EXPECT_NEAR(effect->pieceSize, 1.2f, 1e-4);
  EXPECT_NEAR(effect->oper2->object()->localScale().x, 1.2f, 1e-4);
  step(3, 0.1f);
  EXPECT_FALSE(effect->isPiece);
  EXPECT_FLOAT_EQ(effect->oper2->object()->localScale().y, 1.0f);
  EXPECT_TRUE(board6->activeSelf());
  // The same tap that was ignored during the effect now moves on to the Silver view, which hides
  // the board.
  tap();
  EXPECT_EQ(count(), "x9");
  EXPECT_FALSE(board6->activeSelf());
}

TEST_F(ItemGetEffectTest, BoardsByPieceCountAndTheWonPieceShowsInTheNextView) {
  struct Case {
    int boss;
    engine::Object* board;
  };
  // The bosses have six, eight and four pieces, and each must bring up its own board with the
  // other two hidden.
  for (const Case& c : { Case { 60, board6 }, Case { 80, board8 }, Case { 40, board4 } }) {
    GameView::showItemEffect(item("TowerPuzzle", c.boss, 1));
    for (engine::Object* b : { board6, board8, board4 })
      EXPECT_EQ(b->activeSelf(), b == c.board) << c.boss;
    // Piece 2 was not owned: hidden in its own view.
    EXPECT_FALSE(piece(c.board, 2)->activeSelf()) << c.boss;
    // Twelve steps carry the view past the time in which taps are ignored; without them the tap
    // would not close it.
    step(12);
    tap();
    EXPECT_FALSE(shown()) << c.boss;
  }
  // The old record "10000000" with index 1 set becomes "11000000": the piece won is added to the
  // one already owned.
  EXPECT_EQ(records[80], "11000000");
  // Drops the requests of the views above, so that the count for boss8_2 belongs to the next view
  // alone.
  forget();
  // Boss 8's first piece was owned before.
  GameView::showItemEffect(item("TowerPuzzle", 80, 5));
  EXPECT_TRUE(piece(board8, 1)->activeSelf());
  EXPECT_TRUE(piece(board8, 2)->activeSelf());
  EXPECT_FALSE(piece(board8, 3)->activeSelf());
  EXPECT_EQ(waiting("TowerBossPuzzle", "boss8_2"), 1u);
}

TEST_F(ItemGetEffectTest, TowerItemsThatDoNotFitAreSkipped) {
  records.erase(40);
  // Boss 60 has indexes 0 to 5, so 6 is one too many even though its board does have a seventh
  // piece. The four bad items are passed over without a tap, and the first view to appear is the
  // Silver one.
  GameView::showItemEffectList({ item("TowerPuzzle", 99, 0),   // no boss
                                 item("TowerPuzzle", 40, 0),   // no record
                                 item("TowerPuzzle", 60, 6),   // index past the pieces
                                 item("TowerPuzzle", 60, -1),  // before the first
                                 item("Silver", 0, 5) });
  ASSERT_TRUE(shown());
  EXPECT_EQ(count(), "x5");
  EXPECT_EQ(records[60], "000000");
  tap();
  EXPECT_FALSE(shown());
  EXPECT_EQ(questUpdates, 1);
  // Alone, a bad one ends the view at once.
  GameView::showItemEffect(item("TowerPuzzle", 99, 0));
  EXPECT_FALSE(shown());
  EXPECT_FALSE(GameView::IS_ITEM_EFFECT_OPEN);
  // Even a queue in which nothing could be shown ends with the quest refresh, which makes this the
  // second.
  EXPECT_EQ(questUpdates, 2);
}

TEST_F(ItemGetEffectTest, GradeUpReplacesTheViewAndAMissingRowShowsAnEmptyName) {
  GameView::showItemEffectList({ item("Silver", 0, 5), item("Silver", 0, 6) });
  forget();
  // The grade view takes the place of the first Silver view, which does not come back; the item
  // behind it stays queued and follows after the tap.
  GameView::showItemEffectGrade(3);
  EXPECT_EQ(message(), "Gold up");
  EXPECT_EQ(count(), "");
  EXPECT_TRUE(effect->warGradeImage->activeSelf());
  EXPECT_FALSE(effect->listItem->object()->activeSelf());
  // The grade picture is waiting but does not raise reqCount, so it is requested outside that
  // counter.
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_EQ(waiting("BattleGrade", "3"), 1u);
  // The queue goes on after the grade view.
  tap();
  EXPECT_EQ(count(), "x6");
  // Without a name the message keeps just its suffix, and the picture is still requested by the
  // grade number.
  GameView::showItemEffectGrade(9);
  EXPECT_EQ(message(), " up");
  EXPECT_EQ(waiting("BattleGrade", "9"), 1u);
}

}  // namespace
