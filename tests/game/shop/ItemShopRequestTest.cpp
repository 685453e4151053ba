// The item shop's and the boutique's requests: what each sends, the
// purchase answer's order of effects (level-up callback, card toasts,
// quests, a shop the store lacks), the refresh, the background list and its
// dropped form, and the costume buy and equip answers.

#include <gtest/gtest.h>

#include "campaign/Quest2Data.h"
#include "cards/CardModel.h"
#include "lobby/EventMain.h"
#include "protocol/GameEvent.h"
#include "shell/ClientTime.h"
#include "shell/L.h"
#include "shop/CostumeData.h"
#include "shop/ShopData.h"
#include "shop/ShopLogic.h"
#include "shop/ShopPopups.h"
#include "tests/game/shop/ItemShopTestSupport.h"

namespace {

using namespace shoptest;

// Queues canned answers on a fake server, calls the shop and costume logic, and compares the query
// sent, the stores and the notices fired. An answer is queued under its action's path before
// settle() runs the exchange to its end, so checks on the result come after settle(). Tests start
// from shop 1, whose item 1 has id 11 and a count of 3, and a purchase mostly goes through buy().
// Listeners sit in static lists and are removed again by the test that added them.
constexpr const char* kPlayer = "<player><level>10</level><tutorial>1</tutorial><silver>900</silver>"
                                "</player>";

// The transport succeeds and the error is a message inside the body, so this exercises the
// handling of a refused action, not of a lost connection.
FakeAnswer errorAnswer() {
  return FakeAnswer::ok(answer("<message type=\"3\">ID_COMMON_CONST_MSG_POPUP_DESC_IN_DEV</message>"));
}

std::string cardXml(int id, int isNew = 0) {
  return "<card><card_id>" + std::to_string(id) + "</card_id><level>1</level><is_new>" +
         std::to_string(isNew) + "</is_new></card>";
}

class ItemShopRequestTest : public ShopTest {
protected:
  // The base set-up comes first, since the toast probe needs its canvas. The two models give cards
  // 101 and 201 the types "army" and "artifice", which the toast rule tells apart.
  void SetUp() override {
    ShopTest::SetUp();
    toasts = std::make_unique<ToastProbe>(canvas);
    auto army = std::make_shared<CardModel>();
    army->id = 101;
    army->type = "army";
    auto skill = std::make_shared<CardModel>();
    skill->id = 201;
    skill->type = "artifice";
    CardData::setModel({ army, skill });
    ShopData::setOne(decode<Shop>(answer(shopXml(1, 1, "silver", itemXml(1, 11, 3)))));
  }
  void TearDown() override {
    // The texts are static, so a dictionary set by one test would otherwise still be there in the
    // next.
    L::reset();
    ShopTest::TearDown();
  }

  // Buys item 1 of shop 1 against this answer; gives the callback's runs.
  std::vector<std::pair<int, int>> buy(const std::string& body, int cnt = 1) {
    std::vector<std::pair<int, int>> calls;
    fake->enqueue("/game/shop/doBuy", FakeAnswer::ok(answer(body)));
    const auto shop = ShopData::getShop(1);
    ShopLogic::reqShopBuy(*shop, *shop->getItemOne(1),
                          [this, &calls](const std::shared_ptr<ShopItem>& item, int levelUp) {
                            // -1 marks a call without an item, which keeps it apart from an item
                            // whose count is 0.
                            calls.emplace_back(item ? item->count : -1, levelUp);
                            events.push_back("callback");
                          },
                          cnt);
    // The overlay goes up as soon as the request is made, before any answer, and must be down
    // again once it is handled.
    EXPECT_EQ(loading->count, 1);
    settle();
    EXPECT_EQ(loading->count, 0);
    return calls;
  }

  std::unique_ptr<ToastProbe> toasts;
  // The purchase callback's and the player notices' runs, in order.
  std::vector<std::string> events;
};

TEST_F(ItemShopRequestTest, EachRequestSendsItsParametersWithTheQuestValue) {
  // The expected quest values come from the same helper the requests use. A purchase counts for
  // both buying and spending silver, a refresh or a costume for spending silver alone.
  const std::string buyQuest =
      Quest2Data::makeReqQuest2("do_buy_shop", "do_use_silver", "none3", "none4", "none5");
  const std::string silverQuest =
      Quest2Data::makeReqQuest2("do_use_silver", "none2", "none3", "none4", "none5");
  buy(kPlayer, 4);
  EXPECT_EQ(sent("shop/doBuy").back(), "shop_id=1&idx=1&shop_item_id=11&cnt=4&quest=" + buyQuest);
  EXPECT_EQ(buyQuest, "") << "no quest: the parameter ends in \"&quest=\"";

  // An error answer is enough here, because the query is what is checked, and it leaves the stores
  // as they were.
  fake->enqueue("/game/shop/doRefresh", errorAnswer());
  ShopLogic::reqShopRefresh(*ShopData::getShop(1), [] {});
  settle();
  EXPECT_EQ(sent("shop/doRefresh").back(), "shop_id=1&quest=" + silverQuest);

  fake->enqueue("/game/player/doCostumeBuy", errorAnswer());
  CostumeLogic::costumeBuy(12);
  fake->enqueue("/game/player/doCostumeEquip", errorAnswer());
  CostumeLogic::costumeEquip(101, 0);
  settle();
  EXPECT_EQ(sent("player/doCostumeBuy").back(), "idx=12&quest=" + silverQuest);
  // Equipping sends no quest parameter, and costume 0 is sent like any other value.
  EXPECT_EQ(sent("player/doCostumeEquip").back(), "card=101&costume=0");
  EXPECT_EQ(loading->count, 0);
}

TEST_F(ItemShopRequestTest, APurchaseCallsBackWithTheShopThatLevelledUp) {
  struct Case {
    int newLevel;
    int expected;
  };
  // From level 3 to 4 the callback's second number is 1; staying at 3 gives 0.
  for (const Case c : { Case { 4, 1 }, Case { 3, 0 } }) {
    // Put back for each case, since the first one leaves the shop at level 4 and the second would
    // then start from there.
    ShopData::getShop(1)->level = 3;
    // The shop row carries no items, yet item 1 is still found afterwards: level and exp are
    // merged into the stored shop, and the item comes from its own element.
    const auto calls = buy(std::string(kPlayer) + shopXml(1, 1, "silver", "", c.newLevel, 320) +
                           itemXml(1, 11, 2));
    ASSERT_EQ(calls.size(), 1u);
    // The callback sees the item with the answer's count of 2, not the 3 it had before the
    // purchase.
    EXPECT_EQ(calls[0], std::make_pair(2, c.expected)) << c.newLevel;
    EXPECT_EQ(ShopData::getShop(1)->level, c.newLevel);
    EXPECT_EQ(ShopData::getShop(1)->exp, 320);
    EXPECT_EQ(ShopData::getShop(1)->getItemOne(1)->count, 2) << "the bought item replaced";
    EXPECT_FALSE(ShopLogic::callbackShopBuy) << "cleared once applied";
  }
  EXPECT_EQ(PlayerData::get()->silver, 900);
}

TEST_F(ItemShopRequestTest, OnlyCardsOtherThanAFirstArmyCopyGetTheShopToast) {
  // "$0" takes the name of the goods, which gives "bought Goods 11" below.
  L::dict = L::Dict { { "ID_POPUP_SHOP_MSG_VOLATILE_BUY", "bought $0" } };
  struct Case {
    std::string cards;
    bool toast;
    const char* what;
  };
  // The order matters. The first case puts card 101 into the player's store, so the same answer in
  // the third case is an extra copy and does get the toast.
  const Case cases[] = {
    { "<card_list>" + cardXml(101) + "</card_list>", false, "first army copy" },
    { "<card_list>" + cardXml(201) + "</card_list>", true, "first skill copy" },
    { "<card_list>" + cardXml(101) + "</card_list>", true, "an extra army copy" },
    { "", false, "goods that are no card" },
  };
  for (const Case& c : cases) {
    // The probe keeps the toasts of earlier cases, so each case is judged by the difference.
    const std::size_t before = toasts->shown().size();
    buy(std::string(kPlayer) + shopXml(1, 1, "silver") + itemXml(1, 11, 2) + c.cards);
    const auto shown = toasts->shown();
    EXPECT_EQ(shown.size() - before, c.toast ? 1u : 0u) << c.what;
    // Looks at the last toast only if a new one came; otherwise back() would read an old text or
    // an empty list.
    if (c.toast && shown.size() > before) {
      EXPECT_EQ(shown.back(), "bought Goods 11") << c.what;
    }
  }
}

TEST_F(ItemShopRequestTest, APurchaseForAShopTheStoreLacksStillAppliesAllButTheMerge) {
  int notices = 0;
  const auto notice = engine::CallbackList<>::Callback([&notices] { ++notices; });
  ShopData::shopUpdater.add(notice);
  // Writes into the same list as the callback inside buy(), which is what lets the order of the
  // two be compared.
  const auto playerSeen = engine::CallbackList<>::Callback([this] { events.push_back("player"); });
  PlayerData::onCallBack.add(playerSeen);
  // Shop 9 appears twice with different levels: 5 in the purchase's own row, and 3, the helper's
  // default, in the list. The level found afterwards tells which of them was stored.
  const auto calls = buy(std::string(kPlayer) + shopXml(9, 1, "cash", "", 5) + itemXml(1, 91, 0) +
                         "<shop_list>" + shopXml(9, 1, "cash") + "</shop_list>");
  // The listeners capture locals by reference, so they must leave the static lists before this
  // test returns.
  PlayerData::onCallBack.remove(playerSeen);
  ShopData::shopUpdater.remove(notice);
  ASSERT_EQ(calls.size(), 1u);
  // No level-up is reported, although the answer's row says level 5: there is no stored shop to
  // compare it with.
  EXPECT_EQ(calls[0].second, 0);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "player") << "the player notices fire before the callback";
  EXPECT_EQ(events.back(), "callback");
  ASSERT_TRUE(ShopData::getShop(9)) << "the answer's list still lands";
  EXPECT_EQ(ShopData::getShop(9)->level, 3) << "from the list, not the merge";
  EXPECT_EQ(notices, 1);
}

TEST_F(ItemShopRequestTest, AnErrorAnswerKeepsTheStoresAndTheCallback) {
  fake->enqueue("/game/shop/doBuy", errorAnswer());
  bool called = false;
  const auto shop = ShopData::getShop(1);
  ShopLogic::reqShopBuy(*shop, *shop->getItemOne(1), [&](auto&&, int) { called = true; }, 1);
  settle();
  EXPECT_FALSE(called);
  EXPECT_TRUE(ShopLogic::callbackShopBuy) << "kept until the next purchase";
  // The error stops the purchase before the merge, so the count is still the 3 from the set-up.
  EXPECT_EQ(ShopData::getShop(1)->getItemOne(1)->count, 3);
  EXPECT_EQ(loading->count, 0);
}

TEST_F(ItemShopRequestTest, ARefreshReplacesTheShopWholeWithoutTheChangeNotice) {
  int notices = 0;
  const auto notice = engine::CallbackList<>::Callback([&notices] { ++notices; });
  ShopData::shopUpdater.add(notice);
  int refreshed = 0;
  // The new shop holds item 4 and no item 1. Unlike a purchase, which merges into the stored shop,
  // a refresh drops the items the answer does not name.
  fake->enqueue("/game/shop/doRefresh",
                FakeAnswer::ok(answer(std::string(kPlayer) +
                                      shopXml(1, 1, "silver", itemXml(4, 44, 1)))));
  ShopLogic::reqShopRefresh(*ShopData::getShop(1), [&refreshed] { ++refreshed; });
  settle();
  ShopData::shopUpdater.remove(notice);
  EXPECT_EQ(refreshed, 1);
  EXPECT_FALSE(ShopLogic::callbackRefresh);
  EXPECT_EQ(ShopData::getShop(1)->getItemOne(1), nullptr);
  EXPECT_TRUE(ShopData::getShop(1)->getItemOne(4));
  // A view that listens to shopUpdater alone would miss a refresh; the callback passed with the
  // request is what reports it.
  EXPECT_EQ(notices, 0);
}

TEST_F(ItemShopRequestTest, TheListIsABackgroundRequestWhoseDropLowersTheOverlay) {
  int notices = 0;
  const auto notice = engine::CallbackList<>::Callback([&notices] { ++notices; });
  ShopData::shopUpdater.add(notice);
  // An answer with an empty body still counts as handled: it lowers the overlay but gives the
  // listeners nothing to redraw.
  fake->enqueue("/game/shop/ShopList", FakeAnswer::ok(answer("")));
  ShopLogic::reqShopList();
  EXPECT_EQ(loading->count, 1);
  settle();
  EXPECT_EQ(loading->count, 0);
  EXPECT_EQ(notices, 0) << "no \"shop_list\": no notice";

  // This time no usable answer arrives at all, so the overlay has to be lowered by the failure
  // path.
  fake->enqueue("/game/shop/ShopList", FakeAnswer::noHeaders());
  ShopLogic::reqShopList();
  settle();
  EXPECT_EQ(loading->count, 0) << "a dropped list leaves no overlay";
  EXPECT_TRUE(popupsOpened().empty()) << "and opens no popup";

  fake->enqueue("/game/shop/ShopList",
                FakeAnswer::ok(answer("<shop_list>" + shopXml(2, 1, "medal") + "</shop_list>")));
  ShopLogic::reqShopList();
  settle();
  ShopData::shopUpdater.remove(notice);
  // The one notice comes from this third answer; the empty and the dropped one added none.
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(ShopData::getShop(1)) << "shops are added, none removed";
  EXPECT_TRUE(ShopData::getShop(2));
}

TEST_F(ItemShopRequestTest, TheBuyPopupWrapsTheQuantityAndSendsWhatTheOfferAllows) {
  auto* popup = engine::Object::create("shop_buy", canvas)->addComponent<ShopBuyPopup>();
  const auto shop = ShopData::getShop(1);
  // A copy, so that making it unlimited leaves the stored item limited for the second half of the
  // test.
  auto unlimited = std::make_shared<ShopItem>(*shop->getItemOne(1));
  unlimited->is_unlimited = 1;
  popup->ownShop = shop;
  popup->ownItem = unlimited;
  popup->cnt_buy = 1;
  popup->onClickMinus(0);
  EXPECT_EQ(popup->cnt_buy, 100) << "below 1 wraps to the top";
  popup->cnt_buy = 95;
  // The argument is not the step itself: from 95 this passes 100, so more than 5 is added. The
  // result is 1 whatever the excess, not the remainder.
  popup->onClickPlus(1);
  EXPECT_EQ(popup->cnt_buy, 1) << "beyond 100 wraps to 1";

  // A limited offer (3 left) sends one.
  popup->ownItem = shop->getItemOne(1);
  popup->cnt_buy = 1;
  fake->enqueue("/game/shop/doBuy", errorAnswer());
  popup->onClickBuy();
  settle();
  ASSERT_EQ(requestsTo("shop/doBuy"), 1);
  // Compares the start of the query only, which leaves the quest value out of this check.
  EXPECT_EQ(sent("shop/doBuy").back().rfind("shop_id=1&idx=1&shop_item_id=11&cnt=1&", 0), 0u);

  // Pieces of a card the player does not hold: nothing is sent.
  const auto pieces = decode<Shop>(
      answer(shopXml(5, 5, "gradeUpArmyItem", itemXml(1, 51, 1, 1, "B999*1", "G0*5"))));
  popup->ownShop = pieces;
  popup->ownItem = pieces->getItemOne(1);
  // No held card is set, so the purchase is refused before a request is made and the overlay never
  // goes up.
  popup->curCardPieceCard = nullptr;
  popup->onClickBuy();
  settle();
  // Still the single request of the limited offer above.
  EXPECT_EQ(requestsTo("shop/doBuy"), 1);
  EXPECT_EQ(loading->count, 0);
}

TEST_F(ItemShopRequestTest, AnEventShopSellsOnlyWhileItsEventRuns) {
  auto* popup = engine::Object::create("shop_buy", canvas)->addComponent<ShopBuyPopup>();
  const auto shop = decode<Shop>(answer(shopXml(4, 4, "event", itemXml(1, 41, 3))));
  ASSERT_TRUE(shop->isEvent());
  popup->ownShop = shop;
  popup->ownItem = shop->getItemOne(1);
  const std::int64_t now = ClientTime::ConvertToUnixTimestamp(ClientTime::localDateTime());
  // Builds the row that opens the shop: type "check" for "shop", with the platform's word taken
  // from EventMain so that the test holds on whichever platform it runs.
  const auto shopCheck = [](std::int64_t endAt) {
    auto row = std::make_shared<GameEvent>();
    row->type = "check";
    row->value1 = "shop";
    row->value2 = EventMain::platformWord();
    row->end_at = endAt;
    return row;
  };
  struct Case {
    const char* what;
    EventMain::List rows;
    int sent;
  };
  // The end time decides between the last two cases: 3600 seconds before now blocks the purchase,
  // 3600 after it lets one request out.
  const Case cases[] = {
    { "no event row", {}, 0 },
    { "ended an hour ago", { shopCheck(now - 3600) }, 0 },
    { "running for an hour", { shopCheck(now + 3600) }, 1 },
  };
  for (const Case& c : cases) {
    EventMain::setEventList(c.rows);
    const int before = requestsTo("shop/doBuy");
    // Queued only when a request is expected, so that no unused answer is left over for a later
    // case.
    if (c.sent) fake->enqueue("/game/shop/doBuy", errorAnswer());
    popup->cnt_buy = 1;
    popup->onClickBuy();
    settle();
    EXPECT_EQ(requestsTo("shop/doBuy") - before, c.sent) << c.what;
  }
  // The event list is static; without the reset the running shop event would carry over into other
  // tests.
  EventMain::reset();
}

TEST_F(ItemShopRequestTest, CostumeAnswersStoreThenFireTheCostumeNoticeAndErrorsFireNothing) {
  // The model supplies the name for the toast, "Costume 3".
  CostumeData::setCostumeModelList({ costume(3, 101) });
  int fired = 0;
  const auto listener = engine::CallbackList<>::Callback([&fired] { ++fired; });
  CostumeLogic::callbackCostume.add(listener);
  L::dict = L::Dict { { "ID_COMMON_CONST_MSG_COSTUME_BUY", "bought" } };

  fake->enqueue("/game/player/doCostumeBuy",
                FakeAnswer::ok(answer(std::string(kPlayer) +
                                      "<player_costume_list><player_costume><cos_id>3</cos_id>"
                                      "</player_costume></player_costume_list>")));
  // Asks for idx 12 while the answer grants costume 3: what is stored and named in the toast
  // follows the answer, not the request.
  CostumeLogic::costumeBuy(12);
  settle();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(CostumeData::getPlayerCostume(3));
  EXPECT_EQ(toasts->shown(), std::vector<std::string> { "Costume 3 bought" });

  fake->enqueue("/game/player/doCostumeEquip",
                FakeAnswer::ok(answer(std::string(kPlayer) +
                                      "<card><card_id>101</card_id><costume>3</costume></card>")));
  CostumeLogic::costumeEquip(101, 3);
  settle();
  // One notice for the purchase and one for the equip.
  EXPECT_EQ(fired, 2);
  ASSERT_TRUE(CardData::get(101, true));
  EXPECT_EQ(CardData::get(101, true)->costume, 3);

  for (const char* action : { "/game/player/doCostumeBuy", "/game/player/doCostumeEquip" })
    fake->enqueue(action, errorAnswer());
  CostumeLogic::costumeBuy(12);
  CostumeLogic::costumeEquip(101, 0);
  settle();
  EXPECT_EQ(fired, 2) << "errors fire nothing";
  // The refused equip asked for costume 0, yet the card still wears 3: the store changes on the
  // answer, not when the request is sent.
  EXPECT_EQ(CardData::get(101, true)->costume, 3);
  CostumeLogic::callbackCostume.remove(listener);
}

}  // namespace
