#pragma once
// One line of the battle's combination list: the combination's icon, its
// name with how many of its member cards are on the lane out of how many it
// needs, and the highlight shown while it is active (yellow text, icon in
// colour) or the gray look while it is not.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DCombinationBuff;

class DCombinationBuffItem : public engine::Component {
public:
  static void registerType();

  // Redraws the line from the combination's current state; its icon is
  // requested again (the loader answers from its cache).
  void Build(const DCombinationBuff& comb_buff);

  engine::Handle<engine::Text> text_name;
  engine::ObjectHandle bg_on;
  engine::Handle<engine::Image> icon_image;
  engine::ObjectHandle uifxCombinationBuffOn;
};
