#pragma once
// A page-indicator dot drawn by a button's image (the lobby's event slots):
// values from 10 up show the selected dot.

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class SelectPoint : public engine::Component {
public:
  static void registerType();

  void Build(int value);
  void Clear();

  engine::AssetRef<engine::Sprite> imgSelected;
  engine::AssetRef<engine::Sprite> imgNormal;
  engine::Handle<engine::Button> btnPoint;
};
