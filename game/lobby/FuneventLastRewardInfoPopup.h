#pragma once
// "funlastrewardinfo": the duel's cumulative rewards, one per 5 wins, each
// with its title and a cover once taken (all of them when every reward is
// taken; none without a duel record).
//
// Scene children: "qri1".."qri6" (QuestRewardItem), "txt_reward1".."6"
// (Text), "cover1".."6". Action "onClose".

#include <vector>

#include "campaign/QuestRewardItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class FuneventLastRewardInfoPopup : public engine::Component {
public:
  static constexpr int kRewards = 6;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onClose();

  std::vector<engine::Handle<QuestRewardItem>> qri;
  std::vector<engine::Handle<engine::Text>> txt_reward;
  std::vector<engine::ObjectHandle> cover;
  engine::Handle<Popup> basePopup;
};
