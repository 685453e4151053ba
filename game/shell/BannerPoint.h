#pragma once
// A page-indicator dot drawn by a raw image: values from 10 up show the
// selected texture.

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"

class BannerPoint : public engine::Component {
public:
  static void registerType();

  void Build(int value);
  void Clear();

  engine::AssetRef<engine::Texture> imgSelected;
  engine::AssetRef<engine::Texture> imgNormal;
  engine::Handle<engine::RawImage> imgPoint;
};
