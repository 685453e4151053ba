#pragma once
// The ranking entries of one period: the player's guild's entry for the
// week ("inf_guild_week") or the month ("inf_guild_month"), each with its
// nested top ranks, and the player's own weekly ("inf_player_week") and
// monthly ("inf_player_month") entry.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Bean.h"
#include "social/RankItem.h"

class InfiniteGuildPeriod : public Bean {
public:
  std::int32_t guild_id { 0 };
  // The period's key, sent back when claiming its reward.
  std::string inf_key;
  // Stored points; shown points are point / 10,000,000.
  std::int64_t point { 0 };
  // Below 1 when unranked.
  std::int32_t rank { 0 };
  std::string name;

  // --- Built by the client ---
  std::int32_t realPoint { 0 };
  std::map<std::int32_t, std::shared_ptr<RankItem>> listRankItemDict;

  // The declared fields, then the nested "rank_item_list".
  bool setData(engine::xml::Node element) override;
  void setItemList(const std::vector<std::shared_ptr<RankItem>>& list);
  void setOne(std::shared_ptr<RankItem> item);
  void SetRealPoint();

protected:
  template <class T>
  static void registerAs(const char* element);
};

class InfiniteGuildWeek : public InfiniteGuildPeriod {
public:
  static void init();
};

class InfiniteGuildMonth : public InfiniteGuildPeriod {
public:
  static void init();
};

class InfinitePlayerWeek : public Bean {
public:
  std::string inf_key;
  std::int64_t point { 0 };
  // Not 0 once the period's ranking reward is taken.
  std::int32_t get_reward { 0 };
  std::string reward;
  // The point reward step the last claim granted.
  std::int32_t point_reward { 0 };

  // --- Built by the client ---
  std::int32_t realPoint { 0 };

  static void init();
  void SetRealPoint();
};

class InfinitePlayerMonth : public Bean {
public:
  std::string inf_key;
  std::int64_t point { 0 };
  std::int32_t get_reward { 0 };
  std::string reward;

  static void init();
};
