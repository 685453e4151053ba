/*
 * Connects the tower, expedition and infinite modes to the rest of the game through tables of
 * callbacks, so the login, battle, quest and reward code can reach the tower state without calling
 * TowerLogic themselves. install() fills these slots and registers the screens; reset() drops the
 * state the modes gathered. Most tower slots read TowerLogic at the moment they are called and
 * keep no copy, so a record replaced later is picked up. Where a slot returns an optional, an
 * empty result means the record or row is absent.
 */
#include "modes/ModesModule.h"

#include <optional>
#include <string>

#include "battle/BattleHooks.h"
#include "campaign/Quest2Data.h"
#include "modes/ModesRecords.h"
#include "modes/Page_BattleRoad.h"
#include "modes/expedition/ExpeditionModule.h"
#include "modes/expedition/Page_Search.h"
#include "modes/expedition/PlayerSearch.h"
#include "modes/infinite/InfiniteModule.h"
#include "modes/tower/BossMonster.h"
#include "modes/tower/NpcSlot.h"
#include "modes/tower/Page_Tower.h"
#include "modes/tower/TowerBossPopup.h"
#include "modes/tower/TowerClearRewardPopup.h"
#include "modes/tower/TowerFirstRewardPopup.h"
#include "modes/tower/TowerLogic.h"
#include "modes/tower/TowerMain.h"
#include "modes/tower/TowerSlot.h"
#include "protocol/PlayerLogic.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "rewards/RewardScreenHooks.h"
#include "shell/FirebaseAnalytics.h"
#include "shell/GameFocus.h"
#include "shell/GameView.h"
#include "shell/SlotAudit.h"
#include "title/GameServer.h"

namespace {

// The battle hands over a general record. One of another type casts to null, and the store then
// receives null. The false leaves noCallback off.
void setTower(const BeanPtr& record) {
  TowerLogic::setPlayerTower(std::dynamic_pointer_cast<PlayerTower>(record), false);
}

void setBossOne(const BeanPtr& record) {
  TowerLogic::setPlayerTowerBossOne(std::dynamic_pointer_cast<PlayerTowerBoss>(record));
}

// Ties each tower table, by its list name, to the TowerLogic setter that takes its typed rows.
void addTowerTables() {
  TableDispatch::addSetter<TowerModel>("tower", "towerModel_list", &TowerLogic::initTowerModel);
  TableDispatch::addSetter<TowerNpcModel>("tower", "towerNpcModel_list",
                                          &TowerLogic::initTowerNpcModel);
  TableDispatch::addSetter<TowerInfoModel>("tower", "towerInfoModel_list",
                                           &TowerLogic::initTowerInfo);
  TableDispatch::addSetter<TowerBoss>("tower", "tower_boss_list", &TowerLogic::setTowerBoss);
  // Wrapped in a lambda, unlike its neighbours, so the setter's type is spelled out as one that
  // takes the row list and returns nothing.
  TableDispatch::addSetter<TowerEnhanceNum>(
      "tower", "towerEnhanceNum_list",
      [](const TowerLogic::List<TowerEnhanceNum>& rows) { TowerLogic::SetTowerEnhanceNum(rows); });
}

// The login's tower parts and what the title, quests and focus handling
// read of the stored state.
void fillLoginSlots() {
  GameServer::setUserDataTaker("player_tower", [](const ResponseData::Value& part) {
    TowerLogic::setPlayerTower(recordOf<PlayerTower>(part), false);
  });
  GameServer::setUserDataTaker("player_tower_boss_list", [](const ResponseData::Value& part) {
    TowerLogic::setPlayerTowerBoss(rowsOf<PlayerTowerBoss>(part));
  });
  GameServer::hooks.towerProcMonster = &TowerLogic::procMonster;
  GameServer::hooks.towerRecord = []() -> std::optional<GameServer::TowerDoorState> {
    const auto& t = TowerLogic::playerTower;
    if (!t) return std::nullopt;
    // The title gets the sequence before the next one: when nextSeq() gives 8, the door state
    // carries 7.
    return GameServer::TowerDoorState { t->status, t->nextSeq() - 1 };
  };
  // Unlike the login and battle paths, which pass false, this one leaves noCallback to its caller.
  PlayerLogic::hooks.setPlayerTower = [](BeanPtr record, bool noCallback) {
    TowerLogic::setPlayerTower(std::dynamic_pointer_cast<PlayerTower>(record), noCallback);
  };
  GameFocus::hooks.hasPlayerTower = [] { return TowerLogic::playerTower != nullptr; };
  Quest2Data::reachSources.towerRecord = []() -> std::optional<QuestReachSources::Tower> {
    const auto& t = TowerLogic::playerTower;
    if (!t) return std::nullopt;
    return QuestReachSources::Tower { t->last_seq, t->clear };
  };
}

// Two sources meet here: the boss row is master data, while the puzzle belongs to the player's own
// record of a boss. A boss can have a row and still have no such record.
void fillRewardScreenSlots() {
  RewardScreenHooks& r = RewardScreenHooks::get();
  r.towerBoss = [](int bossId) -> std::optional<TowerBossRow> {
    const auto boss = TowerLogic::getTowerBoss(bossId);
    if (!boss) return std::nullopt;
    return TowerBossRow { boss->id, boss->image, boss->piece };
  };
  // An empty optional means the player has no record of this boss, which differs from a record
  // whose puzzle text is empty.
  r.playerTowerBossPuzzle = [](int bossId) -> std::optional<std::string> {
    const auto met = TowerLogic::getPlayerTowerBossbyBossID(bossId);
    if (!met) return std::nullopt;
    return met->puzzle_data;
  };
  // Marks one piece, at the given index, as held. Without a record of the boss the call changes
  // nothing, and no record is created for it.
  r.setPlayerTowerBossPuzzle = [](int bossId, int index) {
    if (const auto met = TowerLogic::getPlayerTowerBossbyBossID(bossId)) met->setPuzzle(index, 1);
  };
}

// The tower winner's analytics names the level cleared when the run went
// past the top of a level not cleared before.
int winEnhance(const PlayerTower& t) {
  // With clear 3, last_enhance 4 and a top of 100, a run at cur_seq 100 reports 3, while one at 60
  // reports 4. If the default tower row is absent, last_enhance is reported.
  const auto top = TowerLogic::getTowerModel(TowerModel::defaultTowerModelId);
  if (top && t.clear < t.last_enhance && t.cur_seq >= top->last) return t.clear;
  return t.last_enhance;
}

void fillBattleSlots() {
  BattleHooks& b = BattleHooks::get();
  // A level without its row (or no tower record) leaves the enemies as
  // they are: its rate of 0 would field enemies without strength.
  b.towerEnhanceRate = [] {
    // The row is looked up before its rate is read, so the neutral rate of 1 is used when either
    // the record or the row is absent.
    const auto& t = TowerLogic::playerTower;
    return t && TowerLogic::GetTowerEnhanceNum(t->last_enhance)
               ? TowerLogic::GetTowerEnhancePowerRate(t->last_enhance)
               : 1.0f;
  };
  b.towerSeqNum = &TowerLogic::getSeqNum;
  b.towerFloor = [](int floor) -> std::optional<BattleHooks::TowerFloor> {
    // Floors are looked up in the default tower model alone; the floor number is the second key.
    const auto row = TowerLogic::getTowerInfoModel(TowerModel::defaultTowerModelId, floor);
    if (!row) return std::nullopt;
    return BattleHooks::TowerFloor { row->seq, row->name, row->map_length, row->gen_script };
  };
  b.metTowerBossScript = [](int floor) -> std::optional<std::string> {
    // The floor leads to the player's boss record, and that record's tower_boss_id to the master
    // row holding the script. The result is empty when either step finds nothing.
    const auto met = TowerLogic::getPlayerTowerBossbyFloor(floor);
    const auto boss = met ? TowerLogic::getTowerBoss(met->tower_boss_id) : nullptr;
    if (!boss) return std::nullopt;
    return boss->gen_script;
  };
  b.setPlayerTower = &setTower;
  b.setPlayerTowerBossOne = &setBossOne;
  b.towerOnUpdate = &TowerLogic::onUpdate;
  b.towerProgress = []() -> std::optional<BattleHooks::TowerProgress> {
    const auto& t = TowerLogic::playerTower;
    if (!t) return std::nullopt;
    return BattleHooks::TowerProgress { t->last_enhance, t->cur_seq, static_cast<float>(t->money) };
  };
  b.towerWinAnalytics = [] {
    // Without a tower record no win is reported, since both reported values come from it.
    if (const auto& t = TowerLogic::playerTower)
      FirebaseAnalytics::towerWin(winEnhance(*t), t->cur_seq);
  };
  b.towerBossCardId = [](int bossId) -> std::optional<int> {
    const auto boss = TowerLogic::getTowerBoss(bossId);
    if (!boss) return std::nullopt;
    return boss->card_id;
  };
}

// The tower scene's widgets, its back key and the page's release when a
// floor's start fails.
void installTowerScreens() {
  TowerSlot::registerType();
  TowerBossPuzzle::registerType();
  TowerBossPopup::registerType();
  TowerFirstRewardSlot::registerType();
  TowerFirstRewardPopup::registerType();
  TowerClearRewardPopup::registerType();
  BossMonster::registerType();
  NpcSlot::registerType();
  Page_Tower::registerType();
  TowerMain::registerType();
  // The instance is looked up at each press, so the back key does nothing here while no tower
  // scene is alive.
  GameView::backKeyHooks.towerClickBack = [] {
    if (TowerMain* root = TowerMain::instance.get()) root->ClickBack();
  };
  // Clears the same static flag that reset() clears; it belongs to the class, so no page has to
  // exist for the call.
  BattleHooks::get().towerPageUnlock = [] { Page_Tower::locked = false; };
}

}  // namespace

// The store slots and the screens are set up by separate steps, so a new slot belongs in the fill
// function of the system that calls it, and a new widget beside the other registerType() calls.
void ModesModule::install() {
  SlotAudit::markInstalled("modes");
  ModesRecords::install();
  addTowerTables();
  fillLoginSlots();
  fillRewardScreenSlots();
  fillBattleSlots();
  ExpeditionModule::install();
  InfiniteModule::install();
  installTowerScreens();
  Page_Search::registerType();
  Page_BattleRoad::registerType();
}

// Clears static state, which would otherwise outlive the scenes and carry over into the next
// session. The tower slots from install() are not cleared in this function; after the reset they
// read whatever TowerLogic then holds.
void ModesModule::reset() {
  TowerLogic::reset();
  InfiniteModule::reset();
  Page_Tower::locked = false;
  Page_Tower::RouletteRewards.reset();
  Page_Tower::rewardNum = 0;
  // With the instance dropped, the back key slot finds no tower scene to act on.
  TowerMain::instance = nullptr;
  // Assigning a fresh Hooks object returns every hook of PlayerSearch to its default in one step,
  // including hooks added to the struct later.
  PlayerSearch::hooks = PlayerSearch::Hooks {};
  ExpeditionModule::reset();
}
