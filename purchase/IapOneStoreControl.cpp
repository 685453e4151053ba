/*
 * Runs a purchase as a chain of requests and JSON answers. purchase asks the adapter for payment,
 * a paid PaymentResponse asks for that product's purchase history, and CommandResponse passes the
 * start day to the success handler. Errors hand their raw JSON to the failure handler. init has to
 * come first, because it stores both handlers and creates the adapter.
 */
#include "purchase/IapOneStoreControl.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "protocol/Setting.h"

namespace {

// Takes every call and does nothing, so a purchase made through it brings no answer by itself; the
// response methods have to be called from outside.
class InertAdapter : public IapOneStoreControl::Adapter {
public:
  void requestPayment(const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&) override {}
  void requestPurchaseHistory(bool, const std::string&, const std::vector<std::string>&) override {}
  void exit() override {}
};

// A handle and not a pointer, so that it reads as null once the component is gone and Instance
// then builds a new one.
engine::Handle<IapOneStoreControl> instance;

// The first product of a response's result, or none.
const nlohmann::json* firstProduct(const nlohmann::json& response) {
  const auto result = response.find("result");
  if (result == response.end() || !result->is_object()) return nullptr;
  const auto products = result->find("product");
  if (products == result->end() || !products->is_array() || products->empty()) return nullptr;
  // Points into the caller's response, so it is valid only as long as that object lives.
  return &(*products)[0];
}

// A null object, a missing key and a value that is not a string all give an empty string, so
// callers can chain it onto firstProduct without checks.
std::string textOf(const nlohmann::json* o, const char* key) {
  if (!o || !o->is_object()) return {};
  const auto it = o->find(key);
  return it != o->end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void IapOneStoreControl::registerType() {
  engine::ComponentRegistry::add<IapOneStoreControl>("IapOneStoreControl");
}

IapOneStoreControl* IapOneStoreControl::Instance() {
  if (IapOneStoreControl* c = instance.get()) return c;
  engine::Object* o = engine::Object::create("IapOneStoreControl");
  // Keeps the object through scene changes, since an answer may come after the scene that asked
  // has gone.
  engine::Engine::get().dontDestroyOnLoad(o);
  instance = o->addComponent<IapOneStoreControl>();
  return instance.get();
}

void IapOneStoreControl::init(Handler success, Handler failure) {
  m_success = std::move(success);
  m_failure = std::move(failure);
  adapter = std::make_unique<InertAdapter>();
  // Any mode other than exactly "live" counts as debug.
  debug = Setting::server_mode != "live";
}

void IapOneStoreControl::purchase(const IapPtr& iap, const std::shared_ptr<OneStoreTID>& tid) {
  // Without a product, a transaction id or an adapter nothing is sent, and neither handler is
  // called.
  if (!iap || !tid || !adapter) return;
  adapter->requestPayment(Setting::oneStoreAppId, iap->code, iap->title, tid->tid,
                          Setting::oneStorePaymentCode);
}

void IapOneStoreControl::requestPurchaseHistory(const std::string& productId) {
  if (adapter) adapter->requestPurchaseHistory(true, Setting::oneStoreAppId, { productId });
}

void IapOneStoreControl::PaymentResponse(const std::string& json) {
  // With exceptions switched off, malformed text gives a discarded value that is not an object, so
  // it takes the failure path below.
  const auto response = nlohmann::json::parse(json, nullptr, false);
  const auto result = response.is_object() ? response.find("result") : response.end();
  // The code has to be the string "0000"; a numeric 0 reads as empty text and counts as not paid.
  const bool paid = result != response.end() && textOf(&*result, "code") == "0000";
  if (!paid) {
    if (m_failure) m_failure(json);
    return;
  }
  // Success is not reported yet, because the handler needs the start date that only the history
  // answer brings.
  requestPurchaseHistory(textOf(firstProduct(response), "id"));
}

void IapOneStoreControl::CommandResponse(const std::string& json) {
  const auto response = nlohmann::json::parse(json, nullptr, false);
  // Answers to other commands and unreadable text are dropped without calling either handler.
  if (!response.is_object() || textOf(&response, "method") != "request_purchase_history") return;
  const std::string start = textOf(firstProduct(response), "startDate");
  // Keeps the first eight characters of the start date. A shorter one passes unchanged and a
  // missing one as an empty string, so the success handler must accept both.
  if (m_success) m_success(start.substr(0, 8));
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

// Afterwards purchase, requestPurchaseHistory and Exit do nothing until init creates a new
// adapter. The handlers stay, so a late error still reaches the failure handler.
void IapOneStoreControl::Destroy() {
  adapter.reset();
}
