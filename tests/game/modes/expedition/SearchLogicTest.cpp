// The expedition actions: every action's path, parameters, overlay and
// guard in one table; the answers into the store before the callbacks,
// each callback once; the checks kept one per slot in flight, silent on a
// server error, a dropped one lowering its overlay and emptying the
// renewal slot; the grants of a reward answer in their order; and
// unreadable answers.

#include <functional>
#include <string>
#include <vector>

#include "campaign/Puzzle.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/SearchLogic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardHooks.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::answer;
using modestest::kNow;
using modestest::ModesTest;
using testkit::FakeAnswer;

// Runs the static expedition actions against a fake server and watches the record store, the
// callbacks, the loading count and the popups. A test puts a record in the store, sets the answer,
// sends, and lets settle() bring the answer in; what is checked between sending and settling is
// the request still in flight. The store and the callback slots are static, so later steps of a
// test build on what earlier ones left. The record built here varies slot 1 alone, with an end 600
// seconds after kNow by default, while slot 2 is complete in each one.
std::string searchXml(int status1, std::int64_t end1 = kNow + 600) {
  return "<player_search_new><map1>3*2</map1><map1_status>" + std::to_string(status1) +
         "</map1_status><map1_end_at>" + std::to_string(end1) +
         "</map1_end_at><map2>5*1</map2><map2_status>2</map2_status></player_search_new>";
}

class SearchLogicTest : public ModesTest {
protected:
  // The answer stays in place for later requests to the action until another reply for it is set.
  void reply(const std::string& action, const std::string& body) {
    fake->answerPrefix("/game/" + action, FakeAnswer::ok(answer(body)));
  }
  // The assertion ends only this helper, not the test that called it.
  void hold(int status1) {
    NewSearchData::set(decode<PlayerSearchNew>(searchXml(status1)));
    ASSERT_TRUE(NewSearchData::playerSearch);
  }
};

TEST_F(SearchLogicTest, EveryActionItsPathParametersOverlayAndGuard) {
  struct Case {
    const char* what;
    int held;  // slot 1's status; -1: no record
    std::function<void()> send;
    const char* action;
    const char* param;    // null: nothing sent
    bool covered = true;  // whether the request raises the overlay
  };
  // A slot's check and finish go out only while that slot has status 1, so idle, complete, absent
  // and out-of-range slots send nothing. The hub's check names no slot and needs no record. The
  // army's commas travel as %2C, and an empty quest is still sent as a bare "quest=".
  const std::vector<Case> cases = {
    { "check, searching", 1, [] { SearchLogic::checkCompleteSearchNew(1); },
      "search/doCheckCompleteSearch", "mapId=1", false },
    { "check, idle", 0, [] { SearchLogic::checkCompleteSearchNew(1); },
      "search/doCheckCompleteSearch", nullptr },
    { "check, complete", 2, [] { SearchLogic::checkCompleteSearchNew(2); },
      "search/doCheckCompleteSearch", nullptr },
    { "check, no record", -1, [] { SearchLogic::checkCompleteSearchNew(1); },
      "search/doCheckCompleteSearch", nullptr },
    { "check, slot 6", 1, [] { SearchLogic::checkCompleteSearchNew(6); },
      "search/doCheckCompleteSearch", nullptr },
    { "hub check, no record", -1, [] { SearchLogic::checkCompleteSearchNew(); },
      "search/doCheckCompleteSearch", "" },
    { "finish at once", 1, [] { SearchLogic::completeSearchNew(1); }, "search/doCompleteSearchNew",
      "mapId=1" },
    { "finish at once, idle", 0, [] { SearchLogic::completeSearchNew(1); },
      "search/doCompleteSearchNew", nullptr },
    { "finish at once, complete", 2, [] { SearchLogic::completeSearchNew(2); },
      "search/doCompleteSearchNew", nullptr },
    { "new maps", -1, [] { SearchLogic::refreshSearchArea(); }, "search/doRefreshArea", "" },
    { "start", 0, [] { SearchLogic::doStartSearchNew(3, "1001,0,0,0", 2, {}); },
      "search/doStartSearchNew", "mapId=3&data=1001%2C0%2C0%2C0&timeIdx=2&quest=" },
    { "cancel", 1, [] { SearchLogic::cancelSearchNew(4); }, "search/doCancelSearchNew", "mapId=4" },
    { "collect", 2, [] { SearchLogic::getSearchRewardNew(2, {}); }, "search/doGetSearchRewardNew",
      "mapId=2&quest=" },
  };
  for (const Case& c : cases) {
    // The store is static, so without this the record of the row before would still be held in the
    // rows meant to have none.
    NewSearchData::reset();
    SearchLogic::reset();
    fake->clearRequests();
    if (c.held >= 0) hold(c.held);
    fake->answerPrefix("/game/search/", FakeAnswer::ok(answer("")));
    c.send();
    // Read before settle(), while the request is in flight: 1 if the row sends under the overlay,
    // 0 if it sends nothing or is an uncovered check.
    EXPECT_EQ(loading->count, c.param && c.covered ? 1 : 0) << c.what;
    settle();
    // An empty param is a request sent without parameters, unlike null. Comparing the whole list
    // also proves that exactly one request went out.
    if (c.param)
      EXPECT_EQ(sent(c.action), std::vector<std::string> { c.param }) << c.what;
    else
      EXPECT_EQ(requestsTo(c.action), 0) << c.what;
    EXPECT_EQ(loading->count, 0) << c.what << ": the answer lowers it";
  }
}

TEST_F(SearchLogicTest, AnswersStoreTheRecordBeforeEachCallbackRunsOnce) {
  hold(0);
  std::vector<std::string> order;
  // The page's redraw runs when the record is stored, so its place ahead of "started" shows that
  // the store came first.
  NewSearchData::pageCallback1 = [&] { order.push_back("redraw"); };
  reply("search/doStartSearchNew", searchXml(1));
  SearchLogic::doStartSearchNew(1, "1001,1002,0,0", 1, [&] { order.push_back("started"); });
  settle();
  EXPECT_EQ(order, (std::vector<std::string> { "redraw", "started" }));
  EXPECT_EQ(NewSearchData::playerSearch->getMapStatus(1), 1);
  EXPECT_EQ(NewSearchData::remainTimer1.count, 600) << "slot 1's countdown runs";

  // A second answer of the kind finds the slot empty.
  SearchLogic::doStartSearchNew(1, "1001,1002,0,0", 1, {});
  settle();
  EXPECT_EQ(order.size(), 3u) << "one more redraw, no second start callback";

  // The finish at once: player, record, then the callback.
  int completed = 0;
  reply("search/doCompleteSearchNew",
        "<player><id>1</id><tutorial>1</tutorial><cash>7</cash></player>" + searchXml(2));
  // The checks sit inside the callback because they are about the moment it runs: cash and record
  // must already be new by then. The counter catches a callback that never ran.
  SearchLogic::setCompleteSearchCallback([&] {
    ++completed;
    EXPECT_EQ(PlayerData::get()->cash, 7);
    EXPECT_EQ(NewSearchData::playerSearch->getMapStatus(1), 2);
  });
  SearchLogic::completeSearchNew(1);
  settle();
  EXPECT_EQ(completed, 1);
  // No settle is needed: the stored record now says 2, so the guard stops the call before anything
  // is sent.
  SearchLogic::completeSearchNew(1);
  EXPECT_EQ(requestsTo("search/doCompleteSearchNew"), 1) << "slot 1 is no longer searching";

  // A server error shows its message, changes nothing and keeps the slot.
  int cancelled = 0;
  SearchLogic::setCancelSearchCallback([&] { ++cancelled; });
  reply("search/doCancelSearchNew", "<message type=\"3\">no</message>");
  // Cancelling is not guarded by status as finishing is: slot 1 is complete by now and the request
  // still goes out.
  SearchLogic::cancelSearchNew(1);
  settle();
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(popups.size(), 1u);
  // The callback kept here is the one that the next cancel runs; it is not set again, and its
  // count reaches 1 only with the successful answer.
  EXPECT_TRUE(SearchLogic::cancelSearchCallback);
  EXPECT_EQ(loading->count, 0);

  // An answer without the record leaves record and countdowns alone.
  const auto held = NewSearchData::playerSearch;
  reply("search/doCancelSearchNew", "");
  SearchLogic::cancelSearchNew(1);
  settle();
  EXPECT_EQ(cancelled, 1);
  // Compares the pointers, so even an equal copy put into the store would fail.
  EXPECT_EQ(NewSearchData::playerSearch, held);
}

TEST_F(SearchLogicTest, OneCheckPerSlotInFlightAndTheRenewalSlotOneShot) {
  hold(1);
  int renewed = 0;
  SearchLogic::setRenewalSearchCallback([&] { ++renewed; });
  reply("search/doCheckCompleteSearch", searchXml(2));
  // The page draws slot 1 at 0 on every tick until the answer is in; the
  // check raises no cover.
  for (int tick = 0; tick < 5; ++tick) SearchLogic::checkCompleteSearchNew(1);
  EXPECT_EQ(loading->count, 0);
  settle();
  EXPECT_EQ(requestsTo("search/doCheckCompleteSearch"), 1);
  EXPECT_EQ(renewed, 1);
  EXPECT_EQ(NewSearchData::playerSearch->getMapStatus(1), 2);
  EXPECT_FALSE(SearchLogic::renewalSearchCallback);
  // A slot left in this set could not be checked again.
  EXPECT_TRUE(SearchLogic::checksInFlight.empty());

  // An answer that leaves the slot searching at 0 ends this countdown's
  // checks: the redraws that follow ask nothing.
  reply("search/doCheckCompleteSearch", searchXml(1, kNow - 5));
  hold(1);
  NewSearchData::set(decode<PlayerSearchNew>(searchXml(1, kNow - 5)));
  SearchLogic::checkCompleteSearchNew(1);
  settle();
  for (int tick = 0; tick < 5; ++tick) SearchLogic::checkCompleteSearchNew(1);
  settle();
  // The count runs on from the first part: one request there, one here, and none from the five
  // ticks, although the slot still has status 1.
  EXPECT_EQ(requestsTo("search/doCheckCompleteSearch"), 2);

  // Still searching with time left after the answer: the next end asks again.
  reply("search/doCheckCompleteSearch", searchXml(1));
  hold(1);
  SearchLogic::checkCompleteSearchNew(1);
  settle();
  SearchLogic::checkCompleteSearchNew(1);
  settle();
  // Both calls of this part went out, 2 + 2 = 4, since the answer between them ended at kNow + 600
  // and so left time to run.
  EXPECT_EQ(requestsTo("search/doCheckCompleteSearch"), 4);

  // A server error is silent; the renewal slot is emptied, its action
  // unrun after a slot's check, run after the hub's own (the hub draws
  // from the record kept rather than stay under its cover).
  reply("search/doCheckCompleteSearch", "<message type=\"3\">no</message>");
  SearchLogic::setRenewalSearchCallback([&] { ++renewed; });
  hold(1);
  SearchLogic::checkCompleteSearchNew(1);
  settle();
  // Still 1 from the first successful check; the hub's failed check below is what makes it 2.
  EXPECT_EQ(renewed, 1);
  EXPECT_FALSE(SearchLogic::renewalSearchCallback);
  SearchLogic::setRenewalSearchCallback([&] { ++renewed; });
  SearchLogic::checkCompleteSearchNew();
  settle();
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(renewed, 2);
  EXPECT_FALSE(SearchLogic::renewalSearchCallback);
  EXPECT_EQ(loading->count, 0);
}

TEST_F(SearchLogicTest, BackgroundRequestsDroppedOrFailedLowerTheOverlay) {
  struct Case {
    const char* what;
    FakeAnswer answer;
  };
  const Case cases[] = { { "dropped", FakeAnswer::noHeaders() },
                         { "HTTP 500", FakeAnswer::status(500) } };
  for (const Case& c : cases) {
    hold(1);
    int renewed = 0, completed = 0;
    SearchLogic::setRenewalSearchCallback([&] { ++renewed; });
    SearchLogic::setCompleteSearchCallback([&] { ++completed; });
    // The short prefix covers both the check and the finish, so the two requests in flight fail
    // the same way.
    fake->answerPrefix("/game/search/", c.answer);
    SearchLogic::checkCompleteSearchNew(1);
    SearchLogic::completeSearchNew(1);
    EXPECT_EQ(loading->count, 1) << c.what << ": the finish only";
    settle();
    EXPECT_EQ(loading->count, 0) << c.what;
    EXPECT_EQ(renewed, 0) << c.what;
    EXPECT_EQ(completed, 0) << c.what;
    EXPECT_FALSE(SearchLogic::renewalSearchCallback) << c.what << ": emptied as a failed check";
    EXPECT_TRUE(SearchLogic::checksInFlight.empty()) << c.what << ": the slot may ask again";
    // Lost background requests stay silent, whereas a refused cancel shows its message.
    EXPECT_TRUE(popups.empty()) << c.what;
    EXPECT_EQ(NewSearchData::playerSearch->getMapStatus(1), 1) << c.what;
  }
}

TEST_F(SearchLogicTest, CollectStoresTheGrantsAndHandsOverTheRewardTexts) {
  hold(2);
  std::vector<std::pair<std::string, std::string>> got;
  // The record and the reward texts come in one answer. The texts reach the callback as they were
  // sent, with no splitting into single rewards.
  reply("search/doGetSearchRewardNew",
        searchXml(0) +
            "<single_string><value1>g1*2,s*500</value1><value2>1,3</value2>"
            "</single_string>");
  SearchLogic::getSearchRewardNew(
      1, [&](const std::string& a, const std::string& b) { got.emplace_back(a, b); });
  settle();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (std::pair<std::string, std::string> { "g1*2,s*500", "1,3" }));
  EXPECT_EQ(NewSearchData::playerSearch->getMapStatus(1), 0);

  reply("search/doGetSearchRewardNew", searchXml(0));
  SearchLogic::getSearchRewardNew(
      1, [&](const std::string& a, const std::string& b) { got.emplace_back(a, b); });
  settle();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], (std::pair<std::string, std::string> {})) << "no single_string: two empties";
}

TEST_F(SearchLogicTest, RewardGrantsInTheirOrder) {
  // The card is new to the player (one more), whatever ran before.
  CardData::reset();
  CollectionData::reset();
  std::vector<std::string> stored;
  // Each entry holds an id, the count after and the count before. The first gift goes from 4 to 5
  // and becomes an item of 1; the second stays at 4 and is still listed, with amount 0.
  RewardHooks::get().takeGiftList = [&](const BeanList& gifts) {
    stored.push_back("gifts");
    std::vector<GiftCount> out;
    for (std::size_t i = 0; i < gifts.size(); ++i)
      out.push_back({ static_cast<int>(i) + 1, i == 0 ? 5 : 4, 4 });
    return out;
  };
  RewardHooks::get().takePlayerGacha = [&](const BeanPtr&) -> std::optional<GachaPointGain> {
    stored.push_back("gacha");
    return GachaPointGain { 30, 0, 0, 0 };
  };
  ResponseData data;
  auto p = std::make_shared<Player>();
  p->reward_silver = 500;
  p->reward_cash = 20;
  data.add("player", p);
  auto card = std::make_shared<Card>();
  card->card_id = 1001;
  // The exp gained is 3 - 1 = 2, and a card new to the player adds one, which gives the amount 3
  // expected below. With card 1001 already owned the result would differ, hence the resets at the
  // top.
  card->exp = 3;
  card->old_exp = 1;
  data.add("card_list", BeanList { card });
  data.add("gift_list", BeanList { std::make_shared<Bean>(), std::make_shared<Bean>() });
  data.add("player_gacha", std::make_shared<Bean>());
  auto puzzle = std::make_shared<Puzzle>();
  puzzle->puzzle_id = 4;
  // Each number becomes an item of its own under the puzzle's id: 4x2 and 4x5. The puzzle without
  // rewards comes first in the list, so it must not stop the ones after it.
  puzzle->reward_puzzle = "2,5";
  auto empty = std::make_shared<Puzzle>();
  empty->puzzle_id = 6;
  data.add("puzzle_list", BeanList { empty, puzzle });

  const auto items = SearchLogic::procRewardSearch(&data);
  ASSERT_TRUE(items);
  std::vector<std::string> seen;
  for (const auto& i : *items)
    seen.push_back(i->type.value_or("?") + ":" + std::to_string(i->id) + "x" +
                   std::to_string(i->amount));
  EXPECT_EQ(seen,
            (std::vector<std::string> { "Silver:0x500", "Cash:0x20", "Card:1001x3", "Gift:1x1",
                                        "Gift:2x0", "Point:0x30", "Puzzle:4x2", "Puzzle:4x5" }));
  EXPECT_EQ(stored, (std::vector<std::string> { "gifts", "gacha" }));
  EXPECT_TRUE(CardData::get(1001, true)) << "the cards are stored";
  EXPECT_TRUE(CollectionData::getPlayerPuzzle(6)) << "a puzzle granting nothing is stored too";

  // Nothing granted: no silver or cash item, and no answer gives none.
  ResponseData plain;
  plain.add("player", std::make_shared<Player>());
  EXPECT_TRUE(SearchLogic::procRewardSearch(&plain)->empty());
  // A missing answer gives no list at all, while an answer granting nothing gives an empty one, so
  // a caller has to test the result before reading it.
  EXPECT_FALSE(SearchLogic::procRewardSearch(nullptr));
  // The hooks are shared and their functions hold references to this test's local list, so they
  // must be cleared before it goes out of scope.
  RewardHooks::get() = RewardHooks {};
  CardData::reset();
  CollectionData::reset();
}

TEST_F(SearchLogicTest, UnreadableAnswersLoseNothing) {
  hold(1);
  const auto held = NewSearchData::playerSearch;
  int started = 0;
  // Every send sets the start callback anew, so the counter shows which of the three answers below
  // was accepted.
  const auto start = [&] { SearchLogic::doStartSearchNew(2, "1001", 1, [&] { ++started; }); };

  // Not well-formed: the error road, nothing stored, the callback waits.
  fake->answerPrefix("/game/search/doStartSearchNew",
                     FakeAnswer::ok("<result><player_search_new><map1_status>x"));
  start();
  settle();
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(NewSearchData::playerSearch, held);
  EXPECT_EQ(loading->count, 0);
  popups.clear();

  // Cut short: the request road's popup; nothing reaches the store.
  fake->answerPrefix("/game/search/doStartSearchNew", FakeAnswer::truncated(answer(searchXml(2))));
  start();
  settle();
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(NewSearchData::playerSearch, held);
  popups.clear();
  // The overlay is taken down by hand after the cut-short answer, so that the last part does not
  // begin under it.
  GameView::removeLoading();

  // Fields that do not parse read as their defaults.
  SearchLogic::reset();
  fake->answerPrefix("/game/search/doStartSearchNew",
                     FakeAnswer::ok(answer("<player_search_new><map1>x*y</map1><map1_status>1"
                                           "</map1_status><map1_end_at>junk</map1_end_at>"
                                           "</player_search_new>")));
  start();
  settle();
  // Three sends, one run: neither of the two failed answers called back, then or later.
  EXPECT_EQ(started, 1);
  ASSERT_NE(NewSearchData::playerSearch, held);
  EXPECT_EQ(NewSearchData::playerSearch->getMapId(1), 1);
  EXPECT_EQ(NewSearchData::playerSearch->getMapLevel(1), 1);
  // The unreadable end time becomes 0, which counts as no end time, so the remaining time is 0
  // too. The status beside it was readable, and the record is stored as a whole.
  EXPECT_EQ(NewSearchData::playerSearch->map1_end_at, 0);
  EXPECT_EQ(NewSearchData::playerSearch->getMapRemainTime(1), 0);
}

}  // namespace
