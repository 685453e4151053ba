#pragma once
// One combination row of "combination": its name, whether it is ready for
// the shown deck, its level and gauge, the level stars and the current
// effect, with a cell per member card.
//
// Fields set in the scene: "text_combination_name", "text_ready",
// "text_combination_level", "text_combination_info" (Text), "flag_cover",
// "view_card_list" (CombinationCardSlot list), "img_level_gauge" (Image),
// "level_guide_star" (objects with children "cover" and "Text"). Action
// "ClickButtonInfo".

#include <memory>
#include <vector>

#include "cards/CombinationCardSlot.h"
#include "cards/CombinationModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CombinationListItem : public engine::Component {
public:
  static void registerType();

  void Build(int deploy_index, std::shared_ptr<CombinationModel> model);
  void ClickButtonInfo();
  bool getIsReady() const { return is_ready; }

  engine::Handle<engine::Text> text_combination_name;
  engine::Handle<engine::Text> text_ready;
  engine::Handle<engine::Text> text_combination_level;
  engine::Handle<engine::Text> text_combination_info;
  engine::ObjectHandle flag_cover;
  std::vector<engine::Handle<CombinationCardSlot>> view_card_list;
  engine::Handle<engine::Image> img_level_gauge;
  std::vector<engine::ObjectHandle> level_guide_star;
  std::shared_ptr<CombinationModel> comb_model;
  bool is_ready { false };
};
