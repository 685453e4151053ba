#pragma once
// "rewardget": granted rewards one at a time, large, with name and amount.
// Arguments: [0] the title (std::string), [1] the rewards
// (std::vector<std::shared_ptr<RewardItem>>); a wrongly typed entry reads as
// none. Each press of confirm (or of the back key) shows the next reward;
// after the last it closes and runs the quest list's pending update. An
// empty or missing list closes at once, as after its last entry.
//
// Scene children: "title", "itemCount" (Text), "imgMain" (RawImage); field
// "imgBg" (RawImage) may be left unset. Action "onClickEnter".

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"
#include "shell/Popup.h"

class RewardGetPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;

  void onStart();
  void onClickEnter();
  void Build();

  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> itemCount;
  engine::Handle<Popup> basePopup;
  std::shared_ptr<RewardItem> rewardItem;
  std::vector<std::shared_ptr<RewardItem>> rewardList;
  int index { 0 };
  engine::Handle<engine::RawImage> imgMain;
  engine::Handle<engine::RawImage> imgBg;

private:
  void close();
  engine::Routine closeEmpty();
};
