#pragma once
// The server's second event record, "event_model". Answers may carry it;
// the client keeps it as decoded and no screen reads it.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class EventModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t sub_id { 0 };
  std::string type;
  std::int64_t start_at { 0 };
  std::int64_t end_at { 0 };
  std::string title;
  std::string banner;
  std::string detail;
  std::string link;

  static void init();
};
