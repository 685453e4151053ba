#pragma once
// The player's five expedition slots (record "player_search_new"): each
// slot's offered map and star level, status, cards sent, duration and end,
// and the refresh count; with the slot accessors the expedition screens,
// badges, notifications and card lists read. Slots are numbered 1 to 5; any
// other number reads as a neutral value.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Bean.h"

class PlayerSearchNew : public Bean {
public:
  // The expedition slots the client shows and checks.
  static constexpr std::int32_t max_map_count = 5;

  // "map id*level".
  std::string map1;
  // 0 idle, 1 searching, 2 complete.
  std::int32_t map1_status { 0 };
  // Card ids separated by ",".
  std::string map1_army_data;
  // Hours.
  std::int32_t map1_time { 0 };
  std::int64_t map1_end_at { 0 };
  std::string map2;
  std::int32_t map2_status { 0 };
  std::string map2_army_data;
  std::int32_t map2_time { 0 };
  std::int64_t map2_end_at { 0 };
  std::string map3;
  std::int32_t map3_status { 0 };
  std::string map3_army_data;
  std::int32_t map3_time { 0 };
  std::int64_t map3_end_at { 0 };
  std::string map4;
  std::int32_t map4_status { 0 };
  std::string map4_army_data;
  std::int32_t map4_time { 0 };
  std::int64_t map4_end_at { 0 };
  std::string map5;
  std::int32_t map5_status { 0 };
  std::string map5_army_data;
  std::int32_t map5_time { 0 };
  std::int64_t map5_end_at { 0 };
  std::int32_t refresh_count { 0 };

  // Not part of the record: seconds left to each slot's end as of the last
  // makeRemainTime (0 without an end, negative once passed).
  std::int32_t update_remain1 { 0 };
  std::int32_t update_remain2 { 0 };
  std::int32_t update_remain3 { 0 };
  std::int32_t update_remain4 { 0 };
  std::int32_t update_remain5 { 0 };

  // 1 when the part is missing or no whole number, and for other slots.
  std::int32_t getMapId(std::int32_t idx) const;
  std::int32_t getMapLevel(std::int32_t idx) const;
  std::int32_t getMapStatus(std::int32_t idx) const;
  // None for other slots.
  std::optional<std::string> getArmyData(std::int32_t idx) const;
  // Both take a slot number.
  std::int32_t getMapTime(std::int32_t mapId) const;
  std::int32_t getMapRemainTime(std::int32_t mapId) const;
  void makeRemainTime();
  std::int32_t getSearchingCount() const;
  // Slot order, then card order; empty, 0 and unreadable tokens left out.
  std::vector<std::int32_t> getSearchingCardId() const;
  bool getMapSearchComplete() const;

  static void init();

private:
  struct SlotView {
    const std::string* map;
    const std::int32_t* status;
    const std::string* army;
    const std::int32_t* time;
    const std::int64_t* endAt;
    const std::int32_t* remain;
  };
  // None for a slot number outside 1 to 5.
  std::optional<SlotView> slot(std::int32_t idx) const;
  std::int32_t mapPart(std::int32_t idx, std::size_t part) const;
};
