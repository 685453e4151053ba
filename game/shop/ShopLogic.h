#pragma once
// The item shop's server actions and their answers: the shop list (a
// background request: a dropped one is asked again by the next page opening
// or countdown end), a purchase and a stock refresh. The answers update the
// shop store, the player, the gacha, fun-event and event-stage records, the
// rewards and the quests. Static, main thread only.

#include <cstdint>
#include <functional>
#include <memory>

class Response;
class Shop;
class ShopItem;

class ShopLogic {
public:
  using BuyCallback = std::function<void(const std::shared_ptr<ShopItem>& item, int levelUpShopId)>;

  // The purchase's callback: the bought item and the shop id when the
  // purchase raised the shop's level, else 0. Kept until an answer applies.
  static BuyCallback callbackShopBuy;
  static std::function<void()> callbackRefresh;

  static void reqShopList();
  static void reqShopBuy(const Shop& shop, const ShopItem& item, BuyCallback callback, int cnt);
  static void reqShopRefresh(const Shop& shop, std::function<void()> callback);

  static void loadShopList(Response& res);
  static void loadShopBuyLoaded(Response& res);
  static void loadShopRefreshLoaded(Response& res);

  static void reset();
};
