#pragma once
// What the purchase layer hands to code built after it: the stores of later
// subsystems its answers feed, and the offer rows its shop lists fill. Each
// slot names the folder that fills it.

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

  // purchase (the offer slots): draws `offer` on a row made from a list's
  // template: a dia pack, a silver offer, a package with a limit.
  using RowBuild = std::function<void(engine::Object* row, const IapPtr& offer)>;
  RowBuild payNewDiaSlotBuild;
  RowBuild payNewSilverSlotBuild;
  RowBuild payItemSlotBuild;

  static PurchaseHooks& get();
  static void reset();
};
