/*
 * Connects the gacha stores to the rest of the client through registrations and slots, so that
 * other subsystems reach the gacha without naming its classes. Installing hands over record inits,
 * table setters, login takers, hook functions and component types; the data itself moves later,
 * when those functions are called. Player records from login, rewards, research and battle all end
 * in GachaData::setPlayerGacha, and the home page's hooks read the same store back.
 */
#include "shop/ShopModule.h"

#include "battle/BattleHooks.h"
#include "growth/ResearchData.h"
#include "lobby/LobbyShopHooks.h"
#include "lobby/Page_Main.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "rewards/RewardHooks.h"
#include "shell/GameMain.h"
#include "shell/SlotAudit.h"
#include "shop/Gacha.h"
#include "shop/GachaCardSlot.h"
#include "shop/GachaData.h"
#include "shop/GachaGradeImages.h"
#include "shop/GachaInput.h"
#include "shop/GachaLogic.h"
#include "shop/GachaRecords.h"
#include "shop/HeroMileagePopup.h"
#include "shop/MileagePopup.h"
#include "shop/Page_Gacha.h"
#include "shop/Page_Gacha_New.h"
#include "title/GameServer.h"

namespace {

void registerRecords() {
  // The inits are handed over as a function for GameData to run; none of them runs at this point.
  GameData::addRegistration("shop", [] {
    GachaModel::init();
    PlayerGacha::init();
    PlayerGachaMileage::init();
    GachaMileageModel::init();
    HeroMileageModel::init();
    HeroMileagePointModel::init();
    GachaReward::init();
  });
  // The template type is the row class, and the two strings name the table and the list inside it.
  // A misspelt string still compiles, but the rows would then not reach the setter.
  TableDispatch::addSetter<GachaModel>("gacha", "gachaModel_list", &GachaData::setModel);
  TableDispatch::addSetter<GachaMileageModel>("gacha", "gachaMileageModel_list",
                                              &GachaData::setMileageModel);
  TableDispatch::addSetter<HeroMileageModel>("gacha", "heroMileageModel_list",
                                             &GachaData::setHeroMileageModel);
  TableDispatch::addSetter<HeroMileagePointModel>("gacha", "heroMileagePointModel_list",
                                                  &GachaData::setHeroMileagePointModel);
  TableDispatch::addSetter<poolCardModel>("gacha", "poolCardModel_list",
                                          &GachaData::setCardChoiceTicketModel);
}

// Stores an answer's "player_gacha" record (any record of another class is
// ignored) and gives it.
std::shared_ptr<PlayerGacha> storePlayerGacha(const BeanPtr& record) {
  // The cast gives null for a null record as well as for another class. The stored record then
  // stays as it was, and the caller can tell by the null result.
  auto gacha = std::dynamic_pointer_cast<PlayerGacha>(record);
  if (gacha) GachaData::setPlayerGacha(gacha);
  return gacha;
}

void addLoginParts() {
  GameServer::setUserDataTaker("player_gacha", [](const ResponseData::Value& part) {
    GachaData::setPlayerGacha(recordOf<PlayerGacha>(part));
  });
  GameServer::setUserDataTaker("player_gacha_mileage_list", [](const ResponseData::Value& part) {
    // The mileage rows go to PlayerData, unlike the record above, which goes to GachaData.
    PlayerData::setGachaMileage(rowsOf<PlayerGachaMileage>(part));
  });
}

void fillSlots() {
  PlayerData::hooks.playerGacha = []() -> std::optional<PlayerData::GachaPoints> {
    // No record gives nullopt, which lets the caller tell it from a player with zero points.
    const auto g = GachaData::getPlayerGacha();
    if (!g) return std::nullopt;
    // Filled by position, so the order here must follow the fields of GachaPoints.
    return PlayerData::GachaPoints { g->point1, g->gacha_point, g->gacha_point_skill,
                                     g->gacha_point_reward };
  };
  RewardHooks::get().takePlayerGacha = [](const BeanPtr& record) -> std::optional<GachaPointGain> {
    // Stores the record first, then reports its reward_ fields as the gain; the slot above gives
    // the points held instead.
    const auto g = storePlayerGacha(record);
    if (!g) return std::nullopt;
    return GachaPointGain { g->reward_point, g->reward_gacha_point, g->reward_gacha_point_skill,
                            g->reward_gacha_point_reward };
  };
  // Research and battle take no gain back, so the returned record is dropped.
  ResearchData::hooks.setPlayerGacha = [](BeanPtr record) { storePlayerGacha(record); };
  BattleHooks::get().setPlayerGacha = [](const BeanPtr& record) { storePlayerGacha(record); };
  GameMain::hooks.clearGachaProcNow = [] { GachaLogic::isGachaProcNow = false; };
  // The home page's lottery badges and the leaving of a lottery.
  Page_Main::hooks.gachaFree2 = []() -> std::optional<int> {
    // Again nullopt stands for no record, while 0 is a real value of the field.
    if (const auto record = GachaData::getPlayerGacha()) return record->free2;
    return std::nullopt;
  };
  Page_Main::hooks.gachaNextHero = []() -> std::optional<int> {
    if (const auto record = GachaData::getPlayerGacha()) return record->next_hero;
    return std::nullopt;
  };
  Page_Main::hooks.heroMileageGet = [] { return GachaData::getHeroMileageGet(); };
  Page_Main::hooks.clearCurGachaModel = [] { GachaData::curGachaModel = nullptr; };
  // The package rows are kept in GachaData; this slot and the next let the lobby write and read
  // them there.
  LobbyShopHooks::get().setPackageModel = [](const LobbyShopHooks::PackageRows& rows) {
    GachaData::setPackageModel(rows);
  };
  LobbyShopHooks::get().getPackageModel = [](int id) { return GachaData::getPackageModel(id); };
  LobbyShopHooks::get().getCardChoiceTicketModelList = [](int grade) {
    return GachaData::getCardChoiceTicketModelList(grade);
  };
}

void registerComponents() {
  // A new gacha component needs its registerType called in this list to be known to the scenes.
  GachaTab::registerType();
  Page_Gacha_New::registerType();
  GachaDetail::registerType();
  GachaCardSlot::registerType();
  Gacha::registerType();
  Page_GachaIn::registerType();
  HeroMileageSlot::registerType();
  HeroMileagePopup::registerType();
  MileageSlot::registerType();
  MileageRewardPopupSlot::registerType();
  MileageRewardPopup::registerType();
  GachaGradeImages::registerType();
  RewardGradeUpItemInGacha::registerType();
  GachaListItem::registerType();
  Page_Gacha::registerType();
}

}  // namespace

void ShopModule::install() {
  SlotAudit::markInstalled("shop");
  registerRecords();
  addLoginParts();
  fillSlots();
  registerComponents();
}

// Hooks, setters and component types from install stay in place and go on working with the stores
// in their first state.
void ShopModule::reset() {
  GachaLogic::reset();
  GachaInput::reset();
  GachaData::reset();
}
