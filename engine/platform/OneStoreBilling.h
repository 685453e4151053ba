#pragma once
// The OneStore billing plug-in as the purchase flow uses it, and its local
// stand-in. A purchase stays unconsumed until the game consumes it after the
// server's verification; one left unconsumed is reported again after the next
// connection, across restarts (the stand-in keeps it in a ledger file). The
// purchase data is the receipt: the stand-in never logs it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CompletionQueue.h"
#include "engine/platform/PurchaseLedger.h"

namespace engine {

// The store's purchase record; travels as JSON text, members in this order.
struct OneStorePurchaseData {
  std::string orderId;
  std::string packageName;
  std::string productId;
  std::int64_t purchaseTime { 0 };
  std::string purchaseId;
  std::string developerPayload;
  int purchaseState { 0 };
  int recurringState { 0 };

  std::string toJson() const;
  // None when the text is not such a record (no purchase id or product id).
  static std::optional<OneStorePurchaseData> fromJson(std::string_view text);
};

struct OneStoreHandlers {
  std::function<void(const std::string& purchaseData)> onPurchaseSucceeded;
  std::function<void(const std::string& failure)> onPurchaseFailed;
  // An unconsumed purchase found after connecting; each report replaces the last.
  std::function<void(const std::string& purchaseData)> onUnconsumedPurchaseFound;
  std::function<void(const std::string& purchaseData)> onConsumeSucceeded;
  std::function<void(const std::string& failure)> onConnectFailed;
};

class OneStoreBilling {
public:
  virtual ~OneStoreBilling() = default;

  virtual void connect(const std::string& publicKey, OneStoreHandlers handlers) = 0;
  virtual bool isConnected() const = 0;
  virtual void buy(const std::string& productId, const std::string& productType,
                   const std::string& developerPayload) = 0;
  // Failures are logged, not reported.
  virtual void consume(const std::string& purchaseData) = 0;
  virtual void disconnect() = 0;
  // Ends the connection and forgets the handlers, when the player quits.
  virtual void shutdown() = 0;
};

struct OneStoreSettings {
  std::string packageName { "local.package" };
  // Product ids the store sells; empty sells any id.
  std::vector<std::string> catalogue;
  std::string connectFailure;  // non-empty: connecting fails with it
  bool billingSupported { true };
  std::string purchaseFailure;  // non-empty: purchases fail with it
  std::string consumeFailure;   // non-empty: consumes fail with it
};

class LocalOneStoreBilling : public OneStoreBilling {
public:
  // The ledger file is "<folder>/onestore_ledger.json".
  LocalOneStoreBilling(OneStoreSettings settings, std::filesystem::path folder,
                       CompletionQueue& mainThread);

  void connect(const std::string& publicKey, OneStoreHandlers handlers) override;
  bool isConnected() const override { return m_connected; }
  void buy(const std::string& productId, const std::string& productType,
           const std::string& developerPayload) override;
  void consume(const std::string& purchaseData) override;
  void disconnect() override;
  void shutdown() override;

  OneStoreSettings& settings() { return m_settings; }
  const std::vector<LedgerEntry>& unconsumed() const { return m_ledger.entries(); }
  const std::string& publicKey() const { return m_publicKey; }
  bool isShutDown() const { return m_shutDown; }

private:
  void finishConnect(int generation);
  void finishBuy(const std::string& productId, const std::string& productType,
                 const std::string& developerPayload);
  void finishConsume(const std::string& purchaseData);
  void fail(const std::string& failure);
  bool sells(const std::string& productId) const;

  OneStoreSettings m_settings;
  PurchaseLedger m_ledger;
  CompletionQueue& m_mainThread;
  std::shared_ptr<int> m_life { std::make_shared<int>(0) };
  OneStoreHandlers m_handlers;
  std::string m_publicKey;
  bool m_connected { false };
  bool m_shutDown { false };
  int m_generation { 0 };
};

}  // namespace engine
