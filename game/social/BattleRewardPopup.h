#pragma once
// "battle_reward": the reward of each war grade, highest grade first. Rows
// are copies of "UI/ListItem/BattlePreRewardSlot", kept for the next
// showing; the list grows by one row height per grade.
//
// Fields: "scrollContent" (when the scene leaves it unset, the child
// "스크롤/마스크/리스트"). Actions "onClose", "openHelp".

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "shell/Popup.h"
#include "social/BattleRewardSlot.h"

class BattleRewardPopup : public engine::Component {
public:
  static constexpr const char* kRowTemplate = "UI/ListItem/BattlePreRewardSlot";
  static constexpr const char* kScrollContent = "스크롤/마스크/리스트";
  static constexpr float kRowHeight = 108;
  static constexpr float kContentExtra = 500;

  static void registerType();

  void onEnable() override;

  void onClose();
  void openHelp();

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle scrollContent;
  std::shared_ptr<const engine::Template> listitem;
  std::map<int, engine::Handle<BattleRewardSlot>> curRewardItemList;
  int rewardCount { 0 };
};
