/*
 * Defines the shared texts and flag of InterDialogue; reset leaves the texts absent rather than
 * empty.
 */
#include "campaign/InterDialogue.h"

std::optional<std::string> InterDialogue::textName;
std::optional<std::string> InterDialogue::textName2;
std::optional<std::string> InterDialogue::playerName;
bool InterDialogue::IS_EPISODE_BACK = false;

void InterDialogue::reset() {
  textName.reset();
  textName2.reset();
  playerName.reset();
  IS_EPISODE_BACK = false;
}
