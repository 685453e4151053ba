#pragma once
// A card of a tutorial battle hand ("tutorialCardModel"), kept by the card
// store and read by the story subsystem.

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/Bean.h"

class TutorialCardModel : public Bean {
public:
  std::int32_t section_id { 0 };
  std::int32_t stage_idx { 0 };
  std::string card_type;
  std::int32_t id { 0 };
  std::int32_t level { 0 };
  std::int32_t index { 0 };

  enum class CARD_TYPE { ally = 0, enemy = 1 };

  static void init();
  // The side named by `card_type` (exact); none for any other text.
  std::optional<CARD_TYPE> GetCardType() const;
};
