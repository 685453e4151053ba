#pragma once
// What the purchase layer hands to code built after it: the stores of later
// subsystems its answers feed. Each slot names the folder that fills it.

#include <functional>

#include "protocol/Response.h"
#include "purchase/Iap.h"

namespace engine {
class Object;
}

struct PurchaseHooks {
  // social: WarData::setPlayerWar(record).
  std::function<void(BeanPtr record)> setPlayerWar;
  // lobby: FuneventData::setFunevent(record).
  std::function<void(BeanPtr record)> setFunevent;

  static PurchaseHooks& get();
  static void reset();
};
