#pragma once
// Fills the image widget of its object with a sprite of a start-up atlas,
// chosen in the scene by atlas key and sprite name.

#include <string>

#include "engine/core/Component.h"

class AtlasSprite : public engine::Component {
public:
  static void registerType();

  void awake() override;

  // Set in the scene.
  std::string key;
  std::string imgName;
};
