#pragma once
// VIP levels: the level table of the master data, the VIP button with the
// player's level in digit sprites, and the popup that lists each level's
// benefits and its reward. The client shows the levels; the server applies
// them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

class Popup;

class VipModel : public Bean {
public:
  std::int32_t level { 0 };
  std::int32_t ap_max { 0 };
  float battle_atk { 0 };
  float battle_def { 0 };
  float battle_hp { 0 };
  float get_exp { 0 };
  std::int32_t tower_key { 0 };
  std::int32_t war_point { 0 };
  std::int32_t talent_open { 0 };
  std::int32_t deploy_penalty { 0 };
  std::int32_t free_gacha { 0 };
  std::int32_t instant_ticket { 0 };
  std::int32_t next { 0 };
  std::string reward;
  std::string reward_detail;
  // The reward items of `reward`, blank-separated; none while it is empty.
  // A piece that does not read is left out (logged).
  std::optional<std::vector<RewardItem>> rewardList;

  static void init();
  void procReward();
  // The benefit and reward lines the popup shows for this level.
  std::string detailText() const;
};

// The player's VIP level in digit sprites and the experience still missing.
class VipBtn : public engine::Component {
public:
  static void registerType();
  void Build();
  void Clear();
  void onClick();

  engine::Handle<engine::Text> textRemain;
  engine::Handle<engine::Image> imgNum1;
  engine::Handle<engine::Image> imgNum2;
};

// One level's button in the popup.
class VipTab : public engine::Component {
public:
  static void registerType();
  void Build(int level, bool isSelected, std::function<void(int)> onTab);
  void Clear();
  void onClickTab();

  engine::Handle<engine::Image> imgBg;
  engine::Handle<engine::CanvasGroup> cvimgBg;
  engine::Handle<engine::Image> imgOwn;
  engine::Handle<engine::CanvasGroup> cvimgOwn;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::CanvasGroup> cvName;
  engine::Handle<engine::Object> selectImage;
  int vip { 0 };
  bool selected { false };
  std::function<void(int)> callback;
};

// "vip": the levels' tabs, opened on the player's level (level 1 for a
// player at 0), and the shown level's benefits and reward.
class VipPopup : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void onEnable() override;
  void Build();
  void onClickTab(int level);
  void onClose();

  engine::Handle<Popup> basePopup;
  std::function<void()> callback;
  engine::Handle<engine::Text> textTitle;
  std::vector<engine::Handle<VipTab>> tabBtnArray;
  engine::Handle<engine::Text> textNotice;
  engine::Handle<engine::Text> textVipDetail;
  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::CanvasGroup> cvDetail;
  engine::Handle<engine::ScrollRect> scrollRect;
  int curSelected { 1 };
  int maxTabLength { 0 };
};

namespace vip {
// The deploy penalty of the player's level; 0 without a player or a row.
int deployPenalty();
// The free draws the player's level grants; 0 without a player or a row.
int freeGacha();
void registerAll();
}  // namespace vip
