/*
 * Plugs the item shop and the costume boutique into the rest of the game. install registers the
 * record types, directs incoming tables to ShopData and CostumeData, fills function slots that
 * other subsystems call, and registers the components. The slots read the shop and costume data at
 * the moment they are called, so they can be filled before any data has arrived. reset clears that
 * data and the remembered character but leaves the registrations in place.
 */
#include "shop/ItemShopModule.h"

#include "campaign/Quest2Data.h"
#include "campaign/StageScreenHooks.h"
#include "cards/CardHooks.h"
#include "modes/TowerMedalPanel.h"
#include "protocol/GameData.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "rewards/RewardHooks.h"
#include "shell/ConstMsg.h"
#include "shell/SlotAudit.h"
#include "shell/StartupHooks.h"
#include "shop/CostumeData.h"
#include "shop/Page_Boutique.h"
#include "shop/Page_Shop.h"
#include "shop/ShopListItem.h"
#include "shop/ShopPopups.h"
#include "shop/ShopData.h"
#include "shop/ShopLogic.h"
#include "shop/ShopRecords.h"
#include "title/GameServer.h"

namespace {

// Turns an empty bonus word into "no bonus", so that users of CostumeInfo test for a missing value
// and not for an empty text.
std::optional<std::string> bonusWord(const std::string& word) {
  if (word.empty()) return std::nullopt;
  return word;
}

void registerRecords() {
  // The init calls are handed over as a function under the name "item-shop" and run when GameData
  // calls it.
  GameData::addRegistration("item-shop", [] {
    Shop::init();
    ShopItem::init();
    ShopCostModel::init();
    CostumeModel::init();
    CostumeShopModel::init();
    PlayerCostume::init();
  });
  TableDispatch::addSetter<ShopCostModel>(
      "shop", "shopCostModel_list",
      [](const std::vector<std::shared_ptr<ShopCostModel>>& rows) {
        ShopData::setShopCostList(rows);
      });
  TableDispatch::addSetter<CostumeModel>("costume", "costumeModel_list",
                                         &CostumeData::setCostumeModelList);
  TableDispatch::addSetter<CostumeShopModel>("costume", "costumeShopModel_list",
                                             &CostumeData::setCostumeShopModelList);
  // The owned costumes in the user data go to the same setter that takePlayerCostumeList uses
  // below, so both ways in fill one list.
  GameServer::setUserDataTaker("player_costume_list", [](const ResponseData::Value& part) {
    CostumeData::setPlayerCostumeList(rowsOf<PlayerCostume>(part));
  });
}

void fillSlots() {
  StartupHooks::get().shopTimer = [] { return &ShopData::shopTimer(); };
  StartupHooks::get().reqShopList = [] { ShopLogic::reqShopList(); };
  Quest2Data::reachSources.shopLevel = [](int shopId) { return ShopData::getShopLevel(shopId); };
  StageScreenHooks::get().setShopFromEventStage = [](bool on) { ShopData::from_eventStage = on; };
  // An absent row gives nullopt, which keeps "no such price" apart from a cost of 0.
  ConstMsg::findShopCost = [](std::int32_t id, std::int32_t count) -> std::optional<std::int32_t> {
    const auto row = ShopData::getShopCostModel(id, count);
    if (!row) return std::nullopt;
    return row->cost;
  };
  RewardHooks& rewards = RewardHooks::get();
  // The goods of a shop row, looked up in every shop the client has seen.
  rewards.shopItemReward = [](int shopItemId) -> std::optional<std::string> {
    // A linear search that returns the first match. Empty item entries are passed over, and an id
    // that no stored shop holds gives nullopt.
    for (const auto& [id, shop] : ShopData::shopDict)
      for (const auto& [idx, item] : shop->items)
        if (item && item->shop_item_id == shopItemId) return item->reward;
    return std::nullopt;
  };
  // Stores the owned costumes and returns their names. A row whose costume is not in the costume
  // table is still stored but adds no name, so the result can be shorter than the list.
  rewards.takePlayerCostumeList = [](const BeanList& list) {
    const auto rows = rowsOf<PlayerCostume>(list);
    CostumeData::setPlayerCostumeList(rows);
    std::vector<std::string> names;
    for (const auto& row : rows)
      if (const auto costume = CostumeData::getCostumeModel(row->cos_id))
        names.push_back(costume->cos_name);
    return names;
  };
  CardHooks::get().getCostumeModel = [](int costumeId) -> std::optional<CostumeInfo> {
    const auto c = CostumeData::getCostumeModel(costumeId);
    if (!c) return std::nullopt;
    // Words and values keep their positions: an empty second word becomes nullopt while value2 is
    // still passed beside it, so the third bonus stays third.
    return CostumeInfo { c->cos_image,
                         bonusWord(c->cos_bonus1),
                         bonusWord(c->cos_bonus2),
                         bonusWord(c->cos_bonus3),
                         static_cast<float>(c->value1),
                         static_cast<float>(c->value2),
                         static_cast<float>(c->value3) };
  };
}

// Component types are registered under their names, among them the slot types that the two pages
// and the popups work with.
void registerComponents() {
  // The tower page shares the tower-medal read-out; its first users register it.
  TowerMedalPanel::registerType();
  ShopListItem::registerType();
  GradeUpArmyItemPanel::registerType();
  ShopBuyPopup::registerType();
  ShopLevelPopup::registerType();
  Page_Shop::registerType();
  BoutiqueCharSlot::registerType();
  BoutiqueShopSlot::registerType();
  Page_Boutique::registerType();
}

}  // namespace

void ItemShopModule::install() {
  SlotAudit::markInstalled("shop/item-shop");
  SlotAudit::markInstalled("shop/boutique");
  registerRecords();
  fillSlots();
  registerComponents();
}

// Needed when the game's data is dropped, since these stores are shared and not owned by a screen.
void ItemShopModule::reset() {
  ShopLogic::reset();
  ShopData::reset();
  CostumeData::reset();
  // The selection is static and outlives the page. With 0 the boutique picks the first character
  // of its list the next time it is built.
  Page_Boutique::selectedCardID = 0;
}
