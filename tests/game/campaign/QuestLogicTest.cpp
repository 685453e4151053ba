// The quest actions on the request road with a scripted transport: what each
// request sends and when it is refused locally, the reward handler's popups
// and the single run of a claim's callback, the confirmation of "reach"
// quests, the list loads' failure handler and the screens' order.

#include "campaign/QuestLogic2.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardScreenHooks.h"
#include "shell/GameView.h"
#include "tests/game/cards/CardTestSupport.h"
#include "tests/game/protocol/ProtocolTestSupport.h"

namespace {

using List = QuestLogic2::RewardList;

std::string xml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + body + "</result>";
}

std::string errorXml(int code) {
  return xml("<message type=\"" + std::to_string(code) + "\">ID_ERR</message>");
}

// Splits the code the way the store's quests are numbered here: 301 becomes group_id 3 and idx 1.
// Fields beyond these four go in through more, as ready-made XML.
std::string questXml(int qcode, int state, const std::string& more = {}) {
  return "<quest2><group_id>" + std::to_string(qcode / 100) + "</group_id><idx>" +
         std::to_string(qcode % 100) + "</idx><state>" + std::to_string(state) + "</state><qcode>" +
         std::to_string(qcode) + "</qcode>" + more + "</quest2>";
}

std::string playerXml(int level, const std::string& more = {}) {
  return "<player><level>" + std::to_string(level) + "</level><tutorial>1</tutorial>" + more +
         "</player>";
}

std::string itemText(const RewardItem& r) {
  return r.type.value_or("-") + ":" + std::to_string(r.amount);
}

// Turns a popup argument into text so that whole requests can be compared as strings. The pointer
// form of any_cast matches the exact type and gives null otherwise, so a const char* would come
// out as "?" and not as a quoted string. "none" means an argument was passed but holds no value.
std::string argText(const std::any& a) {
  if (!a.has_value()) return "none";
  if (const auto* s = std::any_cast<std::string>(&a)) return "'" + *s + "'";
  if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&a))
    return "card " + std::to_string((*c)->card_id);
  if (std::any_cast<GameView::Action>(&a)) return "handler";
  if (const auto* l = std::any_cast<List>(&a)) {
    std::string s = "[";
    for (std::size_t i = 0; i < l->size(); ++i) s += (i ? " " : "") + itemText(*(*l)[i]);
    return s + "]";
  }
  return "?";
}

// Puts a quest into the static store under its qcode, replacing one already there, and returns the
// pointer so that a test can adjust further fields. 301 gets group 3 and idx 1.
std::shared_ptr<Quest2> stored(int qcode, int state, const std::string& cond = "do_x",
                               const std::string& type = "daily") {
  auto q = std::make_shared<Quest2>();
  q->qcode = qcode;
  q->group_id = qcode / 100;
  q->idx = qcode % 100;
  q->state = state;
  q->cond = cond;
  q->type = type;
  q->cond_type = "count";
  Quest2Data::quest2Dict.set(qcode, q);
  return q;
}

// Ties the stores, the popup layer and the scripted transport together. The stores are static, so
// they are reset on both sides of a test. Answers are queued with answer(), an action is called,
// and settle() lets the exchange finish before the results are checked.
class QuestLogicTest : public prototest::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    resetStores();
    GameData::reset();
    PlayerData::installStartupHooks();
    CardData::install();
    MapData::install();
    RewardItem::init();
    GameData::init();
    GameView::init();
    // The title that "rewardget" receives, which the expected popup strings show as 'Get'.
    L::dict = L::Dict { { "ID_POPUP_ITEMGET_MSG_TITLE_NAME", "Get" } };
    auto p = std::make_shared<Player>();
    // The starting level matters: an answer with level 1 leaves it as it is, while one with level
    // 2 counts as a level rise.
    p->level = 1;
    p->tutorial = 1;
    PlayerData::set(p, true);
    // Popups without an opening of their own: each request opens at once,
    // so the layer's stack lists the requests in order.
    for (const char* key : { "rewardget", "reward", "card_get_in_defence" })
      GameView::registerPopup(engine::Object::create(key), key, 1);
  }
  void TearDown() override {
    resetStores();
    GameView::reset();
    MapData::reset();
    ProtocolTest::TearDown();
  }
  static void resetStores() {
    QuestLogic2::reset();
    Quest2Data::reset();
    CardData::reset();
    PlayerData::reset();
    RewardHooks::get() = RewardHooks {};
  }

  // Cuts the base address and the sequence number, which would differ from one request to the
  // next, out of the newest URI. "quest2/checkReady?seq=8&qcode=201" becomes "quest2/checkReady
  // qcode=201". It relies on seq being the first parameter. An action without parameters leaves a
  // trailing space, as the expected strings show.
  static std::string lastSent() {
    if (Comm::httpExcuters.empty()) return "(nothing)";
    const std::string& uri = Comm::httpExcuters.back()->uri;
    std::string rest = uri.substr(std::string(kBase).size());
    const auto seq = rest.find("?seq=");
    const auto amp = rest.find('&', seq);
    return rest.substr(0, seq) + " " + rest.substr(amp + 1);
  }
  void answer(const std::string& action, const std::string& body) {
    fake->enqueue(std::string("/game/") + action, testkit::FakeAnswer::ok(body));
  }
  // Lists layer 1, the one the fixture registers its popups on, as key plus arguments, for
  // instance "rewardget 'Get' [Card:1]".
  static std::vector<std::string> popupRequests() {
    std::vector<std::string> out;
    for (const GameView::ViewPtr& v : GameView::popupDataDict[1].stack) {
      std::string s = v->key;
      if (v->data)
        for (const std::any& a : *v->data) s += " " + argText(a);
      out.push_back(s);
    }
    return out;
  }
  // The "reward" popup carries its item list at index 0 and its closing handler at index 1. The
  // result is null when that popup was not requested, so callers test it before calling.
  static GameView::Action rewardHandler() {
    for (const GameView::ViewPtr& v : GameView::popupDataDict[1].stack)
      if (v->key == "reward") return GameView::argAction(v->data, 1);
    return nullptr;
  }
};

TEST_F(QuestLogicTest, EveryRequestSendsItsActionAndParameters) {
  // These three decide the claim's quest parameter. Claiming 301 also names the open quests that
  // count completed quests, 302 and 601, while 303 has another condition and is left out.
  stored(302, 1, "do_quest2_count");
  stored(601, 1, "do_weekly_quest2_count", "weekly");
  stored(303, 1, "do_other");
  auto claimable = stored(301, 2);
  // A group claim goes out for a quest already taken, state 3, and for an event quest still in
  // state 1. The group number comes from the code, so 401 sends group_id=4.
  auto taken = stored(401, 3);
  auto event = stored(701, 1, "do_x", "event");
  struct Case {
    std::function<void()> send;
    std::string sent;
  };
  const std::vector<Case> cases = {
    { [] { QuestLogic2::doChkReachQuest2(201); }, "quest2/checkReady qcode=201" },
    // A comma list is escaped like any value.
    { [&] { QuestLogic2::doCompleteQuest2(claimable, nullptr); },
      "quest2/doComplete qcode=301&quest=302%2C601" },
    { [&] { QuestLogic2::doCompleteQuestGroup2(taken, nullptr); },
      "quest2/doCompleteGroup group_id=4" },
    { [&] { QuestLogic2::doCompleteQuestGroup2(event, nullptr); },
      "quest2/doCompleteGroup group_id=7" },
    { [&] { QuestLogic2::doCompleteQuestGroup2Event(event, nullptr); },
      "quest2/doCompleteEvent group_id=7" },
    { [] { QuestLogic2::doMainQuestComplete(5, nullptr); }, "quest2/doCompleteMain groupId=5" },
    { [] { QuestLogic2::getDailyReward(2, nullptr); }, "quest2/getDailyPointReward rewardId=2" },
    { [] { QuestLogic2::getWeeklyReward(7, nullptr); }, "quest2/getWeeklyPointReward rewardId=7" },
    { [] { QuestLogic2::doGetQuest2List(nullptr); }, "quest2/Quest2List " },
    { [] { QuestLogic2::doGetQuest2ListOnly(); }, "quest2/Quest2List " },
    { [] { QuestLogic2::doRefreshWeeklyQuest(nullptr); }, "quest2/doRefreshWeeklyQuest " },
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(lastSent(), c.sent);
  }
}

TEST_F(QuestLogicTest, ClaimsRefusedLocallySendNothingAndKeepOrNeverRunTheirCallbacks) {
  int earlier = 0;
  // Leaves a claim in flight with its callback stored. A refused claim has to return before it
  // touches that shared slot, or the callback of the claim still waiting would be lost.
  QuestLogic2::doCompleteQuest2(stored(301, 2), [&] { ++earlier; });
  const std::size_t sentBefore = Comm::httpExcuters.size();
  // A single claim needs state 2, so 1 and 3 are refused. The group claim below is refused for a
  // daily quest in state 2, which is not taken yet.
  for (int state : { 1, 3 }) QuestLogic2::doCompleteQuest2(stored(302, state), [] {});
  QuestLogic2::doCompleteQuestGroup2(stored(303, 2), [] {});
  EXPECT_EQ(Comm::httpExcuters.size(), sentBefore);
  ASSERT_TRUE(QuestLogic2::ccompleteCallback) << "the earlier claim's callback stays";
  QuestLogic2::ccompleteCallback();
  EXPECT_EQ(earlier, 1);

  auto record = std::make_shared<PlayerQuest2>();
  // One character per reward, counted from one: "010" marks daily reward 2 as taken, and the
  // seventh character marks weekly reward 7. A taken reward sends nothing, and its callback does
  // not run either.
  record->get_daily_reward = "010";
  record->get_weekly_reward = "0000001";
  record->do_main = "1";
  Quest2Data::playerQuest2 = record;
  int ran = 0;
  QuestLogic2::getDailyReward(2, [&] { ++ran; });
  QuestLogic2::getWeeklyReward(7, [&] { ++ran; });
  EXPECT_EQ(Comm::httpExcuters.size(), sentBefore);
  settle();
  EXPECT_EQ(ran, 0);
}

TEST_F(QuestLogicTest, RewardHandlerOpensThePopupsOfWhatWasGrantedAndRunsTheCallbackOnce) {
  CardData::modelDict.set(1001, cardtest::cardRow(1001, "army"));
  CardData::modelDict.set(2001, cardtest::cardRow(2001, "skill"));
  struct Case {
    const char* name;
    std::string grant;
    // Expected requests on the layer, in order. A lone army card opens the new-card popup, a lone
    // skill card goes to "rewardget", and a card together with silver opens both "rewardget" and
    // "reward", the latter with the handler that ends the display.
    std::vector<std::string> popups;
    // Runs before the handler returns.
    bool ranAtOnce;
  };
  const auto card = [](int id) {
    return "<card_list><card><card_id>" + std::to_string(id) + "</card_id></card></card_list>";
  };
  const std::vector<Case> cases = {
    { "nothing granted", playerXml(1), {}, true },
    { "one army card", card(1001), { "card_get_in_defence card 1001" }, false },
    { "one skill card", card(2001), { "rewardget 'Get' [Card:1]" }, false },
    { "a card and silver",
      playerXml(1, "<reward_silver>500</reward_silver>") + card(1001),
      { "rewardget 'Get' [Silver:500 Card:1]", "reward [Silver:500 Card:1] handler" },
      false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's requests, as popupRequests() reads the whole stack.
    GameView::unloadAllPopup(1);
    CardData::reset();
    // The reset above also empties the card rows, which the handler needs to tell an army card
    // from a skill card.
    CardData::modelDict.set(1001, cardtest::cardRow(1001, "army"));
    CardData::modelDict.set(2001, cardtest::cardRow(2001, "skill"));
    answer("quest2/doComplete", xml(c.grant));
    int ran = 0;
    QuestLogic2::doCompleteQuest2(stored(301, 2), [&] { ++ran; });
    settle();
    EXPECT_EQ(popupRequests(), c.popups);
    EXPECT_EQ(ran, c.ranAtOnce ? 1 : 0);
    // Every way the display can end: the popup "reward" closing, the item
    // confirmation or flight ending, the new-card popup closing.
    if (auto handler = rewardHandler()) handler();
    QuestLogic2::onAfterQuestUpdate();
    RewardScreenHooks::afterQuestUpdate();
    EXPECT_EQ(ran, 1);
  }
}

TEST_F(QuestLogicTest, LevelRiseWhileAListPopupIsShownRunsItsSlotAndShowsTheRewardsAfter) {
  int slot = 0;
  // With this slot set, a level rise calls it and holds the rewards back. The fixture's player is
  // at level 1 and the answer says 2, so the slot runs once and no popup is requested yet.
  Quest2Data::onLevelupUpdater = [&] { ++slot; };
  answer("quest2/doComplete",
         xml(playerXml(2, "<reward_silver>500</reward_silver><reward_cash>3</reward_cash>")));
  int ran = 0;
  QuestLogic2::doCompleteQuest2(stored(301, 2), [&] { ++ran; });
  settle();
  EXPECT_EQ(slot, 1);
  EXPECT_TRUE(popupRequests().empty()) << "neither \"rewardget\" nor \"reward\"";
  EXPECT_EQ(ran, 0);
  // Releases the held rewards in a single "reward" request. Its second argument is empty because
  // the claim's callback runs right here, so there is no handler left to pass on.
  QuestLogic2::onAfterItemEffect();
  EXPECT_EQ(popupRequests(), std::vector<std::string> { "reward [Silver:500 Cash:3] none" });
  EXPECT_EQ(ran, 1);
}

TEST_F(QuestLogicTest, ClaimedNextStepLeavesTheStoreUnlessTheListBringsItBack) {
  for (bool brought : { false, true }) {
    auto quest = stored(301, 2);
    // A quest of this end type is removed once claimed. If the answer's own list holds 301 again,
    // the removal must not take that new entry away, so the quest is found in the second round and
    // missing in the first.
    quest->end_type = "next";
    answer("quest2/doComplete",
           xml(brought ? "<quest2_list>" + questXml(301, 1) + "</quest2_list>" : ""));
    QuestLogic2::doCompleteQuest2(quest, nullptr);
    settle();
    EXPECT_EQ(Quest2Data::getQuest2(301) != nullptr, brought);
  }
}

TEST_F(QuestLogicTest, ErrorAnswerOfAClaimChangesNothing) {
  auto quest = stored(301, 2);
  answer("quest2/doComplete", errorXml(3));
  int ran = 0;
  QuestLogic2::doCompleteQuest2(quest, [&] { ++ran; });
  settle();
  // The quest keeps state 2 and can be claimed again. The failure shows as the one error popup of
  // the protocol layer, not as a reward request.
  EXPECT_EQ(Quest2Data::getQuest2(301)->state, 2);
  EXPECT_TRUE(popupRequests().empty());
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(overlay, 0) << "the overlay is down";
  EXPECT_EQ(popups.size(), 1u) << "the error popup";
}

// A confirmation stores its quest before clearing the quest's mark, so the
// store's own check sends nothing for that answer; an error clears it too.
TEST_F(QuestLogicTest, ReachConfirmationSendsOncePerTriggerAndAgainAfterAnError) {
  auto p = PlayerData::get();
  // Level 3 is past the quest's max_count of 2, so the condition is met on the client and a check
  // has a reason to ask the server.
  p->level = 3;
  auto reach = stored(201, 1, "reach_player_level", "normal");
  reach->cond_type = "reach";
  reach->max_count = 2;
  auto countSent = [this] {
    int n = 0;
    for (const std::string& url : urls())
      if (url.find("quest2/checkReady") != std::string::npos) ++n;
    return n;
  };
  // The server's answer leaves the quest in state 1, so it stays due for confirmation and a later
  // trigger sends it again.
  const std::string stillOpen =
      xml(questXml(201, 1,
                   "<cond>reach_player_level</cond><cond_type>reach</cond_type>"
                   "<max_count>2</max_count><type>normal</type>"));
  answer("quest2/checkReady", stillOpen);
  Quest2Data::checkReachQuest2List();
  Quest2Data::checkReachQuest2List();
  settle();
  EXPECT_EQ(countSent(), 1) << "a second trigger while one is out sends nothing";
  EXPECT_FALSE(Quest2Data::isReachPending(201));

  answer("quest2/checkReady", errorXml(3));
  Quest2Data::checkReachQuest2List();
  settle();
  EXPECT_EQ(countSent(), 2);
  EXPECT_TRUE(popups.empty()) << "confirmations fail silently";
  answer("quest2/checkReady", xml(""));
  Quest2Data::checkReachQuest2List();
  settle();
  EXPECT_EQ(countSent(), 3) << "the error cleared the mark";
  EXPECT_FALSE(Quest2Data::isReachPending(201)) << "an answer without \"quest2\" clears it too";
}

// A list load answered while a confirmation is out clears the marks and
// sends the quest again; the earlier answer must not clear the new send's
// mark, or each answer would send one more for ever.
TEST_F(QuestLogicTest, AConfirmationOutDuringAListLoadEndsAfterOneMore) {
  auto p = PlayerData::get();
  p->level = 3;
  auto reach = stored(201, 1, "reach_player_level", "normal");
  reach->cond_type = "reach";
  reach->max_count = 2;
  const std::string open = questXml(201, 1,
                                    "<cond>reach_player_level</cond><cond_type>reach</cond_type>"
                                    "<max_count>2</max_count><type>normal</type>");
  // More answers are queued than the two sends expected, so a runaway loop would show up as a
  // higher count and not stop early for want of an answer.
  for (int i = 0; i < 4; ++i) answer("quest2/checkReady", xml(open));
  answer("quest2/Quest2List", xml("<quest2_list>" + open + "</quest2_list>"));
  // The load is requested first and the confirmation right after, so the list's answer arrives
  // while the confirmation is still out.
  QuestLogic2::doGetQuest2ListOnly();
  Quest2Data::checkReachQuest2List();
  settle();
  int sent = 0;
  for (const std::string& url : urls())
    if (url.find("quest2/checkReady") != std::string::npos) ++sent;
  EXPECT_EQ(sent, 2);
  EXPECT_FALSE(Quest2Data::isReachPending(201));
}

TEST_F(QuestLogicTest, ListLoadRunsItsCallbackOrOnAnErrorItsFailureHandler) {
  answer("quest2/Quest2List", xml("<quest2_list>" + questXml(301, 2, "<type>daily</type>") +
                                  questXml(302, 1, "<type>daily</type>") + "</quest2_list>"));
  int ran = 0;
  int failed = 0;
  QuestLogic2::doGetQuest2List([&] { ++ran; }, [&] { ++failed; });
  settle();
  EXPECT_EQ(ran, 1);
  // The claimable 301, in state 2, is counted and the open 302, in state 1, is not.
  EXPECT_EQ(Quest2Data::remainDaily, 1) << "the badges are counted";
  answer("quest2/Quest2List", errorXml(3));
  QuestLogic2::doGetQuest2List([&] { ++ran; }, [&] { ++failed; });
  settle();
  // The success callback stays at its one run from the first load. The failure handler takes the
  // error instead, and no error popup is shown.
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(popups.empty());
}

// The refresh's callback reloads the list; the reload keeps its own
// callback although it is requested while the refresh's runs.
TEST_F(QuestLogicTest, WeeklyRefreshCallbackCanRequestTheReloadItWaitsFor) {
  answer("quest2/doRefreshWeeklyQuest", xml("<quest2_list>" + questXml(602, 1) + "</quest2_list>"));
  answer("quest2/Quest2List", xml("<quest2_list>" + questXml(602, 1) + "</quest2_list>"));
  int rebuilt = 0;
  // The inner load stores its callback while the outer one is still running. If the slot were
  // cleared after the run instead of before it, the new callback would be wiped and rebuilt would
  // stay 0.
  QuestLogic2::doRefreshWeeklyQuest([&] { QuestLogic2::doGetQuest2List([&] { ++rebuilt; }); });
  settle();
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(urls().size(), 2u);
  bool logged = false;
  for (const std::string& line : logLines)
    logged = logged || line.find("no \"player\"") != std::string::npos;
  EXPECT_TRUE(logged) << "the missing player record is logged";
}

TEST(QuestViewOrder, ClaimableFirstAndTakenLastKeepingTheStoreOrderWithinEachBand) {
  // The code is the position plus one, so the sorted codes show where each quest came from. State
  // 2 forms the first band and 3 the last, with 1 and 4 sharing the middle one.
  const int states[] = { 1, 3, 2, 4, 2 };
  QuestLogic2::QuestList list;
  for (int i = 0; i < 5; ++i) {
    auto q = std::make_shared<Quest2>();
    q->qcode = i + 1;
    q->state = states[i];
    list.push_back(q);
  }
  auto codes = [](const QuestLogic2::QuestList& l) {
    std::vector<int> out;
    for (const auto& q : l) out.push_back(q->qcode);
    return out;
  };
  auto descending = list;
  QuestLogic2::sortQuestView(descending, true);
  EXPECT_EQ(codes(descending), (std::vector<int> { 3, 5, 1, 4, 2 }));  // states 2 2 1 4 3
  // Ascending turns the bands around but not the order inside them: 1 still comes before 4, and 3
  // before 5. Reversing the descending result would give 2, 4, 1, 5, 3 instead.
  auto ascending = list;
  QuestLogic2::sortQuestView(ascending, false);
  EXPECT_EQ(codes(ascending), (std::vector<int> { 2, 1, 4, 3, 5 }));  // states 3 1 4 2 2
}

}  // namespace
