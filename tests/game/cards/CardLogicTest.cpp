// The card actions on the request road with a scripted transport: the path
// and parameters each sends, and how each answer reaches the stores and its
// own caller's callback.

#include "cards/CardLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CollectionData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/ItemEffectOverlay.h"
#include "shell/SceneControl.h"
#include "shell/Volatile.h"
#include "tests/game/protocol/ProtocolTestSupport.h"

namespace {

// The item-get overlay's part the mixes reach: every list shown, in order.
class RecordingItemEffect : public engine::Component, public ItemEffectOverlay {
public:
  // A single item is stored as a list of one, so tests compare both kinds of overlay call in the
  // same form.
  void addAndShow(std::shared_ptr<RewardItem> item) override { lists.push_back({ item }); }
  void addListAndShow(const std::vector<std::shared_ptr<RewardItem>>& itemList) override {
    lists.push_back(itemList);
  }
  void showGrade(int) override {}
  void remove() override {}
  std::vector<std::vector<std::shared_ptr<RewardItem>>> lists;
};

// The body sits directly under the root, so a test builds an answer by joining records as
// siblings.
std::string xml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + body + "</result>";
}

// Extra fields go inside the card element after its level, which is how the synthesis test adds
// its marks to a card.
std::string cardXml(int id, int level, const std::string& more = {}) {
  return "<card><card_id>" + std::to_string(id) + "</card_id><level>" + std::to_string(level) +
         "</level>" + more + "</card>";
}

std::string playerXml(int level, const std::string& more = {}) {
  return "<player><level>" + std::to_string(level) + "</level>" + more + "</player>";
}

// The code travels as the type attribute of the message element. With 3 the tests expect an
// ordinary refusal, with 8 the grade-up's offer of the shop.
std::string errorXml(int code) {
  return xml("<message type=\"" + std::to_string(code) + "\">ID_ERR</message>");
}

// Sets up the stores behind the card actions for each test and clears them again afterwards. The
// transport comes from the base class, so its SetUp runs first and its TearDown last.
class CardLogicTest : public prototest::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    // The stores and hook tables are emptied before the installs below, so the reset cannot wipe
    // anything an install puts in place.
    resetStores();
    GameData::reset();
    PlayerData::installStartupHooks();
    CardData::install();
    MapData::install();
    RewardItem::init();
    GameData::init();
    GameView::init();
    // A default player is held from the start, so tests can read PlayerData::get() at once. Its
    // level is 0, which the failed level-up relies on to show that nothing was written.
    PlayerData::set(std::make_shared<Player>(), true);
  }
  void TearDown() override {
    resetStores();
    GameView::reset();
    SceneControl::reset();
    InterDialogue::reset();
    MapData::reset();
    ProtocolTest::TearDown();
  }
  // Runs both before and after each test, so state left by one test cannot reach the next
  // whichever order they run in.
  static void resetStores() {
    CardLogic::reset();
    CardData::reset();
    CollectionData::reset();
    Quest2Data::reset();
    PlayerData::reset();
    RewardManager::reset();
    // Assigning a fresh struct drops the lambdas a test put into its hooks. Those capture the
    // test's locals by reference and must not outlive it.
    CardHooks::get() = CardHooks {};
    RewardHooks::get() = RewardHooks {};
  }

  // Two stored quests in progress whose conditions the actions name.
  static void questsInProgress(const std::vector<std::pair<int, std::string>>& quests) {
    // State 1 is what the tests treat as in progress. The condition text decides which actions
    // name the quest, and its code is what appears in their quest parameter.
    for (const auto& [code, cond] : quests) {
      auto q = std::make_shared<Quest2>();
      q->qcode = code;
      q->cond = cond;
      q->state = 1;
      Quest2Data::quest2Dict.set(code, q);
    }
  }

  // The latest request's action and parameters, as it goes on the wire.
  static std::string lastSent() {
    // Needs at least one request already made, because it reads the back of the list. It cuts off
    // the base address and the running sequence number, which would differ from case to case:
    // "card/doExpup?seq=5&id=1001" becomes "card/doExpup id=1001".
    const std::string& uri = Comm::httpExcuters.back()->uri;
    std::string rest = uri.substr(std::string(kBase).size());
    const auto seq = rest.find("?seq=");
    const auto amp = rest.find('&', seq);
    return rest.substr(0, seq) + " " + rest.substr(amp + 1);
  }

  // Scripts an answer for a path and must be called before the action is sent. Two answers for one
  // path are used up in the order they were added.
  void answer(const std::string& action, const std::string& body) {
    fake->enqueue(std::string("/game/") + action, testkit::FakeAnswer::ok(body));
  }
};

TEST_F(CardLogicTest, EveryActionSendsItsPathAndParametersInOrder) {
  // Each condition gets its own code, so the quest parameter shows which conditions an action
  // looked for. Level-up finds 11 and 12 and sends them as "11%2C12", the encoded form of "11,12".
  questsInProgress({ { 11, "do_card_levelup" },
                     { 12, "do_use_silver" },
                     { 13, "do_card_reinforceup" },
                     { 14, "do_synthesis_make_card" },
                     { 15, "do_gift" },
                     { 16, "do_card_synthesis_all" } });
  auto card = std::make_shared<Card>();
  card->card_id = 1001;
  struct Case {
    std::function<void()> send;
    std::string sent;
  };
  // Texts are compared in percent-encoded form. An action that reports quests sends the parameter
  // even with no match, as doTraitSet does with an empty "quest=", while doExpUp has no such
  // parameter at all. The tutorial case stands near the end because it leaves a tutorial record in
  // Quest2Data that turns doSynthesis to the doSynthesisTuto path, so a plain doSynthesis case
  // placed after it would fail.
  const std::vector<Case> cases = {
    { [] { CardLogic::levelup(1001, {}); }, "card/doLevelup id=1001&quest=11%2C12" },
    { [] { CardLogic::doExpUp(1001, {}); }, "card/doExpup id=1001" },
    { [] { CardLogic::reinforceup(1001, {}); }, "card/doReinforce id=1001&quest=13" },
    { [] { CardLogic::awake(1001, {}); }, "card/doAwake id=1001" },
    { [] { CardLogic::doGradeUp(1001, {}, {}); }, "card/doGradeUp id=1001&quest=14" },
    { [] { CardLogic::doSellSkill(2001, 1, 150); }, "card/doSellSkill cardid=2001&mode=1&exp=150" },
    { [] { CardLogic::doGetCard(1003, {}); }, "card/DoGetCard card_id=1003" },
    { [] { CardLogic::doTraitNormal(1001, 3, 2); },
      "trait/doTraitNormal card_id=1001&cat=3&idx=2&quest=12" },
    { [] { CardLogic::doTraitSet(1001, 2, 77); },
      "trait/doSetTrait card_id=1001&idx=2&tid=77&quest=" },
    { [] { CardLogic::doTraitUnLock(1001, 3); }, "trait/doTraitRelease card_id=1001&idx=3" },
    { [] { CardLogic::doTraitInit(1001); }, "trait/doTraitInit card_id=1001" },
    { [card] { CardLogic::TraitLevelup(*card, 4, {}); },
      "card/doTraitLevelup cardId=1001&traitIndex=4" },
    { [] { CardLogic::doGift(1001, {}); }, "card/doGift id=1001" },
    { [] { CardLogic::doGiftNew(1001, 5, -1, {}); },
      "card/doGiftNew cardId=1001&giftId=5&cnt=-1&quest=15" },
    { [] { CardLogic::doGiftForTuto({}, 1, 0); }, "card/doGiftTuto state=1&id=0" },
    { [] { CardLogic::doSay(1001, {}); }, "card/doSay id=1001" },
    { [] { CardLogic::doOpenEpisode(31); }, "card/doOpenEpisode eid=31" },
    { [] { CardLogic::doFav(1001); }, "card/doFavCard id=1001" },
    { [] { CardLogic::doUnFav(1001); }, "card/doUnFavCard id=1001" },
    { [] { CardLogic::doSynthesis(9, "1203,0,3_1450,2,0"); },
      "card/doSynthesis id=9&code=1203%2C0%2C3_1450%2C2%2C0&quest=14%2C16" },
    { [] { CardLogic::doSynthesisForTuto({}, 2); }, "card/doSynthesisTuto state=2" },
    { [] { CardLogic::doMix(4, {}, "501,0,0,0"); },
      "card/doMix id=4&cids=501%2C0%2C0%2C0&quest=12" },
    { [] { CardLogic::doMix(4, {}, ""); }, "card/doMix id=4&cids=&quest=12" },
    { [] { CardLogic::doMixScroll(6); }, "card/doMixScroll id=6" },
    { [] { CardLogic::doGetCollectionRewardOne(2); }, "card/getCollectionReward idx=2" },
    { [] { CardLogic::doChkCompletePuzzle(3); }, "collection/doPuzzleComplete id=3" },
    { [] {
       auto tutorial = std::make_shared<PlayerQuest2>();
       tutorial->do_synthesis = 1;
       Quest2Data::playerQuest2 = tutorial;
       CardLogic::doSynthesis(9, "1203,0,3");
     },
      "card/doSynthesisTuto state=1&id=9&code=1203%2C0%2C3&quest=14%2C16" },
    { [] { CardLogic::collectionCheck(5); }, "card/CollectionCheck idx=5" },
  };
  for (const Case& c : cases) {
    // No answer is scripted and settle is not called, since the address can be read as soon as the
    // action returns.
    c.send();
    EXPECT_EQ(lastSent(), c.sent);
  }
}

TEST_F(CardLogicTest, LevelupStoresTheAnswerAndRunsItsCallbackWithTheNewCard) {
  int gachaTaken = 0;
  // The hook counts its calls and returns an empty optional, meaning no gain. The count has to
  // stay 0 here because the answer carries no lottery record.
  RewardHooks::get().takePlayerGacha = [&](const BeanPtr&) {
    ++gachaTaken;
    return std::optional<GachaPointGain>();
  };
  int notices = 0;
  // Counts the notices to the card screens. The answer changes both player and card, yet one
  // notice is expected.
  CardData::updater.add([&] { ++notices; });
  std::vector<int> levels;
  answer("card/doLevelup", xml(playerXml(4) + cardXml(1001, 7)));
  CardLogic::levelup(1001, [&](std::shared_ptr<Card> c) { levels.push_back(c->level); });
  settle();
  EXPECT_EQ(levels, std::vector<int> { 7 });
  EXPECT_EQ(CardData::get(1001, true)->level, 7);
  EXPECT_EQ(PlayerData::get()->level, 4);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(gachaTaken, 0) << "no lottery record in the answer";
}

// A callback belongs to its request: the failed level-up's never runs, and
// the experience-up runs only its own.
TEST_F(CardLogicTest, AFailedLevelupDropsItsCallbackAndALaterExpUpRunsOnlyItsOwn) {
  std::vector<std::string> ran;
  answer("card/doLevelup", errorXml(3));
  CardLogic::levelup(1001, [&](std::shared_ptr<Card>) { ran.push_back("levelup"); });
  settle();
  ASSERT_EQ(popups.size(), 1u);
  // The error answer must leave both stores alone: there is still no card 1001, and the player
  // still has the default level 0.
  EXPECT_EQ(CardData::get(1001, true), nullptr);
  EXPECT_EQ(PlayerData::get()->level, 0);

  // This action has its own callback. If the failed level-up's callback were still kept somewhere,
  // a "levelup" entry would turn up in the list as well.
  answer("card/doExpup", xml(playerXml(2) + cardXml(1001, 3)));
  CardLogic::doExpUp(
      1001, [&](std::shared_ptr<Card> c) { ran.push_back("expup " + std::to_string(c->level)); });
  settle();
  EXPECT_EQ(ran, std::vector<std::string> { "expup 3" });
}

TEST_F(CardLogicTest, TwoCallersInFlightEachGetTheirOwnAnswersCard) {
  std::vector<std::string> ran;
  // Both answers are for the same path and differ only in the card. Mixing up the callers would
  // therefore show as "first 1002" or "second 1001".
  answer("card/doAwake", xml(playerXml(1) + cardXml(1001, 5)));
  answer("card/doAwake", xml(playerXml(1) + cardXml(1002, 6)));
  // The second request goes out before the first is answered, so a callback kept in one shared
  // slot would be overwritten here.
  CardLogic::awake(
      1001, [&](std::shared_ptr<Card> c) { ran.push_back("first " + std::to_string(c->card_id)); });
  CardLogic::awake(1002, [&](std::shared_ptr<Card> c) {
    ran.push_back("second " + std::to_string(c->card_id));
  });
  settle();
  settle();
  EXPECT_EQ(ran, (std::vector<std::string> { "first 1001", "second 1002" }));
}

TEST_F(CardLogicTest, GradeUpAppliesQuestsAfterTheNoticeAndHandsTheShopToCodeEight) {
  questsInProgress({ { 14, "do_synthesis_make_card" } });
  std::vector<int> stateAtNotice;
  // Records the quest's state at the moment the card notice goes out. It must still be 1 then, and
  // 2 once the answer is fully handled, which fixes the order: notice first, quests second.
  CardData::updater.add([&] { stateAtNotice.push_back(Quest2Data::getQuest2(14)->state); });
  int cards = 0;
  answer("card/doGradeUp",
         xml(playerXml(1) + cardXml(1001, 1) +
             "<quest2_list><quest2><qcode>14</qcode><state>2</state></quest2></quest2_list>"));
  // The shop callback is empty because a successful answer has no use for it.
  CardLogic::doGradeUp(
      1001, [&](std::shared_ptr<Card>) { ++cards; }, [] {});
  settle();
  EXPECT_EQ(stateAtNotice, std::vector<int> { 1 });
  EXPECT_EQ(Quest2Data::getQuest2(14)->state, 2);
  EXPECT_EQ(cards, 1);

  int shop = 0;
  // Code 8 leads to a decision popup instead of running the shop callback at once. Only confirming
  // it raises shop to 1, and cards stays at the 1 counted in the first half.
  answer("card/doGradeUp", errorXml(8));
  CardLogic::doGradeUp(
      1001, [&](std::shared_ptr<Card>) { ++cards; }, [&] { ++shop; });
  settle();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind, "Decision");
  ASSERT_TRUE(popups[0].onConfirm);
  popups[0].onConfirm();
  EXPECT_EQ(shop, 1);
  EXPECT_EQ(cards, 1);
}

TEST_F(CardLogicTest, SellSkillToastsTheMedalGainAndTellsItsListeners) {
  // Builds the smallest toast that can show text, an object with a text child, and registers it so
  // that the action can reach it through GameView.
  engine::Object* o = engine::Object::create("volatile");
  auto* toast = o->addComponent<Volatile>();
  toast->volatileMsg = engine::Object::create("txt_msg", o)->addComponent<engine::Text>();
  GameView::registerVolatile(toast);
  // The $0 in the template is replaced by the gain, not by the new total.
  L::dict = L::Dict { { "ID_COMMON_CONST_MSG_SELL_SKILL", "+$0 medals" } };
  auto held = std::make_shared<Player>();
  // The gain is the difference between the held player and the answer's: 50 - 20 = 30. The old
  // count therefore has to be read before the answer replaces the record.
  held->tower_medal = 20;
  PlayerData::set(held, true);
  int told = 0;
  auto listener = CardLogic::callbackSellSkill.add([&] { ++told; });
  answer("card/doSellSkill", xml(playerXml(1, "<tower_medal>50</tower_medal>") + cardXml(2001, 1)));
  CardLogic::doSellSkill(2001, 2, 0);
  settle();
  EXPECT_EQ(toast->volatileMsg->text(), "+30 medals");
  EXPECT_EQ(told, 1);
  // The listener captures a local by reference, so it is removed before the test returns.
  CardLogic::callbackSellSkill.remove(listener);
}

TEST_F(CardLogicTest, AnAnswerWithoutTheRecordItsActionIsAboutIsRefusedWhole) {
  // Reinforcing answers without a player record, as the server sends it.
  int ran = 0;
  // This shows the other side of the rule: reinforcing is about the card, so a card without a
  // player is enough and the callback runs.
  answer("card/doReinforce", xml(cardXml(1001, 2)));
  CardLogic::reinforceup(1001, [&](std::shared_ptr<Card>) { ++ran; });
  settle();
  EXPECT_EQ(ran, 1);

  const std::string player = playerXml(9, "<silver>123</silver>");
  const std::string card = cardXml(1001, 6);
  const std::string list = "<card_list>" + card + "</card_list>";
  // Each body holds well-formed records but lacks one its action needs. Level-up gets a player
  // without a card, awakening a card without a player, and a mix gets the player and card list
  // without the single card that was made.
  struct Case {
    const char* action;
    std::string body;
    std::function<void(int&)> send;
  };
  // These build callbacks that count into the counter of the current pass, one for actions that
  // hand over a card and one for those that hand over nothing.
  auto held = [](int& n) { return [&n](std::shared_ptr<Card>) { ++n; }; };
  auto plain = [](int& n) { return [&n] { ++n; }; };
  Card owned;
  owned.card_id = 1001;
  const Case cases[] = {
    { "card/doLevelup", player, [&](int& n) { CardLogic::levelup(1001, held(n)); } },
    { "card/doExpup", player, [&](int& n) { CardLogic::doExpUp(1001, held(n)); } },
    { "card/doReinforce", player, [&](int& n) { CardLogic::reinforceup(1001, held(n)); } },
    { "card/doAwake", card, [&](int& n) { CardLogic::awake(1001, held(n)); } },
    { "card/doGradeUp", player, [&](int& n) { CardLogic::doGradeUp(1001, held(n), plain(n)); } },
    { "card/doSellSkill", player, [&](int&) { CardLogic::doSellSkill(1001, 1, 0); } },
    { "card/doTraitLevelup", player, [&](int& n) { CardLogic::TraitLevelup(owned, 1, held(n)); } },
    { "trait/doTraitNormal", player, [&](int&) { CardLogic::doTraitNormal(1001, 1, 1); } },
    { "trait/doTraitRelease", player, [&](int&) { CardLogic::doTraitUnLock(1001, 1); } },
    { "trait/doTraitInit", card, [&](int&) { CardLogic::doTraitInit(1001); } },
    { "card/doGift", player, [&](int& n) { CardLogic::doGift(1001, plain(n)); } },
    { "card/doGiftNew", "<gift><id>1</id></gift>",
      [&](int& n) { CardLogic::doGiftNew(1001, 1, 1, plain(n)); } },
    { "card/doOpenEpisode", player, [&](int&) { CardLogic::doOpenEpisode(3); } },
    { "card/doSynthesis", player, [&](int&) { CardLogic::doSynthesis(1, "1,2"); } },
    { "card/doMix", player + list, [&](int& n) { CardLogic::doMix(1, held(n), "1,2,3,4"); } },
    { "card/doMixScroll", list, [&](int&) { CardLogic::doMixScroll(1); } },
    { "player/doDeploy", player, [&](int&) { CardLogic::deploy(1, 1, 1001, 0); } },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Each pass starts from known values that differ from those in the bodies: card level 5
    // against 6, player level 3 against 9, silver 1000 against 123. A record stored in part would
    // show up in the checks below.
    auto stored = std::make_shared<Card>();
    stored->card_id = 1001;
    stored->level = 5;
    CardData::setOne(stored);
    auto before = std::make_shared<Player>();
    before->level = 3;
    before->silver = 1000;
    PlayerData::set(before, true);
    int notices = 0;
    // Added after the card is stored, so the preparation is not counted. It captures a local of
    // the loop and is removed before the pass ends.
    auto counter = CardData::updater.add([&] { ++notices; });
    // Set to true beforehand so that the gift actions can be seen clearing it.
    GameView::setChkComplete(true);
    answer(c.action, xml(c.body));
    int callbacks = 0;
    c.send(callbacks);
    settle();
    CardData::updater.remove(counter);
    // Actions that take no callback leave this at 0 in any case. For them the notice and store
    // checks carry the test.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(PlayerData::get()->silver, 1000);
    EXPECT_EQ(PlayerData::get()->level, 3);
    EXPECT_EQ(CardData::get(1001, true)->level, 5);
    // The prefix matches both card/doGift and card/doGiftNew. Even a refused gift answer must
    // clear the flag.
    if (std::string_view(c.action).starts_with("card/doGift")) {
      EXPECT_FALSE(GameView::getChkComplete()) << "the relation page may redraw";
    }
  }
}

TEST_F(CardLogicTest, TalentAnswersRunThePopupsHooksInTheirOrder) {
  questsInProgress({ { 21, "do_trait_set_count" } });
  const std::string cardOnly = cardXml(1001, 1);
  const std::string withPlayer = playerXml(1) + cardOnly;

  // The popup hidden: stores only.
  answer("trait/doTraitNormal", xml(withPlayer));
  // No talent hook is set yet, so this also shows that the action copes with empty hooks.
  CardLogic::doTraitNormal(1001, 1, 1);
  settle();
  ASSERT_NE(CardData::get(1001, true), nullptr);

  std::vector<std::string> ran;
  CardData::onRefreshTalentViewCallback = [&] { ran.push_back("view"); };
  CardData::onRefreshTalentCloseCallback = [&] { ran.push_back("close"); };
  // Records the quest state when the hook runs. It reads 1 although the answer carries 2, so the
  // hook comes before the quests are applied.
  CardData::onLastTalentSelect = [&] {
    ran.push_back("set, quest state " + std::to_string(Quest2Data::getQuest2(21)->state));
  };
  // Set once for two talent resets. The first runs close and then restart, the second only close,
  // so the restart hook is used up by its first run.
  CardData::onRefreshTalentRestartCallback = [&] { ran.push_back("restart"); };
  answer("trait/doTraitInit", xml(withPlayer));
  CardLogic::doTraitInit(1001);
  settle();
  // From the confirmation the restart hook is empty: the close hook alone.
  answer("trait/doTraitInit", xml(withPlayer));
  CardLogic::doTraitInit(1001);
  settle();
  // Setting a talent is answered with a card and no player, and that is accepted. A talent reset
  // with the same records is refused in the test of missing records.
  answer("trait/doSetTrait",
         xml(cardOnly +
             "<quest2_list><quest2><qcode>21</qcode><state>2</state></quest2></quest2_list>"));
  CardLogic::doTraitSet(1001, 1, 5);
  settle();
  answer("trait/doTraitRelease", xml(withPlayer));
  CardLogic::doTraitUnLock(1001, 2);
  settle();
  // In order: the first reset gives "close" and "restart", the second "close", setting a talent
  // its own hook only, and the release only "view".
  EXPECT_EQ(ran, (std::vector<std::string> { "close", "restart", "close", "set, quest state 1",
                                             "view" }));
  EXPECT_EQ(Quest2Data::getQuest2(21)->state, 2);
}

TEST_F(CardLogicTest, RelationGiftsRunThePagesCallbackThenThePopupsRebuild) {
  std::vector<std::string> ran;
  const std::string answerText = xml(cardXml(1001, 1));
  answer("card/doGiftNew", answerText);
  // The popup's callback is still empty, so the page's callback runs alone.
  CardLogic::doGiftNew(1001, 5, 1, [&] { ran.push_back("page"); });
  settle();
  // Unlike the page's callback, which is passed with each request, this one is set on CardLogic
  // itself. The second gift therefore gives "page" and then "popup".
  CardLogic::rel_popup_gift_callback = [&] { ran.push_back("popup"); };
  answer("card/doGiftNew", answerText);
  CardLogic::doGiftNew(1001, 5, 1, [&] { ran.push_back("page"); });
  settle();
  EXPECT_EQ(ran, (std::vector<std::string> { "page", "page", "popup" }));

  // An error answer lets the older page redraw and runs nothing.
  GameView::setChkComplete(true);
  answer("card/doGift", errorXml(3));
  CardLogic::doGift(1001, [&] { ran.push_back("gift"); });
  settle();
  EXPECT_FALSE(GameView::getChkComplete());
  // The three entries come from the two gifts above. A fourth would mean that the failed gift had
  // run its callback.
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(CardLogicTest, TutorialGiftsShowRewardsOnlyWhileTheTutorialStaysAtOne) {
  // Step 2 means the tutorial has moved on, step 1 that it has stayed. Both answers carry the same
  // reward of 10 silver, so the step alone decides whether rewards are shown.
  for (int step : { 2, 1 }) {
    SCOPED_TRACE(step);
    // Puts the effect type back to 0, so that each pass sees only what its own answer sets.
    RewardManager::reset();
    int done = 0;
    answer("card/doGiftTuto",
           xml(playerXml(1, "<reward_silver>10</reward_silver>") + "<player_quest2><do_relation>" +
               std::to_string(step) + "</do_relation></player_quest2>"));
    CardLogic::doGiftForTuto([&] { ++done; }, 1, 0);
    settle();
    EXPECT_EQ(Quest2Data::playerQuest2->do_relation, step);
    EXPECT_EQ(RewardManager::effectType, step == 1 ? RewardManager::kNormal : 0);
    // The caller is told in both passes, whether or not rewards are shown.
    EXPECT_EQ(done, 1);
  }
}

TEST_F(CardLogicTest, TalkWithoutABuffStillTellsTheCardScreens) {
  int notices = 0, done = 0;
  CardData::updater.add([&] { ++notices; });
  // The answer succeeds but holds no record at all. The card notice and the caller's callback are
  // still expected.
  answer("card/doSay", xml(""));
  CardLogic::doSay(1001, [&] { ++done; });
  settle();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(CardLogicTest, AnOpenedEpisodeWithStatusOneHandsItsStoryToTheDialogueScene) {
  auto held = std::make_shared<Player>();
  // The held player and the answer's player carry the same name, so the dialogue's name check
  // holds whichever of the two is read.
  held->name = "Sample";
  PlayerData::set(held, true);
  // The answer has two parts: the episode record that goes into the card store, and a result whose
  // status decides whether the story opens.
  const auto episodeAnswer = [](int status) {
    return xml(playerXml(1, "<name>Sample</name>") +
               "<episode><episode_id>31</episode_id><clear>1</clear></episode>"
               "<episode_result><id>31</id><status>" +
               std::to_string(status) + "</status><episode>ep_31</episode></episode_result>");
  };
  // With status 0 the episode is stored, but neither the dialogue nor the page to return to is
  // set.
  answer("card/doOpenEpisode", episodeAnswer(0));
  CardLogic::doOpenEpisode(31);
  settle();
  ASSERT_NE(CardData::GetEpisode(31), nullptr);
  EXPECT_FALSE(InterDialogue::textName);
  EXPECT_FALSE(MapData::prev_page_key);

  // With status 1 the result's text "ep_31" becomes the dialogue's text name. The return page is
  // set to "relation" and the scene flow to m2e, so the player comes back to where the episode was
  // opened.
  answer("card/doOpenEpisode", episodeAnswer(1));
  CardLogic::doOpenEpisode(31);
  settle();
  EXPECT_EQ(InterDialogue::textName, std::optional<std::string>("ep_31"));
  EXPECT_FALSE(InterDialogue::textName2);
  EXPECT_TRUE(InterDialogue::IS_EPISODE_BACK);
  EXPECT_EQ(InterDialogue::playerName, std::optional<std::string>("Sample"));
  EXPECT_EQ(MapData::prev_page_key, std::optional<std::string>("relation"));
  EXPECT_EQ(SceneControl::flow, SceneControl::Flow::m2e);
}

TEST_F(CardLogicTest, SynthesisReportsOnlyTheCardsItMade) {
  std::vector<int> made;
  // Starts as true, so the later false can only come from the hook having run with an empty
  // record.
  bool hadRecord = true;
  CardHooks::get().callCompleteSynthesis = [&](const BeanPtr& synthesis,
                                               const std::vector<std::shared_ptr<Card>>& cards) {
    hadRecord = static_cast<bool>(synthesis);
    for (const auto& c : cards) made.push_back(c->card_id);
  };
  // Takes the id, the synthesis mark and the reward mark, in that order.
  const auto synCard = [](int id, int synthesis, int reward) {
    return cardXml(id, 1,
                   "<synthesis>" + std::to_string(synthesis) + "</synthesis><syn_reward>" +
                       std::to_string(reward) + "</syn_reward>");
  };
  // Written as synthesis and reward, card 2 (0, 1) and card 5 (3, 2) are reported. Cards 1 (1, 5)
  // and 3 (2, 4) are left out despite their rewards, and card 4 (0, 0) has no reward.
  answer("card/doSynthesis",
         xml(playerXml(1) + "<card_list>" + synCard(1, 1, 5) + synCard(2, 0, 1) + synCard(3, 2, 4) +
             synCard(4, 0, 0) + synCard(5, 3, 2) + "</card_list>"));
  CardLogic::doSynthesis(9, "1,0,1");
  settle();
  EXPECT_EQ(made, (std::vector<int> { 2, 5 }));
  EXPECT_FALSE(hadRecord) << "no \"synthesis\" in the answer";
  // The filter applies to the report alone: every card in the list is stored.
  for (int id : { 1, 2, 3, 4, 5 }) EXPECT_NE(CardData::get(id, true), nullptr) << id;

  made.clear();
  // Here the list holds only synthesis marks 1 and 2, so no card is reported, but the cards are
  // stored all the same.
  answer("card/doSynthesis",
         xml(playerXml(1) + "<card_list>" + synCard(6, 1, 5) + synCard(7, 2, 5) + "</card_list>"));
  CardLogic::doSynthesis(9, "6,0,1");
  settle();
  EXPECT_TRUE(made.empty());
  EXPECT_NE(CardData::get(7, true), nullptr);
}

TEST_F(CardLogicTest, MixesShowWhatTheyMadeThroughTheItemGetOverlay) {
  // Stands in for the real overlay. It has to be registered before the mixes, which reach it
  // through GameView.
  auto* effect = engine::Object::create("effect")->addComponent<RecordingItemEffect>();
  GameView::registerItemEffect(effect);
  // Writes each shown list as type:id:amount with a space after each item, so one scroll gain
  // reads "[Scroll:2:3 ]" and a list without items reads "[]".
  const auto shown = [&] {
    std::vector<std::string> out;
    for (const auto& list : effect->lists) {
      std::string s = "[";
      for (const auto& r : list)
        s += r->type.value_or("-") + ":" + std::to_string(r->id) + ":" + std::to_string(r->amount) +
             " ";
      out.push_back(s + "]");
    }
    return out;
  };
  // Sets the counts the first scroll mix is measured against. Attack stays at 4 and defence goes
  // from 1 to 4, which gives the single item of 3.
  auto held = std::make_shared<Player>();
  held->atk_scroll = 4;
  held->def_scroll = 1;
  PlayerData::set(held, true);
  answer("card/doMixScroll",
         xml(playerXml(1, "<atk_scroll>4</atk_scroll><def_scroll>4</def_scroll>") +
             "<card_list></card_list>"));
  CardLogic::doMixScroll(6);
  settle();
  // The held counts are now 4 and 4 from the first answer. Attack falls to 2 and defence stays, so
  // nothing was gained, yet an empty list is still shown.
  answer("card/doMixScroll",
         xml(playerXml(1, "<atk_scroll>2</atk_scroll><def_scroll>4</def_scroll>") +
             "<card_list></card_list>"));
  CardLogic::doMixScroll(6);
  settle();

  std::vector<int> mixed;
  // The card list and the single card have different roles. Cards 501 and 502 only update the
  // store, while 900 is the card that was made and goes to both the overlay and the callback.
  answer("card/doMix", xml(playerXml(1) + "<card_list>" + cardXml(501, 1) + cardXml(502, 1) +
                           "</card_list>" + cardXml(900, 1)));
  CardLogic::doMix(
      4, [&](std::shared_ptr<Card> c) { mixed.push_back(c->card_id); }, "501,502,0,0");
  settle();
  EXPECT_EQ(shown(), (std::vector<std::string> { "[Scroll:2:3 ]", "[]", "[Card:900:1 ]" }));
  EXPECT_EQ(mixed, std::vector<int> { 900 });
  EXPECT_NE(CardData::get(502, true), nullptr);
}

TEST_F(CardLogicTest, ACollectionRewardStoresTheCollectionAndGrantsItsRewards) {
  answer("card/getCollectionReward",
         xml("<collection><type>card</type><idx>2</idx><chk_reward>1</chk_reward></collection>" +
             playerXml(0, "<reward_silver>100</reward_silver>") + "<card_list>" + cardXml(1001, 1) +
             "</card_list>"));
  CardLogic::doGetCollectionRewardOne(2);
  settle();
  ASSERT_EQ(RewardManager::cardGetList.size(), 1u);
  EXPECT_EQ(RewardManager::effectType, RewardManager::kNormal);
  EXPECT_NE(CardData::get(1001, true), nullptr);
  EXPECT_EQ(PlayerData::get()->reward_silver, 100);
}

}  // namespace
