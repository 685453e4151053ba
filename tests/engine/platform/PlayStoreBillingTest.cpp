#include "engine/platform/PlayStoreBilling.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

using namespace engine;

namespace {

// What the listener heard, in order.
struct Heard {
  bool initialized { false };
  std::optional<InitFailure> initFailure;
  std::vector<StorePurchase> purchases;
  std::vector<std::pair<std::string, PurchaseFailure>> failures;
  // Pending leaves a delivered purchase open until it is confirmed; a test that wants it closed on
  // delivery sets Complete.
  PurchaseProcessing answer { PurchaseProcessing::Pending };

  // The callbacks keep a pointer to this Heard, so it must stay in place and outlive the store.
  // The tests declare it before the store for that reason.
  PlayStoreListener listener() {
    return { [this] { initialized = true; }, [this](InitFailure f) { initFailure = f; },
             [this](const StorePurchase& p) {
               purchases.push_back(p);
               return answer;
             },
             [this](const std::string& id, PurchaseFailure f) { failures.emplace_back(id, f); } };
  }
};

PlayStoreSettings catalogue() {
  PlayStoreSettings s;
  // The price strings are split in two because a hex escape takes in all hex digits that follow:
  // written in one piece, the 1 of "1,200" would become part of the last escape.
  s.catalogue = { { "gem_100",
                    "\xE2\x82\xA9"
                    "1,200" },
                  { "gem_500",
                    "\xE2\x82\xA9"
                    "5,900" } };
  return s;
}

struct PlayStoreTest : ::testing::Test {
  // The console is shared by the tests in the process, so lines from an earlier one could satisfy
  // or break the log checks here.
  void SetUp() override { Console::clear(); }

  // Initialises and polls once, so on return the listener has heard the outcome and also been
  // given any purchase left open in the folder. Calling it again within a test therefore acts as a
  // restart.
  std::unique_ptr<LocalPlayStoreBilling> open(PlayStoreSettings settings, Heard& heard,
                                              std::vector<std::string> ids = { "gem_100",
                                                                               "gem_500" }) {
    auto store = std::make_unique<LocalPlayStoreBilling>(std::move(settings), folder.path, queue);
    store->initialize(std::move(ids), heard.listener());
    queue.poll();
    return store;
  }

  TempFolder folder;
  CompletionQueue queue;
};

}  // namespace

TEST_F(PlayStoreTest, PurchaseDeliversAReceiptAndStaysOpenUntilConfirmed) {
  Heard heard;
  auto store = open(catalogue(), heard);
  ASSERT_TRUE(heard.initialized);
  ASSERT_EQ(store->products().size(), 2u);
  EXPECT_EQ(store->products()[1].priceText,
            "\xE2\x82\xA9"
            "5,900");

  store->purchase("gem_100");
  // purchase() only queues the delivery; nothing reaches the listener inside the call.
  EXPECT_TRUE(heard.purchases.empty());
  queue.poll();
  ASSERT_EQ(heard.purchases.size(), 1u);
  const auto& bought = heard.purchases[0];
  EXPECT_EQ(bought.productId, "gem_100");
  EXPECT_FALSE(bought.transactionId.empty());
  EXPECT_NE(bought.receipt.find("gem_100"), std::string::npos);
  // The listener answered Pending, so the purchase is delivered and open at the same time.
  ASSERT_EQ(store->openPurchases().size(), 1u);

  store->confirmPendingPurchase("gem_100");
  EXPECT_TRUE(store->openPurchases().empty());
  EXPECT_EQ(store->confirmed(), (std::vector<std::string> { "gem_100" }));
}

TEST_F(PlayStoreTest, TheReceiptCarriesTheStoresPurchaseRecordSigned) {
  Heard heard;
  PlayStoreSettings settings = catalogue();
  settings.packageName = "kr.example.game";
  settings.receiptKey = "test-key";
  auto store = open(settings, heard);
  store->purchase("gem_500");
  queue.poll();
  ASSERT_EQ(heard.purchases.size(), 1u);
  const auto receipt = readPlayReceipt(heard.purchases[0].receipt);
  ASSERT_TRUE(receipt);
  EXPECT_TRUE(playReceiptSigned(*receipt, "test-key"));
  // Checking with a second key shows that the signature depends on the key and is not merely
  // present.
  EXPECT_FALSE(playReceiptSigned(*receipt, "other-key"));
  const auto record = nlohmann::json::parse(receipt->json);
  EXPECT_EQ(record.at("orderId"), heard.purchases[0].transactionId);
  EXPECT_EQ(receipt->transactionId, heard.purchases[0].transactionId);
  EXPECT_EQ(record.at("packageName"), "kr.example.game");
  EXPECT_EQ(record.at("productId"), "gem_500");
  EXPECT_EQ(record.at("purchaseState"), 0);
  EXPECT_GT(record.at("purchaseTime").get<std::int64_t>(), 1500000000000);
  EXPECT_FALSE(record.at("purchaseToken").get<std::string>().empty());
  // New records name the order "orderId" only; the older name is still accepted when reading, as
  // shown next.
  EXPECT_FALSE(record.contains("transactionId"));
  // A receipt an earlier run left open names its order "transactionId".
  const auto old = readPlayReceipt(makePlayReceipt(
      R"({"productId":"gem_100","transactionId":"GPA.LOCAL-000001"})", "test-key"));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->transactionId, "GPA.LOCAL-000001");
  // With neither "orderId" nor "transactionId" the record names no order, and nothing is returned.
  EXPECT_FALSE(readPlayReceipt(makePlayReceipt(R"({"productId":"gem_100"})", "")));
}

TEST_F(PlayStoreTest, FailedPurchasesReachTheListenerWithTheReasonsName) {
  using Script = std::function<void(LocalPlayStoreBilling&)>;
  struct Case {
    const char* name;
    std::optional<InitFailure> initFailure;
    // Runs after initialisation and just before the purchase under test, to set up the reason for
    // failure.
    Script before;
    std::string productId;
    const char* reason;
  };
  Case cases[] = {
    { "player cancels", std::nullopt,
      [](auto& s) {
        s.scriptPurchase({ PurchaseFailure::UserCancelled, "" });
      },
      "gem_100", "UserCancelled" },
    { "declined by setting", std::nullopt,
      [](auto& s) { s.settings().purchaseFailure = PurchaseFailure::PaymentDeclined; }, "gem_100",
      "PaymentDeclined" },
    { "not registered", std::nullopt, [](auto&) {}, "gem_9999", "ProductUnavailable" },
    { "one of that product still open", std::nullopt, [](auto& s) { s.purchase("gem_500"); },
      "gem_500", "ExistingPurchasePending" },
    { "initialisation failed", InitFailure::PurchasingUnavailable, [](auto&) {}, "gem_100",
      "PurchasingUnavailable" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // TempFolder names its folder after the running test and empties it first, so no ledger from
    // the case before can deliver a purchase into this one.
    TempFolder own;
    Heard heard;
    auto settings = catalogue();
    settings.initFailure = c.initFailure;
    LocalPlayStoreBilling store(settings, own.path, queue);
    store.initialize({ "gem_100", "gem_500" }, heard.listener());
    queue.poll();
    c.before(store);
    store.purchase(c.productId);
    queue.drain();
    // In the "still open" case the script buys gem_500 and the loop asks for it again: the first
    // is delivered and the second refused, which makes one purchase and one failure.
    ASSERT_EQ(heard.failures.size(), 1u);
    EXPECT_EQ(heard.failures[0].first, c.productId);
    EXPECT_STREQ(toString(heard.failures[0].second), c.reason);
    // The name has to lead back to the same enum value, so both directions of the mapping are
    // covered.
    EXPECT_EQ(purchaseFailureFromName(c.reason), heard.failures[0].second);
    // A failure must leave nothing open. Only the "still open" case has a purchase, so there both
    // sides are 1, and elsewhere 0.
    EXPECT_EQ(store.openPurchases().size(), heard.purchases.size());
  }
}

TEST_F(PlayStoreTest, InitialisationRegistersOnlyWhatTheStoreSells) {
  struct Case {
    const char* name;
    PlayStoreSettings settings;
    std::vector<std::string> ids;
    std::vector<std::string> registered;
    std::optional<InitFailure> failure;
  };
  PlayStoreSettings broken = catalogue();
  broken.initFailure = InitFailure::AppNotKnown;
  // Left without a catalogue, which makes the store accept whatever ids it is asked for.
  PlayStoreSettings anything;
  Case cases[] = {
    { "unknown and repeated ids",
      catalogue(),
      { "gem_500", "nope", "gem_500" },
      { "gem_500" },
      std::nullopt },
    { "nothing sellable", catalogue(), { "nope" }, {}, InitFailure::NoProductsAvailable },
    { "scripted failure", broken, { "gem_100" }, {}, InitFailure::AppNotKnown },
    { "no catalogue sells any id", anything, { "x", "y" }, { "x", "y" }, std::nullopt },
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Heard heard;
    auto store = open(c.settings, heard, c.ids);
    std::vector<std::string> registered;
    for (const auto& p : store->products()) registered.push_back(p.id);
    // Unknown ids are dropped and repeats merged: "gem_500", "nope", "gem_500" registers one
    // product.
    EXPECT_EQ(registered, c.registered);
    // Success and failure exclude each other. An id list of which nothing remains counts as a
    // failure, not as a store with no products.
    EXPECT_EQ(heard.initFailure, c.failure);
    EXPECT_EQ(heard.initialized, !c.failure.has_value());
    EXPECT_EQ(store->isInitialized(), !c.failure.has_value());
  }
}

TEST_F(PlayStoreTest, AnOpenPurchaseSurvivesARestartAndIsDeliveredAgain) {
  StorePurchase first;
  {
    // The inner scope ends the first store before another opens the same ledger.
    Heard heard;
    auto store = open(catalogue(), heard);
    store->purchase("gem_500");
    queue.poll();
    ASSERT_EQ(heard.purchases.size(), 1u);
    // Copied out because heard ends with the scope, while the comparison comes after the restart.
    first = heard.purchases[0];
  }
  // Restart: a new stand-in over the same folder.
  Heard heard;
  auto store = open(catalogue(), heard);
  ASSERT_EQ(heard.purchases.size(), 1u);
  // The same transaction id and receipt come back, so the game can recognise a purchase it has
  // already seen.
  EXPECT_EQ(heard.purchases[0].transactionId, first.transactionId);
  EXPECT_EQ(heard.purchases[0].receipt, first.receipt);

  // Numbering goes on across the restart.
  store->purchase("gem_100");
  queue.poll();
  ASSERT_EQ(heard.purchases.size(), 2u);
  // If numbering began again at the start, this purchase could share its id with the one still
  // open.
  EXPECT_NE(heard.purchases[1].transactionId, first.transactionId);

  store->confirmPendingPurchase("gem_500");
  store->confirmPendingPurchase("gem_100");
  Heard afterConfirm;
  // A third start finds nothing to deliver, which shows that confirming also changed the ledger on
  // disk and not just the list in memory.
  auto again = open(catalogue(), afterConfirm);
  EXPECT_TRUE(afterConfirm.purchases.empty());
}

TEST_F(PlayStoreTest, AListenerAnsweringCompleteClosesThePurchaseAtOnce) {
  Heard heard;
  // With this answer no confirmPendingPurchase call is needed, and the same product can be bought
  // again straight away.
  heard.answer = PurchaseProcessing::Complete;
  auto store = open(catalogue(), heard);
  store->purchase("gem_100");
  queue.poll();
  EXPECT_EQ(heard.purchases.size(), 1u);
  EXPECT_TRUE(store->openPurchases().empty());
  store->purchase("gem_100");  // no longer blocked by an open one
  queue.poll();
  EXPECT_EQ(heard.purchases.size(), 2u);
}

TEST_F(PlayStoreTest, ConfirmBeforeInitialisationOrWithoutAPurchaseChangesNothing) {
  {
    Heard heard;
    auto store = open(catalogue(), heard);
    store->purchase("gem_100");
    queue.poll();
    store->confirmPendingPurchase("gem_500");  // nothing open for it
    EXPECT_EQ(store->openPurchases().size(), 1u);
  }
  // This store is never initialised, yet it already lists the open purchase from the ledger. The
  // confirmation is refused with a log line, and the purchase stays open.
  LocalPlayStoreBilling restarted(catalogue(), folder.path, queue);
  restarted.confirmPendingPurchase("gem_100");
  EXPECT_EQ(restarted.openPurchases().size(), 1u);
  EXPECT_TRUE(Console::contains("before initialisation"));
}

TEST_F(PlayStoreTest, OnlyTheLatestInitialisationAnswers) {
  Heard earlier, later;
  LocalPlayStoreBilling store(catalogue(), folder.path, queue);
  store.initialize({ "gem_100" }, earlier.listener());
  // Called before any poll, so both initialisations are outstanding. The first listener hears
  // nothing, and only the second call's ids are registered.
  store.initialize({ "gem_500" }, later.listener());
  queue.poll();
  EXPECT_FALSE(earlier.initialized);
  EXPECT_TRUE(later.initialized);
  ASSERT_EQ(store.products().size(), 1u);
  EXPECT_EQ(store.products()[0].id, "gem_500");
}

TEST_F(PlayStoreTest, ReceiptsNeverReachTheLog) {
  const std::string receipt = R"({"token":"RECEIPT-SECRET & = blank"})";
  std::string madeReceipt;
  {
    Heard heard;
    auto store = open(catalogue(), heard);
    // The scripted outcome serves one purchase: gem_100 uses it up, and gem_500 gets a receipt of
    // the store's own making.
    store->scriptPurchase({ std::nullopt, receipt });
    store->purchase("gem_100");
    store->purchase("gem_500");  // a receipt made by the stand-in
    store->purchase("gem_100");  // refused: one is open
    queue.poll();
    ASSERT_EQ(heard.purchases.size(), 2u);
    EXPECT_EQ(heard.purchases[0].receipt, receipt);
    // Kept beyond the scope, so the log can be searched for it after the restart as well.
    madeReceipt = heard.purchases[1].receipt;
  }
  Heard heard;
  auto store = open(catalogue(), heard);  // delivered again after the restart
  ASSERT_EQ(heard.purchases.size(), 2u);
  store->confirmPendingPurchase("gem_100");

  // Without any log lines the checks below would pass while proving nothing.
  ASSERT_FALSE(Console::lines().empty());
  EXPECT_FALSE(Console::contains("RECEIPT-SECRET"));
  EXPECT_FALSE(Console::contains(madeReceipt));
  auto tokenAt = madeReceipt.find("local-token-");
  ASSERT_NE(tokenAt, std::string::npos);
  // "local-token-" is 12 characters long, so 16 take in the first four of what follows. This
  // catches a token logged on its own, outside the full receipt.
  EXPECT_FALSE(Console::contains(madeReceipt.substr(tokenAt, 16)));
}

TEST_F(PlayStoreTest, ADamagedLedgerIsSetAsideAndTheStoreStartsEmpty) {
  auto ledger = folder.path / "play_store_ledger.json";
  // The JSON breaks off in the middle of an entry, as a file cut short would.
  ASSERT_TRUE(files::writeAtomic(ledger, std::string_view("{\"purchases\": [ {\"purchaseId\": ")));
  Heard heard;
  auto store = open(catalogue(), heard);
  EXPECT_TRUE(heard.purchases.empty());
  EXPECT_TRUE(Console::contains("damaged"));
  auto aside = ledger;
  // The suffix goes after the whole name, giving play_store_ledger.json.damaged; replacing the
  // extension would give another name.
  aside += ".damaged";
  EXPECT_TRUE(files::exists(aside));

  store->purchase("gem_100");
  queue.poll();
  EXPECT_EQ(heard.purchases.size(), 1u);
}

TEST_F(PlayStoreTest, LedgerEntriesOfTheWrongShapeAreSkipped) {
  auto ledger = folder.path / "play_store_ledger.json";
  // One entry of four can be used. The number 5 is no object, the second has a numeric id, and the
  // last has no purchaseId. The text in nextSerial must not cost the good entry either.
  ASSERT_TRUE(files::writeAtomic(ledger, std::string_view(R"({"nextSerial": "x", "purchases": [
      5, {"purchaseId": 3}, {"purchaseId": "t-1", "productId": "gem_100", "data": "r"}, {"productId": "gem_500"}]})")));
  Heard heard;
  auto store = open(catalogue(), heard);
  ASSERT_EQ(heard.purchases.size(), 1u);
  // The ledger's purchaseId and data fields come back as the transaction id and the receipt.
  EXPECT_EQ(heard.purchases[0].transactionId, "t-1");
  EXPECT_EQ(heard.purchases[0].receipt, "r");
}
