#include "engine/platform/OneStoreBilling.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

const char* kTag = "[onestore] ";

std::string text(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class Int>
Int integer(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_number_integer() ? it->get<Int>() : Int {};
}

std::int64_t nowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string serialText(const char* prefix, std::int64_t serial) {
  char out[48];
  std::snprintf(out, sizeof out, "%s%08lld", prefix, static_cast<long long>(serial));
  return out;
}

}  // namespace

std::string OneStorePurchaseData::toJson() const {
  Json j = {
    { "orderId", orderId },
    { "packageName", packageName },
    { "productId", productId },
    { "purchaseTime", purchaseTime },
    { "purchaseId", purchaseId },
    { "developerPayload", developerPayload },
    { "purchaseState", purchaseState },
    { "recurringState", recurringState },
  };
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<OneStorePurchaseData> OneStorePurchaseData::fromJson(std::string_view textIn) {
  Json j = Json::parse(textIn, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  OneStorePurchaseData d;
  d.orderId = text(j, "orderId");
  d.packageName = text(j, "packageName");
  d.productId = text(j, "productId");
  d.purchaseTime = integer<std::int64_t>(j, "purchaseTime");
  d.purchaseId = text(j, "purchaseId");
  d.developerPayload = text(j, "developerPayload");
  d.purchaseState = integer<int>(j, "purchaseState");
  d.recurringState = integer<int>(j, "recurringState");
  if (d.purchaseId.empty() || d.productId.empty()) return std::nullopt;
  return d;
}

LocalOneStoreBilling::LocalOneStoreBilling(OneStoreSettings settings, std::filesystem::path folder,
                                           CompletionQueue& mainThread)
    : m_settings(std::move(settings)),
      m_ledger(std::move(folder) / "onestore_ledger.json"),
      m_mainThread(mainThread) {}

void LocalOneStoreBilling::connect(const std::string& publicKey, OneStoreHandlers handlers) {
  m_connected = false;
  m_shutDown = false;
  m_publicKey = publicKey;
  m_handlers = std::move(handlers);
  int generation = ++m_generation;
  m_mainThread.post(m_life, [this, generation] { finishConnect(generation); });
}

void LocalOneStoreBilling::finishConnect(int generation) {
  if (generation != m_generation || m_shutDown) return;
  std::string failure = m_settings.connectFailure;
  if (failure.empty() && m_publicKey.empty()) failure = "no public key given";
  if (failure.empty() && !m_settings.billingSupported) failure = "billing is not supported";
  if (!failure.empty()) {
    Console::error(std::string(kTag) + "connection failed: " + failure);
    if (m_handlers.onConnectFailed) m_handlers.onConnectFailed(failure);
    return;
  }
  m_connected = true;
  Console::info(std::string(kTag) + "connected; " + std::to_string(m_ledger.entries().size()) +
                " unconsumed purchases");
  auto open = m_ledger.entries();
  for (const auto& e : open) {
    Console::info(std::string(kTag) + "unconsumed purchase of " + e.productId + " found");
    if (m_handlers.onUnconsumedPurchaseFound) m_handlers.onUnconsumedPurchaseFound(e.data);
  }
}

void LocalOneStoreBilling::buy(const std::string& productId, const std::string& productType,
                               const std::string& developerPayload) {
  m_mainThread.post(m_life, [this, productId, productType, developerPayload] {
    finishBuy(productId, productType, developerPayload);
  });
}

void LocalOneStoreBilling::finishBuy(const std::string& productId, const std::string& productType,
                                     const std::string& developerPayload) {
  std::string failure;
  if (!m_connected) {
    failure = "not connected";
  } else if (productType != "inapp") {
    failure = "unsupported product type: " + productType;
  } else if (!sells(productId)) {
    failure = "unknown product: " + productId;
  } else {
    failure = m_settings.purchaseFailure;
  }
  if (!failure.empty()) {
    fail(failure);
    return;
  }
  std::int64_t serial = m_ledger.nextSerial();
  OneStorePurchaseData data;
  data.orderId = serialText("ONESTORE-LOCAL-", serial);
  data.packageName = m_settings.packageName;
  data.productId = productId;
  data.purchaseTime = nowMilliseconds();
  data.purchaseId = serialText("local-purchase-", serial);
  data.developerPayload = developerPayload;
  std::string json = data.toJson();
  m_ledger.add({ data.purchaseId, productId, json });
  Console::info(std::string(kTag) + "purchase of " + productId + " succeeded");
  if (m_handlers.onPurchaseSucceeded) m_handlers.onPurchaseSucceeded(json);
}

void LocalOneStoreBilling::consume(const std::string& purchaseData) {
  m_mainThread.post(m_life, [this, purchaseData] { finishConsume(purchaseData); });
}

void LocalOneStoreBilling::finishConsume(const std::string& purchaseData) {
  auto data = OneStorePurchaseData::fromJson(purchaseData);
  std::string failure;
  if (!m_connected) {
    failure = "not connected";
  } else if (!data) {
    failure = "the purchase data is not readable";
  } else if (!m_ledger.find(data->purchaseId)) {
    failure = "no such unconsumed purchase";
  } else {
    failure = m_settings.consumeFailure;
  }
  if (!failure.empty()) {
    Console::warning(std::string(kTag) + "consume failed: " + failure);
    return;
  }
  m_ledger.remove(data->purchaseId);
  Console::info(std::string(kTag) + "purchase of " + data->productId + " consumed");
  if (m_handlers.onConsumeSucceeded) m_handlers.onConsumeSucceeded(purchaseData);
}

void LocalOneStoreBilling::disconnect() {
  if (m_connected) Console::info(std::string(kTag) + "disconnected");
  m_connected = false;
  ++m_generation;
}

void LocalOneStoreBilling::shutdown() {
  disconnect();
  m_handlers = {};
  m_shutDown = true;
  Console::info(std::string(kTag) + "shut down");
}

void LocalOneStoreBilling::fail(const std::string& failure) {
  Console::info(std::string(kTag) + "purchase failed: " + failure);
  if (m_handlers.onPurchaseFailed) m_handlers.onPurchaseFailed(failure);
}

bool LocalOneStoreBilling::sells(const std::string& productId) const {
  if (productId.empty()) return false;
  if (m_settings.catalogue.empty()) return true;
  return std::find(m_settings.catalogue.begin(), m_settings.catalogue.end(), productId) !=
         m_settings.catalogue.end();
}

}  // namespace engine
