#pragma once
// A flag picked from a fixed sprite list by id. The last sprite of the list
// is never shown; an id at or past it, or a negative one, hides the flag.
//
// Scene fields: "charFlagImages" (sprites), "imgFlag" (Image child).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

class CharFLag : public engine::Component {
public:
  static void registerType();

  void init() {}
  void setData(int imgId);

  std::vector<engine::AssetRef<engine::Sprite>> charFlagImages;
  engine::Handle<engine::Image> imgFlag;
};
