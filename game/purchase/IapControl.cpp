/*
 * Passes purchases between the game and the Google Play layer. init stores the handler and
 * registers the listener; OnInitialized then marks the store ready, and from there purchase and
 * consume reach it. Results of a purchase, good or bad, come back through the one static callback,
 * so init has to come before the first purchase.
 */
#include "purchase/IapControl.h"

#include "engine/platform/Platform.h"
#include "protocol/Setting.h"
#include "shell/Log.h"

engine::PlayStoreBilling* IapControl::m_StoreController = nullptr;
IapControl::Callback IapControl::callback;

namespace {

bool devMode() {
  return Setting::server_mode == "dev";
}

void answer(bool success, const std::string& text) {
  // Calling an empty std::function throws, so an event that arrives after reset has to be dropped
  // here.
  if (IapControl::callback) IapControl::callback(success, text);
}

}  // namespace

void IapControl::init(const std::vector<std::string>& productIds, Callback handler) {
  // Handler and cleared pointer are in place before initialize, so an event raised during that
  // call finds the new handler, and isReady stays false until OnInitialized.
  callback = std::move(handler);
  m_StoreController = nullptr;
  engine::PlayStoreListener listener;
  listener.onInitialized = &Listener::OnInitialized;
  listener.onInitializeFailed = &Listener::OnInitializeFailed;
  listener.onPurchaseProcessed = &Listener::ProcessPurchase;
  listener.onPurchaseFailed = &Listener::OnPurchaseFailed;
  engine::Platform::instance().playStore().initialize(productIds, std::move(listener));
}

void IapControl::Listener::OnInitialized() {
  m_StoreController = &engine::Platform::instance().playStore();
}

void IapControl::Listener::OnInitializeFailed(engine::InitFailure reason) {
  // m_StoreController stays null, so each later purchase is answered with PurchasingUnavailable.
  Log::e("IapControl Init Fail", engine::toString(reason));
}

engine::PurchaseProcessing IapControl::Listener::ProcessPurchase(
    const engine::StorePurchase& purchase) {
  answer(true, purchase.receipt);
  return engine::PurchaseProcessing::Pending;
}

void IapControl::Listener::OnPurchaseFailed(const std::string& productId,
                                            engine::PurchaseFailure reason) {
  if (devMode())
    Log::i("[Purchase Failed] product=" + productId + " / reason=" + engine::toString(reason));
  answer(false, engine::toString(reason));
}

void IapControl::purchase(const std::string& productId) {
  if (devMode()) Log::i("[Purchase] key=" + productId);
  if (!m_StoreController) {
    answer(false, engine::toString(engine::PurchaseFailure::PurchasingUnavailable));
    return;
  }
  engine::Platform::instance().playStore().purchase(productId);
}

void IapControl::consume(const std::string& productId) {
  if (devMode()) Log::i("[Consume] key" + productId);
  if (!m_StoreController) {
    Log::w("[IapControl] the store is not ready; the purchase of " + productId +
           " stays open until it is");
    return;
  }
  engine::Platform::instance().playStore().confirmPendingPurchase(productId);
}

void IapControl::reset() {
  m_StoreController = nullptr;
  callback = nullptr;
}
