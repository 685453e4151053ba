#pragma once
// A cell for one resource: its pre-placed icon, the amount held over the
// limit (green once the limit is reached) and its name. No screen of the
// game builds it; a scene that places one decides what it shows.
//
// Scene children: "textCount", "textName" (Text) and the fourteen icons
// (Image) named as the fields.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/ResourceItem.h"

class ResourceSlot : public engine::Component {
public:
  static void registerType();

  void Build(const std::optional<ResourceItem>& item);
  void Clear();
  void onStart() { Clear(); }
  void onEnd() {}

  engine::Handle<engine::Text> textCount;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::Image> imgMedal;
  engine::Handle<engine::Image> imgPoint;
  engine::Handle<engine::Image> imgTower;
  engine::Handle<engine::Image> imgAtk;
  engine::Handle<engine::Image> imgDef;
  engine::Handle<engine::Image> imgSupport;
  engine::Handle<engine::Image> imgPowder;
  engine::Handle<engine::Image> imgGachaPoint;
  engine::Handle<engine::Image> imgInstant;
  engine::Handle<engine::Image> imgWhetstone;
  engine::Handle<engine::Image> imgEnhanceFull;
  engine::Handle<engine::Image> imgEnhanceHalf;
  engine::Handle<engine::Image> imgEventPoint;
  std::optional<ResourceItem> curItem;
};
