/*
 * Runs the cash shop from catalogue to granted goods. An offer list is freed of repeats, indexed
 * by seq and code, spread over the tab lists, and its store-sold codes go to Google Play or
 * OneStore. A store purchase comes back as a receipt, which the server verifies before it is
 * consumed; purchaseItem goes straight to the server. Requests are asynchronous: the offer, flags
 * and callbacks of a request wait in static slots until its handler reads them, so a second
 * request of the same kind overwrites the first one's slots.
 */
#include "purchase/IapLogic.h"

#include <algorithm>
#include <string_view>

#include "engine/io/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Param.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/RecordViews.h"
#include "protocol/Setting.h"
#include "protocol/SingleStringModel.h"
#include "purchase/IapControl.h"
#include "purchase/IapOneStore.h"
#include "purchase/IapOneStoreControl.h"
#include "purchase/IapResult.h"
#include "purchase/PurchaseHooks.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"

// init hands this to the OneStore connection, so it has to be set before the catalogue arrives.
std::string IapLogic::base64EncodedPublicKey;
std::function<void(int)> IapLogic::callbackTab;
bool IapLogic::isPayPopup = false;
engine::OrderedMap<std::int32_t, IapPtr> IapLogic::iapDict;
// The tab lists are null until init creates them and again after reset, so readers have to check
// the pointer.
IapLogic::ListPtr IapLogic::premiumList1;
IapLogic::ListPtr IapLogic::premiumList2;
IapLogic::ListPtr IapLogic::premiumList3;
IapLogic::ListPtr IapLogic::diaList;
IapLogic::ListPtr IapLogic::silverList;
IapLogic::ListPtr IapLogic::apList;
IapLogic::ListPtr IapLogic::eventList;
IapLogic::ListPtr IapLogic::vigorList;
// The offer of the latest store purchase, kept for the request body and the toast. It is null when
// the store delivers an open purchase before a new one was started.
IapPtr IapLogic::lastPurchaseIap;
IapLogic::ListPtr IapLogic::packageList;
engine::OrderedMap<std::string, IapPtr> IapLogic::iapCodeDict;
std::map<std::string, std::shared_ptr<EventPack>> IapLogic::eventPackDict;
std::string IapLogic::onestore_purchase_result;
IapLogic::Action IapLogic::checkRestrictCallback;
IapPtr IapLogic::curRestrictCheckIap;
IapLogic::Action IapLogic::reqIapListCallback;
IapLogic::Action IapLogic::popupCallback;
// Set by purchase and read only when the receipt comes back, where it fills half_up in the request
// body.
bool IapLogic::is_half_cash = false;
// True while a receipt is with the server; another receipt arriving meanwhile is not sent.
bool IapLogic::onLoad = false;
// Plays the part of lastPurchaseIap for purchaseItem, so the two ways of buying do not overwrite
// each other's offer.
IapPtr IapLogic::prevIap;
std::map<std::string, std::shared_ptr<PlayerBuy>> IapLogic::playerBuyDict;
std::map<std::int32_t, std::shared_ptr<PlayerLevelReward>> IapLogic::playerLevelDict;
// Shares its ids with playerLevelDict: a row whose id has no record there counts as not yet taken.
engine::OrderedMap<std::int32_t, std::shared_ptr<LevelRewardModel>> IapLogic::levelModelDict;
// Invoked after a whole buy list or level list has been stored; the setters for a single record do
// not invoke it.
engine::CallbackList<> IapLogic::packageUpdater;
IapLogic::Action IapLogic::doGetLevelRewardNewCallback;
IapLogic::Action IapLogic::chkEpRemainCallbackSuccess;
IapLogic::Action IapLogic::chkEpRemainCallbackFail;

namespace {

std::string text(std::string_view key, const std::vector<std::string>& args = {}) {
  // An unknown key becomes an empty string, which toast then ignores, so a missing text shows no
  // blank message.
  return (args.empty() ? L::get(key) : L::get(key, args)).value_or(std::string());
}

void toast(const std::string& message) {
  if (!message.empty()) GameView::showVolatile(message);
}

// The handler has to lower the overlay again, either through failed or by calling removeLoading
// itself.
void sendWithOverlay(const char* action, std::string param, Response::Callback handler) {
  Comm::request(action, std::move(param), std::move(handler));
  GameView::addLoading();
}

// Lowers the overlay; true when the answer is an error (shown) or empty.
bool failed(Response& res) {
  GameView::removeLoading();
  // chkErrorMsg is asked first, so an error without data is still shown. After a false result the
  // handler may read res.data without a further check.
  return GameData::chkErrorMsg(res) || !res.data;
}

int playerCash() {
  auto p = PlayerData::get();
  return p ? p->cash : 0;
}

void takePlayer(const ResponseData& data, bool noCallback) {
  if (auto player = data.get<Player>("player")) PlayerData::set(player, noCallback);
}

void takePremium(const ResponseData& data) {
  if (auto list = data.getList<PlayerIap>("premium_list")) IapLogic::applyPremiumList(*list);
}

void takeBuyList(const ResponseData& data) {
  // An answer without the list leaves the present records as they are; loadPlayerBuy clears them
  // in that case.
  if (auto list = data.getList<PlayerBuy>("player_buy_list")) IapLogic::setBuyList(*list, false);
}

// The offers' kinds and the tab lists they go into.
IapLogic::ListPtr* listOfType(const Iap& iap) {
  // The result is the address of the static list pointer, so it leads to whichever list init has
  // just created. Null means the offer has no tab list, as with types above 10.
  switch (iap.type) {
    case 1:
      if (iap.key == "premium1") return &IapLogic::premiumList1;
      if (iap.key == "premium2") return &IapLogic::premiumList2;
      if (iap.key == "premium3") return &IapLogic::premiumList3;
      return nullptr;
    case 2:
      return &IapLogic::diaList;
    case 3:
      return &IapLogic::silverList;
    case 4:
    case 6:
    case 7:
    case 8:
    case 10:
      return &IapLogic::apList;
    case 5:
      return &IapLogic::eventList;
    case 9:
      return &IapLogic::vigorList;
    default:
      return nullptr;
  }
}

// An offer can be in two lists: type 1 with key "premium1" goes into premiumList1 and in here,
// while "appremium1" is found only here.
bool inPackageList(const Iap& iap) {
  if (iap.type > 10) return true;
  if (iap.type != 1) return false;
  for (const char* key : { "premium1", "premium2", "premium3", "appremium1", "appremium2" })
    if (iap.key == key) return true;
  return false;
}

// The catalogue in arrival order, a repeated seq or code taking the place of
// the earlier record.
IapLogic::IapList uniqueOffers(const BeanList& list) {
  IapLogic::IapList offers;
  for (const auto& iap : rowsOf<Iap>(list)) {
    auto same = std::find_if(offers.begin(), offers.end(), [&](const IapPtr& o) {
      // One match is enough, as init indexes by both: after seq 5 with code "a", a record with seq
      // 5 and code "b" takes its place.
      return o->seq == iap->seq || o->code == iap->code;
    });
    if (same == offers.end()) {
      offers.push_back(iap);
      continue;
    }
    Log::w("[IapLogic] offer repeated in the catalogue; the later one stands: seq", iap->seq);
    *same = iap;
  }
  return offers;
}

void sortByOrder(IapLogic::IapList& list) {
  // Stable, so offers with the same order stay as they arrived.
  std::stable_sort(list.begin(), list.end(),
                   [](const IapPtr& a, const IapPtr& b) { return a->order < b->order; });
}

// The toast of a verified store purchase, by the kind of offer.
void storePurchaseToast(const Iap& iap, int cashBefore) {
  if (iap.type > 10) {
    toast(text("ID_POPUP_PACKAGE_MSG_BUY_COMPLETE_DETAIL", { iap.getTitle() }));
  } else if (iap.type == 9) {
    toast(text("ID_POPUP_PAYMENT_MSG_GET_LOVEKEY", { std::to_string(iap.cash) }));
  } else {
    // Shows the actual change: with 100 before and 350 now the text says 250. cashBefore must
    // therefore be read before the new player is stored.
    toast(text("ID_POPUP_PAYMENT_MSG_PREMIUM_GET_CASH",
               { std::to_string(playerCash() - cashBefore) }));
  }
}

// The toast of a dia buy, by the kind of offer; none for the store kinds.
void diaBuyToast(const Iap& iap, int silverGained) {
  struct Row {
    int type;
    const char* key;
  };
  static constexpr Row rows[] {
    { 4, "ID_POPUP_PAYMENT_MSG_AP_BUY_COM" },      { 5, "ID_POPUP_PAYMENT_MSG_EVENT_BUY_COM" },
    { 6, "ID_POPUP_PAY_NEW_MSG_BUY_EVENT_AP" },    { 7, "ID_POPUP_PAYMENT_MSG_TOWER_DO_BUY" },
    { 8, "ID_POPUP_PAYMENT_MSG_INFI_KEY_DO_BUY" }, { 10, "ID_POPUP_PAYMENT_MSG_BP_BUY_COM" }
  };
  if (iap.type == 3) {
    toast(text("ID_POPUP_PAYMENT_MSG_SILVER_BUY_COM", { std::to_string(silverGained) }));
    return;
  }
  if (iap.type > 10) {
    toast(text("ID_POPUP_PACKAGE_MSG_BUY_COMPLETE_DETAIL", { iap.getTitle() }));
    return;
  }
  for (const Row& r : rows)
    if (r.type == iap.type) toast(text(r.key));
}

// The extra product code goes only to a developer server: a live server
// derives the product from the receipt itself.
bool sendsExtraData() {
  return (Setting::provider == "none" || Setting::provider == "dev") &&
         Setting::server_mode != "live";
}

void runOnce(IapLogic::Action& slot) {
  // The slot is emptied before the action runs, so an action that sends the same request again can
  // fill the slot without losing its new callback.
  IapLogic::Action action = std::move(slot);
  slot = nullptr;
  if (action) action();
}

}  // namespace

void IapLogic::applyPremiumList(const std::vector<std::shared_ptr<PlayerIap>>& list) {
  auto player = PlayerData::get();
  // Without a player there is nothing to update, and the pass timers are not started either.
  if (!player) return;
  player->updatePremium(list);
  for (const auto& pass : list)
    if (pass) PlayerData::startPassTimer(pass->key, pass->next_get_at);
}

// --- Catalogue ---

void IapLogic::init(const BeanList& list) {
  iapDict.clear();
  iapCodeDict.clear();
  // New lists are created instead of clearing the old ones, so a screen that still holds a list
  // from getIapList keeps it unchanged. They must exist before the loop, which pushes into them.
  for (ListPtr* l : { &premiumList1, &premiumList2, &premiumList3, &diaList, &silverList, &apList,
                      &eventList, &packageList, &vigorList })
    *l = std::make_shared<IapList>();
  std::vector<std::string> codes;
  for (const IapPtr& iap : uniqueOffers(list)) {
    iapDict.set(iap->seq, iap);
    iapCodeDict.set(iap->code, iap);
    if (ListPtr* l = listOfType(*iap)) (*l)->push_back(iap);
    if (inPackageList(*iap)) packageList->push_back(iap);
    Iap::procImageLoad(iap);
    // Offers priced in "CASH" are not sold by the store, so their codes are not registered with
    // it.
    if (!iap->isCash() && std::find(codes.begin(), codes.end(), iap->code) == codes.end())
      codes.push_back(iap->code);
  }
  // The three premium lists and vigorList are not sorted and keep the order of arrival.
  for (ListPtr* l : { &diaList, &silverList, &apList, &eventList, &packageList }) sortByOrder(**l);
  // Only one store is started. With OneStore the codes are not passed on, and IapControl stays
  // unready.
  if (Setting::isOneStore) {
    Log::i("## OneStore Iap connectService");
    IapOneStore::connect(base64EncodedPublicKey, &onestoreClientPurchased, &onestoreClientFail);
    return;
  }
  IapControl::init(codes, &clientPurchased);
}

void IapLogic::reqIapList(const std::string& provider, Action callback) {
  reqIapListCallback = std::move(callback);
  sendWithOverlay("iap/GetIapList", makeParam({ "provider", provider }), &loadedGetIapList);
}

void IapLogic::loadedGetIapList(Response& res) {
  if (failed(res)) return;
  // An answer without "iap_list" keeps the current catalogue, and the callback still runs; after
  // an error it does not.
  if (const BeanList* list = res.data->list("iap_list")) init(*list);
  runOnce(reqIapListCallback);
}

IapLogic::ListPtr IapLogic::getIapList(int index) {
  // The index is a tab number, not an offer type: index 1 gives the silver list, whose offers have
  // type 3. Unlisted numbers fall back to the event list.
  switch (index) {
    case 1:
      return silverList;
    case 2:
      return diaList;
    case 3:
    case 6:
    case 7:
      return apList;
    case 4:
      return vigorList;
    default:
      return eventList;
  }
}

IapPtr IapLogic::getIapByType(std::int32_t type) {
  // packageList is sorted by order, so of several packages with one type the lowest order is
  // returned. Before init there is no list to search.
  if (!packageList) return nullptr;
  for (const IapPtr& iap : *packageList)
    if (iap->type == type) return iap;
  return nullptr;
}

IapPtr IapLogic::getIapByCode(const std::string& code) {
  const IapPtr* iap = iapCodeDict.get(code);
  return iap ? *iap : nullptr;
}

void IapLogic::setBuyList(const std::vector<std::shared_ptr<PlayerBuy>>& list, bool) {
  // Replaces the whole set; of two records with one key the later stays. The updater runs last so
  // that its listeners read the finished set.
  playerBuyDict.clear();
  for (const auto& record : list)
    if (record) playerBuyDict[record->key] = record;
  packageUpdater.invoke();
}

void IapLogic::setBuyOne(const std::shared_ptr<PlayerBuy>& record) {
  if (record) playerBuyDict[record->key] = record;
}

std::shared_ptr<PlayerBuy> IapLogic::getBuyOne(const std::string& key) {
  auto it = playerBuyDict.find(key);
  return it == playerBuyDict.end() ? nullptr : it->second;
}

void IapLogic::setBuyClear() {
  playerBuyDict.clear();
}

void IapLogic::setLevelList(const std::vector<std::shared_ptr<PlayerLevelReward>>& list,
                            bool isFirst) {
  // Only a first list starts afresh; a later one is merged in, replacing records with the same
  // reward_id and keeping the others.
  if (isFirst) playerLevelDict.clear();
  for (const auto& record : list)
    if (record) playerLevelDict[record->reward_id] = record;
  packageUpdater.invoke();
}

void IapLogic::setLevelOne(const std::shared_ptr<PlayerLevelReward>& record) {
  if (record) playerLevelDict[record->reward_id] = record;
}

std::shared_ptr<PlayerLevelReward> IapLogic::getPlayerLevelOne(std::int32_t rewardId) {
  auto it = playerLevelDict.find(rewardId);
  return it == playerLevelDict.end() ? nullptr : it->second;
}

bool IapLogic::checkAllLevelPackageReward() {
  // Compares counts only: 3 records against 3 rows is true, and so is 0 against 0 before either
  // list has arrived.
  return playerLevelDict.size() == levelModelDict.size();
}

void IapLogic::setLevelRewardModel(const std::vector<std::shared_ptr<LevelRewardModel>>& list) {
  levelModelDict.clear();
  for (const auto& row : list) {
    if (!row) continue;
    // The reward is processed before the row is stored, so rows read from levelModelDict have been
    // through procReward.
    row->procReward();
    levelModelDict.set(row->id, row);
  }
}

std::optional<std::vector<std::shared_ptr<LevelRewardModel>>> IapLogic::getLevelRewardList() {
  // Tells "no rows loaded" apart from a list; getLevelRewardListByType returns an empty vector
  // instead.
  if (levelModelDict.empty()) return std::nullopt;
  return levelModelDict.values();
}

std::vector<std::shared_ptr<LevelRewardModel>> IapLogic::getLevelRewardListByType(
    std::int32_t type) {
  std::vector<std::shared_ptr<LevelRewardModel>> rows;
  for (const auto& [id, row] : levelModelDict)
    if (row->type == type) rows.push_back(row);
  return rows;
}

void IapLogic::initEventPack(const std::vector<std::shared_ptr<EventPack>>& list) {
  eventPackDict.clear();
  // try_emplace keeps the first record of a repeated key, whereas setEventPack replaces the stored
  // one.
  for (const auto& record : list)
    if (record) eventPackDict.try_emplace(record->key, record);
}

void IapLogic::setEventPack(const std::shared_ptr<EventPack>& record) {
  if (record) eventPackDict[record->key] = record;
}

std::shared_ptr<EventPack> IapLogic::getEventPack(const std::string& key) {
  auto it = eventPackDict.find(key);
  return it == eventPackDict.end() ? nullptr : it->second;
}

// --- The restriction check ---

void IapLogic::doCheckPlayerRestrict(IapPtr iap, Action callback) {
  // Offer and callback stay in their slots after the answer, because the check may have to be
  // repeated with them once the player has answered the popup. A null offer is sent as an empty
  // code.
  curRestrictCheckIap = std::move(iap);
  checkRestrictCallback = std::move(callback);
  const std::string code = curRestrictCheckIap ? curRestrictCheckIap->code : std::string();
  sendWithOverlay(
      "iap/doCheckPlayerRestrict",
      makeParam({ "code", code, "provider", Setting::provider, "locale", Setting::locale }),
      &loadDoCheckPlayerRestrict);
}

void IapLogic::loadDoCheckPlayerRestrict(Response& res) {
  if (failed(res)) return;
  auto verdict = res.data->get<SingleStringModel>("single_string");
  if (!verdict) return;
  // "procPay" lets the purchase go on through the callback, "popup" asks the player first, and
  // another verdict ends the check without a call.
  if (verdict->value1 == "procPay") {
    if (checkRestrictCallback) checkRestrictCallback();
    return;
  }
  if (verdict->value1 == "popup") {
    // The first action reports 0 at once; the second leads to a further warning, and only its
    // confirmation reports 1.
    GameView::loadPopupSimple(
        "playerIapRestrictCheck",
        GameView::Args { text("ui_notice"), text("ID_POPUP_DECISION_MSG_CHECK_PLAYER_RESTRICT"),
                         Action(&NotRestrictPay), Action(&warningPayLimit) });
  }
}

void IapLogic::NotRestrictPay() {
  doRefreshPlayerIapRestrict(0);
}

void IapLogic::warningPayLimit() {
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { text("ui_notice"), text("ID_POPUP_DECISION_MSG_WARNING_PAY_LIMIT"),
                       Action(&RestrictPay) });
}

void IapLogic::RestrictPay() {
  doRefreshPlayerIapRestrict(1);
}

void IapLogic::doRefreshPlayerIapRestrict(int restrict) {
  sendWithOverlay("iap/doRefreshPlayerIapRestrict", makeParam({ "restrict", restrict }),
                  &loadDoRefreshPlayerIapRestrict);
}

void IapLogic::loadDoRefreshPlayerIapRestrict(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  // Asks again with the same offer and callback, so the server decides anew after the player's
  // choice. The parameters are taken by value, so the slots are copied before they are written
  // again.
  doCheckPlayerRestrict(curRestrictCheckIap, checkRestrictCallback);
}

// --- The store purchase ---

void IapLogic::purchase(IapPtr iap, bool isHalf) {
  if (!iap) return;
  // Both values are stored before the store is called, since its answer may come at once and
  // googleBody and the toast read them.
  is_half_cash = isHalf;
  lastPurchaseIap = std::move(iap);
  // Raised first: a store that answers at once lowers it again.
  GameView::addLoading();
  if (Setting::isOneStore) {
    onestorePurchase(lastPurchaseIap->code);
    return;
  }
  IapControl::purchase(lastPurchaseIap->code);
}

void IapLogic::onestorePurchase(const std::string& productId) {
  Log::i("## onestorePurchase : productId = " + productId);
  IapOneStore::buy(productId, "inapp", "");
}

std::string IapLogic::googleBody(const std::string& receipt) {
  std::string body =
      makeParam({ "provider", Setting::provider, "data", receipt, "half_up",
                  is_half_cash ? "True" : "False", "auth_code", Setting::accessToken });
  // lastPurchaseIap can be null for a purchase the store delivers again, and the body then goes
  // without extra_data. The extra pair is encoded by its own makeParam call, so the "&" has to be
  // added by hand.
  if (sendsExtraData() && lastPurchaseIap)
    body += "&" + makeParam({ "extra_data", lastPurchaseIap->code });
  return body;
}

std::string IapLogic::oneStoreBody(const std::string& data) {
  return makeParam({ "provider", Setting::provider, "server_mode", Setting::server_mode, "data",
                     data, "half_up", is_half_cash ? "True" : "False" });
}

void IapLogic::clientPurchased(bool success, const std::string& result) {
  GameView::removeLoading();
  if (!success) {
    // A failed purchase never reaches the server; result then holds the name of the failure
    // reason.
    GameView::loadNotice(result);
    return;
  }
  // One verification at a time: the store keeps this purchase open and
  // delivers it again at its next start.
  if (onLoad) return;
  Comm::request("iap/doIap", std::string(), &iapLoaded, 1, false, googleBody(result));
  onLoad = true;
  GameView::addLoading();
}

void IapLogic::onestoreClientPurchased(const std::string& data) {
  GameView::removeLoading();
  // Same guard as in clientPurchased: both stores share onLoad and the handler iapLoaded.
  if (onLoad) return;
  Comm::request("iap/doOneStoreIap", std::string(), &iapLoaded, 1, false, oneStoreBody(data));
  onLoad = true;
  GameView::addLoading();
}

void IapLogic::onestoreClientFail(const std::string& failure) {
  GameView::removeLoading();
  // The failure text may quote the purchase; only its size is told.
  Log::i(std::string("## onestorePurchaseFail : onLoad = ") + (onLoad ? "True" : "False") +
         " / data = (" + std::to_string(failure.size()) + " characters)");
}

void IapLogic::iapLoaded(Response& res) {
  // Cleared before the error check, so a failed verification does not block later receipts. That
  // path returns before anything is consumed, leaving the purchase open.
  onLoad = false;
  if (failed(res)) return;
  const ResponseData& data = *res.data;
  if (auto result = data.get<IapResult>("iap_result")) {
    if (Setting::isOneStore) {
      onestoreConsume(result->data);
    } else {
      // The codes come separated by commas and empty parts are skipped: "a,,b" consumes "a" and
      // "b". For the last part find gives npos, and substr(0, npos) then takes the whole rest.
      std::string_view codes = result->code;
      while (!codes.empty()) {
        const auto comma = codes.find(',');
        const std::string_view code = codes.substr(0, comma);
        if (!code.empty()) IapControl::consume(std::string(code));
        if (comma == std::string_view::npos) break;
        codes.remove_prefix(comma + 1);
      }
    }
  } else {
    Log::e("[IapLogic] the verification answer names no purchase: nothing is consumed");
  }
  // Must be read before takePlayer replaces the player, or the gain in the toast would be 0.
  const int cashBefore = playerCash();
  takePlayer(data, true);
  takePremium(data);
  takeBuyList(data);
  if (auto pack = data.get<EventPack>("event_pack")) setEventPack(pack);
  if (PlayerData::get()) {
    // Called after the player, premium, buy list and event pack are stored, so whatever it
    // triggers reads the new state.
    PlayerData::callBack();
    if (lastPurchaseIap) storePurchaseToast(*lastPurchaseIap, cashBefore);
  }
  runPopupCallback();
}

void IapLogic::onestoreConsume(const std::string& data) {
  if (data.empty()) {
    engine::Platform::instance().alert().show("error", "no data to consume", "ok");
    return;
  }
  IapOneStore::consume(data);
}

void IapLogic::runPopupCallback() {
  // Unlike the slots run through runOnce, this one is kept and runs after each successful action
  // until it is replaced or reset.
  if (popupCallback) popupCallback();
}

void IapLogic::onestoreFailLoaded(Response& res) {
  onLoad = false;
  GameView::removeLoading();
  if (!res.data) return;
  if (auto message = res.data->get<SingleStringModel>("single_string"))
    GameView::loadNotice(message->value1);
}

void IapLogic::checkOneStoreTID(const std::shared_ptr<OneStoreTID>& record) {
  if (!record || record->tid == "null" || !Setting::isOneStore) return;
  IapOneStoreControl::Instance()->requestPurchaseHistory(record->product_id);
}

// --- What the home page reads and marks ---

bool IapLogic::deliverWaitingOneStorePurchase() {
  if (onestore_purchase_result.empty()) return false;
  // Takes the same path as a purchase reported live, with the same onLoad guard and verification
  // request.
  onestoreClientPurchased(onestore_purchase_result);
  return true;
}

void IapLogic::buildPackageStatus() {
  auto player = PlayerData::get();
  // Marks are set only for a player with tutorial at 1 or more and once the catalogue is loaded;
  // otherwise the old marks stay.
  if (!player || player->tutorial < 1 || !packageList || packageList->empty()) return;
  const auto& marks = engine::KeyValueStore::current();
  for (const IapPtr& iap : *packageList) {
    // The mark is stored per offer code: below 1 the offer counts as new, from 1 on it does not.
    iap->isNew = marks.getInt("package_new_" + iap->code) < 1 ? 1 : 0;
    if (iap->key == "premium1")
      iap->isGet = player->premium >= 1 && player->premiumPoss >= 1 ? 1 : 0;
    else if (iap->key == "premium2")
      iap->isGet = player->premium2 >= 1 && player->premiumPoss2 >= 1 ? 1 : 0;
    // Only offers of type 12 look at the level rewards, and only for a player whose level_reward
    // is above 0.
    if (iap->type != 12 || player->level_reward <= 0 || levelModelDict.empty()) continue;
    for (const auto& [id, row] : levelModelDict) {
      const bool due = !getPlayerLevelOne(id) && row->level <= player->level;
      iap->isGet = due ? 1 : 0;
      // Stops at the first reward due, since a later row would overwrite the mark. At player level
      // 20, with rows for 10 (taken), 20 (open) and 30, the second row sets 1; without the break
      // the third would set it back to 0.
      if (due) break;
    }
  }
}

// --- Plain server actions ---

void IapLogic::purchaseItem(IapPtr iap) {
  if (!iap) return;
  // Kept until the answer, where diaBuyToast picks the message by the offer's type.
  prevIap = std::move(iap);
  sendWithOverlay("iap/doBuy", makeParam({ "provider", "dev", "data", prevIap->code }),
                  &iapItemLoaded);
}

void IapLogic::iapItemLoaded(Response& res) {
  if (failed(res)) return;
  const ResponseData& data = *res.data;
  auto before = PlayerData::get();
  // Copied as a number before takePlayer stores the new state: 500 before and 1500 after give a
  // gain of 1000 for the toast.
  const int silverBefore = before ? before->silver : 0;
  takePlayer(data, true);
  // Tower, war and event data go through hooks that may be unset, so each is called only when both
  // the data and its hook exist.
  if (auto tower = data.get("player_tower"); tower && PlayerLogic::hooks.setPlayerTower)
    PlayerLogic::hooks.setPlayerTower(tower, false);
  if (auto buy = data.get<PlayerBuy>("player_buy")) setBuyOne(buy);
  const PurchaseHooks& hooks = PurchaseHooks::get();
  if (auto war = data.get("player_war"); war && hooks.setPlayerWar) hooks.setPlayerWar(war);
  if (auto stage = data.get("player_eventStage")) PlayerData::setPlayerEventStage(stage);
  if (auto fun = data.get("funevent"); fun && hooks.setFunevent) hooks.setFunevent(fun);
  takePremium(data);
  auto after = PlayerData::get();
  const int silverGained = (after ? after->silver : 0) - silverBefore;
  PlayerData::callBack();
  runPopupCallback();
  if (prevIap) diaBuyToast(*prevIap, silverGained);
}

void IapLogic::doPremium(const std::string& key) {
  sendWithOverlay("iap/doPremium", makeParam({ "key", key }), &doPremiumLoaded);
}

void IapLogic::doPremiumLoaded(Response& res) {
  if (failed(res)) return;
  auto before = PlayerData::get();
  // Both balances are read before the update, as the answer is judged by what the player has
  // gained.
  const int cashBefore = before ? before->cash : 0;
  const int apBefore = before ? before->ap : 0;
  takePlayer(*res.data, true);
  takePremium(*res.data);
  auto after = PlayerData::get();
  const int cashGained = (after ? after->cash : 0) - cashBefore;
  const int apGained = (after ? after->ap : 0) - apBefore;
  // The gain decides the message: ap from 5 to 25 shows 20 ap, while a gain of 0 or 1 ap shows the
  // cash gained instead.
  if (apGained >= 2)
    toast(text("ID_POPUP_PAY_NEW_MSG_DO_AP_PREMIUM_REWARD_TEXT", { std::to_string(apGained) }));
  else
    toast(text("ID_POPUP_PAYMENT_MSG_PREMIUM_GET_CASH2", { std::to_string(cashGained) }));
  PlayerData::callBack();
  runPopupCallback();
}

namespace {

void applyLevelReward(Response& res) {
  // Expects an answer that failed has already let through, since res.data is read unchecked. The
  // taken record is stored before callBack, so code run by it no longer finds this reward open.
  RewardManager::procRewardManager(res.data, 1);
  takePlayer(*res.data, false);
  if (auto taken = res.data->get<PlayerLevelReward>("player_level")) IapLogic::setLevelOne(taken);
  PlayerData::callBack();
}

}  // namespace

void IapLogic::doGetLevelReward(const std::shared_ptr<LevelRewardModel>& row) {
  if (!row) return;
  // Sends the same action as doGetLevelRewardNew; they differ in the ending, here the lasting
  // popupCallback, there a callback used once.
  sendWithOverlay("iap/doGetLevelReward", makeParam({ "id", row->id }), &loadLevelAfter);
}

void IapLogic::loadLevelAfter(Response& res) {
  if (failed(res)) return;
  applyLevelReward(res);
  runPopupCallback();
}

void IapLogic::doGetLevelRewardNew(const std::shared_ptr<LevelRewardModel>& row, Action callback) {
  // Without a row nothing is sent, the callback is not run and the slot keeps what it held.
  if (!row) return;
  doGetLevelRewardNewCallback = std::move(callback);
  sendWithOverlay("iap/doGetLevelReward", makeParam({ "id", row->id }), &loadedGetLevelRewardNew);
}

void IapLogic::loadedGetLevelRewardNew(Response& res) {
  if (failed(res)) return;
  applyLevelReward(res);
  runOnce(doGetLevelRewardNewCallback);
}

void IapLogic::chkEventPackRemain(const std::string& key, Action success, Action fail) {
  // Just one of the two runs per answer; the other stays in its slot until the next call or reset
  // replaces it.
  chkEpRemainCallbackSuccess = std::move(success);
  chkEpRemainCallbackFail = std::move(fail);
  sendWithOverlay("iap/doBuyEventPack", makeParam({ "key", key }), &loadedChkEpRemain);
}

void IapLogic::loadedChkEpRemain(Response& res) {
  if (failed(res)) {
    // An empty answer counts as failure too, so the caller hears back in either case.
    runOnce(chkEpRemainCallbackFail);
    return;
  }
  takePlayer(*res.data, false);
  PlayerData::callBack();
  // The pack is stored before the success callback, which can then read its new state through
  // getEventPack.
  if (auto pack = res.data->get<EventPack>("event_pack")) setEventPack(pack);
  runOnce(chkEpRemainCallbackSuccess);
}

void IapLogic::reqPlayerBuy() {
  GameView::loadPopupSimple("package", std::nullopt);
}

void IapLogic::reqPremium() {
  Comm::request("iap/PremiumList", std::string(), [](Response& res) {
    // Sent without the overlay, so the error check is done here: failed would lower an overlay
    // that another request may have raised.
    if (GameData::chkErrorMsg(res) || !res.data) return;
    takePremium(*res.data);
  });
}

void IapLogic::reqIapInfo() {
  sendWithOverlay("iap/PlayerBuyList", std::string(), [](Response& res) {
    if (failed(res)) return;
    takePremium(*res.data);
    takeBuyList(*res.data);
    takePlayer(*res.data, false);
    PlayerData::callBack();
    runPopupCallback();
  });
}

void IapLogic::loadPlayerBuy(Response& res) {
  if (failed(res)) return;
  takePremium(*res.data);
  // The answer stands for the full state, so a missing list means no records. They are settled
  // before the popup opens and reads them.
  if (auto list = res.data->getList<PlayerBuy>("player_buy_list"))
    setBuyList(*list, false);
  else
    setBuyClear();
  GameView::loadPopupSimple("package", std::nullopt);
}

void IapLogic::reset() {
  base64EncodedPublicKey.clear();
  callbackTab = nullptr;
  isPayPopup = false;
  iapDict.clear();
  // Drops the lists themselves, so getIapList and getIapByType return null until init runs again.
  for (ListPtr* l : { &premiumList1, &premiumList2, &premiumList3, &diaList, &silverList, &apList,
                      &eventList, &packageList, &vigorList })
    l->reset();
  lastPurchaseIap = nullptr;
  iapCodeDict.clear();
  eventPackDict.clear();
  onestore_purchase_result.clear();
  checkRestrictCallback = nullptr;
  curRestrictCheckIap = nullptr;
  reqIapListCallback = nullptr;
  popupCallback = nullptr;
  is_half_cash = false;
  onLoad = false;
  prevIap = nullptr;
  playerBuyDict.clear();
  playerLevelDict.clear();
  levelModelDict.clear();
  packageUpdater.clear();
  doGetLevelRewardNewCallback = nullptr;
  chkEpRemainCallbackSuccess = nullptr;
  chkEpRemainCallbackFail = nullptr;
  // Also drops the Google handler, so a late store event no longer reaches clientPurchased, and
  // purchases are refused until the next init.
  IapControl::reset();
  IapOneStore::reset();
}
