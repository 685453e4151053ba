/*
 * Holds the client's tower state, the tables as well as the player's records, in static members
 * and carries out the tower's server requests. A request goes out through send, which puts up the
 * loading overlay; its handler passes the answer through accepted, stores the records it brings
 * and then tells the interested code through onCallBack or an action kept for that request.
 * Queries read the stored maps and give null, nothing or a default when a row is absent. The
 * tables have to be loaded before the reward sums, the monster lists and the skip question can
 * work.
 */
#include "modes/tower/TowerLogic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleHooks.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Numbers.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "rewards/RewardManager.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "story/PlayerTutorialData.h"

std::map<std::int32_t, TowerLogic::Ptr<TowerModel>> TowerLogic::towerDic;
std::map<std::int32_t, std::map<std::int32_t, TowerLogic::Ptr<TowerInfoModel>>>
    TowerLogic::towerInfoDic;
std::map<std::int32_t, TowerLogic::Ptr<TowerNpcModel>> TowerLogic::towerNpcDic;
std::map<std::int32_t, TowerLogic::Ptr<TowerBoss>> TowerLogic::towerBossDic;
std::map<std::int32_t, TowerLogic::Ptr<TowerEnhanceNum>> TowerLogic::towerEnhanceNumDic;
TowerLogic::Ptr<PlayerTower> TowerLogic::playerTower;
std::map<std::int32_t, TowerLogic::Ptr<PlayerTowerBoss>> TowerLogic::playerTowerBossDic;
std::map<std::int32_t, TowerLogic::Ptr<PlayerTowerBoss>> TowerLogic::encountTowerBossDic;
std::int64_t TowerLogic::initAt { 0 };
RemainTimer TowerLogic::towerTimer;
engine::CallbackList<> TowerLogic::onCallBack;
std::function<void(int)> TowerLogic::onSlotCallBack;
std::function<void(bool)> TowerLogic::updateCallBack;
bool TowerLogic::isSkip { false };
std::vector<std::shared_ptr<RewardItem>> TowerLogic::rewardListParam;
std::int32_t TowerLogic::seqNum { 0 };
TowerLogic::Action TowerLogic::towerInitAtClearCallback;
TowerLogic::Action TowerLogic::towerBossRewardCallback;
// Cache of sumsInTower by tower id and level. A change to the floors or the levels has to clear
// it, or old totals would be returned.
std::map<std::pair<std::int32_t, std::int32_t>, TowerLogic::Sums> TowerLogic::sumsByLevel;

namespace {

constexpr int kForeground = 1;
constexpr int kDoorOpened = 10;
constexpr int kDoorCount = 20;

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

std::string text(std::string_view key, const std::vector<std::string>& args) {
  return L::get(key, args).value_or(std::string());
}

// Puts up one overlay per request. The handler must call accepted, which takes it down again.
void send(const char* action, std::string param, Response::Callback handler) {
  Comm::request(action, std::move(param), std::move(handler), kForeground);
  GameView::addLoading();
}

// Removes the overlay; true when the answer holds records to read (a
// server error has shown its popup).
bool accepted(Response& res) {
  // Taken down before the checks, so a failed request does not leave the overlay up.
  GameView::removeLoading();
  if (res.status != Response::kAnswered && res.status != Response::kServerError) return false;
  if (GameData::chkErrorMsg(res)) return false;
  return res.status == Response::kAnswered && res.data.has_value();
}

void unlockPage() {
  if (const auto& unlock = BattleHooks::get().towerPageUnlock) unlock();
}

// The answer's tower state into the store; false (logged, the stored one
// kept) when it has none.
bool takeTower(const Response& res, const char* action) {
  auto tower = res.data->get<PlayerTower>("player_tower");
  if (!tower) {
    Log::w(std::string(action) + " answered without a tower record; the tower state stays");
    return false;
  }
  // Runs the onCallBack listeners at once: records a handler stores after takeTower are not yet
  // visible to them in that run.
  TowerLogic::setPlayerTower(std::move(tower), false);
  return true;
}

void takePlayer(const Response& res, const char* action, bool noCallback) {
  if (auto player = res.data->get<Player>("player"))
    PlayerData::set(std::move(player), noCallback);
  else
    Log::w(std::string(action) + " answered without a player record; the player stays");
}

void takeBosses(const Response& res) {
  if (auto bosses = res.data->getList<PlayerTowerBoss>("player_tower_boss_list"))
    for (auto& boss : *bosses) TowerLogic::setPlayerTowerBossOne(std::move(boss));
}

void runOnce(TowerLogic::Action& slot) {
  if (!slot) return;
  // Moved out and cleared before it runs, so an action that stores a new one in the same slot does
  // not lose it.
  const TowerLogic::Action run = std::move(slot);
  slot = nullptr;
  run();
}

// Cut toward zero to a whole number.
std::int32_t whole(double value) {
  return static_cast<std::int32_t>(std::trunc(value));
}

// Each floor's share is cut to a whole number before it is added.
const TowerLogic::Sums& sumsInTower(std::int32_t id, std::int32_t enhance) {
  // Static, because the function returns a reference and a failed lookup needs an object that
  // outlives the call. It is not put into the cache, so a table loaded later is still used.
  static const TowerLogic::Sums kNone;
  const auto key = std::make_pair(id, enhance);
  if (const auto kept = TowerLogic::sumsByLevel.find(key); kept != TowerLogic::sumsByLevel.end())
    return kept->second;
  const auto level = TowerLogic::GetTowerEnhanceNum(enhance);
  const auto tower = TowerLogic::towerInfoDic.find(id);
  if (!level || tower == TowerLogic::towerInfoDic.end()) return kNone;
  TowerLogic::Sums sums;
  // Two floors of 15 silver at rate 1.5 give 22 + 22 = 44, where cutting just the total would give
  // 45.
  for (const auto& [seq, floor] : tower->second) {
    // In float, as the rates are: 100 x 0.29 gives 29, not 28.999...
    sums.silver += whole(static_cast<float>(floor->silver) * level->reward0_rate);
    sums.medals += whole(static_cast<float>(floor->medal) * level->reward1_rate);
  }
  // Map entries keep their place when others are added, so the reference holds until the cache is
  // cleared.
  return TowerLogic::sumsByLevel.emplace(key, sums).first->second;
}

template <class T>
void fill(std::map<std::int32_t, std::shared_ptr<T>>& dic,
          const std::vector<std::shared_ptr<T>>& list) {
  // Replaces the whole table: rows absent from the new list go, and of two rows with the same id
  // the later one stays.
  dic.clear();
  for (const auto& row : list)
    if (row) dic[row->id] = row;
}

template <class T>
std::shared_ptr<T> find(const std::map<std::int32_t, std::shared_ptr<T>>& dic, std::int32_t id) {
  const auto it = dic.find(id);
  return it == dic.end() ? nullptr : it->second;
}

}  // namespace

// --- Tables ---

void TowerLogic::initTowerModel(const List<TowerModel>& list) {
  fill(towerDic, list);
}

void TowerLogic::initTowerNpcModel(const List<TowerNpcModel>& list) {
  fill(towerNpcDic, list);
}

void TowerLogic::initTowerInfo(const List<TowerInfoModel>& list) {
  towerInfoDic.clear();
  sumsByLevel.clear();
  // Keyed by tower id, then by seq. Null rows are dropped here, which lets the loops over floors
  // use them without a check.
  for (const auto& row : list)
    if (row) towerInfoDic[row->tower_id][row->seq] = row;
}

void TowerLogic::setTowerBoss(const List<TowerBoss>& list) {
  fill(towerBossDic, list);
}

void TowerLogic::SetTowerEnhanceNum(const std::optional<List<TowerEnhanceNum>>& list) {
  towerEnhanceNumDic.clear();
  sumsByLevel.clear();
  // Without a list the table stays empty rather than keeping the old levels.
  if (list) fill(towerEnhanceNumDic, *list);
}

void TowerLogic::procMonster() {
  // Fills the monster lists of the default tower only; floors loaded by a later initTowerInfo need
  // another run.
  const auto tower = towerInfoDic.find(TowerModel::defaultTowerModelId);
  if (tower == towerInfoDic.end()) return;
  for (const auto& [seq, floor] : tower->second) floor->procMonster();
}

// --- Player records ---

void TowerLogic::setPlayerTower(Ptr<PlayerTower> newData, bool noCallback) {
  if (!newData) return;
  // The first tower state, also the first after reset, gives the timer its completion action,
  // which reloads the player's tower. Later states keep it.
  if (!playerTower) towerTimer.setCompleteCallback(&PlayerLogic::reloadPlayerTowerInfo);
  initAt = newData->init_at;
  playerTower = std::move(newData);
  if (const std::int32_t r = ClientTime::getRemainTime(initAt); r > 0) towerTimer.setCount(r);
  if (!noCallback) onCallBack.invoke();
}

void TowerLogic::setPlayerTowerBoss(const List<PlayerTowerBoss>& list) {
  playerTowerBossDic.clear();
  encountTowerBossDic.clear();
  for (const auto& boss : list) setPlayerTowerBossOne(boss);
}

void TowerLogic::setPlayerTowerBossOne(Ptr<PlayerTowerBoss> data) {
  if (!data) return;
  // Both maps share one record, found by floor or by boss id. This copy has to come before the
  // move below, which empties data.
  if (data->floor > 0) encountTowerBossDic[data->floor] = data;
  playerTowerBossDic[data->tower_boss_id] = std::move(data);
}

void TowerLogic::onUpdate() {
  onCallBack.invoke();
}

// --- Queries ---

TowerLogic::Ptr<TowerModel> TowerLogic::getTowerModel(std::int32_t id) {
  return find(towerDic, id);
}

TowerLogic::Ptr<TowerNpcModel> TowerLogic::getTowerNpcModel(std::int32_t id) {
  return find(towerNpcDic, id);
}

TowerLogic::Ptr<TowerInfoModel> TowerLogic::getTowerInfoModel(std::int32_t id, std::int32_t seq) {
  const auto tower = towerInfoDic.find(id);
  return tower == towerInfoDic.end() ? nullptr : find(tower->second, seq);
}

TowerLogic::List<TowerInfoModel> TowerLogic::getTowerInfoList(std::int32_t id) {
  List<TowerInfoModel> out;
  const auto tower = towerInfoDic.find(id);
  if (tower == towerInfoDic.end()) return out;
  for (const auto& [seq, floor] : tower->second) out.push_back(floor);
  // The map runs by rising seq; the sort puts the highest floor first, as in 3, 2, 1.
  std::sort(out.begin(), out.end(), &TowerLogic::compareSeq);
  return out;
}

bool TowerLogic::compareSeq(const Ptr<TowerInfoModel>& a, const Ptr<TowerInfoModel>& b) {
  // Strict, as std::sort requires: rows of equal seq must compare false. Neither side is null,
  // since initTowerInfo stores no null rows.
  return a->seq > b->seq;
}

TowerLogic::Ptr<TowerBoss> TowerLogic::getTowerBoss(std::int32_t id) {
  return find(towerBossDic, id);
}

TowerLogic::Ptr<PlayerTowerBoss> TowerLogic::getPlayerTowerBossbyFloor(std::int32_t floor) {
  return find(encountTowerBossDic, floor);
}

TowerLogic::Ptr<PlayerTowerBoss> TowerLogic::getPlayerTowerBossbyBossID(std::int32_t bossID) {
  return find(playerTowerBossDic, bossID);
}

TowerLogic::Ptr<TowerEnhanceNum> TowerLogic::GetTowerEnhanceNum(std::int32_t id) {
  return find(towerEnhanceNumDic, id);
}

float TowerLogic::GetTowerEnhancePowerRate(std::int32_t id) {
  const auto level = GetTowerEnhanceNum(id);
  return level ? level->power_rate : 0.0f;
}

float TowerLogic::GetPowerRateToPercent(std::int32_t id) {
  // A rate of 1.5 gives 50; an unknown level has rate 0 and gives -100.
  return (GetTowerEnhancePowerRate(id) - 1.0f) * 100.0f;
}

float TowerLogic::GetTowerEnhanceReward0Rate(std::int32_t id) {
  const auto level = GetTowerEnhanceNum(id);
  // An unknown level leaves the reward as it is, with factor 1, unlike the power rate, which falls
  // to 0.
  return level ? level->reward0_rate : 1.0f;
}

float TowerLogic::GetTowerEnhanceReward1Rate(std::int32_t id) {
  const auto level = GetTowerEnhanceNum(id);
  return level ? level->reward1_rate : 1.0f;
}

std::optional<std::int32_t> TowerLogic::GetMinTowerEnhance() {
  if (towerEnhanceNumDic.empty()) return std::nullopt;
  return towerEnhanceNumDic.begin()->first;
}

std::optional<std::int32_t> TowerLogic::GetMaxTowerEnhance() {
  if (towerEnhanceNumDic.empty()) return std::nullopt;
  return towerEnhanceNumDic.rbegin()->first;
}

std::int32_t TowerLogic::GetAllAmountReward0InTower(std::int32_t id, std::int32_t enhance) {
  return sumsInTower(id, enhance).silver;
}

std::int32_t TowerLogic::GetAllAmountReward1InTower(std::int32_t id, std::int32_t enhance) {
  return sumsInTower(id, enhance).medals;
}

float TowerLogic::getTowerEnhance() {
  const double c = playerTower ? playerTower->clear : 0;
  const auto t = [](double x) { return std::trunc(x); };
  // Each power is cut to a whole number, so its term moves in steps. At clear 11 the first is 0
  // and the result is 11 x 0.05 = 0.55; at 12 it is 1 and the result is 12 x 0.1 = 1.2. The other
  // two join in from clear 99 and 109. Without a tower state the result is 0.
  return static_cast<float>(c * (t(std::pow(1.01, c - 12)) / 20 + 0.05 +
                                 t(std::pow(1.01, c - 99)) / 5 + t(std::pow(1.01, c - 109)) / 3));
}

// --- Actions ---

void TowerLogic::doTowerJoinNew(std::int32_t lastEnhance, bool initSeq) {
  send("tower/doTowerJoinNew",
       "lastEnhance=" + std::to_string(lastEnhance) + "&initSeq=" + (initSeq ? "True" : "False"),
       &TowerLogic::joinLoaded);
}

void TowerLogic::doTowerInit() {
  send("tower/doTowerInit", std::string(), &TowerLogic::initLoaded);
}

void TowerLogic::doTowerInitAtClear(Action callback) {
  // There is one slot: a second call before the answer replaces the first action. A refused answer
  // leaves the action unrun.
  towerInitAtClearCallback = std::move(callback);
  send("tower/doTowerSetLadder", std::string(), &TowerLogic::initLoadedAtClear);
}

void TowerLogic::doTowerReward() {
  send("tower/doTowerReward", std::string(), &TowerLogic::rewardLoaded);
}

void TowerLogic::doTowerNpc(std::int32_t id) {
  send("tower/doTowerNpc", "sid=" + std::to_string(id), &TowerLogic::npcLoaded);
}

void TowerLogic::doTowerBossReward(std::int32_t bossId, Action callback) {
  // Kept until loadedTowerBossReward runs it, after the boss record is stored.
  towerBossRewardCallback = std::move(callback);
  send("tower/doTowerBossReward",
       "bossId=" + std::to_string(bossId) + "&quest=" +
           Quest2Data::makeReqQuest2("do_tower_boss_reward", "none2", "none3", "none4", "none5"),
       &TowerLogic::loadedTowerBossReward);
}

void TowerLogic::doTowerLoadSkip() {
  // Set before sending: joinLoaded reads it when the answer comes, to choose whether a skip notice
  // precedes the rewards.
  isSkip = true;
  send("tower/doTowerJoin", "isSkip=True", &TowerLogic::joinLoaded);
}

void TowerLogic::doTowerLoad() {
  isSkip = false;
  send("tower/doTowerJoin", "isSkip=False", &TowerLogic::joinLoaded);
}

void TowerLogic::doTowerJoin() {
  const std::int32_t cur = playerTower ? playerTower->cur_seq : 0;
  const auto top = getTowerModel(TowerModel::defaultTowerModelId);
  // Without the tower row there is no top floor to skip toward.
  if (!top || cur >= top->last || cur < 11) {
    doTowerLoadSkip();
    return;
  }
  GameView::loadPopupSimple("Decision",
                            GameView::Args { text("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER"),
                                             text("ID_PAGE_TOWER_MSG_POPUP_SKIP"),
                                             GameView::Action(&TowerLogic::doTowerLoadSkip),
                                             GameView::Action(&TowerLogic::doTowerLoad) });
}

void TowerLogic::doTowerStart(std::int32_t seq) {
  seqNum = seq;
  InterDefence::onDefence = true;
  DefenceLogic::defenceStart(static_cast<int>(InterDefence::DefenceType::TOWER), 0, 1);
}

void TowerLogic::alertTowerStart() {
  const std::int32_t clear = playerTower ? playerTower->clear : 0;
  // The message names the level after the last one cleared: clear 0 announces level 1.
  GameView::showVolatile(text("ID_PAGE_TOWER_MSG_TOWER_START", { std::to_string(clear + 1) }));
  if (updateCallBack) updateCallBack(true);
  onUpdate();
}

void TowerLogic::SkipPopup() {
  // The rewards sit in a static member because, after a skip, this runs later as the notice's
  // action, when joinLoaded has returned.
  GameView::loadPopupSimple(
      "reward", GameView::Args { rewardListParam, GameView::Action(&TowerLogic::alertTowerStart) });
}

// --- Answers ---

void TowerLogic::joinLoaded(Response& res) {
  if (!accepted(res)) {
    unlockPage();
    return;
  }
  // Checked before the records are stored, so an answer without a tower changes none of them, and
  // playerTower is sure to be set when it is dereferenced below.
  if (!res.data->get<PlayerTower>("player_tower")) {
    Log::w("tower/doTowerJoin answered without a tower record; the tower state stays");
    unlockPage();
    return;
  }
  takeBosses(res);
  if (const BeanList* tutorials = res.data->list("player_tutorial_list"))
    PlayerTutorialData::setData(*tutorials);

  const auto before = PlayerData::get();
  const std::int32_t silverBefore = before ? before->silver : 0;
  const std::int32_t medalBefore = before ? before->tower_medal : 0;
  // Stored without its own callback and before the tower: takeTower then runs the tower listeners
  // with the new player and bosses in place.
  takePlayer(res, "tower/doTowerJoin", true);
  takeTower(res, "tower/doTowerJoin");
  const PlayerTower& tower = *playerTower;

  engine::KeyValueStore& store = engine::KeyValueStore::current();
  // If nextSeq gives 3, doors 1 to 3 store 10 and doors 4 to 20 store 0.
  for (int i = 1; i <= kDoorCount; ++i)
    store.setInt("tower_new_" + std::to_string(i), i > tower.nextSeq() ? 0 : kDoorOpened);
  store.save();

  const auto after = PlayerData::get();
  rewardListParam.clear();
  const auto gain = [](auto set, std::int32_t amount) {
    if (amount <= 0) return;
    auto item = std::make_shared<RewardItem>();
    (item.get()->*set)(amount);
    rewardListParam.push_back(std::move(item));
  };
  // Silver that went from 500 to 620 adds a row of 120; a loss adds none. The money comes from the
  // tower record itself, not from a difference.
  gain(&RewardItem::setSilver, after ? after->silver - silverBefore : 0);
  gain(&RewardItem::setTowerMedal, after ? after->tower_medal - medalBefore : 0);
  gain(&RewardItem::setMoney, tower.money);

  // Even with gains, some states go straight to the start message. With no level cleared, last_seq
  // 10 still does so, while 11 lets the rewards show unless start is 1.
  if (rewardListParam.empty() || (tower.clear == 0 && tower.last_seq - 10 < 1) ||
      (tower.clear >= 1 && tower.cur_seq < 1) || tower.start == 1)
    alertTowerStart();
  else if (isSkip)
    GameView::loadPopupSimple("Base", GameView::Args { text("ID_PAGE_TOWER_SKIP_TITLE_NAME"),
                                                       text("ID_PAGE_TOWER_SKIP_DETAIL_NOTICE"),
                                                       GameView::Action(&TowerLogic::SkipPopup) });
  else
    SkipPopup();
  Quest2Data::checkReachQuest2List();
}

void TowerLogic::initLoaded(Response& res) {
  // Unlocked before the check, so the page is released for a refused answer too.
  unlockPage();
  if (!accepted(res)) return;
  takeTower(res, "tower/doTowerInit");
  takePlayer(res, "tower/doTowerInit", false);
  // takeTower has already run the listeners, but with the old player; this run lets them see both
  // records.
  onUpdate();
}

void TowerLogic::initLoadedAtClear(Response& res) {
  if (!accepted(res)) return;
  takeTower(res, "tower/doTowerSetLadder");
  takePlayer(res, "tower/doTowerSetLadder", false);
  runOnce(towerInitAtClearCallback);
}

void TowerLogic::rewardLoaded(Response& res) {
  if (!accepted(res)) {
    unlockPage();
    return;
  }
  if (!takeTower(res, "tower/doTowerReward")) unlockPage();
  takePlayer(res, "tower/doTowerReward", false);
  takeBosses(res);
  RewardManager::procRewardManager(res.data, 3);
  onUpdate();
}

void TowerLogic::npcLoaded(Response& res) {
  if (!accepted(res)) return;
  takeTower(res, "tower/doTowerNpc");
  if (playerTower && playerTower->result_type > 0) {
    const auto npc = getTowerNpcModel(playerTower->result_type);
    const float v = playerTower->result_value;
    if (npc) {
      // The value of a type 1 NPC is shown as it is; for other types it is a share, so 0.25
      // becomes 25 with a percent sign.
      const std::string value = npc->type == 1 ? engine::numbers::formatFloat(v)
                                               : engine::numbers::formatFloat(v * 100) + "%";
      GameView::showVolatile(
          text("ID_PAGE_TOWER_MSG_SELECT_NPC_VOL_MSG", { npc->name + " " + value }));
    } else {
      Log::w("[TowerLogic] no NPC row " + std::to_string(playerTower->result_type) +
             " for the buff granted");
    }
  }
  onUpdate();
}

void TowerLogic::loadedTowerBossReward(Response& res) {
  if (!accepted(res)) return;
  if (auto boss = res.data->get<PlayerTowerBoss>("player_tower_boss"))
    setPlayerTowerBossOne(std::move(boss));
  if (auto quests = res.data->getList<Quest2>("quest2_list"))
    Quest2Data::setQuest2List(*quests, false);
  RewardManager::procRewardManager(res.data, 1);
  onUpdate();
  // Last, because the boss popup's action rebuilds its entry from the record stored above.
  runOnce(towerBossRewardCallback);
}

void TowerLogic::reset() {
  towerDic.clear();
  towerInfoDic.clear();
  towerNpcDic.clear();
  towerBossDic.clear();
  towerEnhanceNumDic.clear();
  // With no tower state left, the next setPlayerTower installs the timer's completion action
  // again, which is cleared below.
  playerTower.reset();
  playerTowerBossDic.clear();
  encountTowerBossDic.clear();
  initAt = 0;
  // Stopped and stripped of its callbacks, so a running countdown cannot call into the cleared
  // state.
  towerTimer.tickOff();
  towerTimer.setTickCallback({});
  towerTimer.setCompleteCallback({});
  onCallBack.clear();
  onSlotCallBack = nullptr;
  updateCallBack = nullptr;
  isSkip = false;
  rewardListParam.clear();
  seqNum = 0;
  towerInitAtClearCallback = nullptr;
  towerBossRewardCallback = nullptr;
  sumsByLevel.clear();
}
