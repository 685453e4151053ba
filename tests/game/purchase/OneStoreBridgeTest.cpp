// The older OneStore payment bridge: its payment code comes from the
// settings, a paid response asks the purchase history of its product, and
// the history hands on the start date; anything else is a failure. The
// response records the bridge reads and their debugging texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/Setting.h"
#include "purchase/IapOneStoreControl.h"
#include "purchase/IapResponse.h"
#include "tests/game/purchase/PurchaseTestSupport.h"

namespace {

// Stands in for the store: each request becomes one line of text in the test's own vector. The
// adapter only borrows that vector, so the log can be read while the bridge owns the adapter.
struct Asked : IapOneStoreControl::Adapter {
  std::vector<std::string>* log;
  explicit Asked(std::vector<std::string>* l) : log(l) {}
  // The unnamed third argument is left out of the log, so a change in it would not fail this test.
  void requestPayment(const std::string& app, const std::string& product, const std::string&,
                      const std::string& tid, const std::string& code) override {
    log->push_back("pay " + app + " " + product + " " + tid + " " + code);
  }
  void requestPurchaseHistory(bool, const std::string&,
                              const std::vector<std::string>& ids) override {
    // An empty id list is written as a bare "history ", which keeps ids[0] from being read out of
    // range.
    log->push_back("history " + (ids.empty() ? std::string() : ids[0]));
  }
  void exit() override { log->push_back("exit"); }
};

class OneStoreBridgeTest : public purchasetest::StoreFixture {};

// Follows one purchase through the bridge: purchase asks the adapter for a payment, a paid
// PaymentResponse asks for the history, and a CommandResponse with that history calls the success
// handler. The inputs in between each break one step of that path.
TEST_F(OneStoreBridgeTest, PaymentsAndHistoriesReachTheirHandlers) {
  IapOneStoreControl* bridge = IapOneStoreControl::Instance();
  ASSERT_NE(bridge, nullptr);
  // One shared instance, so the handlers and the adapter set below apply to whoever asks for the
  // bridge.
  EXPECT_EQ(IapOneStoreControl::Instance(), bridge);
  std::vector<std::string> successes, failures, asked;
  bridge->init([&](const std::string& t) { successes.push_back(t); },
               [&](const std::string& t) { failures.push_back(t); });
  bridge->adapter = std::make_unique<Asked>(&asked);
  Setting::oneStoreAppId = "APP1";
  auto tid = std::make_shared<OneStoreTID>();
  tid->tid = "T1";
  bridge->purchase(std::static_pointer_cast<Iap>(purchasetest::offer(1, "kr.dia100", 2, "", 0)),
                   tid);
  // Without an offer no payment may be requested; the log below holds a single "pay" line.
  bridge->purchase(nullptr, tid);
  bridge->PaymentResponse(R"({"result":{"code":"0000","product":[{"id":"kr.dia100"}]}})");
  bridge->PaymentResponse(R"({"result":{"code":"9100"}})");
  bridge->PaymentResponse("not json");
  // Paid, or a history, yet naming no product: nothing to ask or hand on.
  bridge->PaymentResponse(R"({"result":{"code":"0000","product":[]}})");
  bridge->CommandResponse(R"({"method":"request_purchase_history","result":{}})");
  // Only the day is handed on: the first eight digits of 20261228093000 give 20261228, and the
  // time 093000 is dropped.
  bridge->CommandResponse(
      R"({"method":"request_purchase_history","result":{"product":[{"startDate":"20261228093000"}]}})");
  bridge->CommandResponse(R"({"method":"other"})");
  EXPECT_EQ(asked, (std::vector<std::string> { "pay APP1 kr.dia100 T1 UXUSNP_7457",
                                               "history kr.dia100" }));
  EXPECT_EQ(successes, (std::vector<std::string> { "20261228" }));
  // Counted over the whole sequence, so an input that starts or stops being reported as a failure
  // changes the total.
  EXPECT_EQ(failures.size(), 4u);
}

// The first product fills its fields and the second leaves most of them out, so the text shows
// both given values and defaults.
TEST(IapResponseTest, ReadsAResponseAndWritesItsDebuggingText) {
  // The unknown key "extra" at the end must be passed over without making the parse fail.
  const auto response = IapResponse::Response::parse(
      R"({"api_version":"1.0","identifier":"req7","method":"request_purchase_history",)"
      R"("result":{"message":"ok","code":"0000","txid":"TX1","receipt":"R1","count":2,)"
      R"("product":[{"appid":"APP1","id":"kr.dia100","name":"Dia","type":"inapp","kind":"consumable",)"
      R"("validity":30,"price":1100.5,"startDate":"20261228093000","endDate":"",)"
      R"("purchasability":true,"status":"0"},{"id":"kr.dia500","validity":"soon"}]},"extra":1})");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->result.product.size(), 2u);
  EXPECT_EQ(response->result.firstProduct()->id, "kr.dia100");
  // A field of the wrong kind keeps its default.
  EXPECT_EQ(response->result.product[1].validity, 0);
  // Fixes the exact layout: fields left out still get their line, flags are written True or False,
  // and numbers carry no padding, as in 1100.5 and 0.
  EXPECT_EQ(response->toString(),
            "[Response]\n"
            "api_version: 1.0\n"
            "identifier: req7\n"
            "method: request_purchase_history\n"
            "[Result]\n"
            "message: ok\n"
            "code: 0000\n"
            "txid: TX1\n"
            "receipt: R1\n"
            "count: 2\n"
            "[Product]\n"
            "appid: APP1\n"
            "id: kr.dia100\n"
            "name: Dia\n"
            "type: inapp\n"
            "kind: consumable\n"
            "validity: 30\n"
            "price: 1100.5\n"
            "startDate: 20261228093000\n"
            "endDate: \n"
            "purchasability: True\n"
            "status: 0\n"
            "[Product]\n"
            "appid: \n"
            "id: kr.dia500\n"
            "name: \n"
            "type: \n"
            "kind: \n"
            "validity: 0\n"
            "price: 0\n"
            "startDate: \n"
            "endDate: \n"
            "purchasability: False\n"
            "status: \n");
  // Valid JSON is not enough: an array or a bare string is refused just like broken text, since a
  // response must be an object.
  for (const char* text : { "", "not json", "[1,2]", "\"text\"" })
    EXPECT_FALSE(IapResponse::Response::parse(text)) << text;
  // An empty object does parse, and with no products firstProduct gives null in place of reading
  // an empty list.
  EXPECT_EQ(IapResponse::Response::parse("{}")->result.firstProduct(), nullptr);
}

}  // namespace
