#pragma once
// The purchase catalogue and the purchase actions. The catalogue holds the
// offers the server lists, sorted into lists by kind, the player's buy
// counts, taken level rewards, the level-reward table and the event-pack
// stock. The actions run the real-money road (restriction check, store
// purchase, server verification, consume at the store) and the plain
// server actions (dia buys, pass rewards, level rewards, event-pack stock).
//
// A real-money purchase is consumed at the store only after the server's
// verification answer names it, so a refused or unanswered purchase stays
// open at the store and is sent again after the next start.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "protocol/Response.h"
#include "purchase/Iap.h"
#include "purchase/LevelRewardModel.h"
#include "purchase/PurchaseRecords.h"

class IapLogic {
public:
  using IapList = std::vector<IapPtr>;
  using ListPtr = std::shared_ptr<IapList>;
  using Action = std::function<void()>;

  // --- State ---
  static std::string base64EncodedPublicKey;
  static std::function<void(int)> callbackTab;
  static bool isPayPopup;
  static engine::OrderedMap<std::int32_t, IapPtr> iapDict;
  // None until the first catalogue is built; each rebuild makes new lists.
  static ListPtr premiumList1, premiumList2, premiumList3, diaList, silverList, apList, eventList,
      vigorList;
  static IapPtr lastPurchaseIap;
  static ListPtr packageList;
  static engine::OrderedMap<std::string, IapPtr> iapCodeDict;
  static std::map<std::string, std::shared_ptr<EventPack>> eventPackDict;
  static std::string onestore_purchase_result;
  static Action checkRestrictCallback;
  static IapPtr curRestrictCheckIap;
  static Action reqIapListCallback;
  static Action popupCallback;
  static bool is_half_cash;
  static bool onLoad;
  static IapPtr prevIap;
  static std::map<std::string, std::shared_ptr<PlayerBuy>> playerBuyDict;
  static std::map<std::int32_t, std::shared_ptr<PlayerLevelReward>> playerLevelDict;
  static engine::OrderedMap<std::int32_t, std::shared_ptr<LevelRewardModel>> levelModelDict;
  static engine::CallbackList<> packageUpdater;
  static Action doGetLevelRewardNewCallback;
  static Action chkEpRemainCallbackSuccess;
  static Action chkEpRemainCallbackFail;

  // --- Catalogue ---
  static void init(const BeanList& list);
  static void reqIapList(const std::string& provider, Action callback);
  static void loadedGetIapList(Response& res);
  // 1 silver, 2 dia, 3/6/7 AP, 4 vigor, anything else the event list.
  static ListPtr getIapList(int index);
  static IapPtr getIapByType(std::int32_t type);
  static IapPtr getIapByCode(const std::string& code);

  // The passes' state into the player record, and the countdown of each
  // pass whose next reward is ahead.
  static void applyPremiumList(const std::vector<std::shared_ptr<PlayerIap>>& list);

  static void setBuyList(const std::vector<std::shared_ptr<PlayerBuy>>& list, bool isFirst);
  static void setBuyOne(const std::shared_ptr<PlayerBuy>& record);
  static std::shared_ptr<PlayerBuy> getBuyOne(const std::string& key);
  static void setBuyClear();

  static void setLevelList(const std::vector<std::shared_ptr<PlayerLevelReward>>& list,
                           bool isFirst);
  static void setLevelOne(const std::shared_ptr<PlayerLevelReward>& record);
  static std::shared_ptr<PlayerLevelReward> getPlayerLevelOne(std::int32_t rewardId);
  static bool checkAllLevelPackageReward();

  static void setLevelRewardModel(const std::vector<std::shared_ptr<LevelRewardModel>>& list);
  static std::optional<std::vector<std::shared_ptr<LevelRewardModel>>> getLevelRewardList();
  static std::vector<std::shared_ptr<LevelRewardModel>> getLevelRewardListByType(std::int32_t type);

  static void initEventPack(const std::vector<std::shared_ptr<EventPack>>& list);
  static void setEventPack(const std::shared_ptr<EventPack>& record);
  static std::shared_ptr<EventPack> getEventPack(const std::string& key);

  // --- The store road ---
  static void doCheckPlayerRestrict(IapPtr iap, Action callback);
  static void loadDoCheckPlayerRestrict(Response& res);
  static void NotRestrictPay();
  static void warningPayLimit();
  static void RestrictPay();
  static void doRefreshPlayerIapRestrict(int restrict);
  static void loadDoRefreshPlayerIapRestrict(Response& res);
  static void purchase(IapPtr iap, bool isHalf);
  static void onestorePurchase(const std::string& productId);
  static void clientPurchased(bool success, const std::string& text);
  static void onestoreClientPurchased(const std::string& data);
  static void onestoreClientFail(const std::string& text);
  static void iapLoaded(Response& res);
  static void onestoreConsume(const std::string& data);
  static void runPopupCallback();
  static void onestoreFailLoaded(Response& res);
  static void checkOneStoreTID(const std::shared_ptr<OneStoreTID>& record);

  // --- Plain server actions ---
  static void purchaseItem(IapPtr iap);
  static void iapItemLoaded(Response& res);
  static void doPremium(const std::string& key);
  static void doPremiumLoaded(Response& res);
  static void doGetLevelReward(const std::shared_ptr<LevelRewardModel>& row);
  static void loadLevelAfter(Response& res);
  static void doGetLevelRewardNew(const std::shared_ptr<LevelRewardModel>& row, Action callback);
  static void loadedGetLevelRewardNew(Response& res);
  static void chkEventPackRemain(const std::string& key, Action success, Action fail);
  static void loadedChkEpRemain(Response& res);
  static void reqPlayerBuy();
  static void reqPremium();
  static void reqIapInfo();
  static void loadPlayerBuy(Response& res);

  // --- What the home page reads and marks ---
  // Hands a OneStore purchase found open at connection to the purchase
  // handler, which sends it for verification; true when one was waiting.
  static bool deliverWaitingOneStorePurchase();
  // The package list's marks, after the first-run tutorial: isNew while the
  // offer's "package_new_" + code entry is below 1; isGet for a pass
  // ("premium1", "premium2") running with today's reward open, and for the
  // level package while a step is due (the player owns one, a step at or
  // below the level is not taken).
  static void buildPackageStatus();

  // The verification body of a Google Play receipt, in the order the server
  // reads it (exposed for tests).
  static std::string googleBody(const std::string& receipt);
  static std::string oneStoreBody(const std::string& data);

  static void reset();
};
