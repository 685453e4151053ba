#include "engine/platform/OneStoreBilling.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Console.h"

using namespace engine;

namespace {

struct Heard {
  std::vector<std::string> succeeded, failed, unconsumed, consumed, connectFailed;

  OneStoreHandlers handlers() {
    return { [this](const std::string& d) { succeeded.push_back(d); },
             [this](const std::string& f) { failed.push_back(f); },
             [this](const std::string& d) { unconsumed.push_back(d); },
             [this](const std::string& d) { consumed.push_back(d); },
             [this](const std::string& f) { connectFailed.push_back(f); } };
  }
};

struct OneStoreTest : ::testing::Test {
  void SetUp() override { Console::clear(); }

  std::unique_ptr<LocalOneStoreBilling> connect(Heard& heard, OneStoreSettings settings = {},
                                                std::string key = "PUBLIC-KEY") {
    auto store = std::make_unique<LocalOneStoreBilling>(std::move(settings), folder.path, queue);
    store->connect(key, heard.handlers());
    queue.poll();
    return store;
  }

  TempFolder folder;
  CompletionQueue queue;
};

}  // namespace

TEST_F(OneStoreTest, BuyReportsPurchaseDataThatConsumeFinishes) {
  Heard heard;
  auto store = connect(heard);
  ASSERT_TRUE(store->isConnected());
  EXPECT_EQ(store->publicKey(), "PUBLIC-KEY");

  store->buy("gem_100", "inapp", "");
  EXPECT_TRUE(heard.succeeded.empty());
  queue.poll();
  ASSERT_EQ(heard.succeeded.size(), 1u);
  auto data = OneStorePurchaseData::fromJson(heard.succeeded[0]);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->productId, "gem_100");
  EXPECT_EQ(data->packageName, "local.package");
  EXPECT_FALSE(data->purchaseId.empty());
  EXPECT_GT(data->purchaseTime, 0);
  EXPECT_EQ(store->unconsumed().size(), 1u);

  store->consume(heard.succeeded[0]);
  queue.poll();
  EXPECT_EQ(heard.consumed, heard.succeeded);
  EXPECT_TRUE(store->unconsumed().empty());
}

TEST_F(OneStoreTest, FailedPurchasesReachTheFailureHandler) {
  struct Case {
    const char* name;
    OneStoreSettings settings;
    std::string key;
    std::string productId;
    std::string type;
    std::string failure;
  };
  OneStoreSettings limited;
  limited.catalogue = { "gem_100" };
  OneStoreSettings declining;
  declining.purchaseFailure = "USER_CANCELED";
  OneStoreSettings unsupported;
  unsupported.billingSupported = false;
  Case cases[] = {
    { "wrong product type", {}, "K", "gem_100", "subs", "unsupported product type" },
    { "unknown product", limited, "K", "gem_500", "inapp", "unknown product" },
    { "scripted failure", declining, "K", "gem_100", "inapp", "USER_CANCELED" },
    { "no public key", {}, "", "gem_100", "inapp", "not connected" },
    { "billing unsupported", unsupported, "K", "gem_100", "inapp", "not connected" },
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder own;
    Heard heard;
    LocalOneStoreBilling store(c.settings, own.path, queue);
    store.connect(c.key, heard.handlers());
    store.buy(c.productId, c.type, "");
    queue.poll();
    EXPECT_TRUE(heard.succeeded.empty());
    ASSERT_EQ(heard.failed.size(), 1u);
    EXPECT_NE(heard.failed[0].find(c.failure), std::string::npos) << heard.failed[0];
    EXPECT_TRUE(store.unconsumed().empty());
    EXPECT_EQ(heard.connectFailed.size(), store.isConnected() ? 0u : 1u);
  }
}

TEST_F(OneStoreTest, AnUnconsumedPurchaseIsReportedAfterEveryConnectionAcrossRestarts) {
  std::string bought;
  {
    Heard heard;
    auto store = connect(heard);
    EXPECT_TRUE(heard.unconsumed.empty());
    store->buy("gem_500", "inapp", "payload-1");
    queue.poll();
    ASSERT_EQ(heard.succeeded.size(), 1u);
    bought = heard.succeeded[0];
  }
  Heard heard;
  auto store = connect(heard);
  EXPECT_EQ(heard.unconsumed, (std::vector<std::string> { bought }));
  EXPECT_EQ(OneStorePurchaseData::fromJson(bought)->developerPayload, "payload-1");

  store->disconnect();
  store->connect("PUBLIC-KEY", heard.handlers());
  queue.poll();
  EXPECT_EQ(heard.unconsumed.size(), 2u);  // found again: still not consumed

  store->consume(bought);
  queue.poll();
  ASSERT_EQ(heard.consumed.size(), 1u);
  Heard afterConsume;
  auto again = connect(afterConsume);
  EXPECT_TRUE(afterConsume.unconsumed.empty());
}

TEST_F(OneStoreTest, ConsumeFailuresAreLoggedButNotReported) {
  Heard heard;
  OneStoreSettings settings;
  auto store = connect(heard, settings);
  store->buy("gem_100", "inapp", "");
  queue.poll();
  ASSERT_EQ(heard.succeeded.size(), 1u);
  auto data = *OneStorePurchaseData::fromJson(heard.succeeded[0]);
  auto stranger = data;
  stranger.purchaseId = "someone-else";

  struct Case {
    const char* name;
    std::string purchaseData;
    std::string consumeFailure;
  };
  Case cases[] = {
    { "not purchase data", "{not json", "" },
    { "unknown purchase", stranger.toJson(), "" },
    { "store refuses", heard.succeeded[0], "item not owned" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store->settings().consumeFailure = c.consumeFailure;
    Console::clear();
    store->consume(c.purchaseData);
    queue.poll();
    EXPECT_TRUE(heard.consumed.empty());
    EXPECT_EQ(store->unconsumed().size(), 1u);
    EXPECT_TRUE(Console::contains("consume failed"));
  }
}

TEST_F(OneStoreTest, ShutdownEndsTheConnectionAndForgetsTheHandlers) {
  Heard heard;
  auto store = connect(heard);
  store->buy("gem_100", "inapp", "");
  store->shutdown();
  queue.poll();
  EXPECT_FALSE(store->isConnected());
  EXPECT_TRUE(store->isShutDown());
  EXPECT_TRUE(heard.succeeded.empty());
  EXPECT_TRUE(heard.failed.empty());  // nobody left to tell
}

TEST_F(OneStoreTest, PurchaseDataNeverReachesTheLog) {
  Heard heard;
  auto store = connect(heard);
  store->buy("gem_100", "inapp", "PAYLOAD-SECRET");
  queue.poll();
  ASSERT_EQ(heard.succeeded.size(), 1u);
  auto data = *OneStorePurchaseData::fromJson(heard.succeeded[0]);
  Heard later;
  auto restarted = connect(later);
  restarted->consume(heard.succeeded[0]);
  queue.poll();
  ASSERT_EQ(later.consumed.size(), 1u);
  EXPECT_FALSE(Console::contains("PAYLOAD-SECRET"));
  EXPECT_FALSE(Console::contains(data.purchaseId));
  EXPECT_FALSE(Console::contains(data.orderId));
}

TEST(OneStorePurchaseData, WritesMembersInOrderAndReadsBackOnlyAPurchase) {
  OneStorePurchaseData d { "order-1", "pkg", "gem_100", 1700000000123, "p-1", "", 0, 0 };
  EXPECT_EQ(
      d.toJson(),
      R"({"orderId":"order-1","packageName":"pkg","productId":"gem_100","purchaseTime":1700000000123,)"
      R"("purchaseId":"p-1","developerPayload":"","purchaseState":0,"recurringState":0})");
  auto back = OneStorePurchaseData::fromJson(d.toJson());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->purchaseTime, 1700000000123);
  EXPECT_EQ(back->orderId, "order-1");

  for (const char* bad :
       { "", "null", "[]", "{}", "{\"purchaseId\":5,\"productId\":\"a\"}", "{\"purchaseId\":\"p\"}",
         "{\"purchaseId\":\"p\",\"productId\":\"a\"", "\xFF\xFE" }) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(OneStorePurchaseData::fromJson(bad).has_value());
  }
}
