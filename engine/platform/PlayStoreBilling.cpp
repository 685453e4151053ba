#include "engine/platform/PlayStoreBilling.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Console.h"
#include "engine/io/Cipher.h"

namespace engine {
namespace {

constexpr std::array kPurchaseFailures {
  std::pair { PurchaseFailure::PurchasingUnavailable, "PurchasingUnavailable" },
  std::pair { PurchaseFailure::ExistingPurchasePending, "ExistingPurchasePending" },
  std::pair { PurchaseFailure::ProductUnavailable, "ProductUnavailable" },
  std::pair { PurchaseFailure::SignatureInvalid, "SignatureInvalid" },
  std::pair { PurchaseFailure::UserCancelled, "UserCancelled" },
  std::pair { PurchaseFailure::PaymentDeclined, "PaymentDeclined" },
  std::pair { PurchaseFailure::DuplicateTransaction, "DuplicateTransaction" },
  std::pair { PurchaseFailure::Unknown, "Unknown" },
};

constexpr std::array kInitFailures {
  std::pair { InitFailure::PurchasingUnavailable, "PurchasingUnavailable" },
  std::pair { InitFailure::NoProductsAvailable, "NoProductsAvailable" },
  std::pair { InitFailure::AppNotKnown, "AppNotKnown" },
};

template <class Table, class Value>
const char* nameIn(const Table& table, Value value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return "Unknown";
}

template <class Value, class Table>
std::optional<Value> valueIn(const Table& table, std::string_view name) {
  for (const auto& [v, n] : table)
    if (name == n) return v;
  return std::nullopt;
}

const char* kTag = "[play store] ";

std::string transactionIdFor(std::int64_t serial) {
  char text[32];
  std::snprintf(text, sizeof text, "GPA.LOCAL-%06lld", static_cast<long long>(serial));
  return text;
}

std::string makeReceipt(const std::string& productId, const std::string& orderId,
                        std::int64_t serial, const PlayStoreSettings& settings) {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  nlohmann::ordered_json record = {
    { "orderId", orderId },
    { "packageName", settings.packageName },
    { "productId", productId },
    { "purchaseTime", static_cast<std::int64_t>(now.count()) },
    { "purchaseState", 0 },
    { "purchaseToken", "local-token-" + std::to_string(serial * 7919 + 104729) },
  };
  const std::string& receiptKey = settings.receiptKey;
  return makePlayReceipt(record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         receiptKey);
}

}  // namespace

std::string makePlayReceipt(const std::string& json, const std::string& receiptKey) {
  nlohmann::ordered_json receipt = {
    { "json", json },
    { "signature", receiptKey.empty() ? std::string() : cipher::hmacSha256Hex(receiptKey, json) },
  };
  return receipt.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PlayReceipt> readPlayReceipt(std::string_view receipt) {
  const auto outer = nlohmann::json::parse(receipt, nullptr, false);
  if (!outer.is_object()) return std::nullopt;
  const auto json = outer.find("json");
  const auto signature = outer.find("signature");
  if (json == outer.end() || !json->is_string() || signature == outer.end() ||
      !signature->is_string())
    return std::nullopt;
  PlayReceipt read { json->get<std::string>(), signature->get<std::string>(), {}, {} };
  const auto record = nlohmann::json::parse(read.json, nullptr, false);
  if (!record.is_object()) return std::nullopt;
  const auto product = record.find("productId");
  auto transaction = record.find("orderId");
  if (transaction == record.end()) transaction = record.find("transactionId");
  if (product == record.end() || !product->is_string() || transaction == record.end() ||
      !transaction->is_string())
    return std::nullopt;
  read.productId = product->get<std::string>();
  read.transactionId = transaction->get<std::string>();
  return read;
}

bool playReceiptSigned(const PlayReceipt& receipt, const std::string& receiptKey) {
  if (receiptKey.empty() || receipt.signature.empty()) return false;
  return cipher::sameSecret(receipt.signature, cipher::hmacSha256Hex(receiptKey, receipt.json));
}

const char* toString(PurchaseFailure failure) {
  return nameIn(kPurchaseFailures, failure);
}
const char* toString(InitFailure failure) {
  return nameIn(kInitFailures, failure);
}

std::optional<PurchaseFailure> purchaseFailureFromName(std::string_view name) {
  return valueIn<PurchaseFailure>(kPurchaseFailures, name);
}

std::optional<InitFailure> initFailureFromName(std::string_view name) {
  return valueIn<InitFailure>(kInitFailures, name);
}

LocalPlayStoreBilling::LocalPlayStoreBilling(PlayStoreSettings settings,
                                             std::filesystem::path folder,
                                             CompletionQueue& mainThread)
    : m_settings(std::move(settings)),
      m_ledger(std::move(folder) / "play_store_ledger.json"),
      m_mainThread(mainThread) {}

void LocalPlayStoreBilling::initialize(std::vector<std::string> consumableProductIds,
                                       PlayStoreListener listener) {
  m_initialized = false;
  m_requested = std::move(consumableProductIds);
  m_listener = std::move(listener);
  int generation = ++m_generation;
  // Only the latest initialisation answers; an earlier one still queued is stale.
  m_mainThread.post(m_life, [this, generation] {
    if (generation == m_generation) finishInitialize();
  });
}

void LocalPlayStoreBilling::finishInitialize() {
  m_products.clear();
  std::optional<InitFailure> failure = m_settings.initFailure;
  if (!failure) {
    for (const auto& id : m_requested) {
      auto price = priceOf(id);
      bool seen = std::any_of(m_products.begin(), m_products.end(),
                              [&](const StoreProduct& p) { return p.id == id; });
      if (price && !seen) m_products.push_back({ id, *price });
    }
    if (m_products.empty()) failure = InitFailure::NoProductsAvailable;
  }
  if (failure) {
    m_products.clear();
    Console::error(std::string(kTag) + "initialisation failed: " + toString(*failure));
    if (m_listener.onInitializeFailed) m_listener.onInitializeFailed(*failure);
    return;
  }
  m_initialized = true;
  Console::info(std::string(kTag) + "initialised with " + std::to_string(m_products.size()) +
                " products");
  if (m_listener.onInitialized) m_listener.onInitialized();
  // Purchases left open by an earlier run come back now, as the real store does.
  auto open = m_ledger.entries();
  for (const auto& e : open)
    if (isRegistered(e.productId)) deliver({ e.productId, e.purchaseId, e.data });
}

void LocalPlayStoreBilling::purchase(const std::string& productId) {
  m_mainThread.post(m_life, [this, productId] { finishPurchase(productId); });
}

void LocalPlayStoreBilling::finishPurchase(const std::string& productId) {
  std::optional<PurchaseFailure> failure;
  PurchaseScript script;
  if (!m_initialized) {
    failure = PurchaseFailure::PurchasingUnavailable;
  } else if (!isRegistered(productId)) {
    failure = PurchaseFailure::ProductUnavailable;
  } else if (m_ledger.findProduct(productId)) {
    failure = PurchaseFailure::ExistingPurchasePending;
  } else {
    if (!m_scripts.empty()) {
      script = std::move(m_scripts.front());
      m_scripts.pop_front();
    } else {
      script.failure = m_settings.purchaseFailure;
    }
    failure = script.failure;
  }
  if (failure) {
    Console::info(std::string(kTag) + "purchase of " + productId +
                  " failed: " + toString(*failure));
    if (m_listener.onPurchaseFailed) m_listener.onPurchaseFailed(productId, *failure);
    return;
  }
  std::int64_t serial = m_ledger.nextSerial();
  StorePurchase bought { productId, transactionIdFor(serial), std::move(script.receipt) };
  if (bought.receipt.empty())
    bought.receipt = makeReceipt(productId, bought.transactionId, serial, m_settings);
  m_ledger.add({ bought.transactionId, bought.productId, bought.receipt });
  deliver(bought);
}

void LocalPlayStoreBilling::deliver(const StorePurchase& purchase) {
  // The transaction id is the order's: it stays out of the log like the receipt.
  Console::info(std::string(kTag) + "purchase of " + purchase.productId + " delivered");
  auto processing = PurchaseProcessing::Pending;
  if (m_listener.onPurchaseProcessed) processing = m_listener.onPurchaseProcessed(purchase);
  if (processing == PurchaseProcessing::Complete && m_ledger.remove(purchase.transactionId))
    m_confirmed.push_back(purchase.productId);
}

void LocalPlayStoreBilling::confirmPendingPurchase(const std::string& productId) {
  if (!m_initialized) {
    Console::warning(std::string(kTag) + "confirm of " + productId +
                     " before initialisation; the purchase stays open");
    return;
  }
  const LedgerEntry* open = m_ledger.findProduct(productId);
  if (!open) {
    Console::warning(std::string(kTag) + "no open purchase of " + productId + " to confirm");
    return;
  }
  Console::info(std::string(kTag) + "purchase of " + productId + " confirmed");
  m_ledger.remove(std::string(open->purchaseId));
  m_confirmed.push_back(productId);
}

std::optional<std::string> LocalPlayStoreBilling::priceOf(const std::string& id) const {
  if (id.empty()) return std::nullopt;
  if (m_settings.catalogue.empty()) return m_settings.defaultPriceText;
  for (const auto& p : m_settings.catalogue)
    if (p.id == id) return p.priceText;
  return std::nullopt;
}

bool LocalPlayStoreBilling::isRegistered(const std::string& id) const {
  return std::any_of(m_products.begin(), m_products.end(),
                     [&](const StoreProduct& p) { return p.id == id; });
}

}  // namespace engine
