/*
 * Hands its game object to GameView under its key and group when it awakes.
 */
#include "shell/Page.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/GameView.h"

void Page::registerType() {
  engine::ComponentRegistry::add<Page>("Page")
      .field("key", &Page::key)
      .field("group", &Page::group);
}

void Page::awake() {
  GameView::registerPage(object(), key, group);
}
