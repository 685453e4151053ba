#pragma once
// The gacha mileage: a track of three steps, each with a threshold of
// mileage points and a reward. `MileageSlot` is one line of a track (name,
// the player's points, a gauge with the three step markers) that opens the
// popup "mileagereward" ([GachaMileageModel]), whose three cells show each
// step's threshold and reward and whose claim controls send the step.

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class GachaMileageModel;
class Popup;

class MileageSlot : public engine::Component {
public:
  // The track length the gauge and the markers are laid along.
  static constexpr float kTrackLength = 232.0f;

  static void registerType();
  void Build(std::shared_ptr<GachaMileageModel> model);
  void onClick();

  engine::Handle<engine::Text> mileName;
  engine::Handle<engine::Text> point;
  engine::ObjectHandle gaugePoint;
  engine::ObjectHandle mileage1;
  engine::ObjectHandle mileage2;
  engine::ObjectHandle mileage3;
  std::shared_ptr<GachaMileageModel> gmModel;
};

class MileageRewardPopupSlot : public engine::Component {
public:
  static void registerType();
  void Build(int threshold, const RewardItem& reward);
  void onClick();

  engine::Handle<engine::Text> slotMileage;
  engine::Handle<engine::RawImage> imgMain;
  engine::Handle<engine::Text> itemName;
  engine::Handle<engine::Text> itemCount;
  RewardItem rewardItem;
};

class MileageRewardPopup : public engine::Component {
public:
  static void registerType();
  void onStart();
  void onEnable() override;
  void onClose();
  // Claims the step of `grade` (1 to 3, set on the claim controls).
  void onClickReward(int grade);

  engine::Handle<Popup> basePopup;
  std::shared_ptr<GachaMileageModel> gmModel;
  engine::Handle<engine::Text> popupName;
  engine::Handle<engine::Text> popupDetail;
  engine::Handle<MileageRewardPopupSlot> rewardSlot1;
  engine::Handle<MileageRewardPopupSlot> rewardSlot2;
  engine::Handle<MileageRewardPopupSlot> rewardSlot3;
};
