// Timed presents: which are on offer, the reward sequence and its index,
// and the claim's answer on both roads with each claim's own listeners.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "lobby/PresentData.h"
#include "lobby/PresentLogic.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// Tests the present store and the claim requests without any slot or page. The first case sets one
// model and at most one record at a time and checks whether the present is on offer and which
// entry its next claim pays. The second sends two claims before either answer arrives, one plain
// and one with a chosen piece, and follows both answers into the player, card and present stores
// and to the listeners given with each claim.
std::shared_ptr<PresentModel> model(int id, std::int64_t start, std::int64_t end, int count = 3,
                                    const std::string& detail = "s0*100,g0*5,a0*10") {
  auto m = std::make_shared<PresentModel>();
  m->id = id;
  m->start_at = start;
  m->end_at = end;
  m->count = count;
  m->detail = detail;
  return m;
}

std::shared_ptr<Present> progress(int id, int left) {
  auto p = std::make_shared<Present>();
  p->id = id;
  p->remaining_count = left;
  return p;
}

class PresentTest : public LobbyTest {};

TEST_F(PresentTest, OfferedPresentsAndTheClaimIndex) {
  // The largest 64-bit time: adding anything to it would overflow, yet the present has to stay on
  // offer.
  constexpr std::int64_t kHostile = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* what;
    std::shared_ptr<PresentModel> row;
    std::shared_ptr<Present> record;
    bool offered;
    int index;
  };
  // Both ends of the window are exclusive: a start or an end equal to kNow is not on offer. The
  // index is count minus claims left, so 3 - 2 gives 1 and 3 - 0 gives 3, one past the last entry;
  // without a record it is 0.
  const Case cases[] = {
    { "starts exactly now", model(1, kNow, kNow + 100), nullptr, false, 0 },
    { "ends in under a second", model(2, kNow - 10, kNow), nullptr, false, 0 },
    { "id above 10000", model(10001, kNow - 10, kNow + 100), nullptr, false, 0 },
    { "never claimed", model(3, kNow - 10, kNow + 100), nullptr, true, 0 },
    { "3 claims, 2 left", model(4, kNow - 10, kNow + 100), progress(4, 2), true, 1 },
    { "none left", model(5, kNow - 10, kNow + 100), progress(5, 0), false, 3 },
    { "a hostile end", model(6, kNow - 10, kHostile), nullptr, true, 0 },
  };
  for (const Case& c : cases) {
    // Clears the record of the case before, as a present with no record must count as never
    // claimed.
    PresentData::reset();
    PresentData::setModel(std::vector<std::shared_ptr<PresentModel>> { c.row });
    if (c.record) PresentData::setList(std::vector<std::shared_ptr<Present>> { c.record }, true);
    EXPECT_EQ(PresentData::getAvailablePresentList().size(), c.offered ? 1u : 0u) << c.what;
    EXPECT_EQ(PresentData::nextClaimIndex(*c.row), c.index) << c.what;
  }
  // The sequence: the k-th claim pays entry k; past the end there is none.
  const auto row = PresentData::getPresentModel(6);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->detailList.size(), 3u);
  // Entries count from 0, so this is "g0*5".
  EXPECT_EQ(row->getDetailData(1)->type, std::optional<std::string>("Cash"));
  EXPECT_FALSE(row->getDetailData(3));
  EXPECT_FALSE(row->getDetailData(-1));
  // An unparsable entry is an empty reward, logged; the others stand.
  auto broken = model(7, kNow - 10, kNow + 100, 2, "s0*lots,g0*5");
  // This model never goes through setModel, so its detail text has to be parsed by hand.
  broken->procDetailData();
  // The bad entry keeps its place; dropping it would shift the later claims onto the wrong
  // rewards.
  ASSERT_EQ(broken->detailList.size(), 2u);
  EXPECT_FALSE(broken->detailList[0].type);
  EXPECT_EQ(broken->detailList[1].amount, 5);
  EXPECT_TRUE(logged("s0*lots"));
  // No model list at all leaves nothing on offer.
  PresentData::setModel(std::nullopt);
  EXPECT_TRUE(PresentData::getAvailablePresentList().empty());
}

TEST_F(PresentTest, TwoClaimsInFlightKeepTheirListenersAndTheCardRoadStoresEveryGrant) {
  // The answers are queued in the order of the claims. The first carries two cards, which puts it
  // on the card road; the second has none and reports silver gained.
  fake->enqueue("/game/present/doGetPresent",
                FakeAnswer::ok(answer("<present><id>1</id><remaining_count>2</remaining_count>"
                                      "<reward_at>1700000000</reward_at></present>"
                                      "<player><level>10</level><silver>777</silver></player>"
                                      "<card_list><card><card_id>1001</card_id></card>"
                                      "<card><card_id>2001</card_id></card></card_list>")));
  fake->enqueue("/game/present/doGetPresent",
                FakeAnswer::ok(answer("<present><id>2</id><remaining_count>0</remaining_count>"
                                      "</present><player><level>10</level><silver>900</silver>"
                                      "<reward_silver>123</reward_silver></player>")));
  std::vector<std::string> heard;
  PresentLogic::doGetPresent(
      1, [&] { heard.push_back("done 1"); },
      [&](std::shared_ptr<Card> c) { heard.push_back("card 1: " + std::to_string(c->card_id)); });
  // Sent before the first claim is answered, so listeners shared between claims would mix up here.
  PresentLogic::doGetPresentLevelupPiece(
      2, 4, [&] { heard.push_back("done 2"); },
      [&](std::shared_ptr<Card>) { heard.push_back("card 2"); });
  // The card road: the new silver and both cards are stored at once, and
  // only the reveal shows.
  stepUntil([&] { return heard.size() >= 2; });
  // Two cards were granted but the listener hears only the first, and before the claim's own done
  // call.
  EXPECT_EQ(heard, (std::vector<std::string> { "card 1: 1001", "done 1" }));
  EXPECT_EQ(PlayerData::get()->silver, 777);
  EXPECT_TRUE(CardData::dict.contains(1001));
  EXPECT_TRUE(CardData::dict.contains(2001));
  EXPECT_TRUE(popupsOpened().empty());
  settle();
  EXPECT_EQ(heard, (std::vector<std::string> { "card 1: 1001", "done 1", "done 2" }));
  // The chosen piece travels as select=4 beside the id; the plain claim sends the id alone.
  EXPECT_EQ(sent("present/doGetPresent"), (std::vector<std::string> { "id=1", "id=2&select=4" }));
  EXPECT_EQ(PresentData::getPresent(1)->remaining_count, 2);
  EXPECT_EQ(PresentData::getPresent(2)->remaining_count, 0);
  // The second answer's player replaces the 777 silver stored by the first.
  EXPECT_EQ(PlayerData::get()->silver, 900);
  EXPECT_EQ(popupsOpened().size(), 1u) << "the reward road shows its grant";
  EXPECT_EQ(overlay, 0);
}

}  // namespace
