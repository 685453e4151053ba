#pragma once
// A duel opponent of the first fun event: its card, hint kind and lines.
// Kept by the relation store; the lobby's fun-event popup reads it.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class FuneventCharModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t card_id { 0 };
  std::int32_t type { 0 };
  std::string start;
  std::string lose;
  std::string win;
  std::string draw;

  static void init();
};
