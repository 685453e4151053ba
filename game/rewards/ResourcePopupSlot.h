#pragma once
// One row of the resource popup: picture, name, description, amount held
// and where to get more.
//
// Scene children: "imgItem" (RawImage), "resourceName", "resourceDesc",
// "resourceAmount", "resourceGetPlace" (Text).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/ResourceItem.h"

class ResourcePopupSlot : public engine::Component {
public:
  static void registerType();

  void Build(const ResourceItem& item);

  engine::Handle<engine::RawImage> imgItem;
  engine::Handle<engine::Text> resourceName;
  engine::Handle<engine::Text> resourceDesc;
  engine::Handle<engine::Text> resourceAmount;
  engine::Handle<engine::Text> resourceGetPlace;
};
