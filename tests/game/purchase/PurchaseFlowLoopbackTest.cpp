// The store road over loopback against the sample world, with the client
// put together as the runner puts it: the main banner's buy button, the
// restriction check, the confirmation, the store, the verification, the
// consume, the toast and the redrawn button; a purchase the server has not
// granted stays open at the store across restarts and is granted once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/platform/PlayStoreBilling.h"
#include "protocol/PlayerData.h"
#include "purchase/IapControl.h"
#include "purchase/MainBannerPopup.h"
#include "shell/L.h"
#include "tests/game/purchase/PurchaseLoopbackSupport.h"

namespace {

using testkit::SampleWorld;

// These cases drive a purchase from the banner or from IapLogic::purchase() and compare three
// sides: the requests sent, the store's open and confirmed purchases, and what the client shows.
// world.refuseVerification(true) is the usual way to leave a purchase open at the store. restart()
// or a fresh catalogue then makes the store deliver it again. Steps run over several frames, so a
// case waits with frameUntil() for its condition and calls settle() before checking that nothing
// more happened. PendingPurchaseTest repeats the main recovery cases for both stores.
class PurchaseFlowTest : public PurchaseLoopbackTest {
protected:
  // Settles before looking the popup up, since loading takes some frames. The result is null if
  // the popup did not come up.
  MainBannerPopup* openBanner() {
    GameView::loadPopupSimple("main_banner", std::nullopt);
    settle();
    engine::Object* o = popupObject("main_banner");
    return o ? o->getComponent<MainBannerPopup>() : nullptr;
  }
  static engine::Object* decisionYes() { return popupChild("Decision", "btnOk"); }
};

// The button, the store and the purchase records are checked before the player's yes and again
// after it, so a step that runs too early shows up as well as one that is missing.
TEST_F(PurchaseFlowTest, TheMainBannerBuysTheStarterPackAlongTheWholeRoad) {
  L::dict = L::Dict { { "ID_POPUP_PACKAGE_MSG_BUY_COMPLETE_DETAIL", "$0 bought" },
                      { "ID_POPUP_MAIN_BANNER_MSG_PAY1_COMPLETE", "Bought" } };
  MainBannerPopup* banner = openBanner();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->txt_pay1->text(), "\xE2\x82\xA9 5,500");
  EXPECT_TRUE(banner->btn_pay1->isInteractable());
  // The SSR pack was bought once of three.
  EXPECT_TRUE(banner->btn_pay2->isInteractable());
  // The first banner is the starter pack's main-banner picture.
  ASSERT_TRUE(frameUntil([&] { return banner->banner_img1->hasTexture(); }));
  // Only the picture's file name is looked for, as the texture name may hold more than that.
  EXPECT_NE(banner->banner_img1->textureName().find("start_pack_main.png"), std::string::npos)
      << banner->banner_img1->textureName();

  ASSERT_TRUE(press(banner->btn_pay1->object()));
  // Either a popup has opened or the waiting overlay has gone. settle() then lets the confirmation
  // finish opening before it is pressed.
  ASSERT_TRUE(frameUntil([] { return GameView::isOpenPopup || overlayCount() == 0; }));
  settle();
  // Nothing changes before the player says yes.
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doCheckPlayerRestrict" }));
  EXPECT_TRUE(playStore().openPurchases().empty());
  EXPECT_EQ(IapLogic::getBuyOne("kr.startpack1"), nullptr);

  ASSERT_TRUE(press(decisionYes()));
  // Confirming at the store is the last step of the road that leaves a trace there, so the
  // verification request has been answered by then.
  ASSERT_TRUE(frameUntil([] { return !playStore().confirmed().empty(); }));
  settle();
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doCheckPlayerRestrict", "iap/doIap" }));
  EXPECT_EQ(playStore().confirmed(), (std::vector<std::string> { "kr.startpack1" }));
  EXPECT_TRUE(playStore().openPurchases().empty());
  ASSERT_NE(IapLogic::getBuyOne("kr.startpack1"), nullptr);
  // The toast text fills $0 of the dictionary entry with the name of the pack.
  EXPECT_EQ(toasts(), (std::vector<std::string> { "Starter pack bought" }));
  EXPECT_FALSE(IapLogic::onLoad);
  EXPECT_EQ(overlayCount(), 0);
  // The redraw slot rebuilt the popup: the starter pack is done.
  EXPECT_FALSE(banner->btn_pay1->isInteractable());
  EXPECT_EQ(banner->txt_pay1->text(), "Bought");
  // Counted at the server, so it would show a second grant even if the client looked right.
  EXPECT_EQ(world.grantCount(), 1);
}

TEST_F(PurchaseFlowTest, TheVerificationBodyCarriesTheReceiptUnchangedAndNoSecretIsLogged) {
  // The receipt holds characters that form encoding treats specially: a bare & would split the
  // field and a bare + would arrive as a space. The bytes outside ASCII must survive as well. The
  // token below has &, = and + for the same reason.
  const std::string receipt = "{\"json\":\"a&b=c+d e \xED\x95\x9C\xEA\xB8\x80\"}";
  Setting::accessToken = "AUTH+CODE&=secret";
  struct Case {
    std::string provider;
    std::string mode;
    bool half;
    int type;
    std::string halfUp;
    bool extra;
  };
  // The rows vary one thing or another in the body: the half-price flag is sent as "True" or
  // "False", and the provider "dev" adds extra_data with the product code. The order of the names
  // is compared too, so a moved field fails.
  for (const Case& c : std::vector<Case> { { "googleplay", "dev", true, 2, "True", false },
                                           { "googleplay", "dev", false, 11, "False", false },
                                           { "dev", "dev", false, 2, "False", true },
                                           { "none", "live", false, 2, "False", false } }) {
    SCOPED_TRACE(c.provider + " " + c.mode);
    Setting::provider = c.provider;
    Setting::server_mode = c.mode;
    world.server().clearRequests();
    // An empty result grants nothing, so the purchase is not consumed and its request can be
    // studied with the store still holding it.
    world.server().setAnswer("iap/doIap", testkit::StandInAnswer::xml("<result></result>"));
    auto offer = IapLogic::getIapByCode(c.type == 2 ? "kr.dia100" : "kr.startpack1");
    ASSERT_NE(offer, nullptr);
    // The scripted receipt has to be in place before purchase() asks the store for it.
    playStore().scriptPurchase({ std::nullopt, receipt });
    IapLogic::purchase(offer, c.half);
    ASSERT_TRUE(frameUntil([this] { return !world.server().requestsTo("iap/doIap").empty(); }));
    settle();
    const auto sent = world.server().requestsTo("iap/doIap").front();
    EXPECT_EQ(sent.method, "POST");
    std::vector<std::string> names;
    // "seq" is left out so that the comparison covers only the fields of the purchase itself.
    for (const auto& [name, value] : sent.params)
      if (name != "seq") names.push_back(name);
    std::vector<std::string> expected { "provider", "data", "half_up", "auth_code" };
    if (c.extra) expected.push_back("extra_data");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(sent.param("data"), receipt);
    EXPECT_EQ(sent.param("half_up"), c.halfUp);
    EXPECT_EQ(sent.param("auth_code"), Setting::accessToken);
    if (c.extra) {
      EXPECT_EQ(sent.param("extra_data"), offer->code);
    }
    // The answer named nothing: nothing is consumed, the purchase stays open.
    EXPECT_EQ(playStore().openPurchases().size(), 1u);
    EXPECT_FALSE(IapLogic::onLoad);
    // Takes the scripted answer away again so that it does not outlast this row.
    world.server().clearAnswer("iap/doIap");
    // Finish it so the next case can buy.
    IapControl::consume(offer->code);
    frame(2);
  }
  // The OneStore purchase text arrives as it stands too.
  world.server().clearRequests();
  world.server().setAnswer("iap/doOneStoreIap", testkit::StandInAnswer::xml("<result></result>"));
  IapLogic::onestoreClientPurchased(receipt);
  ASSERT_TRUE(
      frameUntil([this] { return !world.server().requestsTo("iap/doOneStoreIap").empty(); }));
  settle();
  EXPECT_EQ(world.server().requestsTo("iap/doOneStoreIap").front().param("data"), receipt);
  // Runs after all the rows, so the console holds the output of each of them. The pieces come from
  // the receipt and the token and must not appear, in the log of either store's road.
  for (const char* secret : { "a&b=c", "AUTH+CODE", "local-token", "GPA.LOCAL" })
    EXPECT_FALSE(engine::Console::contains(secret)) << secret;
}

TEST_F(PurchaseFlowTest, RestrictionVerdictsLeadToTheirSteps) {
  auto offer = IapLogic::getIapByCode("kr.dia100");
  struct Case {
    const char* verdict;
    std::vector<int> answers;  // 1 yes, 0 no: popup, then the warning
    std::vector<std::string> restricts;
    bool allowed;
  };
  // "procPay" goes on at once. For "popup", yes sends "0" and goes on. No leads to the warning,
  // where yes sends "1" and still goes on, and a second no sends nothing and ends it. Another
  // verdict ends it without asking.
  for (const Case& c : std::vector<Case> { { "procPay", {}, {}, true },
                                           { "popup", { 1 }, { "0" }, true },
                                           { "popup", { 0, 1 }, { "1" }, true },
                                           { "popup", { 0, 0 }, {}, false },
                                           { "other", {}, {}, false } }) {
    SCOPED_TRACE(std::string(c.verdict) + " " + std::to_string(c.answers.size()));
    world.setPayVerdict(c.verdict);
    world.server().clearRequests();
    bool allowed = false;
    // The callback is what a purchase would continue with. It writes to a local of this row, so
    // the row settles before it ends.
    IapLogic::doCheckPlayerRestrict(offer, [&] { allowed = true; });
    settle();
    if (!c.answers.empty()) {
      // The restriction popup is its owner's; its yes and no run these.
      if (c.answers[0] == 1)
        IapLogic::NotRestrictPay();
      else
        IapLogic::warningPayLimit();
      settle();
    }
    // Only the rows whose first answer is no have a second one, because only they reach the
    // warning.
    if (c.answers.size() > 1) {
      // The warning: "Decision" whose yes limits the player's payments.
      const char* button = c.answers[1] == 1 ? "btnOk" : "btnNo";
      ASSERT_TRUE(press(popupChild("Decision", button)));
      settle();
    }
    std::vector<std::string> restricts;
    for (const auto& r : world.server().requestsTo("iap/doRefreshPlayerIapRestrict"))
      restricts.push_back(r.param("restrict").value_or(""));
    EXPECT_EQ(restricts, c.restricts);
    EXPECT_EQ(allowed, c.allowed);
    EXPECT_EQ(overlayCount(), 0);
  }
}

// Two refused purchases are left open first. The scripted answer then names both products in one
// code field, separated by a comma.
TEST_F(PurchaseFlowTest, AnAnswerNamingTwoProductsConfirmsBoth) {
  world.refuseVerification(true);
  for (const char* code : { "kr.dia100", "kr.dia550" }) {
    IapLogic::purchase(IapLogic::getIapByCode(code), false);
    // The next purchase starts only when the first has ended, since onLoad marks one as still
    // under way.
    ASSERT_TRUE(frameUntil([] { return !IapLogic::onLoad && overlayCount() == 0; }));
    settle();
  }
  ASSERT_EQ(playStore().openPurchases().size(), 2u);
  world.server().setAnswer(
      "iap/doIap", testkit::StandInAnswer::xml("<result><iap_result><order_id>o</order_id><code>"
                                               "kr.dia100,kr.dia550</code></iap_result></result>"));
  restart();
  EXPECT_TRUE(playStore().openPurchases().empty());
  // The count is 2, so neither product is confirmed a second time, however many requests were
  // given this answer.
  EXPECT_EQ(playStore().confirmed().size(), 2u);
}

TEST_F(PurchaseFlowTest, AnAnswerNamingNoOpenPurchaseConfirmsNothingAndAppliesTheRest) {
  world.refuseVerification(true);
  IapLogic::purchase(IapLogic::getIapByCode("kr.dia100"), false);
  ASSERT_TRUE(frameUntil([] { return !playStore().openPurchases().empty() && !IapLogic::onLoad; }));
  settle();
  struct Case {
    const char* result;  // the answer's "iap_result", if any
    int cash;
  };
  // One answer has no purchase result at all and the other names an unknown product. The cash
  // differs, 777 and 778, so waiting for it proves that this row's own answer was applied.
  for (const Case& c :
       { Case { "", 777 },
         Case { "<iap_result><order_id>o</order_id><code>kr.nothing</code></iap_result>", 778 } }) {
    SCOPED_TRACE(c.cash);
    world.server().setAnswer(
        "iap/doIap",
        testkit::StandInAnswer::xml("<result>" + std::string(c.result) +
                                    "<player><id>2001</id><level>1</level><cash>" +
                                    std::to_string(c.cash) + "</cash></player></result>"));
    restart();
    ASSERT_TRUE(frameUntil([&] { return PlayerData::get() && PlayerData::get()->cash == c.cash; }));
    settle();
    // The player's new cash was taken over, but the purchase was not named and must stay open, or
    // the store would never deliver it again.
    EXPECT_TRUE(playStore().confirmed().empty());
    EXPECT_EQ(playStore().openPurchases().size(), 1u);
    EXPECT_FALSE(IapLogic::onLoad);
  }
  EXPECT_TRUE(engine::Console::contains("names no purchase"));
}

TEST_F(PurchaseFlowTest, BuyingBeforeTheStoreIsReadyIsRefusedAndAnEarlyConsumeKeepsThePurchase) {
  world.refuseVerification(true);
  IapLogic::purchase(IapLogic::getIapByCode("kr.dia100"), false);
  ASSERT_TRUE(frameUntil([] { return !playStore().openPurchases().empty() && !IapLogic::onLoad; }));
  settle();
  // The store layer is not ready again (its initialisation under way).
  IapControl::m_StoreController = nullptr;
  // Without a store controller the consume cannot reach the store, so it leaves the purchase open
  // and says so in the console.
  IapControl::consume("kr.dia100");
  EXPECT_EQ(playStore().openPurchases().size(), 1u);
  EXPECT_TRUE(engine::Console::contains("stays open"));

  world.server().clearRequests();
  // A new purchase at this point is turned down with the "Base" popup. No request goes out, no
  // overlay stays up, and the store still holds just the first purchase.
  IapLogic::purchase(IapLogic::getIapByCode("kr.dia550"), false);
  settle();
  EXPECT_EQ(overlayCount(), 0);
  ASSERT_NE(popupObject("Base"), nullptr);
  EXPECT_TRUE(popupObject("Base")->activeInHierarchy());
  EXPECT_EQ(playStore().openPurchases().size(), 1u);
  EXPECT_TRUE(actionsSent().empty());
}

// The refused purchase shows no toast. When the same run delivers it again and the server grants
// it, the toast appears once, with 100 filled into "+$0 dia".
TEST_F(PurchaseFlowTest, ARedeliveryInTheSameRunShowsThatPurchasesToast) {
  L::dict = L::Dict { { "ID_POPUP_PAYMENT_MSG_PREMIUM_GET_CASH", "+$0 dia" } };
  world.refuseVerification(true);
  IapLogic::purchase(IapLogic::getIapByCode("kr.dia100"), false);
  ASSERT_TRUE(frameUntil([] { return !playStore().openPurchases().empty() && !IapLogic::onLoad; }));
  settle();
  EXPECT_TRUE(toasts().empty());
  // The catalogue fetched again starts the store again, which delivers the
  // open purchase once more.
  world.refuseVerification(false);
  ASSERT_TRUE(loadCatalogue());
  // An empty list of open purchases means the redelivered one was verified and consumed, so grants
  // and toasts can be counted.
  ASSERT_TRUE(frameUntil([] { return playStore().openPurchases().empty(); }));
  settle();
  EXPECT_EQ(world.grantCount(), 1);
  EXPECT_EQ(toasts(), (std::vector<std::string> { "+100 dia" }));
}

// The parameter of the suite below; it decides which store the helpers talk to and count.
enum class Store { Play, OneStore };

// Holds the helpers that let one test body run against either store. A body calls beOneStore()
// first, which does nothing for Play, and then uses open() and buy() without asking which store it
// has.
class PendingPurchaseTest : public PurchaseFlowTest, public ::testing::WithParamInterface<Store> {
protected:
  void SetUp() override {
    if (GetParam() == Store::OneStore) {
      // Clears what earlier cases left in the ledgers before the base SetUp() starts the client,
      // so no old purchase is delivered into this case.
      purchasetest::dropLedgers();
      // The build's store is chosen before the client starts.
      oneStoreBuild = true;
    }
    PurchaseFlowTest::SetUp();
  }
  void beOneStore() {
    if (!oneStoreBuild) return;
    // Store, provider and key are set before the catalogue is loaded, because loading it starts
    // the store with these settings.
    Setting::isOneStore = true;
    Setting::provider = "onestore";
    IapLogic::base64EncodedPublicKey = kPublicKey;
    ASSERT_TRUE(loadCatalogue());
  }
  // Counts the purchases the chosen store still holds, whichever list that store keeps them in.
  std::size_t open() const {
    return GetParam() == Store::Play ? playStore().openPurchases().size()
                                     : oneStore().unconsumed().size();
  }
  // Waits for a purchase that stays open, so it suits only one the server will refuse. A granted
  // purchase is consumed, and open() might never be seen above 0.
  void buy(const std::string& code) {
    IapLogic::purchase(IapLogic::getIapByCode(code), false);
    ASSERT_TRUE(frameUntil([this] { return open() > 0 && !IapLogic::onLoad; }));
    settle();
  }
  // Gives -1 while there is no player record, which keeps that state apart from a balance of 0.
  int cash() const { return PlayerData::get() ? PlayerData::get()->cash : -1; }
  bool oneStoreBuild { false };
};

TEST_P(PendingPurchaseTest, ARefusedPurchaseStaysOpenAndARestartGrantsItOnce) {
  beOneStore();
  L::dict = L::Dict { { "ID_POPUP_PAYMENT_MSG_PREMIUM_GET_CASH", "+$0 dia" } };
  // Read before buying, so the check after the restart shows that exactly 100 was added, once.
  const int before = cash();
  world.refuseVerification(true);
  buy("kr.dia100");
  EXPECT_EQ(open(), 1u);
  EXPECT_FALSE(IapLogic::onLoad);
  EXPECT_EQ(overlayCount(), 0);
  EXPECT_EQ(world.grantCount(), 0);

  world.refuseVerification(false);
  restart();
  ASSERT_TRUE(frameUntil([this] { return open() == 0; }));
  settle();
  EXPECT_EQ(world.grantCount(), 1);
  EXPECT_EQ(cash(), before + 100);
  // Delivered again after a restart: no purchase of this run, no toast.
  EXPECT_TRUE(toasts().empty());
  // Another restart finds nothing to send.
  world.server().clearRequests();
  restart();
  // Only the catalogue is asked for. A verification request here would mean the consumed purchase
  // had been delivered again.
  EXPECT_TRUE(actionsSent() == std::vector<std::string> { "iap/GetIapList" });
}

TEST_P(PendingPurchaseTest, KilledAfterTheGrantBeforeTheConsumeNothingIsGrantedTwice) {
  beOneStore();
  const int before = cash();
  IapLogic::purchase(IapLogic::getIapByCode("kr.dia100"), false);
  // The server grants; the client is gone before its answer lands.
  ASSERT_TRUE(frameUntil([this] { return world.grantCount() == 1; }));
  // Restarts at once, without settling, so the client has not yet acted on the grant and the store
  // still holds the purchase.
  restart();
  ASSERT_TRUE(frameUntil([this] { return open() == 0; }));
  settle();
  EXPECT_EQ(world.grantCount(), 1);
  // The purchase is sent again after the restart, but the server knows the order: one grant, one
  // order, and 100 added in all.
  EXPECT_EQ(world.grantedOrders().size(), 1u);
  EXPECT_EQ(cash(), before + 100);
  // OneStore's purchase text is also kept by the client, and it has to be empty once the purchase
  // is finished, or there would be something left to send.
  if (GetParam() == Store::OneStore) {
    EXPECT_TRUE(IapLogic::onestore_purchase_result.empty());
  }
}

// Play gets a receipt made with a wrong key, and OneStore a text that lacks the parts of a
// purchase record. In both cases the server grants nothing and the client stops waiting.
TEST_P(PendingPurchaseTest, AForgedPurchaseIsRefusedAndStaysOpen) {
  beOneStore();
  if (GetParam() == Store::Play) {
    playStore().scriptPurchase(
        { std::nullopt, engine::makePlayReceipt("{\"productId\":\"kr.dia550\",\"transactionId\":"
                                                "\"GPA.FORGED\"}",
                                                "not-the-key") });
    buy("kr.dia550");
  } else {
    // Purchase data that is no purchase record.
    IapLogic::onestoreClientPurchased("{\"productId\":\"kr.dia550\"}");
    settle();
  }
  EXPECT_EQ(world.grantCount(), 0);
  EXPECT_FALSE(IapLogic::onLoad);
  // Only the Play road went through a store purchase. The OneStore text was handed straight to the
  // client, so there is no purchase at that store to count.
  if (GetParam() == Store::Play) {
    EXPECT_EQ(open(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, PendingPurchaseTest,
                         ::testing::Values(Store::Play, Store::OneStore),
                         [](const ::testing::TestParamInfo<Store>& p) {
                           // Names the two runs by store, so a failure reads ".../Play" or
                           // ".../OneStore" instead of a bare index.
                           return p.param == Store::Play ? "Play" : "OneStore";
                         });

}  // namespace
