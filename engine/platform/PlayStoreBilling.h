#pragma once
// The Google Play store back-end as the purchase flow uses it, and its local
// stand-in. Products are consumable: a purchase answered "pending" stays open
// until it is confirmed, and is reported again after every initialisation,
// across restarts (the stand-in keeps it in a ledger file in the data folder).
// Receipts are secrets: the stand-in never logs one.

#include <deque>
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

enum class PurchaseFailure {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
enum class InitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

// The names the purchase flow shows ("UserCancelled").
const char* toString(PurchaseFailure failure);
const char* toString(InitFailure failure);
std::optional<PurchaseFailure> purchaseFailureFromName(std::string_view name);
std::optional<InitFailure> initFailureFromName(std::string_view name);

struct StoreProduct {
  std::string id;
  std::string priceText;
};

struct StorePurchase {
  std::string productId;
  std::string transactionId;
  std::string receipt;
};

// What the listener answers for a delivered purchase.
enum class PurchaseProcessing { Complete, Pending };

struct PlayStoreListener {
  std::function<void()> onInitialized;
  std::function<void(InitFailure)> onInitializeFailed;
  // Missing, or answering Pending: the purchase stays open until confirmed.
  std::function<PurchaseProcessing(const StorePurchase&)> onPurchaseProcessed;
  std::function<void(const std::string& productId, PurchaseFailure)> onPurchaseFailed;
};

class PlayStoreBilling {
public:
  virtual ~PlayStoreBilling() = default;

  // Registers the consumable products and starts initialisation; a later call
  // replaces the products and the listener.
  virtual void initialize(std::vector<std::string> consumableProductIds,
                          PlayStoreListener listener) = 0;
  virtual bool isInitialized() const = 0;
  // The registered products the store sells, with their price texts.
  virtual std::vector<StoreProduct> products() const = 0;
  virtual void purchase(const std::string& productId) = 0;
  // Finishes the open purchase of that product.
  virtual void confirmPendingPurchase(const std::string& productId) = 0;
};

struct PlayStoreSettings {
  // What the store sells. Empty: it sells every registered id at `defaultPriceText`.
  std::vector<StoreProduct> catalogue;
  std::string defaultPriceText {
    "\xE2\x82\xA9"
    "1,200"
  };
  std::optional<InitFailure> initFailure;
  // Set: every purchase fails with this reason unless a script says otherwise.
  std::optional<PurchaseFailure> purchaseFailure;
  // The application the stand-in's purchase records name.
  std::string packageName { "local.package" };
  // The key the stand-in signs the receipts it makes with (the key the game
  // server checks them with); empty signs nothing. A secret: never logged.
  std::string receiptKey;
};

// A receipt the stand-in makes: {"json": the purchase record as JSON text,
// "signature": HMAC-SHA256 of that text under the receipt key, in hex}. The
// record has the store's purchase shape: "orderId", "packageName",
// "productId", "purchaseTime" (ms since the epoch), "purchaseState" (0:
// purchased) and "purchaseToken"; `transactionId` is read from its
// "orderId" ("transactionId" in a receipt an earlier run left open).
struct PlayReceipt {
  std::string json;
  std::string signature;
  std::string productId;
  std::string transactionId;
};
std::string makePlayReceipt(const std::string& json, const std::string& receiptKey);
// None when the text is not such a receipt.
std::optional<PlayReceipt> readPlayReceipt(std::string_view receipt);
// True when the receipt's signature is that of its record under the key.
bool playReceiptSigned(const PlayReceipt& receipt, const std::string& receiptKey);

// One scripted purchase outcome: a failure, or success with this receipt (an
// empty receipt means one made by the stand-in).
struct PurchaseScript {
  std::optional<PurchaseFailure> failure;
  std::string receipt;
};

class LocalPlayStoreBilling : public PlayStoreBilling {
public:
  // The ledger file is "<folder>/play_store_ledger.json".
  LocalPlayStoreBilling(PlayStoreSettings settings, std::filesystem::path folder,
                        CompletionQueue& mainThread);

  void initialize(std::vector<std::string> consumableProductIds,
                  PlayStoreListener listener) override;
  bool isInitialized() const override { return m_initialized; }
  std::vector<StoreProduct> products() const override { return m_products; }
  void purchase(const std::string& productId) override;
  void confirmPendingPurchase(const std::string& productId) override;

  // Scripting: outcomes for the next purchases, in order; then the settings decide.
  void scriptPurchase(PurchaseScript script) { m_scripts.push_back(std::move(script)); }
  PlayStoreSettings& settings() { return m_settings; }

  // Purchases paid for and not yet confirmed.
  const std::vector<LedgerEntry>& openPurchases() const { return m_ledger.entries(); }
  const std::vector<std::string>& confirmed() const { return m_confirmed; }

private:
  void finishInitialize();
  void finishPurchase(const std::string& productId);
  void deliver(const StorePurchase& purchase);
  std::optional<std::string> priceOf(const std::string& id) const;
  bool isRegistered(const std::string& id) const;

  PlayStoreSettings m_settings;
  PurchaseLedger m_ledger;
  CompletionQueue& m_mainThread;
  std::shared_ptr<int> m_life { std::make_shared<int>(0) };
  std::vector<std::string> m_requested;
  std::vector<StoreProduct> m_products;
  PlayStoreListener m_listener;
  std::deque<PurchaseScript> m_scripts;
  std::vector<std::string> m_confirmed;
  bool m_initialized { false };
  int m_generation { 0 };
};

}  // namespace engine
