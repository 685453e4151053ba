#pragma once
// The signed-in player's own state: the current player record with its
// change notice and the three countdowns that make the client ask the server
// again when something refills on the server's clock (the next AP point,
// the daily reset, the next event-stage AP point), and the player-side
// tables: buff master rows and active buffs, card buffs, VIP and player
// level tables, defence-base values, stage attempts and gacha mileage.
//
// Records of later subsystems (buffs, VIP rows, stages, mileage...) come in
// through the templated setters, which read what the store needs of them
// (keys, values, their own countdown operations) from the concrete type at
// the caller; the typed getters hand them back as that type:
//
//   PlayerData::setBufList(*res.data->getList<Buf>("buf"), true);
//   std::shared_ptr<Buf> b = PlayerData::getBuf<Buf>(3);
//
// Everything is static and main-thread only; handlers run synchronously
// inside the operation that changed the data.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "protocol/Bean.h"
#include "protocol/Player.h"
#include "protocol/PlayerLevelNum.h"
#include "protocol/Response.h"
#include "shell/RemainTimer.h"

class PlayerData {
public:
  // --- Player record ---
  // The current record; null before the first set. Callers may change its
  // fields in place and then call callBack.
  static std::shared_ptr<Player> get() { return player; }
  // Makes `newPlayer` current: remembers the level and name for the server
  // list, carries the premium fields over from the held record, moves the
  // mail counts to the mail store when mail_unread_chk is above 0, restarts
  // the AP and daily countdowns on a positive remainder, then runs the
  // change notice unless noCallback. A null record is refused (logged).
  static void set(std::shared_ptr<Player> newPlayer, bool noCallback);
  // Runs the change notice without changing anything.
  static void callBack();
  // The event-stage record (campaign subsystem's PlayerEventStage). Rearms
  // the event-AP countdown on a positive remainder and always runs the
  // change notice. A null record is refused (logged).
  static void setPlayerEventStage(BeanPtr record);
  template <class T = Bean>
  static std::shared_ptr<T> getPlayerEventStage() {
    return std::dynamic_pointer_cast<T>(pEventStage);
  }
  // Lets setPlayerEventStage compute the remainder of record type T, which
  // has makeRemainTime() and ap_update_remain. Its owner calls this when it
  // registers its records.
  template <class T>
  static void bindEventStage();

  static std::shared_ptr<Player> player;
  static BeanPtr pEventStage;
  // Screens add handlers when they open and remove them when they close.
  static engine::CallbackList<> onCallBack;
  // The store sets only their complete handlers; screens may set a tick
  // handler to show the time left and clear it when they close.
  static RemainTimer apTimer;
  static RemainTimer dayInitTimer;
  static RemainTimer eventApTimer;
  // The countdowns to each pass's next daily reward ("premium1" to
  // "premium3", "appremium1", "appremium2"). Nothing runs when one ends:
  // the next answer that lists the passes brings the new state.
  static RemainTimer premiumTimer1;
  static RemainTimer premiumTimer2;
  static RemainTimer premiumTimer3;
  static RemainTimer apPremiumTimer1;
  static RemainTimer apPremiumTimer2;
  // The pass's countdown by its key; none for another key.
  static RemainTimer* passTimer(std::string_view key);
  // Starts the countdown of the pass `key` to the server time `nextGetAt`
  // when it is above 0 and still ahead; any other value leaves it as it is.
  static void startPassTimer(std::string_view key, std::int64_t nextGetAt);
  // The instant-clear count last confirmed on the stage page.
  static std::int32_t tryInstantCount;

  // --- Buff master table ---
  template <class T>
  static void setModel(const std::vector<std::shared_ptr<T>>& list);
  // Null for an id that is not in the table.
  template <class T = Bean>
  static std::shared_ptr<T> getBufModel(std::int32_t id);
  // Rows of the type in table order (types 1 and 2 by ascending id); none
  // when the type has no rows.
  template <class T = Bean>
  static std::optional<std::vector<std::shared_ptr<T>>> getBufModelListByType(std::int32_t type);
  // The first row of the type, replaced by each later row of greater value
  // whose req_level the player has reached; null when the type has none.
  template <class T = Bean>
  static std::shared_ptr<T> selectBufModel(std::int32_t type);

  // --- Active buffs (T has buf_id, end_at, Clear() and initTimer()) ---
  template <class T>
  static void setBufList(const std::vector<std::shared_ptr<T>>& list, bool isFirst);
  template <class T>
  static void setBufOne(std::shared_ptr<T> buf);
  template <class T = Bean>
  static std::vector<std::shared_ptr<T>> getBufList();
  template <class T = Bean>
  static std::shared_ptr<T> getBuf(std::int32_t id);
  // Stops each held buff's countdown, then empties the table, so no
  // orphaned countdown asks for a reload later.
  static void bufClear();
  static void updateBuf() { onBufCallback.invoke(); }
  // The summed bonus of every held buff's master row (the type selects
  // nothing; every caller passes 1). A buff without a master row adds
  // nothing and is logged; one whose end (1 or more) has passed adds
  // nothing, so an expired buff a failed reload left behind no longer counts.
  static float getBanqBufType(std::int32_t type);
  static engine::CallbackList<> onBufCallback;

  // --- Card buffs (T has card_id, Clear() and initTimer()) ---
  template <class T>
  static void setCardBufList(const std::vector<std::shared_ptr<T>>& list, bool isFirst);
  template <class T>
  static void setBufCardOne(std::shared_ptr<T> buf);
  template <class T = Bean>
  static std::vector<std::shared_ptr<T>> getBufCardList();
  template <class T = Bean>
  static std::shared_ptr<T> getBufCard(std::int32_t cardId);
  static void bufCardClear();
  static void updateCardBuf() { onCardBufCallback.invoke(); }
  static engine::CallbackList<> onCardBufCallback;

  // --- Defence bases (T has id, level, value) ---
  template <class T>
  static void setDefenceBaseModel(const std::vector<std::shared_ptr<T>>& list);
  // 0 and one information line when the pair is missing.
  static float getDefenceBase(std::int32_t id, std::int32_t level);

  // --- VIP table (T has level and procReward()) ---
  template <class T>
  static void setVipModel(const std::vector<std::shared_ptr<T>>& list);
  // In table order; none when the table is empty.
  template <class T = Bean>
  static std::optional<std::vector<std::shared_ptr<T>>> getVipModelList();
  template <class T = Bean>
  static std::shared_ptr<T> getVipModel(std::int32_t level);

  // --- Player level table ---
  static void setPlayerLevelNum(const std::vector<std::shared_ptr<PlayerLevelNum>>& list);
  static std::shared_ptr<PlayerLevelNum> getPlayerLevelNum(std::int32_t level);
  // The highest level of the table; 0 (logged) while it is empty.
  static std::int32_t getPlayerMaxLevel();
  // The lord points of levels orgLevel + 1 to curLevel; 0 when curLevel is
  // not above orgLevel. A level without a row adds nothing (logged).
  static std::int32_t getTotalLevelupLordPoint(std::int32_t orgLevel, std::int32_t curLevel);

  // --- Stage attempts (T has section_id, stage_idx, try_count) ---
  template <class T>
  static void setStage(const std::vector<std::shared_ptr<T>>& list);
  template <class T = Bean>
  static std::shared_ptr<T> getStage(std::int32_t sectionId, std::int32_t stageIdx);
  static std::int32_t GetTotalStageTryCountInSection(std::int32_t sectionId);
  static std::int32_t GetStageTryCount(std::int32_t sectionId, std::int32_t stageIdx);

  // --- Gacha mileage (T has mileage_id); records are never removed ---
  template <class T>
  static void setGachaMileage(const std::vector<std::shared_ptr<T>>& list);
  template <class T>
  static void setGachaMileageOne(std::shared_ptr<T> record);
  template <class T = Bean>
  static std::shared_ptr<T> getGachaMileageOne(std::int32_t id);

  // --- Other resources of the resource popup ---
  struct ResourceRow {
    std::string type;
    std::string name;
    std::int32_t count { 0 };
    std::int32_t max_count { 0 };
    std::string desc;
    std::string getPlace;
  };
  static std::vector<ResourceRow> getResourceRows();
  // The same rows as the rewards subsystem's item type, built through its
  // constructor (type, name, count, max_count, desc, getPlace).
  template <class Item>
  static std::vector<Item> getResourceList();

  // --- What the store asks of later subsystems; their owners fill these.
  // An empty slot counts as "nothing there".
  struct GachaPoints {
    std::int32_t point1 { 0 };
    std::int32_t gacha_point { 0 };
    std::int32_t gacha_point_skill { 0 };
    std::int32_t gacha_point_reward { 0 };
  };
  struct StageRow {
    std::int32_t section_id { 0 };
    std::int32_t idx { 0 };
  };
  struct Hooks {
    // MailData::remainNormal / remainReward.
    std::function<void(std::int32_t remainNormal, std::int32_t remainReward)> setMailUnread;
    // Runs the event-stage record's makeRemainTime and gives its
    // ap_update_remain (bindEventStage fills it).
    std::function<std::int32_t(Bean& record)> eventStageRemainTime;
    // MapData::getAllStageModelInSection: every stage row of the section,
    // normal and hard.
    std::function<std::vector<StageRow>(std::int32_t sectionId)> stageRowsInSection;
    // GachaData::getPlayerGacha; none while there is no gacha record.
    std::function<std::optional<GachaPoints>()> playerGacha;
  };
  static Hooks hooks;

  // Adds the registration of this subsystem's player records (the constant,
  // client, level, event, tip and ticker records, the player) to the
  // registry, and fills the request road's "player loaded" slot.
  static void installStartupHooks();

  // Everything back to the start of a run (tests).
  static void reset();

  // --- Held forms of foreign records (what the store reads of them) ---
  struct HeldTimed {
    BeanPtr record;
    std::function<void()> clear;
    // Server Unix seconds; 0 for a buff without an end.
    std::int64_t end_at { 0 };
  };
  struct HeldBufModel {
    BeanPtr record;
    std::int32_t id { 0 };
    std::int32_t type { 0 };
    float value { 0 };
    std::int32_t req_level { 0 };
  };
  struct HeldValue {
    BeanPtr record;
    float value { 0 };
  };
  struct HeldStage {
    BeanPtr record;
    std::function<std::int32_t()> tryCount;
  };

  static engine::OrderedMap<std::int32_t, HeldBufModel> bufModelDict;
  static engine::OrderedMap<std::int32_t, std::vector<HeldBufModel>> bufModelListDict;
  static engine::OrderedMap<std::int32_t, HeldTimed> bufDict;
  static engine::OrderedMap<std::int32_t, HeldTimed> cardBufDict;
  static engine::OrderedMap<std::int32_t, engine::OrderedMap<std::int32_t, HeldValue>>
      defenceBaseModelDict;
  static engine::OrderedMap<std::int32_t, BeanPtr> vipModelDict;
  static engine::OrderedMap<std::int32_t, std::shared_ptr<PlayerLevelNum>> playerLevelNumDict;
  static engine::OrderedMap<std::int32_t, engine::OrderedMap<std::int32_t, HeldStage>> stageDict;
  static engine::OrderedMap<std::int32_t, BeanPtr> gachaMileageDict;

private:
  static void setModelRows(std::vector<HeldBufModel> rows);
  static const HeldBufModel* selectBufModelRow(std::int32_t type);
  static void putTimed(engine::OrderedMap<std::int32_t, HeldTimed>& dict, std::int32_t key,
                       HeldTimed held);
  static void clearTimed(engine::OrderedMap<std::int32_t, HeldTimed>& dict);
  static void putDefenceBase(std::int32_t id, std::int32_t level, HeldValue held);
  static void putVip(std::int32_t level, BeanPtr row);
  static void putStage(std::int32_t sectionId, std::int32_t stageIdx, HeldStage held);
  static void writeSavedName(const Player& p);

  template <class T, class Map>
  static std::vector<std::shared_ptr<T>> recordsOf(const Map& dict) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& [key, held] : dict)
      if (auto r = std::dynamic_pointer_cast<T>(held.record)) out.push_back(std::move(r));
    return out;
  }
};

// --- Implementation ---

template <class T>
void PlayerData::bindEventStage() {
  hooks.eventStageRemainTime = [](Bean& b) -> std::int32_t {
    auto* r = dynamic_cast<T*>(&b);
    if (!r) return -1;
    r->makeRemainTime();
    return r->ap_update_remain;
  };
}

template <class T>
void PlayerData::setModel(const std::vector<std::shared_ptr<T>>& list) {
  std::vector<HeldBufModel> rows;
  rows.reserve(list.size());
  for (const auto& r : list)
    if (r) rows.push_back(HeldBufModel { r, r->id, r->type, r->value, r->req_level });
  setModelRows(std::move(rows));
}

template <class T>
std::shared_ptr<T> PlayerData::getBufModel(std::int32_t id) {
  const HeldBufModel* row = bufModelDict.get(id);
  if (!row) return nullptr;
  return std::dynamic_pointer_cast<T>(row->record);
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> PlayerData::getBufModelListByType(
    std::int32_t type) {
  const auto* rows = bufModelListDict.get(type);
  if (!rows) return std::nullopt;
  std::vector<std::shared_ptr<T>> out;
  for (const HeldBufModel& row : *rows)
    if (auto r = std::dynamic_pointer_cast<T>(row.record)) out.push_back(std::move(r));
  return out;
}

template <class T>
std::shared_ptr<T> PlayerData::selectBufModel(std::int32_t type) {
  const HeldBufModel* row = selectBufModelRow(type);
  return row ? std::dynamic_pointer_cast<T>(row->record) : nullptr;
}

template <class T>
void PlayerData::setBufList(const std::vector<std::shared_ptr<T>>& list, bool isFirst) {
  if (isFirst) bufClear();
  for (const auto& b : list) setBufOne(b);
}

template <class T>
void PlayerData::setBufOne(std::shared_ptr<T> buf) {
  if (!buf) return;
  putTimed(bufDict, buf->buf_id, HeldTimed { buf, [buf] { buf->Clear(); }, buf->end_at });
  buf->initTimer();
}

template <class T>
std::vector<std::shared_ptr<T>> PlayerData::getBufList() {
  return recordsOf<T>(bufDict);
}

template <class T>
std::shared_ptr<T> PlayerData::getBuf(std::int32_t id) {
  const HeldTimed* held = bufDict.get(id);
  return held ? std::dynamic_pointer_cast<T>(held->record) : nullptr;
}

template <class T>
void PlayerData::setCardBufList(const std::vector<std::shared_ptr<T>>& list, bool isFirst) {
  if (isFirst) bufCardClear();
  for (const auto& b : list) setBufCardOne(b);
}

template <class T>
void PlayerData::setBufCardOne(std::shared_ptr<T> buf) {
  if (!buf) return;
  putTimed(cardBufDict, buf->card_id, HeldTimed { buf, [buf] { buf->Clear(); } });
  buf->initTimer();
}

template <class T>
std::vector<std::shared_ptr<T>> PlayerData::getBufCardList() {
  return recordsOf<T>(cardBufDict);
}

template <class T>
std::shared_ptr<T> PlayerData::getBufCard(std::int32_t cardId) {
  const HeldTimed* held = cardBufDict.get(cardId);
  return held ? std::dynamic_pointer_cast<T>(held->record) : nullptr;
}

template <class T>
void PlayerData::setDefenceBaseModel(const std::vector<std::shared_ptr<T>>& list) {
  defenceBaseModelDict.clear();
  for (const auto& r : list)
    if (r) putDefenceBase(r->id, r->level, HeldValue { r, r->value });
}

template <class T>
void PlayerData::setVipModel(const std::vector<std::shared_ptr<T>>& list) {
  vipModelDict.clear();
  for (const auto& r : list) {
    if (!r) continue;
    r->procReward();
    putVip(r->level, r);
  }
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> PlayerData::getVipModelList() {
  if (vipModelDict.empty()) return std::nullopt;
  std::vector<std::shared_ptr<T>> out;
  for (const auto& [level, row] : vipModelDict)
    if (auto r = std::dynamic_pointer_cast<T>(row)) out.push_back(std::move(r));
  return out;
}

template <class T>
std::shared_ptr<T> PlayerData::getVipModel(std::int32_t level) {
  const BeanPtr* row = vipModelDict.get(level);
  return row ? std::dynamic_pointer_cast<T>(*row) : nullptr;
}

template <class T>
void PlayerData::setStage(const std::vector<std::shared_ptr<T>>& list) {
  stageDict.clear();
  for (const auto& r : list)
    if (r) putStage(r->section_id, r->stage_idx, HeldStage { r, [r] { return r->try_count; } });
}

template <class T>
std::shared_ptr<T> PlayerData::getStage(std::int32_t sectionId, std::int32_t stageIdx) {
  const auto* section = stageDict.get(sectionId);
  if (!section) return nullptr;
  const HeldStage* held = section->get(stageIdx);
  return held ? std::dynamic_pointer_cast<T>(held->record) : nullptr;
}

template <class T>
void PlayerData::setGachaMileage(const std::vector<std::shared_ptr<T>>& list) {
  for (const auto& r : list) setGachaMileageOne(r);
}

template <class T>
void PlayerData::setGachaMileageOne(std::shared_ptr<T> record) {
  if (record) gachaMileageDict.set(record->mileage_id, record);
}

template <class T>
std::shared_ptr<T> PlayerData::getGachaMileageOne(std::int32_t id) {
  const BeanPtr* r = gachaMileageDict.get(id);
  return r ? std::dynamic_pointer_cast<T>(*r) : nullptr;
}

template <class Item>
std::vector<Item> PlayerData::getResourceList() {
  std::vector<Item> out;
  for (ResourceRow& r : getResourceRows())
    out.emplace_back(std::move(r.type), std::move(r.name), r.count, r.max_count, std::move(r.desc),
                     std::move(r.getPlace));
  return out;
}
