#pragma once
// The per-battle key of a start answer. The client never looks inside the
// key: it goes back unchanged as "last_key" in the battle's end request.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class DefenceCrypt : public Bean {
public:
  std::int32_t type { 0 };
  std::string key;

  static void init();
  std::int32_t getType() const { return type; }
  const std::string& getKey() const { return key; }
};
