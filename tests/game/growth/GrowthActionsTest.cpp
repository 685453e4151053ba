// The lord actions, the research answer and the buff reloads over the fake
// transport: what each answer changes, in which order, and what a missing
// element or a server error leaves alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "growth/Buf.h"
#include "growth/GrowthModule.h"
#include "growth/LordLogic.h"
#include "growth/PlayerLordData.h"
#include "growth/ResearchData.h"
#include "shell/TickGenerator.h"
#include "tests/game/protocol/PlayerTestSupport.h"

namespace {

using playertest::answer;
using testkit::FakeAnswer;

// Sends lord, research and buff requests through a fake transport and checks the stores, the
// callbacks and the log. A test registers the answer for a path, calls the action, and lets
// settle() carry the request and its answer through. The stores are static, so each step in a test
// builds on what the step before left, and the fixture resets them between tests. This record,
// lord 2 at level 3, serves both the reset and the select answers.
const std::string kLord2 =
    "<player_lord><lord_id>2</lord_id><lord_level>3</lord_level><open_state>2</open_state>"
    "</player_lord>";

class GrowthActionsTest : public playertest::PlayerRoadTest {
protected:
  // The hooks go in after GameData is cleared and before init() runs, so that init() finds them.
  // The player record comes last and is what the answers patch.
  void SetUp() override {
    PlayerRoadTest::SetUp();
    GameData::reset();
    PlayerData::installStartupHooks();
    GrowthModule::install();
    GameData::init();
    PlayerData::set(player(10), true);
  }
  void TearDown() override {
    GrowthModule::reset();
    TickGenerator::reset();
    PlayerRoadTest::TearDown();
  }
  static std::shared_ptr<PlayerLord> lord(int id, int level, int open, int selected = 0) {
    auto r = std::make_shared<PlayerLord>();
    r->lord_id = id;
    r->lord_level = level;
    r->open_state = open;
    r->selected = selected;
    return r;
  }
  // Counts lines, not hits within a line, over the whole test so far.
  int errorsWith(const std::string& part) const {
    int n = 0;
    for (const auto& l : logLines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(GrowthActionsTest, LordAnswersPatchTheStoreInOrder) {
  PlayerLordData::setData({ lord(1, 1, 2, 1), lord(2, 2, 2) });
  // Reset: the player record comes first, so the callback sees both.
  fake->answer("/game/lord/DoResetLord",
               FakeAnswer::ok(answer("<player><level>10</level>"
                                     "<lord_point>77</lord_point></player>" +
                                     kLord2)));
  // No answer gives -1, so a callback that did not run shows up. The values are read inside the
  // callback, because a check after settle() could not tell whether the stores were patched before
  // it ran.
  int seenPoints = -1, seenLevel = -1;
  LordLogic::DoResetLord(2, 2, [&] {
    seenPoints = PlayerData::get()->lord_point;
    seenLevel = PlayerLordData::getPlayerLord(2)->lord_level;
  });
  settle();
  EXPECT_EQ(seenPoints, 77);
  EXPECT_EQ(seenLevel, 3);
  EXPECT_NE(fake->requests().back().url.find("lord/DoResetLord?"), std::string::npos);
  EXPECT_NE(fake->requests().back().url.find("lordId=2&lordLevel=2"), std::string::npos);

  // A level-up answer without the player: that step is skipped with one
  // error line; the lord record and the callback still go.
  fake->answer("/game/lord/DoLevelupLord",
               FakeAnswer::ok(
                   answer("<player_lord><lord_id>1</lord_id><lord_level>2</lord_level><open_state>2"
                          "</open_state><selected>1</selected></player_lord>")));
  bool leveled = false;
  LordLogic::DoLevelupLord(1, [&] { leveled = true; });
  settle();
  EXPECT_TRUE(leveled);
  EXPECT_EQ(PlayerLordData::getPlayerLord(1)->lord_level, 2);
  EXPECT_EQ(PlayerData::get()->lord_point, 77);
  EXPECT_EQ(errorsWith("lord/DoLevelupLord answered without a player record"), 1);

  // A server error changes nothing and runs no callback.
  fake->answer("/game/lord/DoLevelupLord",
               FakeAnswer::ok(answer("<message type=\"3\">not enough points</message>")));
  // Still true from the call above, so without this the check below could not pass.
  leveled = false;
  LordLogic::DoLevelupLord(1, [&] { leveled = true; });
  settle();
  EXPECT_FALSE(leveled);
  EXPECT_EQ(PlayerLordData::getPlayerLord(1)->lord_level, 2);

  // Select replaces the whole list: a lord the answer lacks is gone.
  fake->answer("/game/lord/DoSelectLord",
               FakeAnswer::ok(answer("<player_lord_list>" + kLord2 + "</player_lord_list>")));
  LordLogic::DoSelectLord(2, nullptr);
  settle();
  EXPECT_EQ(PlayerLordData::getPlayerLord(1), nullptr);
  EXPECT_EQ(PlayerLordData::playerLordDict.size(), 1u);

  // The open check with no callback and no list: the store stays.
  fake->answer("/game/lord/DoCheckOpenLord", FakeAnswer::ok(answer("")));
  LordLogic::DoCheckOpenLord(nullptr);
  settle();
  EXPECT_EQ(PlayerLordData::playerLordDict.size(), 1u);
}

// Both requests are out before either is answered. A single shared callback slot would be
// overwritten by the second call and give 2, 2 instead of 1, 2.
TEST_F(GrowthActionsTest, TwoChecksInFlightEachRunTheirOwnCallback) {
  fake->answer("/game/lord/DoCheckOpenLord", FakeAnswer::ok(answer("")));
  std::vector<int> ran;
  LordLogic::DoCheckOpenLord([&] { ran.push_back(1); });
  LordLogic::DoCheckOpenLord([&] { ran.push_back(2); });
  settle();
  EXPECT_EQ(ran, (std::vector<int> { 1, 2 }));
}

// Stands in for the screen waiting on a research. It is a component so that the delegate bound to
// it goes dead with its object.
struct Page : engine::Component {
  std::vector<int> completed;
  void onComplete(std::int32_t id) { completed.push_back(id); }
};

TEST_F(GrowthActionsTest, ResearchAnswerWithoutItsRecordSkipsTheNotices) {
  auto row0 = std::make_shared<ResearchModel>();
  row0->id = 1;
  // A copy of the level 0 row, so research 1 also has a row for level 1, which the second answer
  // brings.
  auto row1 = std::make_shared<ResearchModel>(*row0);
  row1->level = 1;
  ResearchData::setModel({ row0, row1 });
  int notices = 0;
  ResearchData::onResearchUpdater.add(engine::Delegate<void()>([&] { ++notices; }));
  auto* page = engine::Object::create("page")->addComponent<Page>();
  ResearchData::researchCompleteCallback =
      engine::Delegate<void(std::int32_t)>::bind(page, &Page::onComplete);

  fake->answer("/game/player/doResearch",
               FakeAnswer::ok(answer("<player><level>10</level><silver>5</silver></player>")));
  PlayerLogic::doResearch(1);
  settle();
  // The player part of the answer is still applied; only the research part and its two notices are
  // left out.
  EXPECT_EQ(PlayerData::get()->silver, 5);
  EXPECT_EQ(notices, 0);
  EXPECT_TRUE(page->completed.empty());
  EXPECT_EQ(errorsWith("without a research record"), 1);

  fake->answer("/game/player/doResearch",
               FakeAnswer::ok(answer("<research><research_id>1</research_id><level>1</level>"
                                     "</research>")));
  PlayerLogic::doResearch(1);
  settle();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(page->completed, std::vector<int> { 1 });

  // The page is gone: the callback is inert.
  engine::destroy(page->object());
  // Gives the destruction two frames to take effect before the same answer comes in again.
  step(2);
  PlayerLogic::doResearch(1);
  settle();
  // The updater's listener does not depend on the page, so it is still notified.
  EXPECT_EQ(notices, 2);
  EXPECT_FALSE(ResearchData::researchCompleteCallback.callable());
}

TEST_F(GrowthActionsTest, BuffsEndingTogetherSendTwoReloadsAndAnEmptyAnswerEmptiesOneStore) {
  TickGenerator::init(host);
  auto make = [](int id) {
    auto b = std::make_shared<Buf>();
    b->buf_id = id;
    b->end_at = playertest::kNow + 2;
    return b;
  };
  auto card = std::make_shared<BufCard>();
  card->card_id = 1001;
  // Ends far outside the three seconds stepped below, so this buff does not run out during the
  // test.
  card->end_at = playertest::kNow + 60;
  PlayerData::setBufList<Buf>({ make(1), make(2) }, true);
  PlayerData::setBufCardOne(card);
  fake->answer("/game/player/BufList", FakeAnswer::ok(answer("")));
  // Three seconds at 60 frames each, past the shared end two seconds after kNow.
  step(60 * 3);
  settle();
  // One request for each ended buff: they are not merged, although both end in the same second.
  EXPECT_EQ(fake->requestsTo("/game/player/BufList").size(), 2u);
  EXPECT_TRUE(PlayerData::getBufList<Buf>().empty());
  EXPECT_NE(PlayerData::getBufCard<BufCard>(1001), nullptr) << "the card buffs stay";
}

}  // namespace
