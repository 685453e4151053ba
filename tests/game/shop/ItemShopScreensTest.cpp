// What the shop and boutique screens work out: the first tab by the way the
// page was reached, the refresh countdown, the experience read-out, rows of
// cells, the card-piece gauge and the held plus button, and the costume
// entry's states, bonus line, sale window and preview placing.

#include <gtest/gtest.h>

#include "campaign/QuestWidgets.h"
#include "cards/ArmyModel.h"
#include "cards/CardModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "lobby/EventPointPanel.h"
#include "modes/TowerMedalPanel.h"
#include "purchase/CashPanel.h"
#include "shell/MedalPanel.h"
#include "shell/L.h"
#include "shell/SceneControl.h"
#include "shop/Page_Boutique.h"
#include "shop/Page_Shop.h"
#include "shop/ShopData.h"
#include "shop/ShopListItem.h"
#include "shop/ShopPopups.h"
#include "tests/game/shop/ItemShopTestSupport.h"

namespace {

using namespace shoptest;

// The way-in flag of SceneControl and the text table of L are static and outlive a test, so the
// fixture puts both back after each one.
class ItemShopScreensTest : public ShopTest {
protected:
  void TearDown() override {
    // A flag left set here would make the next test's chooseFirstTab() return 4.
    SceneControl::BattleRoomGoShop = false;
    L::reset();
    ShopTest::TearDown();
  }
};

TEST_F(ItemShopScreensTest, TheFirstTabFollowsTheWayIn) {
  // With no flag set the page opens on tab 1, the same tab a missing shop falls back to.
  EXPECT_EQ(Page_Shop::chooseFirstTab(), 1);
  ShopData::fromCardInfoPopup = true;
  EXPECT_EQ(Page_Shop::chooseFirstTab(), 5);
  EXPECT_EQ(Page_Shop::chooseFirstTab(), 5) << "the grade-up flag is not cleared by the page";
  // Cleared by hand, so that the 5 expected next can come from nothing but the event stage flag.
  ShopData::fromCardInfoPopup = false;
  ShopData::from_eventStage = true;
  EXPECT_EQ(Page_Shop::chooseFirstTab(), 5);
  EXPECT_FALSE(ShopData::from_eventStage) << "cleared once the tab is chosen";
  // With both flags set the battle room wins: 4, not 5.
  SceneControl::BattleRoomGoShop = true;
  ShopData::from_eventStage = true;
  EXPECT_EQ(Page_Shop::chooseFirstTab(), 4);
}

// A bare page with five tab positions over three or five silver shops: the
// first tab by the way in, a missing one falling back to tab 1, and where
// the back button leads.
TEST_F(ItemShopScreensTest, AFirstTabWithoutAShopFallsBackToOneAndBackFollowsTheWayIn) {
  // The two pages onBack() can lead to have to be registered before it is called.
  for (const char* key : { "main", "card_troop" })
    GameView::registerPage(engine::Object::create(key, canvas), key, 0);
  engine::Object* go = engine::Object::create("shop", canvas);
  go->setActive(false);
  auto* page = go->addComponent<Page_Shop>();
  // Tabs count from 1 but the lists from 0, so tab n sits at index n - 1. Adding them in rising
  // order is what makes the later index arithmetic right.
  for (int n = 1; n <= 5; ++n) {
    engine::Object* b = engine::Object::create("tab" + std::to_string(n), go);
    page->btnClickTab.emplace_back(b->addComponent<engine::Button>());
    page->btnSelectTab.emplace_back(engine::Object::create("sel" + std::to_string(n), go));
  }
  // One row gives the number of shops, the three ways in, the tab expected after Build() and the
  // page expected after onBack().
  struct Case {
    int shops;
    bool pvp, eventStage, cardInfo;
    int first;
    const char* back;  // null: the PvP room, no page
  };
  // With three shops the wanted tab 4 or 5 has no shop, so Build() settles on 1. With five the
  // wanted tab stays. The back target is the same in both halves, since it follows the way in and
  // not the tab that was opened.
  const Case cases[] = {
    { 3, false, false, false, 1, "main" },     { 3, false, true, false, 1, "main" },
    { 3, false, false, true, 1, "card_troop" }, { 3, true, false, false, 1, nullptr },
    { 5, true, false, false, 4, nullptr },      { 5, false, true, false, 5, "main" },
    { 5, false, false, true, 5, "card_troop" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shops) + " shops, first " + std::to_string(c.first));
    // Each row starts from a reset store; the list and all three flags are set after it, so no row
    // leans on the one before.
    ShopData::reset();
    std::vector<std::shared_ptr<Shop>> list;
    // The id and idx of a shop are equal here, so tab n must show shop n, and comparing the
    // current shop's id with the tab number is valid.
    for (int id = 1; id <= c.shops; ++id)
      list.push_back(decode<Shop>(answer(shopXml(id, id, "silver", itemXml(1, id * 10, 1)))));
    ShopData::setShopList(list, true);
    SceneControl::BattleRoomGoShop = c.pvp;
    ShopData::from_eventStage = c.eventStage;
    ShopData::fromCardInfoPopup = c.cardInfo;
    // The flags have to be set before this call. It gives the wanted tab, such as 5 for the event
    // stage, and Build() then turns that into 1 if there is no fifth shop.
    page->curTab = Page_Shop::chooseFirstTab();
    page->Build();
    EXPECT_EQ(page->maxTab, c.shops);
    EXPECT_EQ(page->curTab, c.first);
    ASSERT_TRUE(page->currentShop());
    EXPECT_EQ(page->currentShop()->id, c.first);
    for (int n = 1; n <= 5; ++n) {
      SCOPED_TRACE("tab " + std::to_string(n));
      // The selected picture shows on the open tab alone. The click button is its opposite, but
      // stays hidden where no shop exists: with three shops and tab 1 open, buttons 2 and 3 show
      // while 4 and 5 show neither part.
      EXPECT_EQ(page->btnSelectTab[static_cast<std::size_t>(n - 1)]->activeSelf(), n == c.first);
      EXPECT_EQ(page->btnClickTab[static_cast<std::size_t>(n - 1)]->object()->activeSelf(),
                n <= c.shops && n != c.first);
    }
    // Rows that lead to the PvP room name no page, so onBack() is not tried for them.
    if (!c.back) continue;
    // Emptied first, or a key left by the previous row could pass for this one's result.
    GameView::curPageKey.reset();
    page->onBack();
    EXPECT_EQ(GameView::curPageKey, std::optional<std::string>(c.back));
  }
  // The last row leaves this flag set and the page does not clear it.
  ShopData::fromCardInfoPopup = false;
}

TEST_F(ItemShopScreensTest, CountdownExperienceAndRows) {
  // The text has a $0 placeholder, which remainText() fills with the coloured time.
  L::dict = L::Dict { { "ID_PAGE_SHOP_MSG_REMAIN_TIME_NOTICE_TITLE", "left $0" } };
  // 299 s is 4 min 59 s and takes the warning colour; 300 s is the first value with the normal
  // one.
  EXPECT_EQ(Page_Shop::remainText(299), "left <color=#FF3A00>04:59</color>");
  EXPECT_EQ(Page_Shop::remainText(300), "left <color=#F6B34B>05:00</color>");
  // 3725 s is 1 h 2 min 5 s, and the hour is not shown.
  EXPECT_EQ(Page_Shop::remainText(3725), "left <color=#F6B34B>02:05</color>") << "hours dropped";

  struct Case {
    int exp, next;
    const char* text;
    int width;
  };
  // Both numbers count from prev_exp, here 100: 150 of 300 reads 50/200 and fills 50/200 of the
  // 160 wide bar, which is 40. At 400 the text runs past its limit with 300/200, but the width
  // stops at 160. A next_exp of -1 marks the top level: MAX and an empty bar.
  for (const Case c : { Case { 150, 300, "50/200", 40 }, Case { 100, 300, "0/200", 0 },
                        Case { 400, 300, "300/200", 160 }, Case { 150, -1, "MAX", 0 } }) {
    Shop shop;
    shop.exp = c.exp;
    shop.prev_exp = 100;
    shop.next_exp = c.next;
    const auto view = Page_Shop::expView(shop);
    EXPECT_EQ(view.text, c.text);
    EXPECT_EQ(view.width, c.width) << c.text;
  }

  std::vector<std::shared_ptr<ShopItem>> items;
  for (int i = 1; i <= 7; ++i) {
    auto item = std::make_shared<ShopItem>();
    item->idx = i;
    // Items 2 and 4 are standing offers and both belong to the first four, so the first row alone
    // should become large.
    item->is_permanent = i == 2 || i == 4 ? 1 : 0;
    items.push_back(item);
  }
  // Seven items split into a full row of four and a rest of three. One standing offer is enough to
  // make its whole row large.
  const auto rows = Page_Shop::makeRows(items);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].large);
  EXPECT_EQ(rows[0].items.size(), 4u);
  EXPECT_FALSE(rows[1].large);
  EXPECT_EQ(rows[1].items.size(), 3u);
}

TEST_F(ItemShopScreensTest, ThePieceGaugeSplitsAffordableFromChosen) {
  // 23 items at 5 a piece, 10 pieces to go, 6 chosen: 4 affordable.
  auto g = ShopBuyPopup::pieceGauge(23, 5, 6, 10);
  // The scale runs from 1 to the pieces to go, so a count n lies at (n - 1) / (10 - 1). Green ends
  // at the affordable count, 23 / 5 = 4, thus 3/9. Red covers the stretch from there to the chosen
  // 6, thus 5/9 - 3/9.
  EXPECT_TRUE(g.showRed);
  EXPECT_FLOAT_EQ(g.green, 3.0f / 9.0f);
  EXPECT_FLOAT_EQ(g.red, 5.0f / 9.0f - 3.0f / 9.0f);
  // Choosing exactly what is affordable leaves nothing for red, while green stays at 3/9.
  g = ShopBuyPopup::pieceGauge(23, 5, 4, 10);
  EXPECT_FALSE(g.showRed);
  EXPECT_FLOAT_EQ(g.green, 3.0f / 9.0f);
  // Nothing is affordable, and (0 - 1) / 9 would be negative; the gauge gives 0 instead. The
  // chosen count of 1 lies at the start of the scale, so red is 0 too.
  g = ShopBuyPopup::pieceGauge(0, 5, 1, 10);
  EXPECT_FLOAT_EQ(g.green, 0);
  EXPECT_FLOAT_EQ(g.red, 0);
  // One piece to go: all green when affordable, else all red (no NaN).
  g = ShopBuyPopup::pieceGauge(5, 5, 1, 1);
  // With one piece to go the scale has no length, 1 - 1 = 0, so the division is not usable and the
  // result is all or nothing.
  EXPECT_EQ(std::tie(g.green, g.red, g.showRed), std::make_tuple(1.0f, 0.0f, false));
  g = ShopBuyPopup::pieceGauge(4, 5, 1, 1);
  EXPECT_EQ(std::tie(g.green, g.red, g.showRed), std::make_tuple(0.0f, 1.0f, true));
}

// Drives the hold by hand: the press arms it, stepHold() advances it by one frame's time, and the
// release ends it.
TEST_F(ItemShopScreensTest, HoldingPlusStepsFasterAndReleaseStartsOver) {
  auto* popup = engine::Object::create("shop_buy", canvas)->addComponent<ShopBuyPopup>();
  // High enough that the limit does not cut off the fourth step, which ends at 11.
  popup->maxCount = 20;
  popup->curCount = 1;
  popup->onPressCardPiecePlus();
  // Frames of 0.025 s: the steps come on the first frame, then every 0.3 s.
  std::vector<int> steps;
  std::vector<float> at;
  // The frame limit of 60, or 1.5 s, keeps the loop from running forever should the steps stop
  // coming.
  for (int frame = 0; frame < 60 && steps.size() < 4; ++frame) {
    const int before = popup->curCount;
    popup->stepHold(0.025f);
    // Most frames change nothing, so a step is recorded when the count moves, with the time of its
    // frame.
    if (popup->curCount != before) {
      steps.push_back(popup->curCount);
      at.push_back(static_cast<float>(frame) * 0.025f);
    }
  }
  // The step grows by one each time: 1 + 1 = 2, 2 + 2 = 4, 4 + 3 = 7, 7 + 4 = 11.
  EXPECT_EQ(steps, (std::vector<int> { 2, 4, 7, 11 }));
  // Asserted before at[3] is read, which would otherwise be out of range if a step were missing.
  ASSERT_EQ(at.size(), 4u);
  EXPECT_FLOAT_EQ(at[0], 0);
  // Three gaps of 0.3 s make 0.9 s. Steps can fall only on whole frames, so the tolerance allows
  // about six frames of drift.
  EXPECT_NEAR(at[3], 0.9f, 0.16f) << "about 0.3 s apart";
  popup->onReleaseCardPiece();
  // Time that passes after the release must not move the count.
  popup->stepHold(0.025f);
  EXPECT_EQ(popup->curCount, 11);
  // The minus button shares the count and the growing step. Had the step size of the last hold
  // survived, the count would drop by more than 1.
  popup->onPressCardPieceMinus();
  popup->stepHold(0.025f);
  EXPECT_EQ(popup->curCount, 10) << "a new hold starts with a step of 1";
}

TEST_F(ItemShopScreensTest, ACellShowsStockPriceAndGoodsOrNothing) {
  // The cost of 12 in this model is the number the cell is expected to show for goods that name
  // card 100.
  auto model = std::make_shared<CardModel>();
  model->id = 100;
  model->type = "army";
  model->cost = 12;
  CardData::setModel({ model });
  engine::Object* o = engine::Object::create("cell", canvas);
  auto* cell = o->addComponent<ShopListItem>();
  // The cell's parts have to be bound before the first Build(), which writes to them.
  questui::bindExpected(*o);
  const auto shop = std::make_shared<Shop>();
  // The last two arguments are 0 or 1 flags and sit next to the count, so mixing up their order
  // would still compile.
  const auto offer = [](const std::string& reward, const std::string& cost, int count,
                        int unlimited, int permanent) {
    auto item = std::make_shared<ShopItem>();
    item->reward = reward;
    item->cost = cost;
    item->count = count;
    item->is_unlimited = unlimited;
    item->is_permanent = permanent;
    item->name = "Goods";
    return item;
  };

  // Reward and price are written as a letter, an id, a star and an amount. Here c100*1 leads to
  // card model 100, and s0*1500 to the silver picture with 1,500.
  cell->Build(shop, offer("c100*1", "s0*1500", 0, 1, 0));
  EXPECT_TRUE(cell->btnBuy->interactable()) << "unlimited: for sale at count 0";
  EXPECT_FALSE(cell->imgSlodOut->object()->activeSelf());
  EXPECT_EQ(cell->textCost2->text(), "<color=#ffffff>12</color>");
  EXPECT_EQ(cell->textCost1->text(), "");
  EXPECT_TRUE(cell->imgSilver->object()->activeSelf());
  EXPECT_EQ(cell->textPrice->text(), "1,500");
  EXPECT_FLOAT_EQ(o->rect().height, 206);

  // The count is 0 as before, but without the unlimited flag that means sold out. The standing
  // offer also makes the cell taller, 242 instead of 206.
  cell->Build(shop, offer("c100*1", "s0*50", 0, 0, 1));
  EXPECT_FALSE(cell->btnBuy->interactable()) << "sold out";
  EXPECT_TRUE(cell->imgSlodOut->object()->activeSelf());
  EXPECT_TRUE(cell->textCount->object()->activeSelf()) << "a standing offer shows its count";
  EXPECT_FLOAT_EQ(o->rect().height, 242);

  // Card pieces: the shop's cell leaves the cost out, the bare fill-in shows it.
  cell->Build(shop, offer("B100*1", "G0*5", 0, 1, 0));
  EXPECT_EQ(cell->textCost2->text(), "");
  EXPECT_TRUE(cell->imgCostItem->object()->activeSelf());
  // BuildSimple() takes no shop and offers no purchase. The same item is unlimited, yet its count
  // of 0 brings up the sold-out picture, which Build() does not show for unlimited goods.
  cell->BuildSimple(offer("B100*1", "G0*5", 0, 1, 0));
  EXPECT_EQ(cell->textCost2->text(), "<color=#ffffff>12</color>");
  EXPECT_FALSE(cell->btnBuy->object()->activeSelf());
  EXPECT_TRUE(cell->imgSlodOut->object()->activeSelf()) << "count below 1";

  // Goods or a price the cell does not know leave it empty.
  for (const auto& [reward, cost] : { std::pair { "n0*1", "s0*5" }, std::pair { "c100*1", "q0*5" },
                                      std::pair { "c100*x", "s0*5" } }) {
    // Each row breaks one thing: the letter of the goods, the letter of the price, then the
    // amount, which is no number. The count is 1, so being sold out cannot explain the empty cell,
    // and the item of the previous Build() has to go as well.
    cell->Build(shop, offer(reward, cost, 1, 0, 0));
    EXPECT_FALSE(cell->curItem) << reward << " " << cost;
    EXPECT_FALSE(cell->textDesc->object()->activeSelf()) << reward << " " << cost;
  }
}

// A costume entry with the parts the tests read.
class CostumeEntryTest : public ItemShopScreensTest {
protected:
  // The base set-up runs first, since the entry is created under its canvas.
  void SetUp() override {
    ItemShopScreensTest::SetUp();
    // Short texts keep the expected strings readable, such as 1d 00h 00m. The parent fixture's
    // TearDown() clears the table again.
    L::dict = L::Dict { { "ID_PAGE_BOUTIQUE_MSG_BONUS_ATK", "ATK" },
                        { "ID_PAGE_BOUTIQUE_MSG_BONUS_HP", "HP" },
                        { "ID_PAGE_BOUTIQUE_MSG_SHOP_DISABLE", "closed" },
                        { "ID_PAGE_BOUTIQUE_MSG_SHOP_NO_CARD", "no card" },
                        { "ID_PAGE_BOUTIQUE_MSG_BUTTON_EQUIP", "equip" },
                        { "ID_COMMON_CONST_MSG_DAY_NAME", "d" },
                        { "ID_COMMON_CONST_MSG_HOUR_TITLE", "h" },
                        { "ID_COMMON_CONST_MSG_MIN_TITLE", "m" } };
    engine::Object* o = engine::Object::create("entry", canvas);
    slot = o->addComponent<BoutiqueShopSlot>();
    questui::bindExpected(*o);
    // The order is fixed: index 0 is buy, 1 is equip and 2 is release, and shown() names the
    // buttons by that index.
    for (const char* name : { "buy", "equip", "release" }) {
      engine::Object* b = engine::Object::create(name, o);
      b->addComponent<engine::Button>();
      slot->objButton.emplace_back(b);
    }
    slot->objSelected = engine::Object::create("selected", o);
    slot->objRemain = engine::Object::create("remain", o);
    slot->objCosStatus = engine::Object::create("status", o);
    slot->spineChar = engine::Object::create("spine", o)->addComponent<engine::SkeletonGraphic>();
    std::vector<std::shared_ptr<ArmyModel>> armies;
    // One character for each preview placing: 200 is a car, 300 a horse, and 100 stands for the
    // other types.
    for (int id : { 100, 200, 300 }) {
      auto model = std::make_shared<CardModel>();
      model->id = id;
      model->type = "army";
      models.push_back(model);
      auto army = std::make_shared<ArmyModel>();
      army->card_id = id;
      army->type = id == 200 ? "car" : id == 300 ? "horse" : "sword";
      armies.push_back(army);
    }
    CardData::setModel(models);
    CardData::setArmyModel(armies);
  }
  // Joins the names of all visible buttons and adds the worn mark. Two buttons showing at once
  // would read buyequip, so comparing the whole string also proves that the others are hidden.
  std::string shown() const {
    std::string out;
    for (std::size_t i = 0; i < slot->objButton.size(); ++i)
      if (slot->objButton[i]->activeSelf()) out += std::string(i == 0 ? "buy" : i == 1 ? "equip" : "release");
    if (slot->objSelected->activeSelf()) out += "+worn";
    return out;
  }
  // A card of character 100 wearing the given costume id, where 0 means its own look.
  static std::shared_ptr<Card> card(int costumeWorn) {
    auto c = std::make_shared<Card>();
    c->card_id = 100;
    c->costume = costumeWorn;
    return c;
  }
  BoutiqueShopSlot* slot { nullptr };
  std::vector<std::shared_ptr<CardModel>> models;
};

TEST_F(CostumeEntryTest, AnEntryShowsWhatThePlayerCanDoWithTheCostume) {
  CostumeData::setCostumeModelList({ costume(1, 100) });
  const auto line = saleLine(10, 1);
  auto owned = std::make_shared<PlayerCostume>();
  owned->cos_id = 1;

  slot->Build(line, nullptr);
  EXPECT_EQ(shown(), "buy") << "not owned, no card: the price";
  EXPECT_EQ(slot->cosCost->text(), "300");
  // Without a card the click ends in a message box, and no purchase request may reach the server.
  slot->onClickBuy();
  EXPECT_EQ(popupsOpened(), std::vector<std::string> { "Base" }) << "no card: nothing sent";
  EXPECT_EQ(requestsTo("player/doCostumeBuy"), 0);

  // Ownership is read from the store during Build(), so the entry has to be built again to show
  // it.
  CostumeData::setPlayerCostumeOne(owned);
  slot->Build(line, nullptr);
  EXPECT_EQ(shown(), "equip");
  EXPECT_EQ(slot->cosEquipText->text(), "no card");
  EXPECT_FALSE(slot->objButton[1]->getComponent<engine::Button>()->interactable());
  // The card wears costume 1, the very one on sale, so it can be taken off; with 0 worn the same
  // entry offers to put it on.
  slot->Build(line, card(1));
  EXPECT_EQ(shown(), "release+worn");
  slot->Build(line, card(0));
  EXPECT_EQ(shown(), "equip");
  EXPECT_EQ(slot->cosEquipText->text(), "equip");
  EXPECT_TRUE(slot->objButton[1]->getComponent<engine::Button>()->interactable());

  // The own look: worn mark when nothing is worn, an active equip when a
  // costume is.
  slot->BuildOriginal(models[0], card(0));
  // Unlike a worn costume, the worn own look has no release button: equip stays visible but cannot
  // be pressed.
  EXPECT_EQ(shown(), "equip+worn");
  EXPECT_FALSE(slot->objButton[1]->getComponent<engine::Button>()->interactable());
  slot->BuildOriginal(models[0], card(1));
  EXPECT_EQ(shown(), "equip");
  EXPECT_TRUE(slot->objButton[1]->getComponent<engine::Button>()->interactable());
}

TEST_F(CostumeEntryTest, BonusLineSaleWindowAndPreviewPlacing) {
  // Bonus 1 and 3 are filled and 2 is not, so the line must skip the gap without a stray
  // separator.
  auto c = costume(1, 100, "base_atk", 5);
  c->cos_bonus3 = "base_hp";
  c->value3 = 7;
  CostumeData::setCostumeModelList({ c, costume(2, 200), costume(3, 300) });
  auto line = saleLine(10, 1);
  slot->Build(line, card(0));
  EXPECT_EQ(slot->cosStatus->text(),
            "ATK <color=#6fe059>5</color> HP <color=#6fe059>7</color>");
  EXPECT_FALSE(slot->objRemain->activeSelf()) << "no sale window";

  // The sale window is laid around the test clock's time, which makes the remaining time exact.
  const std::int64_t now = playertest::kNow;
  line->cos_shop_start = now + 10;
  // The line was changed after the last Build(), and the entry shows the change once it is built
  // again.
  slot->Build(line, card(0));
  EXPECT_EQ(slot->cosRemain->text(), "closed") << "the sale starts ahead";
  EXPECT_FALSE(slot->objButton[0]->activeSelf());
  line->cos_shop_start = now - 10;
  // 86399 s is one second short of a day, the longest time still written as hh:mm:ss. From 86400
  // on the days form is used.
  line->cos_shop_end = now + 86399;
  slot->Build(line, card(0));
  EXPECT_EQ(slot->cosRemain->text(), "23:59:59");
  EXPECT_EQ(BoutiqueShopSlot::remainText(86400), "1d 00h 00m");
  // Ends the countdown without another Build(): the entry closes and takes the buy button away by
  // itself.
  slot->completeCounter();
  EXPECT_EQ(slot->cosRemain->text(), "closed");
  EXPECT_FALSE(slot->objButton[0]->activeSelf());
  // An end of 0 means no end. The start is still 10 s ago, so the sale is open and has nothing to
  // count down.
  line->cos_shop_end = 0;
  slot->Build(line, card(0));
  EXPECT_FALSE(slot->objRemain->activeSelf()) << "begun without an end: no box";

  struct Case {
    int cosId;
    float scale, y;
  };
  // The placing follows from costume to character to army type: costume 2 belongs to 200, a car,
  // and gets 0.45 and 175. The same entry is reused, so each Build() must overwrite the placing of
  // the one before.
  for (const Case k : { Case { 2, 0.45f, 175 }, Case { 3, 0.48f, 190 }, Case { 1, 0.52f, 190 } }) {
    slot->Build(saleLine(11, k.cosId), nullptr);
    engine::Object* preview = slot->spineChar->object();
    EXPECT_FLOAT_EQ(preview->localScale().x, k.scale) << k.cosId;
    EXPECT_FLOAT_EQ(preview->anchoredPosition3D().y, k.y) << k.cosId;
  }
  // A bonus name it does not know gives no text, not the raw name.
  EXPECT_EQ(BoutiqueShopSlot::getStatusOption("wings", 3), "");
}

}  // namespace
