#pragma once
// What the purchase answers hand to stores of later subsystems: each slot
// names the folder that fills it.

#include <functional>

#include "protocol/Response.h"

struct PurchaseHooks {
  // social: WarData::setPlayerWar(record).
  std::function<void(BeanPtr record)> setPlayerWar;
  // lobby: FuneventData::setFunevent(record).
  std::function<void(BeanPtr record)> setFunevent;

  static PurchaseHooks& get();
  static void reset();
};
