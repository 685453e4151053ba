// The login fills the player's cards, decks, collections, puzzles and
// episodes, and the card actions go over real HTTP to the sample world, with
// the game's modules installed as the runner installs them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
#include "tests/game/protocol/LoopbackTestSupport.h"
#include "title/GameServer.h"

namespace {

// The entries of deck `idx` as the sample world's login gives it.
std::vector<std::string> worldDeck(int idx) {
  // The deck is read from the same fixture text the login is served from, so the expected values
  // follow the sample data when it changes.
  const std::string xml = testkit::SampleWorld::fixtureText("game/auth/UserData.xml");
  const std::string open = "<deploy><idx>" + std::to_string(idx) + "</idx><card_list>";
  const auto at = xml.find(open);
  // A deck that is not in the text gives an empty list, which the size checks in the tests then
  // catch.
  if (at == std::string::npos) return {};
  const auto from = at + open.size();
  // The list runs from the end of the opening tags to the next "<", where the closing tag begins.
  std::stringstream list(xml.substr(from, xml.find('<', from) - from));
  std::vector<std::string> entries;
  for (std::string entry; std::getline(list, entry, ',');) entries.push_back(entry);
  return entries;
}

// Counts the slots that hold a card. An entry starting with "0|" is an empty slot; the search is
// pinned to position 0, so "10|1" still counts as a card.
int cardsIn(const std::vector<std::string>& deck) {
  return static_cast<int>(std::count_if(
      deck.begin(), deck.end(), [](const std::string& e) { return e.rfind("0|", 0) != 0; }));
}

// The reverse of worldDeck: puts the entries back into the comma-separated form that is sent and
// stored.
std::string joined(const std::vector<std::string>& entries) {
  std::string out;
  for (const std::string& e : entries) out += (out.empty() ? "" : ",") + e;
  return out;
}

// Fixture that logs in to a sample world over loopback HTTP, with the game's own modules as the
// registered stores.
class CardFlowLoopbackTest : public prototest::LoopbackTest {
protected:
  void SetUp() override {
    LoopbackTest::SetUp();
    ASSERT_TRUE(world.start());
    // The address is taken from the server once it is running, so the client talks to this world.
    Comm::initUrl(world.server().gameUrl());
  }
  void TearDown() override {
    // The server stops before the base fixture takes down the client side.
    world.stop();
    LoopbackTest::TearDown();
  }
  void registerStores() override { installGameModules(); }
  void resetStores() override {
    CardData::reset();
    CollectionData::reset();
    CombinationData::reset();
    Quest2Data::reset();
    MapData::reset();
    PlayerData::reset();
  }

  // Logs in in two stages and waits for the callback of the second. A failed ASSERT in here leaves
  // this helper but not the calling test.
  void login() {
    ASSERT_TRUE(loginPass());
    bool done = false;
    GameServer::startUserLogin([&] { done = true; });
    ASSERT_TRUE(pump([&] { return done; }));
  }

  // Counts the requests for an action since the world started, so later checks in a test compare
  // with running totals.
  std::size_t sent(const char* action) { return world.server().requestsTo(action).size(); }

  testkit::SampleWorld world;
};

TEST_F(CardFlowLoopbackTest, LoginFillsTheCardStoresAndChecksTheCompleteCollection) {
  login();
  // The store keeps the deleted card as well: 16 records, of which 15 count as the player's.
  ASSERT_EQ(CardData::dict.size(), 16u);
  for (const auto& [id, card] : CardData::dict) EXPECT_EQ(card->is_new, 10) << id;
  // With true as second argument the lookup leaves out deleted cards.
  EXPECT_FALSE(CardData::get(1003, true)) << "the deleted card";
  EXPECT_EQ(CardData::getTotalCountCard(), 15);
  ASSERT_EQ(CardData::deployDict.size(), 3u);
  const int deck1 = cardsIn(worldDeck(1));
  ASSERT_GT(deck1, 1);
  EXPECT_EQ(CardData::getDeployCountByIdx(1), deck1);
  EXPECT_EQ(CardData::getDeployCountByIdx(2), cardsIn(worldDeck(2)));
  // The argument is the number of cards needed, so the deck's own count is the last one that
  // passes.
  EXPECT_TRUE(CardData::isAbleStory(deck1)) << "deck 1 is the player's";
  EXPECT_FALSE(CardData::isAbleStory(deck1 + 1));
  EXPECT_TRUE(CardData::curChkAblePVP());
  ASSERT_TRUE(CardData::GetEpisode(11));
  EXPECT_EQ(CardData::GetEpisode(11)->clear, 1);
  EXPECT_EQ(CollectionData::cardCollectionModelList("card")->size(), 3u);
  EXPECT_TRUE(CollectionData::canGetCollectionReward()) << "collection 2 is claimable";
  EXPECT_EQ(CollectionData::getPuzzleTotalPer(1), "1/1");
  EXPECT_EQ(CollectionData::getPuzzleTotalPer(2), "1/2") << "chapter 1000 counts as hard";
  EXPECT_EQ(CollectionData::getCompletePuzzle()->puzzle_id, 1);
  EXPECT_EQ(CombinationData::getActiveCombinationInCard(1001, 1)->id, 1);
  // The saved list holds the 15 ids in the player's hands; the deleted 1003 is not among them.
  EXPECT_EQ(engine::KeyValueStore::current().getString("new_card"),
            "1001,1002,2001,1005,2003,2004,1004,1101,1102,1103,1104,1105,1106,1107,1108");

  // The login's check is out for collection 1 only; a notice while it is
  // out sends nothing more.
  EXPECT_TRUE(CardLogic::isCollectionCheckOut(1));
  int notices = 0;
  // The entry is kept so that the listener, which refers to a local variable, can be removed
  // further down.
  auto entry = CardData::updater.add([&] { ++notices; });
  CardData::update();
  EXPECT_EQ(notices, 1);
  ASSERT_TRUE(pump([] { return CollectionData::getCollection("card", 1) != nullptr; }));
  EXPECT_EQ(CollectionData::getCollection("card", 1)->chk_reward, 1);
  // The collection is now stored as complete. The steps after this notice give a second check time
  // to go out, and the count of 1 shows that none does.
  CardData::update();
  for (int i = 0; i < 20; ++i) step();
  const auto checks = world.server().requestsTo("card/CollectionCheck");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].param("idx"), std::optional<std::string>("1"));
  CardData::updater.remove(entry);

  // The next login keeps the mark: nothing is checked again.
  CardLogic::clearCollectionChecks();
  // The record of checks was cleared just before, so what holds a new check back in this login is
  // the stored collection itself.
  login();
  EXPECT_EQ(CollectionData::getCollection("card", 1)->chk_reward, 1);
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(sent("card/CollectionCheck"), 1u);
}

TEST_F(CardFlowLoopbackTest, DeckActionsOverTheRoad) {
  login();
  // An overlay is created if the modules did not bring one, because the test reads its counter.
  if (!GameView::loadingObj.get()) engine::Object::create("loading")->addComponent<Loading>();
  Loading* loading = GameView::loadingObj.get();
  ASSERT_NE(loading, nullptr);
  int notices = 0;
  CardData::updater.add([&] { ++notices; });

  CardLogic::deploy(1, 3, 2001, 2);
  EXPECT_EQ(loading->count, 1) << "the overlay while the deck request is out";
  // Waits for the request to arrive and for the overlay's counter to drop again. The stored deck
  // is waited for separately below.
  ASSERT_TRUE(pump([&] { return sent("player/doDeploy") == 1 && loading->count == 0; }));
  ASSERT_TRUE(pump([&] { return CardData::getDeploy(1)->getCardIdSelectIdx(3) == 2001; }));
  // Slot 3 takes the skill card; slot 6, where it sat, what slot 3 held.
  std::vector<std::string> entries = worldDeck(1);
  ASSERT_EQ(entries.size(), 12u);
  ASSERT_EQ(entries[5], "2001|1");
  // Slot numbers start at 1 and the list at 0, so slot 6 is entries[5]. What slot 3 held has to be
  // copied before entries[2] is overwritten. The skill card changes from "2001|1" to "2001|2", as
  // the condition comes from the call.
  entries[5] = entries[2];
  entries[2] = "2001|2";
  const std::string wanted = joined(entries);
  // The request carries the complete new deck, not just the changed slot.
  EXPECT_EQ(world.server().requestsTo("player/doDeploy")[0].param("rest"), wanted);
  EXPECT_EQ(CardData::getDeploy(1)->card_list, wanted);
  EXPECT_EQ(notices, 1);

  // Code 3: decks and player stay as they were.
  const auto deck1 = CardData::getDeploy(1);
  const auto player = PlayerData::get();
  // The login brought three decks and no deck 5, and the world refuses this request.
  CardLogic::deploy(5, 1, 1001, 1);
  ASSERT_TRUE(pump([&] { return sent("player/doDeploy") == 2 && loading->count == 0; }));
  // The extra steps let a late change appear before the stores are compared.
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(CardData::getDeploy(1), deck1);
  EXPECT_FALSE(CardData::getDeploy(5));
  EXPECT_EQ(PlayerData::get(), player);
  EXPECT_EQ(notices, 1);

  // The automatic deck is refused silently, without the overlay.
  GameView::unloadAllPopup(0);
  // Counted after the popups on layer 0 are cleared, so a popup from the refused deck change there
  // does not blur the comparison.
  const int popupsBefore = GameView::getPopupCount();
  CardLogic::deployAuto(3);
  // Checked right after the call, while a manual deck change would already have raised the counter
  // to 1.
  EXPECT_EQ(loading->count, 0);
  ASSERT_TRUE(pump([&] { return sent("card/doDeployAuto") == 1; }));
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(GameView::getPopupCount(), popupsBefore);
  EXPECT_EQ(notices, 1);
}

}  // namespace
