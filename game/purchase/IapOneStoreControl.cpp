/*
 * Carries a payment through two round trips to an adapter. purchase asks for the payment,
 * PaymentResponse checks the answer and asks for that product's history, and CommandResponse hands
 * the start date to the success handler. Failures pass the raw JSON to the failure handler. init
 * must run first, since requests without an adapter do nothing.
 */
#include "purchase/IapOneStoreControl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "protocol/Setting.h"
#include "purchase/IapResponse.h"
#include "shell/Log.h"

namespace {

class InertAdapter : public IapOneStoreControl::Adapter {
public:
  void requestPayment(const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&) override {}
  void requestPurchaseHistory(bool, const std::string&, const std::vector<std::string>&) override {}
  void exit() override {}
};

engine::Handle<IapOneStoreControl> instance;

}  // namespace

void IapOneStoreControl::registerType() {
  engine::ComponentRegistry::add<IapOneStoreControl>("IapOneStoreControl");
}

// Goes by the handle alone: once that is empty, a new object is made and kept across scene
// changes. The new component has no handlers or adapter until init is called.
IapOneStoreControl* IapOneStoreControl::Instance() {
  if (IapOneStoreControl* c = instance.get()) return c;
  engine::Object* o = engine::Object::create("IapOneStoreControl");
  engine::Engine::get().dontDestroyOnLoad(o);
  instance = o->addComponent<IapOneStoreControl>();
  return instance.get();
}

void IapOneStoreControl::init(Handler success, Handler failure) {
  m_success = std::move(success);
  m_failure = std::move(failure);
  adapter = std::make_unique<InertAdapter>();
  debug = Setting::server_mode != "live";
}

void IapOneStoreControl::purchase(const IapPtr& iap, const std::shared_ptr<OneStoreTID>& tid) {
  if (!iap || !tid || !adapter) return;
  adapter->requestPayment(Setting::oneStoreAppId, iap->code, iap->title, tid->tid,
                          Setting::oneStorePaymentCode);
}

void IapOneStoreControl::requestPurchaseHistory(const std::string& productId) {
  if (adapter) adapter->requestPurchaseHistory(true, Setting::oneStoreAppId, { productId });
}

void IapOneStoreControl::PaymentResponse(const std::string& json) {
  const auto response = IapResponse::Response::parse(json);
  // Unreadable JSON and any code other than "0000" take the same failure path. The parse test must
  // stay first, because the code can only be read from a parsed response.
  if (!response || response->result.code != "0000") {
    if (m_failure) m_failure(json);
    return;
  }
  const IapResponse::Product* product = response->result.firstProduct();
  if (!product) {
    Log::w("[IapOneStoreControl] a paid response names no product");
    if (m_failure) m_failure(json);
    return;
  }
  // Success is not reported yet; it waits for the history answer in CommandResponse.
  requestPurchaseHistory(product->id);
}

void IapOneStoreControl::CommandResponse(const std::string& json) {
  const auto response = IapResponse::Response::parse(json);
  // Answers to other methods, like unreadable ones, are ignored without calling either handler.
  if (!response || response->method != "request_purchase_history") return;
  const IapResponse::Product* product = response->result.firstProduct();
  if (!product) {
    Log::w("[IapOneStoreControl] a purchase history names no product");
    if (m_failure) m_failure(json);
    return;
  }
  // Takes at most the first 8 characters: "ABCDEFGHIJ" gives "ABCDEFGH", and a shorter or empty
  // date passes unchanged.
  if (m_success) m_success(product->startDate.substr(0, 8));
}

void IapOneStoreControl::PaymentError(const std::string& json) {
  if (m_failure) m_failure(json);
}

void IapOneStoreControl::CommandError(const std::string& json) {
  if (m_failure) m_failure(json);
}

void IapOneStoreControl::Exit() {
  if (adapter) adapter->exit();
}

// Later purchase, history and exit calls return at their null checks until init makes a new
// adapter.
void IapOneStoreControl::Destroy() {
  adapter.reset();
}
