#pragma once
// Where a daily or weekly quest's go button takes the player: the page or
// scene where its condition is done, by condition name, with the feature
// gates of the PvP room, the tower, the expeditions and the infinite
// dungeons (a locked feature shows its notice and opens nothing).

#include <string>

class Quest2;

class QuestGoTo {
public:
  // What a condition opens.
  enum class Target { None, Page, Relation, BattleRoom, Tower, Search, Infinite };
  struct Route {
    Target target { Target::None };
    // The page key (Target::Page).
    std::string page;
    // The gate's constants and locked notice (gated scenes only).
    std::string openSection;
    std::string openStage;
    std::string lockedNotice;
  };

  static Route routeOf(const std::string& cond);
  // Whether the player's progress opens the gated feature; true while
  // Game::stageDistrict is off.
  static bool isOpen(const Route& route);
  // Opens the condition's screen, or shows the locked notice.
  static void go(const Quest2& quest);
};
