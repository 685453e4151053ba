#pragma once
// The features with a one-time tutorial of their own, which the server
// tracks per player, and the spelling the server uses for each.

#include <optional>
#include <string_view>

enum class PLAYER_TUTORIAL_TYPE { tower = 0, pvp = 1, infinite = 2, search = 3 };
enum class PLAYER_TUTORIAL_STATE { ready = 0, complete = 1 };

inline std::string_view playerTutorialTypeName(PLAYER_TUTORIAL_TYPE type) {
  switch (type) {
    case PLAYER_TUTORIAL_TYPE::tower:
      return "tower";
    case PLAYER_TUTORIAL_TYPE::pvp:
      return "pvp";
    case PLAYER_TUTORIAL_TYPE::infinite:
      return "infinite";
    case PLAYER_TUTORIAL_TYPE::search:
      return "search";
  }
  return {};
}
