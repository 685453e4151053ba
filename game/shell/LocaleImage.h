#pragma once
// Replaces an image's sprite with the localised picture of `key` from the
// folder of the current language (Setting::locale_image) when its object is
// created. Until the picture arrives, and when it never does, the image
// keeps its sprite.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

class LocaleImage : public engine::Component {
public:
  static void registerType();

  void awake() override;

  // Asset key of the picture; empty: nothing happens.
  std::string key;
  // File extension; empty: "png".
  std::string ext;
  // Sprite size wanted; 0 (either): the size of the current sprite.
  float width { 0 };
  float height { 0 };
  // The sprite rectangle it settled on.
  engine::Rect rect;
  engine::Vec2 pivot { 0.5f, 0.5f };
};
