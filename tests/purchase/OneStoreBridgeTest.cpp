// The older OneStore payment bridge: its payment code comes from the
// settings, a paid response asks the purchase history of its product, and
// the history hands on the start date; anything else is a failure.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/Setting.h"
#include "purchase/IapOneStoreControl.h"
#include "tests/purchase/PurchaseTestSupport.h"

namespace {

// Stands in for the store's side of the bridge: it answers nothing and writes each call as one
// line into a log it does not own. The test plays the store's answers by hand.
struct Asked : IapOneStoreControl::Adapter {
  std::vector<std::string>* log;
  explicit Asked(std::vector<std::string>* l) : log(l) {}
  void requestPayment(const std::string& app, const std::string& product, const std::string&,
                      const std::string& tid, const std::string& code) override {
    log->push_back("pay " + app + " " + product + " " + tid + " " + code);
  }
  void requestPurchaseHistory(bool, const std::string&,
                              const std::vector<std::string>& ids) override {
    // Only the first product is logged; an empty list leaves the bare word with its space.
    log->push_back("history " + (ids.empty() ? std::string() : ids[0]));
  }
  void exit() override { log->push_back("exit"); }
};

class OneStoreBridgeTest : public purchasetest::StoreFixture {};

TEST_F(OneStoreBridgeTest, PaymentsAndHistoriesReachTheirHandlers) {
  IapOneStoreControl* bridge = IapOneStoreControl::Instance();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(IapOneStoreControl::Instance(), bridge);
  std::vector<std::string> successes, failures, asked;
  bridge->init([&](const std::string& t) { successes.push_back(t); },
               [&](const std::string& t) { failures.push_back(t); });
  bridge->adapter = std::make_unique<Asked>(&asked);
  // Set before the purchase, because the bridge passes it to the adapter as the app of the
  // payment.
  Setting::oneStoreAppId = "APP1";
  auto tid = std::make_shared<OneStoreTID>();
  tid->tid = "T1";
  bridge->purchase(std::static_pointer_cast<Iap>(purchasetest::offer(1, "kr.dia100", 2, "", 0)),
                   tid);
  bridge->purchase(nullptr, tid);
  // Code "0000" is the paid case: the bridge takes the product's id from the response and asks for
  // its history.
  bridge->PaymentResponse(R"({"result":{"code":"0000","product":[{"id":"kr.dia100"}]}})");
  bridge->PaymentResponse(R"({"result":{"code":"9100"}})");
  bridge->PaymentResponse("not json");
  bridge->CommandResponse(
      R"({"method":"request_purchase_history","result":{"product":[{"startDate":"20261228093000"}]}})");
  bridge->CommandResponse(R"({"method":"other"})");
  // One payment and one history: the null offer, the "9100" response and the unreadable one never
  // reach the adapter.
  EXPECT_EQ(asked, (std::vector<std::string> { "pay APP1 kr.dia100 T1 UXUSNP_7457",
                                               "history kr.dia100" }));
  // The date is cut to its first eight digits: "20261228093000" arrives as "20261228".
  EXPECT_EQ(successes, (std::vector<std::string> { "20261228" }));
  EXPECT_EQ(failures.size(), 2u);
}

}  // namespace
