#pragma once
// The older bridge to OneStore's previous payment interface. Nothing in the
// client starts a purchase through it; it is kept so that a build wired to
// that interface could answer it. Its adapter here is inert: it is asked
// nothing and answers nothing. Responses name receipts and transaction ids,
// which are never logged.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "purchase/Iap.h"
#include "purchase/PurchaseRecords.h"

class IapOneStoreControl : public engine::Component {
public:
  using Handler = std::function<void(const std::string& text)>;

  // The payment interface the bridge talks to.
  class Adapter {
  public:
    virtual ~Adapter() = default;
    virtual void requestPayment(const std::string& appId, const std::string& productId,
                                const std::string& title, const std::string& tid,
                                const std::string& paymentCode) = 0;
    virtual void requestPurchaseHistory(bool, const std::string& appId,
                                        const std::vector<std::string>& productIds) = 0;
    virtual void exit() = 0;
  };

  IapOneStoreControl() = default;
  // A copy keeps the handlers and the mode but is not connected: init gives
  // it an adapter of its own.
  IapOneStoreControl(const IapOneStoreControl& o)
      : engine::Component(o), debug(o.debug), m_success(o.m_success), m_failure(o.m_failure) {}
  IapOneStoreControl& operator=(const IapOneStoreControl& o) {
    engine::Component::operator=(o);
    adapter.reset();
    debug = o.debug;
    m_success = o.m_success;
    m_failure = o.m_failure;
    return *this;
  }

  static void registerType();
  // The one bridge: found by its object's name, or made as "IapOneStoreControl"
  // that survives scene changes.
  static IapOneStoreControl* Instance();

  void init(Handler success, Handler failure);
  void purchase(const IapPtr& iap, const std::shared_ptr<OneStoreTID>& tid);
  void requestPurchaseHistory(const std::string& productId);
  // A payment answered "0000" asks the purchase history of its first
  // product; one that names no product is a failure, as any other answer.
  void PaymentResponse(const std::string& json);
  // A purchase history hands the first product's start date (8 characters);
  // one that names no product is a failure.
  void CommandResponse(const std::string& json);
  void PaymentError(const std::string& json);
  void CommandError(const std::string& json);
  void Exit();
  void Destroy();

  std::unique_ptr<Adapter> adapter;
  // True unless the server mode is "live".
  bool debug { false };

private:
  Handler m_success;
  Handler m_failure;
};
