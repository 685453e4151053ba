// The gacha's requests: what a draw sends and which action, the reveal
// order a draw answer gives the show, the draw guard on every road, broken
// and error answers, and the mileage claims.

#include <gtest/gtest.h>

#include "campaign/Quest2Data.h"
#include "shell/GameMain.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace {

using namespace shoptest;

// Point1 of 40 and hero_point of 8 are fixed, and free1 varies so that a test can tell a newly
// stored record from an earlier one.
std::string gachaRecord(int free1 = 0) {
  return "<player_gacha><point1>40</point1><free1>" + std::to_string(free1) +
         "</free1><hero_point>8</hero_point></player_gacha>";
}

// The gacha text holds tokens separated by spaces. Each is a plain count such as "1", or a
// position and a count such as "2_1", position 2 taking one.
std::string cardXml(int id, const std::string& gacha) {
  return "<card><card_id>" + std::to_string(id) + "</card_id><gacha>" + gacha + "</gacha></card>";
}

// A "gacha/doGacha" answer of these cards (and rewards).
std::string drawAnswer(const std::string& cards, const std::string& rewards = "") {
  // The cash of 70 here and the point1 of 40 in the record are what the tests look for afterwards
  // to see that the answer was stored.
  return answer("<player><level>10</level><tutorial>1</tutorial><cash>70</cash></player>" +
                gachaRecord() + "<card_list>" + cards + "</card_list>" + rewards);
}

// The transport succeeds and the error sits in the body as a message, so these tests run the
// answer handling and not a connection failure.
FakeAnswer errorAnswer() {
  return FakeAnswer::ok(answer("<message type=\"3\">ID_COMMON_CONST_MSG_POPUP_DESC_IN_DEV"
                               "</message>"));
}

class GachaRequestTest : public ShopTest {
protected:
  void SetUp() override {
    ShopTest::SetUp();
    // Row 2 is the reward pool, the one row here drawn through "gacha/doGachaNew". Row 4 is the
    // one whose retry asks for confirmation first, which TheDrawGuard relies on.
    GachaData::setModel(std::vector { row(1, "card"), row(2, "reward"), row(3, "tutorial"),
                                      row(4, "skill", 2), row(5, "eventCard", 1) });
    openPage();
  }

  // The cards the show was given, as "id xcount".
  static std::vector<std::string> shown() {
    // This reads the list shared by all draws, so after a failed draw it still gives the cards of
    // the last good one.
    std::vector<std::string> out;
    for (const auto& c : GachaInput::cardList)
      out.push_back(std::to_string(c->card_id) + " x" + std::to_string(c->gacha_count));
    return out;
  }
};

TEST_F(GachaRequestTest, ADrawAsksTheActionOfItsPoolWithTheQuestValue) {
  // The expected quest value is built by the same helper calls with the same five words, so the
  // test checks that the value is sent, not what it contains.
  const std::string quest = Comm::makeParam(
      { "quest", Quest2Data::makeReqQuest2("do_gacha", "none2", "none3", "none4", "none5") });
  struct Case {
    int id;
    const char* action;
  };
  for (const Case c : { Case { 1, "gacha/doGacha" }, Case { 2, "gacha/doGachaNew" },
                        Case { 3, "gacha/doGacha" }, Case { 5, "gacha/doGacha" } }) {
    // An error answer ends each draw without a show, so the next row starts with the guard
    // released and the loading cover down.
    fake->enqueue(std::string("/game/") + c.action, errorAnswer());
    GachaLogic::gacha(c.id);
    // The cover and the guard are checked before settle(), because both must be up as soon as the
    // draw is asked for, not when the answer comes.
    EXPECT_EQ(loading->count, 1);
    EXPECT_TRUE(GachaLogic::isGachaProcNow);
    settle();
    // Three of the rows share one action and sent() keeps every request to it, so only the last
    // entry belongs to this case.
    EXPECT_EQ(sent(c.action).back(), "id=" + std::to_string(c.id) + "&" + quest) << c.id;
    EXPECT_EQ(GachaLogic::lastId, c.id) << "a failed draw keeps the row asked for";
    EXPECT_FALSE(GachaLogic::isGachaProcNow);
    EXPECT_EQ(loading->count, 0);
  }
  // A row the catalogue lacks sends nothing and sets no guard.
  GachaLogic::gacha(99);
  EXPECT_FALSE(GachaLogic::isGachaProcNow);
  // The last id stays at 5, the final row of the loop, so a retry after an unknown row would still
  // ask for the last real one. The four requests counted below are the four cases.
  EXPECT_EQ(GachaLogic::lastId, 5);
  settle();
  EXPECT_EQ(fake->requests().size(), 4u);
}

TEST_F(GachaRequestTest, TheDrawAnswerGivesTheShowItsCardsInRevealOrder) {
  struct Case {
    const char* what;
    std::string cards;
    std::vector<std::string> shown;
  };
  // In the last case "3_1" puts card 11 at position 3 and "x_1" is dropped. Then "0_2" puts card
  // 12 at 0, while its "3_5" loses to the card already at 3. "y" gives card 13 nothing. Positions
  // 1 and 2 stay empty and are skipped, which leaves 12 x2, then 11 x1.
  const Case cases[] = {
    { "plain counts take the next positions", cardXml(11, "1") + cardXml(12, "1 1"),
      { "11 x1", "12 x1", "12 x1" } },
    { "positions place the cards", cardXml(11, "0_1 2_1") + cardXml(12, "1_3"),
      { "11 x1", "12 x3", "11 x1" } },
    { "a count of 0 takes no position", cardXml(11, "0") + cardXml(12, "1"), { "12 x1" } },
    { "a gap, a repeat and a token that is no number",
      cardXml(11, "3_1 x_1") + cardXml(12, "0_2 3_5") + cardXml(13, "y"),
      { "12 x2", "11 x1" } },
  };
  for (const Case& c : cases) {
    fake->enqueue("/game/gacha/doGacha", FakeAnswer::ok(drawAnswer(c.cards)));
    // The counter runs on over the cases, so each one is measured from its own start.
    const int before = shows;
    GachaLogic::gacha(1);
    settle();
    EXPECT_EQ(shown(), c.shown) << c.what;
    EXPECT_EQ(shows, before + 1) << c.what;
    EXPECT_FALSE(GachaLogic::isGachaProcNow) << c.what;
  }
  EXPECT_TRUE(CardData::get(11, true)) << "a card that takes no position is still stored";
  EXPECT_EQ(PlayerData::get()->cash, 70);
  EXPECT_EQ(GachaData::getPlayerGacha()->point1, 40);
}

TEST_F(GachaRequestTest, ExtraRewardsAndTheRewardPoolKeepTheirOwnLists) {
  fake->enqueue("/game/gacha/doGacha",
                FakeAnswer::ok(drawAnswer(cardXml(11, "1"),
                                          "<gacha_reward_list><gacha_reward><type>Gold</type>"
                                          "<amount>5</amount><gacha_code>2</gacha_code>"
                                          "</gacha_reward></gacha_reward_list>")));
  GachaLogic::gacha(1);
  settle();
  ASSERT_EQ(GachaInput::gachaRewards.size(), 1u);
  // The reward's code "2" names no position, so it takes the first one, key 0. The later code
  // "1_1" names position 1 and is found under key 1.
  EXPECT_TRUE(GachaInput::gachaRewards.contains(0));

  fake->enqueue("/game/gacha/doGachaNew",
                FakeAnswer::ok(answer(gachaRecord() +
                                      "<gacha_reward_list><gacha_reward><type>Dia</type>"
                                      "<amount>9</amount><gacha_code>1_1</gacha_code>"
                                      "</gacha_reward></gacha_reward_list>")));
  GachaLogic::gacha(2);
  settle();
  // A reward pool answer carries no card list, so the cards of the draw before stay. The rewards
  // are replaced, not added to: there is still one, now under key 1.
  EXPECT_EQ(shown(), (std::vector<std::string> { "11 x1" })) << "the card list is left";
  ASSERT_EQ(GachaInput::gachaRewards.size(), 1u);
  EXPECT_EQ(GachaInput::gachaRewards.at(1)->type, "Dia");
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(loading->count, 0);
}

TEST_F(GachaRequestTest, ErrorAndBrokenAnswersChangeNothingAndOpenNoShow) {
  fake->enqueue("/game/gacha/doGacha", FakeAnswer::ok(drawAnswer(cardXml(11, "1"))));
  GachaLogic::gacha(1);
  settle();
  // The stored record is kept as a pointer, so the comparison in the loop fails even if an equal
  // record is stored in its place.
  const auto record = GachaData::getPlayerGacha();
  for (const std::string& broken :
       { std::string(), answer(gachaRecord() + "<card_list>" + cardXml(12, "1") + "</card_list>"),
         answer("<player><cash>1</cash></player><card_list>" + cardXml(12, "1") + "</card_list>") }) {
    // The empty entry selects the error answer. The other two each lack one part, the player or
    // the gacha record, yet carry card 12. Nothing of them may be stored, so an answer has to be
    // checked whole before its first part is applied.
    fake->enqueue("/game/gacha/doGacha", broken.empty() ? errorAnswer() : FakeAnswer::ok(broken));
    GachaLogic::gacha(1);
    settle();
    EXPECT_FALSE(GachaLogic::isGachaProcNow);
    EXPECT_EQ(GachaData::getPlayerGacha(), record);
    EXPECT_EQ(CardData::get(12, true), nullptr);
    EXPECT_EQ(shown(), (std::vector<std::string> { "11 x1" }));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(PlayerData::get()->cash, 70);
  }
  EXPECT_EQ(loading->count, 0);
}

TEST_F(GachaRequestTest, TheDrawGuard) {
  // A draw while one is pending sends nothing.
  fake->enqueue("/game/gacha/doGacha", FakeAnswer::ok(drawAnswer(cardXml(11, "1"))));
  // One answer is queued and three calls are made. The second draw and the retry both meet the
  // guard, and neither may raise the loading cover, which only an answer would lower again.
  GachaLogic::gacha(1);
  GachaLogic::gacha(1);
  GachaLogic::reGacha();
  settle();
  EXPECT_EQ(requestsTo("gacha/doGacha"), 1);
  EXPECT_EQ(loading->count, 0);

  // A retry of a type-1 row goes straight out again.
  fake->enqueue("/game/gacha/doGacha", FakeAnswer::ok(drawAnswer(cardXml(11, "1"))));
  GachaLogic::reGacha();
  settle();
  EXPECT_EQ(requestsTo("gacha/doGacha"), 2);

  // A type-2 retry asks; no releases the guard and sends nothing, yes sends.
  fake->enqueue("/game/gacha/doGacha", errorAnswer());
  // The error answer still leaves 4 as the last id, and that is what makes the retries below ask
  // for the type-2 row.
  GachaLogic::gacha(4);
  settle();
  GachaLogic::reGacha();
  EXPECT_EQ(popupsOpened(), (std::vector<std::string> { "Decision" }));
  EXPECT_TRUE(GachaLogic::isGachaProcNow);
  // Button 3 of the popup is no and button 2 is yes.
  answerTopPopup(3);
  EXPECT_FALSE(GachaLogic::isGachaProcNow);
  fake->enqueue("/game/gacha/doGacha", errorAnswer());
  GachaLogic::reGacha();
  answerTopPopup(2);
  settle();
  // Four requests in all: the first draw, its retry, the failed draw of row 4 and the confirmed
  // retry. The refused confirmation adds none.
  EXPECT_EQ(requestsTo("gacha/doGacha"), 4);
  EXPECT_FALSE(GachaLogic::isGachaProcNow);

  // A confirmation the popup queue drops releases the guard; one that
  // waits its turn keeps it.
  GameView::disableOpenPopup();
  // With popups held back the confirmation waits in the queue, so the guard stays up until the
  // player could answer it. The cancel releases it by hand for the next step.
  GachaLogic::reGacha();
  EXPECT_TRUE(GachaLogic::isGachaProcNow);
  GachaLogic::reGachaCancel();
  // The queue is filled to its limit so that the next confirmation is dropped. Nobody could ever
  // answer that one, and a guard left up would block every later draw.
  while (GameView::popupStackDelay.size() < GameView::kMaxWaiting)
    GameView::loadPopup("Base", std::nullopt);
  GachaLogic::reGacha();
  EXPECT_FALSE(GachaLogic::isGachaProcNow);
  // The queue is static, so the fillers are cleared before popups are let through again.
  GameView::popupStackDelay.clear();
  GameView::enableOpenPopup();

  // The mileage answer releases it though the claim never set it.
  GachaLogic::isGachaProcNow = true;
  fake->enqueue("/game/gacha/doGachaMileage", errorAnswer());
  // The guard was raised by hand just above, and even an error answer to the claim takes it down.
  GachaLogic::doGachaMileage(3, 2);
  settle();
  EXPECT_EQ(sent("gacha/doGachaMileage"), (std::vector<std::string> { "id=3&grade=2" }));
  EXPECT_FALSE(GachaLogic::isGachaProcNow);

  // So does the main-scene entry.
  GachaLogic::isGachaProcNow = true;
  GameMain::hooks.clearGachaProcNow();
  EXPECT_FALSE(GachaLogic::isGachaProcNow);
}

TEST_F(GachaRequestTest, ARetryBeforeAnyDrawSendsNothing) {
  int inits = 0;
  // The init callback runs though there is no row to retry, so the effect is reset before the
  // retry finds that it has nothing to send.
  GachaData::gachaEffectInitCallback = [&] { ++inits; };
  GachaLogic::reGacha();
  EXPECT_EQ(inits, 1);
  EXPECT_FALSE(GachaLogic::isGachaProcNow);
  settle();
  EXPECT_TRUE(fake->requests().empty());
}

TEST_F(GachaRequestTest, MileageClaimsStoreTheirRecordsAndRunTheirCallbacks) {
  int listeners = 0;
  GachaData::gachaMileageCallback.add([&] { ++listeners; });
  fake->enqueue("/game/gacha/doGachaMileage",
                FakeAnswer::ok(answer("<player><level>10</level><silver>5</silver></player>"
                                      "<player_gacha_mileage><mileage_id>3</mileage_id>"
                                      "<point>12</point></player_gacha_mileage>")));
  GachaLogic::doGachaMileage(3, 1);
  settle();
  EXPECT_EQ(PlayerData::getGachaMileageOne<PlayerGachaMileage>(3)->point, 12);
  EXPECT_EQ(listeners, 1);

  int rebuilt = 0;
  fake->enqueue("/game/gacha/GetHeroMileageReward", errorAnswer());
  GachaLogic::getHeroMileageReward([&] { ++rebuilt; });
  settle();
  // The failed claim's callback must not run later either: the count after the second claim is 1,
  // not 2.
  EXPECT_EQ(rebuilt, 0) << "an error runs no callback";
  fake->enqueue("/game/gacha/GetHeroMileageReward",
                FakeAnswer::ok(answer("<player><level>10</level></player>" + gachaRecord(2))));
  GachaLogic::getHeroMileageReward([&] { ++rebuilt; });
  settle();
  EXPECT_EQ(sent("gacha/GetHeroMileageReward").back(), "");
  EXPECT_EQ(rebuilt, 1);
  // The 2 comes from gachaRecord(2), where the default is 0, so it shows that this answer's record
  // was stored.
  EXPECT_EQ(GachaData::getPlayerGacha()->free1, 2);
  // The callback is dropped once it has run, so a later answer cannot call into a page that may be
  // gone.
  EXPECT_EQ(GachaLogic::getHeroMileageRewardCallback, nullptr);
  EXPECT_EQ(loading->count, 0);
}

}  // namespace
