/*
 * Registers the Dialogue type on install; reset passes to DialogueMain.
 */
#include "story/StoryModule.h"

#include "story/Dialogue.h"
#include "story/DialogueMain.h"

void StoryModule::install() {
  Dialogue::registerType();
}

void StoryModule::reset() {
  DialogueMain::reset();
}
