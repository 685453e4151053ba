// The login fills the player's cards, decks, collections, puzzles and
// episodes, and the card actions go over real HTTP to the sample world, with
// the game's modules installed as the runner installs them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "campaign/MapData.h"
#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CollectionData.h"
#include "cards/CombinationData.h"
#include "cards/Deploy.h"
#include "cards/Episode.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "testing/SampleWorld.h"
#include "tests/protocol/LoopbackTestSupport.h"
#include "title/GameServer.h"

namespace {

// Plays the client's side of a login and of deck changes against a sample world served within the
// test, then reads the static stores to see what the replies left there. The server is started
// before Comm gets its address, and login() has to run first in a test because the card actions
// work on the stores it fills. Requests and replies only move while pump() or step() runs, so a
// check placed straight after an action sees the state with the request still out.
class CardFlowLoopbackTest : public prototest::LoopbackTest {
protected:
  void SetUp() override {
    LoopbackTest::SetUp();
    // A failed start leaves SetUp here, so Comm is not given an address; gtest then skips the test
    // body but still runs TearDown.
    ASSERT_TRUE(world.start());
    Comm::initUrl(world.server().gameUrl());
  }
  void TearDown() override {
    world.stop();
    LoopbackTest::TearDown();
  }
  void registerStores() override { installGameModules(); }
  // The stores are static and outlive the fixture object, so without this the cards and decks of
  // one test would still be there in the next.
  void resetStores() override {
    CardData::reset();
    CollectionData::reset();
    CombinationData::reset();
    Quest2Data::reset();
    MapData::reset();
    PlayerData::reset();
  }

  // A failed assertion in here returns from login() only; the calling test goes on with whatever
  // the stores hold.
  void login() {
    ASSERT_TRUE(loginPass());
    bool done = false;
    GameServer::startUserLogin([&] { done = true; });
    ASSERT_TRUE(pump([&] { return done; }));
  }

  // Counts the requests the server has received since it started, so the numbers expected within a
  // test add up across its steps.
  std::size_t sent(const char* action) { return world.server().requestsTo(action).size(); }

  testkit::SampleWorld world;
};

TEST_F(CardFlowLoopbackTest, LoginFillsTheCardStoresAndChecksTheCompleteCollection) {
  login();
  ASSERT_EQ(CardData::dict.size(), 5u);
  for (const auto& [id, card] : CardData::dict) EXPECT_EQ(card->is_new, 10) << id;
  EXPECT_FALSE(CardData::get(1003, true)) << "the deleted card";
  EXPECT_EQ(CardData::getTotalCountCard(), 4);
  ASSERT_EQ(CardData::deployDict.size(), 3u);
  EXPECT_EQ(CardData::getDeployCountByIdx(1), 3);
  EXPECT_EQ(CardData::getDeployCountByIdx(2), 1);
  EXPECT_TRUE(CardData::isAbleStory(3)) << "deck 1 is the player's";
  EXPECT_TRUE(CardData::curChkAblePVP());
  ASSERT_TRUE(CardData::GetEpisode(11));
  EXPECT_EQ(CardData::GetEpisode(11)->clear, 1);
  EXPECT_EQ(CollectionData::cardCollectionModelList("card")->size(), 3u);
  EXPECT_TRUE(CollectionData::canGetCollectionReward()) << "collection 2 is claimable";
  EXPECT_EQ(CollectionData::getPuzzleTotalPer(1), "1/1");
  EXPECT_EQ(CollectionData::getPuzzleTotalPer(2), "1/2") << "chapter 1000 counts as hard";
  EXPECT_EQ(CollectionData::getCompletePuzzle()->puzzle_id, 1);
  EXPECT_EQ(CombinationData::getActiveCombinationInCard(1001, 1)->id, 1);
  EXPECT_EQ(engine::KeyValueStore::current().getString("new_card"), "1,1001,1002,2001");

  // The login's check is out for collection 1 only; a notice while it is
  // out sends nothing more.
  EXPECT_TRUE(CardLogic::isCollectionCheckOut(1));
  // update() is called by hand to raise a notice while the check is unanswered. The listener
  // proves the notice went out; the single request counted below proves it did not send a second
  // check.
  int notices = 0;
  auto entry = CardData::updater.add([&] { ++notices; });
  CardData::update();
  EXPECT_EQ(notices, 1);
  ASSERT_TRUE(pump([] { return CollectionData::getCollection("card", 1) != nullptr; }));
  EXPECT_EQ(CollectionData::getCollection("card", 1)->chk_reward, 1);
  CardData::update();
  // These extra frames give an unwanted second request time to arrive before the requests are
  // counted.
  for (int i = 0; i < 20; ++i) step();
  const auto checks = world.server().requestsTo("card/CollectionCheck");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].param("idx"), std::optional<std::string>("1"));
  CardData::updater.remove(entry);

  // The next login keeps the mark: nothing is checked again.
  CardLogic::clearCollectionChecks();
  // With the record of checks cleared, a missing second request cannot be put down to the first
  // one still being out.
  login();
  EXPECT_EQ(CollectionData::getCollection("card", 1)->chk_reward, 1);
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(sent("card/CollectionCheck"), 1u);
}

TEST_F(CardFlowLoopbackTest, DeckActionsOverTheRoad) {
  login();
  // Loading is reached through GameView::loadingObj, so one is added only when none is there yet.
  if (!GameView::loadingObj.get()) engine::Object::create("loading")->addComponent<Loading>();
  Loading* loading = GameView::loadingObj.get();
  ASSERT_NE(loading, nullptr);
  int notices = 0;
  CardData::updater.add([&] { ++notices; });

  // Puts card 2001 with the value 2 into slot 3 of deck 1. Slots count from 1, so it becomes the
  // third entry of the list below, "2001|2".
  CardLogic::deploy(1, 3, 2001, 2);
  EXPECT_EQ(loading->count, 1) << "the overlay while the deck request is out";
  // Waits for both ends: the server has the request and the overlay has gone again.
  ASSERT_TRUE(pump([&] { return sent("player/doDeploy") == 1 && loading->count == 0; }));
  ASSERT_TRUE(pump([&] { return CardData::getDeploy(1)->getCardIdSelectIdx(3) == 2001; }));
  // The request carries the whole deck of twelve slots, not just the changed one, with empty slots
  // written as "0|1".
  const std::string wanted = "1001|1,1002|1,2001|2,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1";
  EXPECT_EQ(world.server().requestsTo("player/doDeploy")[0].param("rest"), wanted);
  EXPECT_EQ(CardData::getDeploy(1)->card_list, wanted);
  EXPECT_EQ(notices, 1);

  // Code 3: decks and player stay as they were.
  const auto deck1 = CardData::getDeploy(1);
  const auto player = PlayerData::get();
  CardLogic::deploy(5, 1, 1001, 1);
  ASSERT_TRUE(pump([&] { return sent("player/doDeploy") == 2 && loading->count == 0; }));
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(CardData::getDeploy(1), deck1);
  EXPECT_FALSE(CardData::getDeploy(5));
  EXPECT_EQ(PlayerData::get(), player);
  EXPECT_EQ(notices, 1);

  // The automatic deck is refused silently, without the overlay.
  GameView::unloadAllPopup(0);
  // The count is taken after closing the popups and compared later, so the check does not rely on
  // it being zero.
  const int popupsBefore = GameView::getPopupCount();
  CardLogic::deployAuto(3);
  // Read before any frame runs, in contrast to deploy() above, which has already raised the count
  // to 1 at this point.
  EXPECT_EQ(loading->count, 0);
  ASSERT_TRUE(pump([&] { return sent("card/doDeployAuto") == 1; }));
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(GameView::getPopupCount(), popupsBefore);
  EXPECT_EQ(notices, 1);
}

}  // namespace
