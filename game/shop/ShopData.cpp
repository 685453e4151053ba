/*
 * Keeps the shops and their price rows in static maps that are looked up by id. Loaded shops are
 * merged into shopDict, and makeTabList then takes a sorted copy of its pointers, so the tab list
 * follows a later load only once it is built again. A price lookup tries the exact step first and
 * falls back to a separately kept dearest row.
 */
#include "shop/ShopData.h"

#include <algorithm>

#include "shell/RemainTimer.h"

std::map<std::int32_t, ShopData::ShopPtr> ShopData::shopDict;
std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<ShopCostModel>>>
    ShopData::shopCostModelDict;
std::map<std::int32_t, std::shared_ptr<ShopCostModel>> ShopData::shopCostModelMaxDict;
engine::CallbackList<> ShopData::shopUpdater;
bool ShopData::from_eventStage = false;
bool ShopData::fromCardInfoPopup = false;
std::optional<ShopData::ShopList> ShopData::sortedList;

RemainTimer& ShopData::shopTimer() {
  static RemainTimer timer;
  return timer;
}

void ShopData::setShopList(const ShopList& list, bool isFirst) {
  if (isFirst) shopDict.clear();
  for (const ShopPtr& shop : list) setOne(shop);
}

void ShopData::setOne(ShopPtr shop) {
  // The id is read before the assignment takes over the pointer; a null shop is ignored.
  if (shop) shopDict[shop->id] = std::move(shop);
}

ShopData::ShopPtr ShopData::getShop(std::int32_t id) {
  const auto it = shopDict.find(id);
  return it == shopDict.end() ? nullptr : it->second;
}

std::int32_t ShopData::getShopLevel(std::int32_t id) {
  const ShopPtr shop = getShop(id);
  return shop ? shop->level : 0;
}

void ShopData::makeTabList() {
  if (shopDict.empty()) {
    sortedList.reset();
    return;
  }
  ShopList list;
  for (const auto& [id, shop] : shopDict) list.push_back(shop);
  // The map hands the shops over by id and the sort is stable, so shops of equal idx stay in id
  // order.
  std::stable_sort(list.begin(), list.end(),
                   [](const ShopPtr& a, const ShopPtr& b) { return a->idx < b->idx; });
  sortedList = std::move(list);
}

void ShopData::setShopCostList(
    const std::optional<std::vector<std::shared_ptr<ShopCostModel>>>& rows) {
  shopCostModelDict.clear();
  shopCostModelMaxDict.clear();
  if (!rows) return;
  for (const auto& row : *rows) {
    if (!row) continue;
    shopCostModelDict[row->id][row->count] = row;
    auto& kept = shopCostModelMaxDict[row->id];
    if (!kept || row->cost > kept->cost) kept = row;
  }
}

// With rows for counts 1 to 3 costing 10, 20 and 30, count 2 gives the 20 row and count 7 the 30
// row.
std::shared_ptr<ShopCostModel> ShopData::getShopCostModel(std::int32_t id, std::int32_t count) {
  if (const auto steps = shopCostModelDict.find(id); steps != shopCostModelDict.end()) {
    if (const auto row = steps->second.find(count); row != steps->second.end()) return row->second;
  }
  const auto max = shopCostModelMaxDict.find(id);
  return max == shopCostModelMaxDict.end() ? nullptr : max->second;
}

void ShopData::reset() {
  shopDict.clear();
  shopCostModelDict.clear();
  shopCostModelMaxDict.clear();
  shopUpdater.clear();
  from_eventStage = false;
  fromCardInfoPopup = false;
  sortedList.reset();
  // The timer is a function static that outlives a reset, so its callback has to be dropped by
  // hand.
  RemainTimer& timer = shopTimer();
  timer.setCount(-1);
  timer.setTickCallback({});
}
