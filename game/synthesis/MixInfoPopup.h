#pragma once
// "mix_info": what a recipe makes and its price; the confirm button sends
// the mix and closes at once (the mix page redraws on the card store's
// notice).
//
// Arguments: [0] the recipe (std::shared_ptr<MixModel>), [1] for a card
// recipe the four material card ids joined by "," (std::string; missing
// means none). Children: "armySlot" (MixMatSlot), "scrollSlot"
// (MixScrollSlot), "textArmyName", "textPrice", "imgSilver", "imgPowder".
// Actions "doMixArmy", "onClose".

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "synthesis/MixSlots.h"

class MixModel;

class MixInfoPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  void Clear();
  void Build();
  void doMixArmy();
  void onClose();

  engine::Handle<MixMatSlot> armySlot;
  engine::Handle<MixScrollSlot> scrollSlot;
  engine::Handle<engine::Text> textArmyName;
  engine::Handle<engine::Text> textPrice;
  engine::Handle<engine::Image> imgSilver;
  engine::Handle<engine::Image> imgPowder;
  engine::Handle<Popup> basePopup;
  std::shared_ptr<MixModel> model;
  std::optional<std::string> paramStr;
};
