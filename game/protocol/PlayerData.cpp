/*
 * Keeps the client's state for the signed-in player in static members: the current record, its
 * countdowns, held buffs, and lookup tables for levels, VIP, defence bases and stages. A record
 * from an answer enters through set, which carries the subscription fields over, works out the
 * remaining times, restarts the countdowns and then tells the listeners. When the AP or daily
 * countdown ends it asks PlayerLogic for a reload. The tables are filled by the put and set
 * functions, and the lookups answer 0 or null when a row is absent. What other subsystems own is
 * reached through hooks, which are tested before each call, so an unbound hook means less data and
 * not a crash.
 */
#include "protocol/PlayerData.h"

#include <algorithm>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "protocol/Client.h"
#include "protocol/GameData.h"
#include "protocol/GameEvent.h"
#include "protocol/PlayerLogic.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/Setting.h"
#include "protocol/SingleStringModel.h"
#include "protocol/TipModel.h"
#include "protocol/Value.h"
#include "protocol/WeightModel.h"
#include "protocol/poolCardModel.h"
#include "shell/ClientTime.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/TickerMsg.h"

// Null until the first set and again after reset; set also takes null as the sign that the timer
// callbacks still have to be bound.
std::shared_ptr<Player> PlayerData::player;
BeanPtr PlayerData::pEventStage;
engine::CallbackList<> PlayerData::onCallBack;
RemainTimer PlayerData::apTimer;
RemainTimer PlayerData::premiumTimer1;
RemainTimer PlayerData::premiumTimer2;
RemainTimer PlayerData::premiumTimer3;
RemainTimer PlayerData::apPremiumTimer1;
RemainTimer PlayerData::apPremiumTimer2;
RemainTimer PlayerData::dayInitTimer;
RemainTimer PlayerData::eventApTimer;
std::int32_t PlayerData::tryInstantCount { 0 };
engine::CallbackList<> PlayerData::onBufCallback;
engine::CallbackList<> PlayerData::onCardBufCallback;
PlayerData::Hooks PlayerData::hooks;

// Buff rows are held twice, here by row id for held buffs and below by type for choosing a row.
// setModelRows fills both together so that they agree.
engine::OrderedMap<std::int32_t, PlayerData::HeldBufModel> PlayerData::bufModelDict;
engine::OrderedMap<std::int32_t, std::vector<PlayerData::HeldBufModel>>
    PlayerData::bufModelListDict;
engine::OrderedMap<std::int32_t, PlayerData::HeldTimed> PlayerData::bufDict;
engine::OrderedMap<std::int32_t, PlayerData::HeldTimed> PlayerData::cardBufDict;
engine::OrderedMap<std::int32_t, engine::OrderedMap<std::int32_t, PlayerData::HeldValue>>
    PlayerData::defenceBaseModelDict;
engine::OrderedMap<std::int32_t, BeanPtr> PlayerData::vipModelDict;
engine::OrderedMap<std::int32_t, std::shared_ptr<PlayerLevelNum>> PlayerData::playerLevelNumDict;
// Keyed by section id and then by stage index, the order in which heldTryCount looks a stage up.
engine::OrderedMap<std::int32_t, engine::OrderedMap<std::int32_t, PlayerData::HeldStage>>
    PlayerData::stageDict;
engine::OrderedMap<std::int32_t, BeanPtr> PlayerData::gachaMileageDict;

// --- Player record ---

void PlayerData::writeSavedName(const Player& p) {
  // The server number is part of the key, so each server keeps its own entry. A level 12 player
  // called Ann is stored as "LV 12.", a line break and "Ann".
  const std::string key = Setting::savedPlayerNameKey + std::to_string(Setting::curServerNum);
  const std::string entry = "LV " + std::to_string(p.level) + ".\n" + p.name;
  auto& kv = engine::KeyValueStore::current();
  // Most answers carry an unchanged player; a save is a store transaction.
  if (kv.hasKey(key) && kv.getString(key) == entry) return;
  kv.setString(key, entry);
  kv.save();
}

// Makes newPlayer the current record; a null one is logged and the old record stays. noCallback
// only silences the listeners: the saved name, the mail hand-over and the countdowns are still
// dealt with.
void PlayerData::set(std::shared_ptr<Player> newPlayer, bool noCallback) {
  if (!newPlayer) {
    Log::e("PlayerData::set without a player record");
    return;
  }
  writeSavedName(*newPlayer);
  // The first record has no predecessor to copy from, so this branch binds the reload callbacks
  // instead. Later records leave them bound, and reset clears both player and callbacks, so the
  // next set binds them again.
  if (!player) {
    apTimer.setCompleteCallback(TickGenerator::callback::bind(&PlayerLogic::reloadPlayerInfo));
    dayInitTimer.setCompleteCallback(TickGenerator::callback::bind(&PlayerLogic::reloadPlayerInfo));
  } else {
    // Answers never carry the subscription state; only "premium_list" does.
    newPlayer->copyPremiumFrom(*player);
  }
  player = std::move(newPlayer);
  // Must come before the countdown tests below, which read the two remainders computed here.
  player->makeRemainTime();
  // The unread counts are passed on once and then zeroed in the held record, so later readers do
  // not count the same mail again. They are zeroed even when no hook is bound.
  if (player->mail_unread_chk > 0) {
    if (hooks.setMailUnread) hooks.setMailUnread(player->mail_unread, player->mail_unread_reward);
    player->mail_unread_chk = 0;
    player->mail_unread_reward = 0;
    player->mail_unread = 0;
  }
  // Only a positive remainder restarts a countdown: once AP is full the
  // running one ends, sends one last reload, and stays stopped.
  if (player->ap_update_remain > 0) apTimer.setCount(player->ap_update_remain);
  if (player->day_init_remain > 0) dayInitTimer.setCount(player->day_init_remain);
  // Comes last, so listeners see the finished record with its countdowns already restarted.
  if (!noCallback) callBack();
}

void PlayerData::callBack() {
  onCallBack.invoke();
}

void PlayerData::setPlayerEventStage(BeanPtr record) {
  if (!record) {
    Log::e("PlayerData::setPlayerEventStage without a record");
    return;
  }
  pEventStage = std::move(record);
  eventApTimer.setCompleteCallback(
      TickGenerator::callback::bind(&PlayerLogic::reloadPlayerEventStage));
  // The record is held as a plain bean, so only the hook can read its remaining time. -1 stands
  // for unknown and starts nothing, but the listeners are told of the new record all the same.
  std::int32_t remain = -1;
  if (hooks.eventStageRemainTime)
    remain = hooks.eventStageRemainTime(*pEventStage);
  else
    Log::w("PlayerData: no event-stage record type bound; event AP countdown not started");
  if (remain > 0) eventApTimer.setCount(remain);
  callBack();
}

// --- Buffs ---

void PlayerData::setModelRows(std::vector<HeldBufModel> rows) {
  // The new rows replace both tables completely; nothing of the previous set is merged in.
  bufModelDict.clear();
  bufModelListDict.clear();
  for (HeldBufModel& row : rows) {
    if (bufModelDict.contains(row.id)) Log::w("PlayerData: buff row repeated", row.id);
    // The copy into the type list has to come before the move on the next line, which leaves row
    // emptied. When an id repeats, the type list keeps both rows.
    bufModelListDict[row.type].push_back(row);
    bufModelDict.set(row.id, std::move(row));
  }
  // Only types 1 and 2 are put in id order; the lists of other types keep the order of arrival.
  // This matters because selectBufModelRow starts from the front row.
  for (std::int32_t type : { 1, 2 }) {
    if (auto* list = bufModelListDict.get(type))
      std::stable_sort(list->begin(), list->end(),
                       [](const HeldBufModel& a, const HeldBufModel& b) { return a.id < b.id; });
  }
}

// Picks the row of this type with the highest value among those the player's level allows, with
// the front row as the starting choice whatever its req_level. With values 10, 20 and 30 requiring
// levels 1, 10 and 50, a level 12 player moves from 10 to 20 and is refused 30. Equal values keep
// the earlier row. The pointer leads into bufModelListDict, so it must not be kept across
// setModelRows or reset.
const PlayerData::HeldBufModel* PlayerData::selectBufModelRow(std::int32_t type) {
  const auto* list = bufModelListDict.get(type);
  if (!list || list->empty()) return nullptr;
  // Without a player the level counts as 0, so only rows that require no level can displace the
  // front one.
  const std::int32_t level = player ? player->level : 0;
  const HeldBufModel* choice = &list->front();
  for (std::size_t i = 1; i < list->size(); ++i) {
    const HeldBufModel& row = (*list)[i];
    if (row.value > choice->value && level >= row.req_level) choice = &row;
  }
  return choice;
}

void PlayerData::putTimed(engine::OrderedMap<std::int32_t, HeldTimed>& dict, std::int32_t key,
                          HeldTimed held) {
  // The replaced record's countdown stops before the new one starts, so it
  // can never send a reload of its own.
  if (HeldTimed* old = dict.get(key); old && old->clear) old->clear();
  dict.set(key, std::move(held));
}

void PlayerData::clearTimed(engine::OrderedMap<std::int32_t, HeldTimed>& dict) {
  // Taken out first, so a countdown operation that reaches back into the
  // store sees it already empty.
  engine::OrderedMap<std::int32_t, HeldTimed> held = std::move(dict);
  // A moved-from map is not certain to be empty, so it is cleared explicitly before any countdown
  // operation runs.
  dict.clear();
  for (auto& [key, entry] : held)
    if (entry.clear) entry.clear();
}

void PlayerData::bufClear() {
  clearTimed(bufDict);
}

void PlayerData::bufCardClear() {
  clearTimed(cardBufDict);
}

float PlayerData::getBanqBufType(std::int32_t /*type*/) {
  float sum = 0;
  for (const auto& [bufId, held] : bufDict) {
    // An end_at below 1 means the buff has no end and is counted without a time check. Otherwise
    // it drops out of the sum as soon as no seconds remain, even if its record is still in
    // bufDict.
    if (held.end_at >= 1 && ClientTime::getRemainTime(held.end_at) <= 0) continue;
    const HeldBufModel* row = bufModelDict.get(bufId);
    if (!row) {
      Log::w("PlayerData: no buff row for held buff", bufId);
      continue;
    }
    sum += row->value;
  }
  return sum;
}

// --- Defence bases, VIP, levels ---

void PlayerData::putDefenceBase(std::int32_t id, std::int32_t level, HeldValue held) {
  // Indexing creates the inner map when the id is new, so rows may arrive in any order.
  auto& byLevel = defenceBaseModelDict[id];
  if (byLevel.contains(level)) Log::w("PlayerData: defence base row repeated", id, level);
  byLevel.set(level, std::move(held));
}

// Looks up with get and not by indexing, so asking for an unknown id adds no empty entry. A
// missing id and a missing level both log and give 0, which a caller cannot tell from a row whose
// value is 0.
float PlayerData::getDefenceBase(std::int32_t id, std::int32_t level) {
  if (const auto* byLevel = defenceBaseModelDict.get(id))
    if (const HeldValue* row = byLevel->get(level)) return row->value;
  Log::i("Wrong defence base data Request");
  return 0;
}

void PlayerData::putVip(std::int32_t level, BeanPtr row) {
  if (vipModelDict.contains(level)) Log::w("PlayerData: VIP level repeated", level);
  vipModelDict.set(level, std::move(row));
}

// Replaces the whole level table. Null entries are skipped, so the lookups can use a row they find
// without testing it; the records themselves are shared with the caller's list.
void PlayerData::setPlayerLevelNum(const std::vector<std::shared_ptr<PlayerLevelNum>>& list) {
  playerLevelNumDict.clear();
  for (const auto& row : list) {
    if (!row) continue;
    if (playerLevelNumDict.contains(row->level))
      Log::w("PlayerData: player level repeated", row->level);
    playerLevelNumDict.set(row->level, row);
  }
}

std::shared_ptr<PlayerLevelNum> PlayerData::getPlayerLevelNum(std::int32_t level) {
  const auto* row = playerLevelNumDict.get(level);
  return row ? *row : nullptr;
}

std::int32_t PlayerData::getPlayerMaxLevel() {
  if (playerLevelNumDict.empty()) {
    Log::w("PlayerData: player level table is empty");
    return 0;
  }
  // Reading the first key is valid only because the empty table has returned above. All keys are
  // then compared, so the result does not depend on the order of the rows.
  std::int32_t top = playerLevelNumDict.begin()->first;
  for (const auto& [level, row] : playerLevelNumDict) top = std::max(top, level);
  return top;
}

// Adds the lord points for levels gained, leaving out orgLevel and including curLevel: from 10 to
// 12 it adds rows 11 and 12. Equal or falling levels give 0, and a level without a row is logged
// and adds nothing.
std::int32_t PlayerData::getTotalLevelupLordPoint(std::int32_t orgLevel, std::int32_t curLevel) {
  std::int32_t sum = 0;
  for (std::int32_t level = orgLevel + 1; level <= curLevel; ++level) {
    if (auto row = getPlayerLevelNum(level))
      sum += row->lord_point;
    else
      Log::w("PlayerData: no player level row", level);
  }
  return sum;
}

// --- Stages ---

void PlayerData::putStage(std::int32_t sectionId, std::int32_t stageIdx, HeldStage held) {
  auto& section = stageDict[sectionId];
  if (section.contains(stageIdx)) Log::w("PlayerData: stage record repeated", sectionId, stageIdx);
  section.set(stageIdx, std::move(held));
}

namespace {
// The count comes from calling the held record's tryCount at the time of asking. A missing
// section, stage or function counts as 0 tries.
std::int32_t heldTryCount(std::int32_t sectionId, std::int32_t stageIdx) {
  const auto* section = PlayerData::stageDict.get(sectionId);
  if (!section) return 0;
  const PlayerData::HeldStage* held = section->get(stageIdx);
  return held && held->tryCount ? held->tryCount() : 0;
}
}  // namespace

// Walks the stage rows the hook gives and not the held records, so a record whose stage has no row
// is left out of the total. Without the hook the answer is 0.
std::int32_t PlayerData::GetTotalStageTryCountInSection(std::int32_t sectionId) {
  if (!hooks.stageRowsInSection) return 0;
  std::int32_t sum = 0;
  for (const StageRow& row : hooks.stageRowsInSection(sectionId))
    sum += heldTryCount(row.section_id, row.idx);
  return sum;
}

// Works like the section total but keeps only rows with this index; an index without a row gives 0
// even if a record is held for it.
std::int32_t PlayerData::GetStageTryCount(std::int32_t sectionId, std::int32_t stageIdx) {
  if (!hooks.stageRowsInSection) return 0;
  std::int32_t sum = 0;
  for (const StageRow& row : hooks.stageRowsInSection(sectionId))
    if (row.idx == stageIdx) sum += heldTryCount(row.section_id, stageIdx);
  return sum;
}

// --- Other resources ---

std::vector<PlayerData::ResourceRow> PlayerData::getResourceRows() {
  // The strings after type are lookup keys, not display text: name, max and desc go to Value,
  // place goes to L. fromGacha must be true for any row whose count reads g, because those readers
  // do not test it for null.
  struct Row {
    const char* type;
    const char* name;
    const char* max;
    const char* desc;
    const char* place;
    bool fromGacha;
    std::int32_t (*count)(const Player* p, const GachaPoints* g);
  };
  // The rows are returned in this order. The count lambdas capture nothing, which is what lets
  // them be stored as plain function pointers.
  static const Row kRows[] = {
    { "point", "ValuePointName", "MaxPlaypoint", "ValuePointDesc",
      "ID_POPUP_OTHERRESOURCE_MSG_GETPLACE_PLAYPOINT", true,
      [](const Player*, const GachaPoints* g) { return g->point1; } },
    { "tower_medal", "ValueTowerMedalName", "MaxTowerMedal", "ValueTowerMedalDesc",
      "ID_POPUP_OTHERRESOURCE_MSG_GETPLACE_TOWERMEDAL", false,
      [](const Player* p, const GachaPoints*) { return p ? p->tower_medal : 0; } },
    { "medal", "ValueMedalName", "MaxMedal", "ValueMedalDesc",
      "ID_POPUP_OTHERRESOURCE_MSG_GETPLACE_MEDAL", false,
      [](const Player* p, const GachaPoints*) { return p ? p->medal : 0; } },
    { "GradeUpArmyItem", "ValueGradeUpArmyItemName", "MaxGradeUpArmyItem",
      "ValueGradeUpArmyItemDesc", "ID_POPUP_OTHERRESOURCE_MSG_GETPLACE_GRADEUPARMYITEM", false,
      [](const Player* p, const GachaPoints*) { return p ? p->grade_up_army : 0; } },
    { "Talent", "ValueTalentName", "MaxTalent", "ValueTalentDesc",
      "ID_POPUP_OTHERRESOURCE_MSG_GETPLACE_TALENT", false,
      [](const Player* p, const GachaPoints*) { return p ? p->talent : 0; } },
    { "GachaPoint", "ValueGachaPointName", "MaxGachapoint", "ValueGachaPointDesc",
      "ID_POPUP_OTHERRESOURCE_MSG_GETPLACE_GACHAPOINT", true,
      [](const Player*, const GachaPoints* g) { return g->gacha_point; } },
    { "GachaPointSkill", "ValueGachaPointSkillName", "MaxGachapointSkill",
      "ValueGachaPointSkillDesc", "ID_POPUP_OTHERRESOURCE_MSG_GETPLACE_GACHAPOINTSkill", true,
      [](const Player*, const GachaPoints* g) { return g->gacha_point_skill; } },
    { "GachaPointReward", "ValueGachaPointRewardName", "MaxGachapointReward",
      "ValueGachaPointRewardDesc", "ID_POPUP_OTHERRESOURCE_MSG_GETPLACE_GACHAPOINTReward", true,
      [](const Player*, const GachaPoints* g) { return g->gacha_point_reward; } },
    { "LordPoint", "ValueLordPointName", "MaxLordPoint", "ValueLordPointDesc",
      "ID_POPUP_OTHERRESOURCE_MSG_GETPLACE_LORDPOINT", false,
      [](const Player* p, const GachaPoints*) { return p ? p->lord_point : 0; } },
    { "InstantTicket", "ValueInstantTicketName", "MaxInstantTicket", "ValueInstantTicketDesc",
      "ID_POPUP_OTHERRESOURCE_MSG_GETPLACE_INSTANT", false,
      [](const Player* p, const GachaPoints*) { return p ? p->instant_ticket : 0; } },
  };
  // Fetched once before the loop, so all gacha rows show counts from the same moment.
  const std::optional<GachaPoints> gacha =
      hooks.playerGacha ? hooks.playerGacha() : std::optional<GachaPoints>();
  std::vector<ResourceRow> out;
  for (const Row& s : kRows) {
    // Without gacha points the four rows that read them are dropped and six remain. Rows that read
    // the player stay in the list and show 0 when there is no player.
    if (s.fromGacha && !gacha) continue;
    out.push_back(ResourceRow { s.type, Value::getValueString(s.name),
                                s.count(player.get(), gacha ? &*gacha : nullptr),
                                Value::getValueInt(s.max), Value::getValueString(s.desc),
                                L::get(s.place).value_or(std::string()) });
  }
  return out;
}

// --- Set-up ---

void PlayerData::installStartupHooks() {
  // The init calls are handed to GameData as one registration and are not run here.
  GameData::addRegistration("player", [] {
    V::init();
    Client::init();
    SingleStringModel::init();
    WeightModel::init();
    TipModel::init();
    poolCardModel::init();
    PlayerLevelNum::init();
    GameEvent::init();
    Player::init();
    TickerMsg::init();
  });
  // Reads the static pointer at each call, so the answer follows every later set and reset.
  ProtocolHooks::get().isPlayerLoaded = [] { return player != nullptr; };
}

void PlayerData::reset() {
  player.reset();
  pEventStage.reset();
  onCallBack.clear();
  // Each countdown is stopped and loses its callbacks, so none can ask for a reload on behalf of
  // the player just dropped.
  for (RemainTimer* t : { &apTimer, &dayInitTimer, &eventApTimer, &premiumTimer1, &premiumTimer2,
                          &premiumTimer3, &apPremiumTimer1, &apPremiumTimer2 }) {
    t->tickOff();
    t->count = 0;
    t->setTickCallback({});
    t->setCompleteCallback({});
  }
  tryInstantCount = 0;
  onBufCallback.clear();
  onCardBufCallback.clear();
  // Every hook becomes unbound here, so their owners have to install them again before the data
  // they supply is available.
  hooks = Hooks {};
  bufModelDict.clear();
  bufModelListDict.clear();
  bufDict.clear();
  cardBufDict.clear();
  defenceBaseModelDict.clear();
  vipModelDict.clear();
  playerLevelNumDict.clear();
  stageDict.clear();
  gachaMileageDict.clear();
}

// Takes the same five keys as the entries of "premium_list" and gives null for any other. The
// timers are static, so the pointer stays valid.
RemainTimer* PlayerData::passTimer(std::string_view key) {
  if (key == "premium1") return &premiumTimer1;
  if (key == "premium2") return &premiumTimer2;
  if (key == "premium3") return &premiumTimer3;
  if (key == "appremium1") return &apPremiumTimer1;
  if (key == "appremium2") return &apPremiumTimer2;
  return nullptr;
}

// Starts the countdown to the pass's next claim. An unknown key, or a time of 0 or less, is
// ignored.
void PlayerData::startPassTimer(std::string_view key, std::int64_t nextGetAt) {
  RemainTimer* timer = passTimer(key);
  if (!timer || nextGetAt <= 0) return;
  const std::int32_t remain = ClientTime::getRemainTime(nextGetAt);
  // A time already reached leaves the timer as it was; it is neither restarted nor stopped.
  if (remain > 0) timer->setCount(remain);
}
