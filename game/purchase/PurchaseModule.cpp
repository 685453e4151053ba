/*
 * Connects the purchase stores to the rest of the client by filling callbacks that other
 * subsystems own. Server data flows in through the record registration, table setters and login
 * parts, and ends up in IapLogic and IapData. Questions flow back out through the slots of Player,
 * ConstMsg and ProtocolHooks, whose lambdas read those stores at the moment they are called. The
 * screen hooks reach the currency panels by looking for a component on the object they are given.
 */
#include "purchase/PurchaseModule.h"

#include "campaign/StageScreenHooks.h"
#include "cards/CollectionScreenHooks.h"
#include "engine/core/Object.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "purchase/ApPanels.h"
#include "purchase/CashPanel.h"
#include "purchase/EventApPanel.h"
#include "purchase/GroupPackViews.h"
#include "purchase/IapControl.h"
#include "purchase/IapData.h"
#include "purchase/IapLogic.h"
#include "purchase/IapOneStore.h"
#include "purchase/IapOneStoreControl.h"
#include "purchase/IapResult.h"
#include "purchase/InfoPopups.h"
#include "purchase/MainBannerPopup.h"
#include "purchase/PackViews.h"
#include "purchase/PurchaseHooks.h"
#include "purchase/PurchaseRecords.h"
#include "purchase/ShopListViews.h"
#include "shell/ConstMsg.h"
#include "shell/SlotAudit.h"
#include "title/GameServer.h"

namespace {

void registerRecords() {
  // The field tables are set up inside a callback handed to GameData, so install itself decodes
  // nothing. A new record type of this subsystem needs its init call in this list.
  GameData::addRegistration("purchase", [] {
    Iap::init();
    IapMoney::init();
    IapResult::init();
    LevelRewardModel::init();
    PlayerBuy::init();
    PlayerIap::init();
    PlayerLevelReward::init();
    EventPack::init();
    OneStoreTID::init();
  });
  // The two tables go to different stores: prices to IapData, level rewards to IapLogic.
  TableDispatch::addSetter<IapMoney>("iap", "iapMoney_list", &IapData::setIapMoney);
  TableDispatch::addSetter<LevelRewardModel>("tip", "levelRewardModel_list",
                                             &IapLogic::setLevelRewardModel);
}

void addLoginParts() {
  GameServer::hooks.setIapPublicKey = [](const std::string& key) {
    IapLogic::base64EncodedPublicKey = key;
  };
  GameServer::hooks.iapInit = [](const BeanList& list) { IapLogic::init(list); };
  GameServer::hooks.iapInitEventPack = [](const BeanList& list) {
    // The raw rows are turned into EventPack records here, while the catalogue above is passed on
    // as it came.
    IapLogic::initEventPack(rowsOf<EventPack>(list));
  };
  // Each taker is bound to one named part of the user data and converts its rows to the record
  // type that the IapLogic call expects.
  GameServer::setUserDataTaker("premium_list", [](const ResponseData::Value& part) {
    IapLogic::applyPremiumList(rowsOf<PlayerIap>(part));
  });
  GameServer::setUserDataTaker("player_level_list", [](const ResponseData::Value& part) {
    IapLogic::setLevelList(rowsOf<PlayerLevelReward>(part), true);
  });
  GameServer::setUserDataTaker("player_buy_list", [](const ResponseData::Value& part) {
    IapLogic::setBuyList(rowsOf<PlayerBuy>(part), true);
  });
}

void fillCatalogueSlots() {
  // These slots hand out plain copies of a few fields, so their callers need no purchase types.
  Player::IapHooks& iap = Player::iapHooks;
  iap.packageList = [] {
    std::vector<Player::PackageOffer> offers;
    // Without a catalogue the answer is an empty list.
    if (IapLogic::packageList)
      for (const IapPtr& o : *IapLogic::packageList) offers.push_back({ o->key, o->code, o->type });
    return offers;
  };
  // Having a buy record is what counts as bought; the count in that record is not looked at.
  iap.isBought = [](const std::string& code) { return IapLogic::getBuyOne(code) != nullptr; };
  iap.levelRewardList = [](std::int32_t type) {
    std::vector<Player::LevelRewardRow> rows;
    for (const auto& row : IapLogic::getLevelRewardListByType(type))
      rows.push_back({ row->id, row->level });
    return rows;
  };
  iap.isLevelRewardTaken = [](std::int32_t id) {
    return IapLogic::getPlayerLevelOne(id) != nullptr;
  };
  // A tier without a price row gives nullopt, so the caller can tell a missing price from a price
  // of zero.
  ConstMsg::findTierPrice = [](std::int32_t tier) -> std::optional<ConstMsg::TierPrice> {
    auto row = IapData::getIapMoney(tier);
    if (!row) return std::nullopt;
    return ConstMsg::TierPrice { row->getMoneyToString(), row->getMoney() };
  };
  // The popup flag is read on each call. While the popup is closed the caller gets an empty
  // function and must test it before calling.
  ProtocolHooks::get().openPayPopupTab = []() -> std::function<void(int)> {
    return IapLogic::isPayPopup ? IapLogic::callbackTab : nullptr;
  };
}

template <class Panel>
Panel* panelOn(engine::Object* object) {
  // Null for a null object as well as for one without the panel, so the slots below do nothing in
  // both cases.
  return object ? object->getComponent<Panel>() : nullptr;
}

void fillPanelSlots() {
  auto silver = [](engine::Object* o, int amount) {
    if (auto* p = panelOn<SilverPanel>(o)) p->Build(amount, true);
  };
  auto cash = [](engine::Object* o, int amount) {
    if (auto* p = panelOn<CashPanel>(o)) p->Build(amount, true);
  };
  // The collection and stage screens share the same two lambdas, so a change to either affects
  // both screens.
  CollectionScreenHooks& collection = CollectionScreenHooks::get();
  collection.silverPanelBuild = silver;
  collection.cashPanelBuild = cash;
  StageScreenHooks& stage = StageScreenHooks::get();
  stage.silverPanelBuild = silver;
  stage.cashPanelBuild = cash;
  // The caller does not say which panel the object carries, so all three types are tried and those
  // found are ended.
  stage.panelEnd = [](engine::Object* o) {
    if (auto* p = panelOn<CashPanel>(o)) p->OnEnd();
    if (auto* p = panelOn<SilverPanel>(o)) p->OnEnd();
    if (auto* p = panelOn<ApPanel>(o)) p->OnEnd();
  };
}

void registerComponents() {
  CashPanel::registerType();
  SilverPanel::registerType();
  EventApPanel::registerType();
  MainBannerPopup::registerType();
  MainBanner2Popup::registerType();
  LevelupPackDetail::registerType();
  CashViewPopup::registerType();
  RefundInfoPopup::registerType();
  packview::registerViews();
  packview::registerShopLists();
  packview::registerGroupViews();
  IapOneStoreControl::registerType();
}

}  // namespace

void PurchaseModule::install() {
  SlotAudit::markInstalled("purchase");
  registerRecords();
  addLoginParts();
  fillCatalogueSlots();
  fillPanelSlots();
  registerComponents();
}

void PurchaseModule::reset() {
  IapLogic::reset();
  IapData::reset();
  IapControl::reset();
  IapOneStore::reset();
  PurchaseHooks::reset();
}
