#pragma once
// "main_quest": the chain of main quest groups, one group at a time, no
// arguments. Shows the group's title with its progress, its tasks, its two
// rewards and the claim button; the paging buttons move through the
// groups. Opens on the first group whose reward is not claimed yet. Redraws
// only on its own actions.
//
// Scene children: "txt_group_name", "txt_reward1", "txt_reward2",
// "txt_cover_not_yet" (Text), "btn_quest_left", "btn_quest_right",
// "btn_reward" (Button), "img_reward1", "img_reward2" (RawImage),
// "tr_parent_scroll" (the rows' holder), "go_cover", "go_cover_not_yet";
// the row template "go_main_quest_slot" (a MainQuestSlot). Actions
// "onClickQuestLeft", "onClickQuestRight", "onClickBtnReward",
// "onClickLastReward" (1, 2), "onClose".

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/MainQuestSlot.h"
#include "campaign/Quest2.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"
#include "shell/Popup.h"

class MainQuestPopup : public engine::Component {
public:
  static constexpr const char* kCompleteMark = " 완료";

  static void registerType();

  void awake() override;
  void onEnable() override;

  void clear();
  void build();
  void showBtnQuest(const std::string& type, bool isShow);
  static void setRewardImage(const RewardItem& item, engine::RawImage* img_reward,
                             engine::Text* txt_reward);
  void clearListQuestSlot();
  void onClickQuestLeft();
  void onClickQuestRight();
  void onClickBtnReward();
  static bool chkCompleteQuestAll(const std::vector<std::shared_ptr<Quest2>>& list);
  void completeGetReward();
  void onClickLastReward(int idx);
  void onClose();

  engine::Handle<engine::Text> txt_group_name;
  engine::Handle<engine::Button> btn_quest_left;
  engine::Handle<engine::Button> btn_quest_right;
  engine::ObjectHandle go_main_quest_slot;
  engine::ObjectHandle tr_parent_scroll;
  engine::Handle<engine::RawImage> img_reward1;
  engine::Handle<engine::RawImage> img_reward2;
  engine::Handle<engine::Text> txt_reward1;
  engine::Handle<engine::Text> txt_reward2;
  engine::Handle<engine::Button> btn_reward;
  engine::ObjectHandle go_cover;
  engine::ObjectHandle go_cover_not_yet;
  engine::Handle<engine::Text> txt_cover_not_yet;

  int start_id { 0 };
  int num_group_count { 0 };
  int max_count { 0 };
  int cur_group_id { 0 };
  std::vector<engine::Handle<MainQuestSlot>> list_go_main_quest_slot;
  std::optional<std::array<RewardItem, 2>> last_reward;
  engine::Handle<Popup> basePopup;

private:
  int firstUnclaimedGroup() const;
  std::vector<std::shared_ptr<Quest2>> questsOfGroup(int groupId) const;
};
