#pragma once
// Master record "artificeModel": a skill card's artifice text and picture.
// Registered so that the element decodes; nothing keeps the rows yet.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class ArtificeModel : public Bean {
public:
  std::int32_t card_id { 0 };
  std::string detail;
  std::string image;

  static void init();
};
