#pragma once
// "combination_info": one combination's name and its effect at every
// level, the current level marked. Argument: [0] the combination
// (std::shared_ptr<CombinationModel>); anything else shows nothing.
//
// Fields set in the scene: "text_name", "text_info" (Text).

#include <memory>

#include "cards/CombinationModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class CombinationInfoPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void Build(const std::shared_ptr<CombinationModel>& model);

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> text_name;
  engine::Handle<engine::Text> text_info;
  std::shared_ptr<CombinationModel> comb_model;
};
