/*
 * Keeps the story hand-off in statics and lends it to scene control, the main scene and the player
 * logic through hooks. The hooks work on the statics at the time of each call, so later changes
 * are seen without another install.
 */
#include "campaign/InterDialogue.h"

#include "protocol/PlayerLogic.h"
#include "shell/GameMain.h"
#include "shell/SceneControl.h"

std::optional<std::string> InterDialogue::textName;
std::optional<std::string> InterDialogue::textName2;
std::optional<std::string> InterDialogue::playerName;
bool InterDialogue::IS_EPISODE_BACK = false;

void InterDialogue::install() {
  SceneControl::Hooks& scene = SceneControl::hooks;
  scene.storyTextName = [] { return textName; };
  scene.storyTextName2 = [] { return textName2; };
  // Replaces the two story names only; playerName keeps its value, unlike in setInterDialogue
  // below.
  scene.setStoryTextNames = [](std::optional<std::string> first,
                               std::optional<std::string> second) {
    textName = std::move(first);
    textName2 = std::move(second);
  };
  scene.isEpisodeBack = [] { return IS_EPISODE_BACK; };
  GameMain::hooks.setInterDialogue = [](const std::string& name, std::optional<std::string> first,
                                        std::optional<std::string> second) {
    playerName = name;
    textName = std::move(first);
    textName2 = std::move(second);
  };
  PlayerLogic::hooks.setStoryPlayerName = [](const std::string& name) { playerName = name; };
}

// Empties the values but leaves the installed hooks in place.
void InterDialogue::reset() {
  textName.reset();
  textName2.reset();
  playerName.reset();
  IS_EPISODE_BACK = false;
}
