/*
 * Decodes the guild and player ranking entries of a week or month and derives the values the
 * client shows from them. The guild's week and month share one layout and one decoding path in
 * InfiniteGuildPeriod, and differ only in the element name they register. Decoding also rebuilds
 * the nested top ranks as a map keyed by rank. Shown points are not part of decoding: SetRealPoint
 * must be called after point has changed.
 */
#include "modes/infinite/InfiniteRankEntries.h"

#include <string_view>
#include <vector>

#include "modes/infinite/InfiniteData.h"

namespace {

// Integer division drops the remainder. With the factor of 10,000,000 given in the header, a
// stored 1,239,999,999 shows as 123. The division is done in 64 bits and only the quotient is
// narrowed.
std::int32_t shownPoints(std::int64_t point) {
  return static_cast<std::int32_t>(point / InfiniteData::LADDER_CLAER_TIME_FACTOR);
}

}  // namespace

// T is the concrete class, so week and month each get their own field list although the members
// live in the shared base.
template <class T>
void InfiniteGuildPeriod::registerAs(const char* element) {
  Bean::setBeanFieldData<T>(
      element, { Bean::field("guild_id", &T::guild_id), Bean::field("inf_key", &T::inf_key),
                 Bean::field("point", &T::point), Bean::field("rank", &T::rank),
                 Bean::field("name", &T::name) });
}

void InfiniteGuildWeek::init() {
  registerAs<InfiniteGuildWeek>("inf_guild_week");
}

void InfiniteGuildMonth::init() {
  registerAs<InfiniteGuildMonth>("inf_guild_month");
}

// The result tells only how the entry's own fields decoded; the nested list doesn't affect it.
bool InfiniteGuildPeriod::setData(engine::xml::Node element) {
  const bool ok = Bean::setData(element);
  std::vector<std::shared_ptr<RankItem>> items;
  const engine::xml::Node list = engine::xml::firstChild(element, "rank_item_list");
  const BeanClass* itemClass = Bean::classOf<RankItem>();
  if (list && itemClass) {
    for (engine::xml::Node row : engine::xml::elements(list)) {
      if (std::string_view(row.name()) != "rank_item") continue;
      auto item = std::make_shared<RankItem>();
      Bean::decodeAs(*item, *itemClass, row);
      items.push_back(std::move(item));
    }
  }
  // Runs even when no list was found, so ranks from an earlier decode never survive a new one.
  setItemList(items);
  return ok;
}

void InfiniteGuildPeriod::setItemList(const std::vector<std::shared_ptr<RankItem>>& list) {
  listRankItemDict.clear();
  for (const auto& item : list) setOne(item);
}

// Null items are dropped. Two items with the same rank share one key, so the later one replaces
// the earlier.
void InfiniteGuildPeriod::setOne(std::shared_ptr<RankItem> item) {
  if (!item) return;
  const std::int32_t rank = item->rank;
  listRankItemDict[rank] = std::move(item);
}

void InfiniteGuildPeriod::SetRealPoint() {
  realPoint = shownPoints(point);
}

void InfinitePlayerWeek::init() {
  using M = InfinitePlayerWeek;
  Bean::setBeanFieldData<M>(
      "inf_player_week",
      { Bean::field("inf_key", &M::inf_key), Bean::field("point", &M::point),
        Bean::field("get_reward", &M::get_reward), Bean::field("reward", &M::reward),
        Bean::field("point_reward", &M::point_reward) });
}

void InfinitePlayerWeek::SetRealPoint() {
  realPoint = shownPoints(point);
}

void InfinitePlayerMonth::init() {
  using M = InfinitePlayerMonth;
  Bean::setBeanFieldData<M>(
      "inf_player_month",
      { Bean::field("inf_key", &M::inf_key), Bean::field("point", &M::point),
        Bean::field("get_reward", &M::get_reward), Bean::field("reward", &M::reward) });
}
