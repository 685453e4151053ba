#pragma once
// The game's side of the Google Play store layer: registers the consumable
// products, starts purchases and finishes them once the game server has
// granted the goods. Every delivered purchase is answered "pending", so a
// purchase the server has not verified stays open and comes back after the
// next initialisation.

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PlayStoreBilling.h"

class IapControl {
public:
  // success, then the receipt (on success) or the failure reason's name.
  using Callback = std::function<void(bool success, const std::string& text)>;

  // The store layer's events; the store calls these on the main thread.
  struct Listener {
    static void OnInitializeFailed(engine::InitFailure reason);
    static engine::PurchaseProcessing ProcessPurchase(const engine::StorePurchase& purchase);
    static void OnPurchaseFailed(const std::string& productId, engine::PurchaseFailure reason);
    static void OnInitialized();
  };

  static void init(const std::vector<std::string>& productIds, Callback handler);
  // Before the store is ready the handler hears "PurchasingUnavailable".
  static void purchase(const std::string& productId);
  // Before the store is ready the purchase stays open (logged).
  static void consume(const std::string& productId);
  static bool isReady() { return m_StoreController != nullptr; }

  // Set once initialisation succeeds; the latest replaces the earlier. Only
  // its presence is read: the calls go to the platform's current store.
  static engine::PlayStoreBilling* m_StoreController;
  static Callback callback;

  static void reset();
};
