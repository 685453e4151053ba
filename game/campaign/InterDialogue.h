#pragma once
// The hand-off into the story scene: which story the next scene change
// plays, and for whom. Written by the battle starts, the result screen, the
// name page and the episodes; read by the scene changes and the story scene.

#include <optional>
#include <string>

struct InterDialogue {
  static std::optional<std::string> textName;
  static std::optional<std::string> textName2;
  static std::optional<std::string> playerName;
  static bool IS_EPISODE_BACK;
  // Fills the story slots of scene control, the main scene and the player
  // logic with this hand-off.
  static void install();
  static void reset();
};
