#pragma once
// "cardget": the first thing an item-shop purchase granted, with a line on
// how many were bought when more than one was.
// Arguments: [0] the title (std::string), [1] the reward
// (std::shared_ptr<RewardItem>), [2] optionally the count (int); a wrongly
// typed entry reads as none, and without a count the last one stays.
//
// Scene children: "title", "desc" (Text), "img_item" (imgItem). Action
// "onClickEnter".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"
#include "rewards/imgItem.h"
#include "shell/Popup.h"

class CardGetPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;

  void onStart();
  void SetDesc();
  void onClickEnter();

  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> desc;
  engine::Handle<Popup> basePopup;
  std::shared_ptr<RewardItem> item;
  engine::Handle<imgItem> img_item;
  int cnt_item { 1 };
};
