#pragma once
// The expedition page's reward show.
//
// SearchRewardInfoPopup: the small panel of the map detail that tells what
// a reward kind gives (the gift's picture and name, the silver line),
// moved to the tapped kind. Children "imgReward1" (RawImage), "txtReward1",
// "txtReward2" (Text); the scene sets "pos", one local position per kind.
//
// SearchRewardBox: one box of the collection's result, cloned from the
// template of its box number. Frozen until it opens; REWARD_TIME seconds
// after opening it shows its reward's picture and label and runs its
// callback once. The scene sets "go_eff_back", "go_eff_front" and
// "go_img_reward" (a template with a RawImage child "imgReward").

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class SearchRewardInfoPopup : public engine::Component {
public:
  static void registerType();

  // The gift picture's name for a kind and the map picture's name: "cop_",
  // "sil_" or "gol_" and the name's second "_" piece; empty for another
  // kind or a name without "_".
  static std::string giftImage(int idx, const std::string& strImg);

  void build(int idx, const std::string& strImg, const std::string& strReward1,
             const std::string& strReward2);
  void setImgReward1(const std::string& strImg);
  void setPosition(int idx);

  engine::Handle<engine::RawImage> imgReward1;
  engine::Handle<engine::Text> txtReward1;
  engine::Handle<engine::Text> txtReward2;
  std::vector<engine::Vec3> pos;
};

class SearchRewardBox : public engine::Component {
public:
  using Callback = std::function<void()>;

  static void registerType();

  void build(const RewardItem& item, Callback callback);
  void startAni();
  void update() override;

  bool opening() const { return start_ani; }

  engine::ObjectHandle go_eff_back;
  engine::ObjectHandle go_eff_front;
  engine::ObjectHandle go_img_reward;
  float REWARD_TIME { 0.85f };

  engine::Handle<engine::SkeletonGraphic> sg;
  bool start_ani { false };
  float reward_time { 0 };
  engine::ObjectHandle obj_reward;
  engine::Handle<engine::Text> txt_reward;
  std::string str_reward;
  std::string str_img;
  // 0 a gift, 1 any other reward.
  int type { 1 };
  Callback runBoxAniCallback;
};
