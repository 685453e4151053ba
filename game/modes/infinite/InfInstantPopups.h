#pragma once
// The two instant-clear popups of the infinite dungeons. Both offer to
// clear the floor once or five times with its keys, after a confirmation,
// and show the instant tickets owned; they differ in how they open.
//
// "use_inf_instant_select" (UseInfInstantSelectPopup): argument [0] the
// floor (InfiniteInfoModel). No screen opens it yet.
// "use_inf_instant_result" (UseInfInstantResultPopup): argument [0] the
// rewards an instant clear granted (a list of RewardItem); the floor to
// repeat is the one the clear stored (InfiniteLogic::currInfInfoModel). It
// shows one slot per reward, up to its kSlots slots; equipment materials
// fill theirs with picture, name and amount.
//
// Children: "txt_cnt_instant_ticket" (Text); the result popup's slots
// "rewards/slot1" to "rewards/slot4", each with "img" (RawImage),
// "txtName" and "txtAmount" (Text). Actions "onClickAttackByInstant",
// "onClickAttackByInstant5", "onClose".

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "rewards/RewardItem.h"
#include "shell/Popup.h"

class InfInstantPopup : public engine::Component {
public:
  void onStart();
  void onClose();
  void onClickAttackByInstant();
  void onClickAttackByInstant5();
  void noAct() {}
  void doInstant();
  void doInstant5();
  void showTickets();

  engine::Handle<engine::Text> txt_cnt_instant_ticket;
  std::shared_ptr<InfiniteInfoModel> currModel;
  engine::Handle<Popup> basePopup;

protected:
  template <class T>
  static void registerAs(const char* name);

private:
  void confirm(int count);
  void clear(int count);
};

class UseInfInstantSelectPopup : public InfInstantPopup {
public:
  static void registerType();
  void onEnable() override;
};

class UseInfInstantResultPopup : public InfInstantPopup {
public:
  static constexpr int kSlots = 4;

  static void registerType();
  void awake() override;
  void onEnable() override;

  void Build(const std::vector<std::shared_ptr<RewardItem>>& rewardList);

  std::vector<engine::ObjectHandle> go_reward_slot;
  std::vector<engine::Handle<engine::RawImage>> img_reward;
  std::vector<engine::Handle<engine::Text>> txt_reward_name;
  std::vector<engine::Handle<engine::Text>> txt_reward_amount;
};
