#pragma once
// The infinite dungeons' store: the master tables of "infinite" (floors,
// buffs, buff sets, buff card pools, spawn scripts, monster pools, bosses,
// point and ranking rewards), the player's state with its buff-set
// countdown, the clear records, and the ranking entries of the current and
// the previous period. Lookups give null for a missing key. Static, main
// thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "modes/infinite/Infinite.h"
#include "modes/infinite/InfiniteBossModel.h"
#include "modes/infinite/InfiniteBufModel.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "modes/infinite/InfiniteRankEntries.h"
#include "modes/infinite/InfiniteTableRows.h"
#include "modes/infinite/PlayerInfinite.h"
#include "social/RankItem.h"

class InfiniteData {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<Ptr<T>>;
  using Action = std::function<void()>;

  static constexpr std::int64_t LADDER_CLAER_TIME_FACTOR = 10000000LL;

  static std::map<std::int32_t, Ptr<InfiniteInfoModel>> InfiniteInfoDict;
  static std::map<std::int32_t, Ptr<InfiniteBufModel>> infiniteBufModelDict;
  static std::map<std::int32_t, Ptr<InfiniteBufGroupModel>> infiniteBufGroupModelDict;
  static std::map<std::int32_t, Ptr<Infinite>> infiniteDict;
  static std::int32_t last_mat_seq;
  static std::map<std::int32_t, Ptr<InfinitePointRewardModel>> infinitePointRewardDict;
  static std::map<std::int32_t, Ptr<InfiniteRewardModel>> infiniteRewardDict;
  static std::map<std::int32_t, Ptr<InfiniteGenScriptModel>> infGenScriptModelDict;
  static std::map<std::int32_t, std::map<std::int32_t, Ptr<InfiniteMonsterModel>>>
      infMonsterModelDict;
  // Each pool in the order its rows were loaded.
  static std::map<std::int32_t, engine::OrderedMap<std::int32_t, Ptr<InfiniteBufCharModel>>>
      infBufCharModelDict;
  static std::map<std::int32_t, std::map<std::int32_t, Ptr<InfiniteBossModel>>> infBossModelDict;
  static std::map<std::int32_t, Ptr<RankItem>> listPlayerRankItemDict;
  static Ptr<PlayerInfinite> playerInfiniteData;
  static Ptr<InfiniteGuildMonth> infiniteGuildMonth;
  static Ptr<InfiniteGuildMonth> prevInfiniteGuildMonth;
  static Ptr<InfiniteGuildWeek> infiniteGuildWeek;
  static Ptr<InfiniteGuildWeek> prevInfiniteGuildWeek;
  static Ptr<InfinitePlayerMonth> infinitePlayerMonth;
  static Ptr<InfinitePlayerMonth> prevInfinitePlayerMonth;
  static Ptr<InfinitePlayerWeek> infinitePlayerWeek;
  static Ptr<InfinitePlayerWeek> prevInfinitePlayerWeek;
  static Action onBufCallback;
  static Action onBufComplete;

  // --- Master tables; each load replaces its map, a repeated key (or
  // key pair) replacing the earlier row ---
  static void setInfiniteInfoModel(const List<InfiniteInfoModel>& list);
  static void setInfiniteBufModel(const List<InfiniteBufModel>& list);
  static void setInfiniteRewardModel(const List<InfiniteRewardModel>& list);
  static void setInfinitePointRewardModel(const List<InfinitePointRewardModel>& list);
  static void setInfiniteBufGroupModel(const List<InfiniteBufGroupModel>& list);
  static void setInfiniteGenScriptModel(const List<InfiniteGenScriptModel>& list);
  static void setInfiniteMonsterModel(const List<InfiniteMonsterModel>& list);
  static void setInfiniteBufCharModel(const List<InfiniteBufCharModel>& list);
  static void setInfiniteBossModel(const List<InfiniteBossModel>& list);

  // --- Lookups ---
  static Ptr<InfiniteInfoModel> getInfiniteInfoModel(std::int32_t seq);
  static Ptr<Infinite> GetInfinite(std::int32_t seq);
  static Ptr<InfiniteBufModel> getInfiniteBufModel(std::int32_t bufID);
  static Ptr<InfiniteBufGroupModel> getInfiniteBufGroupModel(std::int32_t groupId);
  static Ptr<InfiniteRewardModel> getInfiniteRewardModel(std::int32_t id);
  static Ptr<InfinitePointRewardModel> getInfinitePointRewardModel(std::int32_t id);
  static Ptr<InfiniteGenScriptModel> getInfiniteGenScriptModel(std::int32_t id);
  static Ptr<InfiniteMonsterModel> getInfiniteMonsterModel(std::int32_t id, std::int32_t idx);
  static Ptr<InfiniteBufCharModel> getInfiniteBufCharModel(std::int32_t id, std::int32_t idx);
  static Ptr<InfiniteBossModel> getInfiniteBossModel(std::int32_t type, std::int32_t cardId);

  // --- Lists and derived values ---
  // By seq: every floor, the material floors (999 and below), the
  // level-up floors (above 1000).
  static List<InfiniteInfoModel> getInfiniteInfoModelList();
  static List<InfiniteInfoModel> getInfiniteInfoModelList1();
  static List<InfiniteInfoModel> getInfiniteInfoModelList2();
  // Empty for a pool that does not exist.
  static List<InfiniteBufCharModel> getInfBufCharList(std::int32_t id);
  // The pool's card ids in load order, kept for the battle's per-unit
  // checks; null for a pool that does not exist.
  static const std::vector<int>* getInfBufCharIds(std::int32_t id);
  static List<InfiniteRewardModel> getInfiniteRewardModelType(std::int32_t type);
  // need_point of steps 1 to id - 1; a step without its row counts 0.
  static std::int32_t getPrevInfinitePointRewardNeed(std::int32_t id);
  static std::int32_t getLastMatSeq() { return last_mat_seq; }
  static std::int32_t getInfGenScriptCnt();
  static std::int32_t getInfMonsterCnt();

  // --- Player state and answers ---
  // Stops the countdown of the record it replaces.
  static void SetPlayerInfiniteData(Ptr<PlayerInfinite> record);
  static void SetInfiniteList(const List<Infinite>& list);
  static void SetInfinite(Ptr<Infinite> record);
  static void procMonster();
  static void setInfiniteGuildWeek(Ptr<InfiniteGuildWeek> entry);
  static void setInfiniteGuildMonth(Ptr<InfiniteGuildMonth> entry);
  static void setInfinitePlayerWeek(Ptr<InfinitePlayerWeek> entry);
  static void setInfinitePlayerMonth(Ptr<InfinitePlayerMonth> entry);
  static void setPrevInfiniteGuildWeek(Ptr<InfiniteGuildWeek> entry);
  static void setPrevInfiniteGuildMonth(Ptr<InfiniteGuildMonth> entry);
  static void setPrevInfinitePlayerWeek(Ptr<InfinitePlayerWeek> entry);
  static void setPrevInfinitePlayerMonth(Ptr<InfinitePlayerMonth> entry);
  static void setPlayerInfiniteRanking(const List<RankItem>& list);
  static void updateBuf();
  static void completeBuf();

  static void reset();

private:
  static std::map<std::int32_t, std::vector<int>> bufCharIds;
};
