#pragma once
// The relation room's header: the character's relation level, experience
// gauge (238 wide when full), relation stat bonus in percent and name.
//
// Scene children: "txt_level", "txt_exp", "txt_atk", "txt_hp", "txt_name"
// (Text) and "rt_gauge_exp" (the bar).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class Card;

class RelationRoomTop : public engine::Component {
public:
  static constexpr float kGaugeWidth = 238;

  static void registerType();

  void Build(const std::shared_ptr<Card>& card);

  engine::Handle<engine::Text> txt_level, txt_exp, txt_atk, txt_hp, txt_name;
  engine::ObjectHandle rt_gauge_exp;
};
