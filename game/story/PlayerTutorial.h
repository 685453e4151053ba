#pragma once
// A feature tutorial flag as the server keeps it: the feature by name and
// 0 while its tutorial is still to be shown.

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/Bean.h"
#include "protocol/PlayerTutorialType.h"

class PlayerTutorial : public Bean {
public:
  std::string tutorialType;
  std::int32_t state { 0 };

  static void init();
  // The exact name, or the decimal text of a value; none for anything else.
  std::optional<PLAYER_TUTORIAL_TYPE> getTutorialType() const;
  PLAYER_TUTORIAL_STATE getState() const {
    return state != 0 ? PLAYER_TUTORIAL_STATE::complete : PLAYER_TUTORIAL_STATE::ready;
  }
};
