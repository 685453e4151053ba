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
  // requested when the line first shows that combination. A line already
  // showing that combination, count and state is left alone.
  void Build(const DCombinationBuff& comb_buff);

  engine::Handle<engine::Text> text_name;
  engine::ObjectHandle bg_on;
  engine::Handle<engine::Image> icon_image;
  engine::ObjectHandle uifxCombinationBuffOn;

private:
  // What the line shows now (no combination before the first build).
  const void* m_shownModel { nullptr };
  int m_shownCount { -1 };
  int m_shownTotal { -1 };
  bool m_shownActive { false };
};
