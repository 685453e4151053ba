#pragma once
// The game's side of the OneStore billing plug-in: connects with the
// server's public key, buys products of type "inapp", keeps the purchase
// data of an unconsumed purchase found after connecting in
// IapLogic::onestore_purchase_result until a consume succeeds, and consumes
// by purchase data. The purchase data is a receipt: it is never logged.

#include <functional>
#include <string>

class IapOneStore {
public:
  using Handler = std::function<void(const std::string& text)>;

  static void connect(const std::string& publicKey, Handler onPurchased, Handler onFailed);
  static void buy(const std::string& productId, const std::string& productType,
                  const std::string& developerPayload);
  static void consume(const std::string& purchaseData);
  // When the player quits.
  static void destroy();

  static void reset();
};
