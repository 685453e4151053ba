/*
 * Forwards buy, consume and shutdown calls to the platform's OneStore plug-in and routes its
 * events back. Purchase results go to the two handlers held below, while an unconsumed purchase is
 * parked in IapLogic until a consume succeeds.
 */
#include "purchase/IapOneStore.h"

#include "engine/platform/Platform.h"
#include "purchase/IapLogic.h"
#include "shell/Log.h"

namespace {

IapOneStore::Handler purchased;
IapOneStore::Handler failed;

}  // namespace

void IapOneStore::connect(const std::string& publicKey, Handler onPurchased, Handler onFailed) {
  purchased = std::move(onPurchased);
  failed = std::move(onFailed);
  engine::OneStoreHandlers handlers;
  // Reads the file-level handler when the event arrives instead of capturing it, so an event that
  // comes after reset() finds it empty and is dropped.
  handlers.onPurchaseSucceeded = [](const std::string& data) {
    if (purchased) purchased(data);
  };
  handlers.onPurchaseFailed = [](const std::string& failure) {
    if (failed) failed(failure);
  };
  // Not passed to the purchase handler here: the text waits until IapLogic picks it up.
  handlers.onUnconsumedPurchaseFound = [](const std::string& data) {
    IapLogic::onestore_purchase_result = data;
  };
  handlers.onConsumeSucceeded = [](const std::string&) {
    IapLogic::onestore_purchase_result.clear();
  };
  handlers.onConnectFailed = [](const std::string& failure) {
    Log::e("[OneStore] connect failed:", failure);
  };
  engine::Platform::instance().oneStore().connect(publicKey, std::move(handlers));
}

void IapOneStore::buy(const std::string& productId, const std::string& productType,
                      const std::string& developerPayload) {
  engine::Platform::instance().oneStore().buy(productId, productType, developerPayload);
}

void IapOneStore::consume(const std::string& purchaseData) {
  engine::Platform::instance().oneStore().consume(purchaseData);
}

void IapOneStore::destroy() {
  engine::Platform::instance().oneStore().shutdown();
}

// Drops only the handlers; the plug-in stays connected until destroy().
void IapOneStore::reset() {
  purchased = nullptr;
  failed = nullptr;
}
