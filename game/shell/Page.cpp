/*
 * Registers the page with the manager when its object is created and, with loadCompleteOnShow set,
 * reports loading as finished each time it is enabled.
 */
#include "shell/Page.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/GameView.h"
#include "title/TextureLoader.h"

void Page::registerType() {
  engine::ComponentRegistry::add<Page>("Page")
      .field("key", &Page::key)
      .field("group", &Page::group)
      .field("loadCompleteOnShow", &Page::loadCompleteOnShow);
}

void Page::awake() {
  GameView::registerPage(object(), key, group);
}

void Page::onEnable() {
  if (loadCompleteOnShow) TextureLoader::loadComplete();
}
