/*
 * Gives access by number to five expedition slots that the record keeps as separately named
 * fields. slot() turns a number into pointers to that slot's fields, and the single-slot getters
 * read through it, falling back to 1, 0 or no value when the number is unknown. Remaining times
 * are a snapshot: makeRemainTime works them out from the end times, and getMapRemainTime only
 * returns what the last such call stored. It therefore has to run again after the end times change
 * and as time passes. The remaining methods go through the slots to count them, collect their
 * cards or look for a finished one.
 */
#include "modes/expedition/PlayerSearchNew.h"

#include <string_view>

#include "engine/io/Numbers.h"
#include "modes/TextPieces.h"
#include "shell/ClientTime.h"

void PlayerSearchNew::init() {
  using M = PlayerSearchNew;
  // The update_remain fields are left out because makeRemainTime computes them on the client.
  Bean::setBeanFieldData<M>("player_search_new",
                            { Bean::field("map1", &M::map1),
                              Bean::field("map1_status", &M::map1_status),
                              Bean::field("map1_army_data", &M::map1_army_data),
                              Bean::field("map1_time", &M::map1_time),
                              Bean::field("map1_end_at", &M::map1_end_at),
                              Bean::field("map2", &M::map2),
                              Bean::field("map2_status", &M::map2_status),
                              Bean::field("map2_army_data", &M::map2_army_data),
                              Bean::field("map2_time", &M::map2_time),
                              Bean::field("map2_end_at", &M::map2_end_at),
                              Bean::field("map3", &M::map3),
                              Bean::field("map3_status", &M::map3_status),
                              Bean::field("map3_army_data", &M::map3_army_data),
                              Bean::field("map3_time", &M::map3_time),
                              Bean::field("map3_end_at", &M::map3_end_at),
                              Bean::field("map4", &M::map4),
                              Bean::field("map4_status", &M::map4_status),
                              Bean::field("map4_army_data", &M::map4_army_data),
                              Bean::field("map4_time", &M::map4_time),
                              Bean::field("map4_end_at", &M::map4_end_at),
                              Bean::field("map5", &M::map5),
                              Bean::field("map5_status", &M::map5_status),
                              Bean::field("map5_army_data", &M::map5_army_data),
                              Bean::field("map5_time", &M::map5_time),
                              Bean::field("map5_end_at", &M::map5_end_at),
                              Bean::field("refresh_count", &M::refresh_count) });
}

// The view holds pointers into this object, not copies: it shows later changes to the fields and
// must not outlive the record.
std::optional<PlayerSearchNew::SlotView> PlayerSearchNew::slot(std::int32_t idx) const {
  switch (idx) {
    case 1:
      return SlotView { &map1,      &map1_status, &map1_army_data,
                        &map1_time, &map1_end_at, &update_remain1 };
    case 2:
      return SlotView { &map2,      &map2_status, &map2_army_data,
                        &map2_time, &map2_end_at, &update_remain2 };
    case 3:
      return SlotView { &map3,      &map3_status, &map3_army_data,
                        &map3_time, &map3_end_at, &update_remain3 };
    case 4:
      return SlotView { &map4,      &map4_status, &map4_army_data,
                        &map4_time, &map4_end_at, &update_remain4 };
    case 5:
      return SlotView { &map5,      &map5_status, &map5_army_data,
                        &map5_time, &map5_end_at, &update_remain5 };
    default:
      return std::nullopt;
  }
}

// For "12*3", part 0 gives 12 and part 1 gives 3. A text of just "12" has no part 1, so its level
// reads as 1.
std::int32_t PlayerSearchNew::mapPart(std::int32_t idx, std::size_t part) const {
  const auto s = slot(idx);
  if (!s) return 1;
  const auto parts = textPieces(*s->map, '*');
  if (parts.size() <= part) return 1;
  return engine::numbers::parseInt(parts[part]).value_or(1);
}

std::int32_t PlayerSearchNew::getMapId(std::int32_t idx) const {
  return mapPart(idx, 0);
}

std::int32_t PlayerSearchNew::getMapLevel(std::int32_t idx) const {
  return mapPart(idx, 1);
}

std::int32_t PlayerSearchNew::getMapStatus(std::int32_t idx) const {
  const auto s = slot(idx);
  return s ? *s->status : 0;
}

// No value marks an unknown slot number, while a slot without cards gives an empty string.
std::optional<std::string> PlayerSearchNew::getArmyData(std::int32_t idx) const {
  const auto s = slot(idx);
  if (!s) return std::nullopt;
  return *s->army;
}

std::int32_t PlayerSearchNew::getMapTime(std::int32_t mapId) const {
  const auto s = slot(mapId);
  return s ? *s->time : 0;
}

std::int32_t PlayerSearchNew::getMapRemainTime(std::int32_t mapId) const {
  const auto s = slot(mapId);
  return s ? *s->remain : 0;
}

void PlayerSearchNew::makeRemainTime() {
  // The views from slot() are read-only, so the results are written through this table. Its order
  // must follow the slot numbers, since slot idx is stored at position idx - 1.
  std::int32_t* const remains[] = { &update_remain1, &update_remain2, &update_remain3,
                                    &update_remain4, &update_remain5 };
  for (std::int32_t idx = 1; idx <= max_map_count; ++idx) {
    // Dereferenced without a check because idx stays within 1 to max_map_count, and slot() knows
    // each of those numbers. Raising that constant also needs a new case in slot() and a new entry
    // in remains.
    const std::int64_t endAt = *slot(idx)->endAt;
    *remains[idx - 1] = endAt < 1 ? 0 : ClientTime::getRemainTime(endAt);
  }
}

std::int32_t PlayerSearchNew::getSearchingCount() const {
  std::int32_t n = 0;
  // Finished slots count too, as their status is also above 0: statuses 1, 2, 0, 0, 1 give 3.
  for (std::int32_t idx = 1; idx <= 5; ++idx)
    if (getMapStatus(idx) > 0) ++n;
  return n;
}

std::vector<std::int32_t> PlayerSearchNew::getSearchingCardId() const {
  std::vector<std::int32_t> out;
  for (std::int32_t idx = 1; idx <= 5; ++idx) {
    const auto army = getArmyData(idx);
    if (!army || army->empty()) continue;
    // "101,0,205" adds 101 and 205. The slot's status is not consulted, so cards are reported for
    // as long as the text lists them, and an id listed twice is added twice.
    for (std::string_view token : textPieces(*army, ','))
      if (const auto id = engine::numbers::parseInt(token); id && *id != 0) out.push_back(*id);
  }
  return out;
}

bool PlayerSearchNew::getMapSearchComplete() const {
  // Goes by the status alone: a slot whose remaining time has run out does not count until its
  // status is 2.
  for (std::int32_t idx = 1; idx <= max_map_count; ++idx)
    if (getMapStatus(idx) == 2) return true;
  return false;
}
