// The deck and collection-check handlers on scripted answers: a missing
// record ends the handler, a refusal changes nothing, and the collection
// check is not sent twice while one is out.

#include <gtest/gtest.h>

#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CollectionData.h"
#include "cards/Deploy.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "tests/game/protocol/PlayerTestSupport.h"
#include "tests/game/protocol/ProtocolTestSupport.h"

namespace {

using testkit::FakeAnswer;

// Fixture for handlers fed by scripted answers. It starts from a level-3 player and a deck 1 that
// holds card 1001 in slot 1.
class CardActionTest : public prototest::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    CardData::reset();
    CollectionData::reset();
    PlayerData::reset();
    // The road's own test records name a "player" too: only the real ones here.
    GameData::reset();
    // The record types are registered before GameData::init is called below.
    GameData::addRegistration("cards-test", [] {
      Player::init();
      Deploy::init();
      Collection::init();
    });
    GameData::init();
    auto p = std::make_shared<Player>();
    p->level = 3;
    PlayerData::set(p, true);
    auto d = std::make_shared<Deploy>();
    d->set(1, "1001|1");
    CardData::deployDict.set(1, d);
  }
  void TearDown() override {
    CardData::reset();
    CollectionData::reset();
    PlayerData::reset();
    ProtocolTest::TearDown();
  }
  // Gives up after 200 steps so that a lost answer fails the test instead of hanging it. The
  // condition is asked once more at the end, so an effect of the last step still counts.
  bool pumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) step();
    return done();
  }
  // Looks in the lines the fixture collected and then in the engine console, as a message may turn
  // up in either.
  bool logged(const std::string& fragment) {
    for (const auto& l : logLines)
      if (l.find(fragment) != std::string::npos) return true;
    return engine::Console::contains(fragment);
  }
};

TEST_F(CardActionTest, DeckAnswerWithoutItsRecordsEndsTheHandler) {
  // The pointers are kept to compare identity later: a handler that stores a new record replaces
  // the object, even if its contents are equal.
  const auto deck = CardData::getDeploy(1);
  const auto player = PlayerData::get();
  struct Row {
    const char* what;
    std::string body;
    bool playerReplaced;
    const char* log;
  };
  // A null log marks the refused row, which also makes the loop send the refusal message instead
  // of the body.
  const Row rows[] = {
    { "no deploy", "<player><level>4</level></player>", false, "has no \"deploy\"" },
    { "no player", "<deploy><idx>1</idx><card_list>0|1</card_list></deploy>", false,
      "has no \"player\"" },
    { "refused", "", false, nullptr },
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The first row replaces the player, so the original is put back before each row.
    PlayerData::set(player, true);
    fake->clearAnswers();
    fake->answer("/game/player/doDeploy",
                 FakeAnswer::ok(r.log ? playertest::answer(r.body)
                                      : playertest::answer("<message type=\"3\">NO</message>")));
    // The list of requests grows over the rows, so the wait below looks for one more than there
    // were.
    const std::size_t before = fake->requests().size();
    CardLogic::deploy(1, 2, 1002, 1);
    // The exchange is over once the new request has been recorded and no request object is left
    // running.
    ASSERT_TRUE(
        pumpUntil([&] { return fake->requests().size() > before && Comm::httpExcuters.empty(); }));
    // A few more steps give late work the chance to show itself before the stores are checked.
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(CardData::getDeploy(1), deck) << "the stored deck is untouched";
    // The player record is stored even when the deck is missing from the answer; without a player
    // record, the old one stays.
    EXPECT_EQ(PlayerData::get() != player, r.playerReplaced);
    if (r.log) {
      EXPECT_TRUE(logged(r.log));
    } else {
      EXPECT_FALSE(popups.empty()) << "a refusal shows its popup";
    }
  }
}

TEST_F(CardActionTest, AutomaticDeckIsRefusedSilently) {
  const auto deck = CardData::getDeploy(1);
  fake->answer("/game/card/doDeployAuto",
               FakeAnswer::ok(playertest::answer("<message type=\"3\">NO</message>")));
  CardLogic::deployAuto(3);
  ASSERT_TRUE(pumpUntil([&] { return !fake->requests().empty() && Comm::httpExcuters.empty(); }));
  for (int i = 0; i < 5; ++i) step();
  // Unlike the refusal of a manual deck change, this one shows no popup.
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(CardData::getDeploy(1), deck);
  EXPECT_NE(fake->requests()[0].url.find("type=3"), std::string::npos);
}

TEST_F(CardActionTest, CollectionCheckIsNotSentTwiceWhileOut) {
  // The queued refusal serves the first request; the standing answer below is left for the next
  // one.
  fake->enqueue("/game/card/CollectionCheck",
                FakeAnswer::ok(playertest::answer("<message type=\"3\">NO</message>")));
  fake->answer("/game/card/CollectionCheck",
               FakeAnswer::ok(playertest::answer(
                   "<collection><type>card</type><idx>4</idx><collect_data>11</collect_data>"
                   "<chk_reward>1</chk_reward></collection>")));
  CardLogic::collectionCheck(4);
  // The check for collection 4 is still out, so this call sends nothing, as the request count of 1
  // below confirms.
  CardLogic::collectionCheck(4);
  // A refusal clears the mark too; otherwise the collection could not be checked again.
  ASSERT_TRUE(pumpUntil([] { return !CardLogic::isCollectionCheckOut(4); }));
  EXPECT_EQ(fake->requestsTo("/game/card/CollectionCheck").size(), 1u);
  EXPECT_FALSE(CollectionData::getCollection("card", 4)) << "refused: nothing stored";
  EXPECT_TRUE(popups.empty()) << "the check fails silently";

  // With the mark cleared, the same call goes out as a second request and its answer is stored.
  CardLogic::collectionCheck(4);
  ASSERT_TRUE(pumpUntil([] { return CollectionData::getCollection("card", 4) != nullptr; }));
  EXPECT_EQ(CollectionData::getCollection("card", 4)->chk_reward, 1);
  EXPECT_FALSE(CardLogic::isCollectionCheckOut(4));
  EXPECT_EQ(fake->requestsTo("/game/card/CollectionCheck").size(), 2u);
}

}  // namespace
