#pragma once
// A row of the master table "notice": one announcement of the notice
// popup and the home page's notice line.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class NoticeModel : public Bean {
public:
  std::int32_t id { 0 };
  // Higher is newer.
  std::int32_t order { 0 };
  std::string title;
  std::string detail;
  // Unix seconds.
  std::int64_t write_at { 0 };

  static void init();
};
