#pragma once
// A character line of one card (its use, key, level, text and animation).
// The relation store keeps the table; the story subsystem files the lines
// into each card's line book.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class ScriptModel : public Bean {
public:
  std::int32_t card_id { 0 };
  // 1 normal, 2 normal from a relation level on, 3 keyed, 4 encouragement,
  // 5 home page, 6 tower page.
  std::int32_t type { 0 };
  std::int32_t idx { 0 };
  std::int32_t req_level { 0 };
  std::string dialog;
  std::string state;
  std::string pos;
  std::int32_t imo { 0 };

  static void init();
};
