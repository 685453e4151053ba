#pragma once
// "item_info": what one reward item is, its picture, name and description.
// Argument: [0] the RewardItem (by value); anything else opens it empty.
// Every showing starts from a cleared popup and reports loading complete,
// so the popup manager shows it once its picture has arrived (at once when
// there is no picture to wait for).
//
// Scene children: "imgItem" (RawImage), "textName", "textDetail" (Text);
// action "onClose".

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"
#include "shell/Popup.h"

class ItemInfoPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;

  void onStart();
  void Clear();
  void Build();
  void onClose();
  void onEnd() {}

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::RawImage> imgItem;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textDetail;
  std::optional<RewardItem> item;

private:
  // Fills the texts and asks for the picture; false for a type outside the
  // table.
  bool fill(const RewardItem& r);
};
