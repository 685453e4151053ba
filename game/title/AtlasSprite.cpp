/*
 * Sets an image's sprite once, on awake, from the atlases AtlasMgr holds, so AtlasMgr::init must
 * have run before.
 */
#include "title/AtlasSprite.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "title/AtlasMgr.h"

void AtlasSprite::registerType() {
  engine::ComponentRegistry::add<AtlasSprite>("AtlasSprite")
      .field("key", &AtlasSprite::key)
      .field("imgName", &AtlasSprite::imgName);
}

void AtlasSprite::awake() {
  // With either name unset, the image keeps the sprite it already has.
  if (key.empty() || imgName.empty()) return;
  if (auto* image = getComponent<engine::Image>())
    image->setSprite(AtlasMgr::getAtlasSprite(key, imgName));
}
