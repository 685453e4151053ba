// Card line books and quest speeches.

#include "cards/ScriptManager.h"

#include <gtest/gtest.h>

#include "cards/CardData.h"
#include "engine/core/Random.h"
#include "growth/RelationData.h"
#include "growth/ScriptModel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/L.h"
#include "story/ScriptQuestModel.h"
#include "story/StoryModule.h"

namespace {

// Checks how card lines are filed by type and picked by level, and how quest speeches are cut into
// messages. This helper builds one line record, by default for card 1001 with no level
// requirement. The tests add such records to a book directly, or pass them through RelationData,
// which files them into the book of each card that CardData knows.
std::shared_ptr<ScriptModel> line(int type, const std::string& dialog, int level = 0, int idx = 0,
                                  int card = 1001) {
  auto m = std::make_shared<ScriptModel>();
  m->card_id = card;
  m->type = type;
  m->dialog = dialog;
  m->req_level = level;
  m->idx = idx;
  return m;
}

class ScriptManagerTest : public ::testing::Test {
protected:
  // Normal lines are picked at random; a fixed seed makes the repeated draws below come out the
  // same on each run.
  void SetUp() override { engine::Random::current().setSeed(7); }
  void TearDown() override {
    RelationData::reset();
    CardData::reset();
    PlayerData::reset();
    L::reset();
  }
};

TEST_F(ScriptManagerTest, FilesByTypeAndPicksOnlyWhatQualifies) {
  ScriptManager book;
  for (const auto& l : { line(1, "n1"), line(2, "lv5", 5), line(2, "lv3", 3), line(3, "g1", 0, 1),
                         line(3, "g1b", 0, 1), line(4, "ins"), line(6, "tower"), line(7, "x") })
    book.addScript(l);
  EXPECT_EQ(book.normalList->size(), 1u);
  EXPECT_EQ(book.normalLevelList->size(), 2u);
  EXPECT_EQ(book.getGiftDialog(1)->dialog, "g1b") << "a repeated key: the later line stays";
  EXPECT_EQ(book.getGiftDialog(2), nullptr);
  EXPECT_EQ(book.getInspireMsg(0)->dialog, "ins");
  EXPECT_EQ(book.getTowerDialogMsg(), "tower");
  // Type 7 is filed nowhere; no home page lines.
  EXPECT_EQ(book.getMainDialogMsg(), "");
  EXPECT_EQ(book.getMainDialogScriptModel(), nullptr);
  // Below every req_level only the normal line; at 3 the level-3 one joins.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(book.getNormalMsg(0, 2)->dialog, "n1");
  std::set<std::string> seen;
  // The second argument is the level, and a line qualifies when its req_level is not above it.
  // Sixty draws give both candidates ample chance to appear, while lv5 must stay out.
  for (int i = 0; i < 60; ++i) seen.insert(book.getNormalMsg(0, 3)->dialog);
  EXPECT_EQ(seen, (std::set<std::string> { "n1", "lv3" }));

  ScriptManager onlyLevelled;
  onlyLevelled.addScript(line(2, "lv5", 5));
  // With no plain line and none within the level there is nothing to draw from, so the result is
  // null and callers must check it.
  EXPECT_EQ(onlyLevelled.getNormalMsg(0, 1), nullptr);
}

TEST_F(ScriptManagerTest, EachFilingStartsTheBooksAfresh) {
  StoryModule::install();
  auto card = std::make_shared<CardModel>();
  card->id = 1001;
  CardData::setModel({ card });
  // The line for card 9999 has no card model to go to and must be dropped without disturbing the
  // others.
  RelationData::setScriptModel({ line(1, "hello"), line(5, "home"), line(1, "lost", 0, 0, 9999) });
  RelationData::procScript();
  // The second run must rebuild the books; if it added to them, normalList would hold two lines
  // instead of one.
  RelationData::procScript();
  ASSERT_TRUE(CardData::getModel(1001)->scriptMan);
  EXPECT_EQ(CardData::getModel(1001)->scriptMan->normalList->size(), 1u);
  EXPECT_EQ(CardData::getModel(1001)->scriptMan->getMainDialogMsg(), "home");
}

TEST_F(ScriptManagerTest, SpeechesSplitAtBarsAndNameThePlayerWhenQueued) {
  ScriptQuestModel speech;
  speech.msg = "a|b||c";
  speech.procMsg();
  // The empty piece between two adjacent bars is kept, so the text gives four messages and not
  // three.
  EXPECT_EQ(*speech.msgList, (std::vector<std::string> { "a", "b", "", "c" }));

  speech.msg = "TUTO_KEY";
  // No table is loaded yet, so the key cannot be resolved here. The lookup, the split and the
  // player's name for $0 all have to come later, when the queue is asked for.
  speech.procMsg();
  auto player = std::make_shared<Player>();
  player->name = "용사";
  PlayerData::set(player, true);
  // The text table arrives after the master data: the queue reads it.
  L::procData(std::string("TUTO_KEY,안녕 $0|잘 가 $0\n"));
  const auto& queue = speech.getMsgQueue();
  EXPECT_EQ(std::vector<std::string>(queue.begin(), queue.end()),
            (std::vector<std::string> { "안녕 용사", "잘 가 용사" }));

  ScriptQuestModel empty;
  empty.procMsg();
  EXPECT_TRUE(empty.getMsgQueue().empty());
}

}  // namespace
