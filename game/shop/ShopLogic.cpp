/*
 * Sends the item shop's three requests (list, purchase, stock refresh) and spreads each answer
 * over the client's stores. A request adds the loading layer; its load handler takes that down
 * first, stops on an error or missing data, and then stores the parts the answer carries. Purchase
 * and refresh each keep the caller's callback in one static slot, so a second request of the same
 * kind replaces the first one's callback. In the purchase answer the order matters: shop merge,
 * rewards, callback, then the full shop list and the toast.
 */
#include "shop/ShopLogic.h"

#include <string>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "lobby/FuneventData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Response.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shop/GachaData.h"
#include "shop/GachaRecords.h"
#include "shop/ShopData.h"
#include "shop/ShopRecords.h"

ShopLogic::BuyCallback ShopLogic::callbackShopBuy;
std::function<void()> ShopLogic::callbackRefresh;

namespace {

constexpr int kForeground = 1;
constexpr int kBackground = 0;
// The shop presentation of the rewards service.
constexpr int kShopEffect = 12;

// A part the answer does not carry leaves the store as it was.
void storePlayer(const ResponseData& data) {
  if (auto player = data.get<Player>("player")) PlayerData::set(std::move(player), false);
}

void storeFunevent(const ResponseData& data) {
  if (auto funevent = data.get<Funevent>("funevent")) FuneventData::setFunevent(funevent);
}

void storeQuests(const ResponseData& data) {
  if (data.contains("quest2_list"))
    Quest2Data::setQuest2List(data.getList<Quest2>("quest2_list"), false);
}

// Adds or replaces the listed shops and tells the shop screens.
void storeShopList(const ResponseData& data) {
  if (!data.contains("shop_list")) return;
  // A key without a readable list becomes an empty list, and the shop screens are still told; a
  // missing key has already returned above and tells nobody.
  ShopData::setShopList(data.getList<Shop>("shop_list").value_or(ShopData::ShopList {}), false);
  ShopData::updateShop();
}

// A first army copy is shown by the rewards presentation; any other card
// gained gets the shop's own toast.
bool isNewArmyCard(const Card& card) {
  // A card without a model counts as not new, so the purchase still gets its toast.
  const auto model = CardData::getModel(card.card_id);
  return model && model->type == "army" && card.is_new == 10 && card.old_exp == 0;
}

}  // namespace

void ShopLogic::reqShopList() {
  Comm::request("shop/ShopList", std::string(), &ShopLogic::loadShopList, kBackground, false,
                std::nullopt, [] { GameView::removeLoading(); });
  GameView::addLoading();
}

void ShopLogic::reqShopBuy(const Shop& shop, const ShopItem& item, BuyCallback callback, int cnt) {
  callbackShopBuy = std::move(callback);
  // The quest names go by position, and an unused place is filled with noneN, N being the place.
  // The purchase names two actions, the refresh below one.
  const std::string quest =
      Quest2Data::makeReqQuest2("do_buy_shop", "do_use_silver", "none3", "none4", "none5");
  Comm::request("shop/doBuy",
                Comm::makeParam({ "shop_id", shop.id, "idx", item.idx, "shop_item_id",
                                  item.shop_item_id, "cnt", cnt, "quest", quest }),
                &ShopLogic::loadShopBuyLoaded, kForeground);
  GameView::addLoading();
}

void ShopLogic::reqShopRefresh(const Shop& shop, std::function<void()> callback) {
  callbackRefresh = std::move(callback);
  const std::string quest =
      Quest2Data::makeReqQuest2("do_use_silver", "none2", "none3", "none4", "none5");
  Comm::request("shop/doRefresh", Comm::makeParam({ "shop_id", shop.id, "quest", quest }),
                &ShopLogic::loadShopRefreshLoaded, kForeground);
  GameView::addLoading();
}

void ShopLogic::loadShopList(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res, std::nullopt, true) || !res.data) return;
  storeShopList(*res.data);
}

void ShopLogic::loadShopBuyLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res, std::nullopt, true) || !res.data) return;
  const ResponseData& data = *res.data;
  storePlayer(data);
  if (auto gacha = data.get<PlayerGacha>("player_gacha")) GachaData::setPlayerGacha(gacha);
  storeFunevent(data);
  if (auto stage = data.get<Bean>("player_eventStage")) PlayerData::setPlayerEventStage(stage);

  // A shop the store does not hold (the list never arrived) cannot take
  // the merge; the purchase itself went through, so the rest still applies.
  const auto newShop = data.get<Shop>("shop");
  const auto item = data.get<ShopItem>("item");
  int levelUpShopId = 0;
  if (const auto stored = newShop ? ShopData::getShop(newShop->id) : nullptr) {
    // Read before mergeLevel can change the stored shop. With 3 stored and 4 in the answer, the
    // shop's id goes to the callback; equal levels leave 0.
    const int oldLevel = stored->level;
    stored->mergeLevel(*newShop);
    stored->setOne(item);
    if (oldLevel < newShop->level) levelUpShopId = newShop->id;
  }
  RewardManager::procRewardManager(res.data, kShopEffect);
  // Runs after the merge, because ShopBuyPopup::closeSe fetches the shop from the store to show
  // its new level. The local copy keeps the function alive while it runs, even if it replaces the
  // static.
  if (auto callback = callbackShopBuy) callback(item, levelUpShopId);
  storeShopList(data);
  // The first gained card alone decides; a purchase that gained no card shows no toast.
  const auto& gained = RewardManager::cardGetList;
  if (!gained.empty() && gained.front() && !isNewArmyCard(*gained.front())) {
    const std::string name = item ? item->GetName() : std::string();
    GameView::showVolatile(L::get("ID_POPUP_SHOP_MSG_VOLATILE_BUY", { name })
                               .value_or("ID_POPUP_SHOP_MSG_VOLATILE_BUY"));
  }
  callbackShopBuy = nullptr;
  storeQuests(data);
}

void ShopLogic::loadShopRefreshLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res, std::nullopt, true) || !res.data) return;
  const ResponseData& data = *res.data;
  if (auto shop = data.get<Shop>("shop")) ShopData::setOne(std::move(shop));
  storePlayer(data);
  storeFunevent(data);
  storeQuests(data);
  // Taken out and cleared before the call, so a callback that starts another refresh keeps the one
  // it has just set. The explicit null is needed because a moved-from std::function has no
  // specified content.
  if (auto callback = std::move(callbackRefresh)) {
    callbackRefresh = nullptr;
    callback();
  }
}

// An answer arriving after this still updates the stores but calls nobody back.
void ShopLogic::reset() {
  callbackShopBuy = nullptr;
  callbackRefresh = nullptr;
}
