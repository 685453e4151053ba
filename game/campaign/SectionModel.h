#pragma once
// Chapter rows of the master table, the player's progress in one chapter,
// and the story and map-point rows the campaign store files.

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/Bean.h"

class SectionModel : public Bean {
public:
  std::int32_t id { 0 };
  // 1 normal, 2 hard, 3 day-of-week, 4 event.
  std::int32_t type { 0 };
  std::string name;
  std::string desc;
  std::string image;
  std::string map_info;
  std::int32_t map_id { 0 };
  std::int32_t region_x { 0 };
  std::int32_t region_y { 0 };
  std::int32_t map_x { 0 };
  std::int32_t map_y { 0 };
  std::int32_t idx { 0 };
  std::int32_t puzzle_id { 0 };
  std::int32_t req_section { 0 };

  static void init();
  // From map_info's first two blank-separated numbers; a part that is
  // missing or not an integer reads 0 (logged).
  void makeRegion();
  std::string GetName() const;
  std::string GetDesc() const;
};

class Section : public Bean {
public:
  std::int32_t section_id { 0 };
  std::string stage_reward;
  std::int32_t is_new { 0 };
  std::string view_new;

  static void init();
  std::shared_ptr<SectionModel> model() const;
  std::int32_t getClearTotal() const;
  // The digit at position idx (the stage's idx - 1); 0 outside the text.
  std::int32_t getSatgeInfo(int idx) const;
  std::int32_t getViewInfo(int idx) const;
};

class StoryModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t idx { 0 };
  std::string data;
  static void init();
};

class MapModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t section_id { 0 };
  std::int32_t idx { 0 };
  std::int32_t type { 0 };
  std::string name;
  std::string desc;
  std::int32_t x { 0 };
  std::int32_t y { 0 };
  static void init();
};
