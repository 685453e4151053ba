#pragma once
// One task of a main quest group in "main_quest": its description, its
// progress against the target of its table row and a cover once done.
//
// Scene children: "txt_quest_name", "txt_gauge" (Text), "rt_gauge" (the
// gauge rectangle), "go_cover".

#include <memory>

#include "campaign/Quest2.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class MainQuestSlot : public engine::Component {
public:
  static void registerType();

  void build(std::shared_ptr<Quest2> quest);
  void clear();

  engine::Handle<engine::Text> txt_quest_name;
  engine::ObjectHandle rt_gauge;
  engine::Handle<engine::Text> txt_gauge;
  engine::ObjectHandle go_cover;
  std::shared_ptr<Quest2> cur_quest;
  float gauge_x { 0 };
  bool is_set_gauge { false };
};
