#pragma once
// The item shop's store: the server's shops by id, the escalating price
// table of the master table "shop", the countdown to the shown shop's stock
// refresh, the shop screens' change notice and the two flags with which
// other screens choose the shop page's first tab and its way back. Static,
// main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "shop/ShopRecords.h"

class RemainTimer;

class ShopData {
public:
  using ShopPtr = std::shared_ptr<Shop>;
  using ShopList = std::vector<ShopPtr>;

  static std::map<std::int32_t, ShopPtr> shopDict;
  static std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<ShopCostModel>>>
      shopCostModelDict;
  static std::map<std::int32_t, std::shared_ptr<ShopCostModel>> shopCostModelMaxDict;
  static engine::CallbackList<> shopUpdater;
  // Set by the event-stage page and the equipment production popup: the
  // shop page opens on tab 5 (and clears it).
  static bool from_eventStage;
  // Set by the grade-up popup: tab 5 and the way back to "card_troop".
  static bool fromCardInfoPopup;
  // The shops in tab order as last built; none while there is no shop.
  static std::optional<ShopList> sortedList;

  // The countdown to the shown shop's refresh (created with the store).
  static RemainTimer& shopTimer();

  // isFirst empties the store first; otherwise shops are added or replaced.
  static void setShopList(const ShopList& list, bool isFirst);
  static void setOne(ShopPtr shop);
  static ShopPtr getShop(std::int32_t id);
  // 0 for a shop never loaded.
  static std::int32_t getShopLevel(std::int32_t id);
  static void makeTabList();
  static const std::optional<ShopList>& getShopList() { return sortedList; }
  static void updateShop() { shopUpdater.invoke(); }

  // Replaces the price table; per id the first of its dearest rows is kept.
  static void setShopCostList(const std::optional<std::vector<std::shared_ptr<ShopCostModel>>>& rows);
  // The row of exactly (id, count); else the dearest row of the id; else none.
  static std::shared_ptr<ShopCostModel> getShopCostModel(std::int32_t id, std::int32_t count);

  static void reset();
};
