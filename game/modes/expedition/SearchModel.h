#pragma once
// The older expedition's master rows: an area ("searchModel") and the
// unread "search_view_reward_model". Registered, with the record
// "player_search", only by SearchData::initRecords, which start-up does not
// call.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class SearchModel : public Bean {
public:
  std::int32_t id { 0 };
  // Shown unchanged.
  std::string name;
  // Background picture name.
  std::string image;
  // Stars.
  std::int32_t difficult { 0 };
  // Minutes.
  std::int32_t use_time { 0 };
  std::string slot_cond1;
  std::string slot_cond2;
  std::string slot_cond3;
  std::string slot_cond4;
  // The text under each of the four card places.
  std::string slot_desc1;
  std::string slot_desc2;
  std::string slot_desc3;
  std::string slot_desc4;
  std::int32_t silver { 0 };

  // Places 1 to 4; empty for any other.
  const std::string& slotDesc(std::int32_t place) const;
  // "★" once per star.
  std::string starText() const;
  // Whole hours from an hour on, else minutes, from the text table.
  std::string timeText() const;

  static void init();
};

class SearchViewRewardModel : public Bean {
public:
  std::string search_view_reward_model;

  static void init();
};
