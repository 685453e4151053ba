#pragma once
// The popup "hero_mileage": the current hero of the hero mileage with its
// model, name, army type, stars and points gauge, previews of the next three
// heroes, the hero point table and the claim button.

#include <memory>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class CardModel;
class HeroMileageModel;
class Popup;

class HeroMileageSlot : public engine::Component {
public:
  static void registerType();
  void build(const CardModel& model);
  void setStar(int grade);

  engine::Handle<engine::RawImage> img_hero;
  engine::Handle<engine::RawImage> img_frame;
  engine::Handle<engine::Text> txt_cost;
  engine::Handle<engine::RawImage> img_type;
  engine::Handle<engine::RawImage> img_bg;
  std::vector<engine::ObjectHandle> img_stars;
};

class HeroMileagePopup : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void onEnable() override;

  void build();
  void clear();
  void setSpine(const std::string& name);
  void setStar(int grade);
  // Current points (capped at the need) against the need.
  void setGauge(int current, int needed);
  void onClickClose();
  void onClickBtnReward();

  engine::Handle<engine::SkeletonGraphic> sg;
  engine::Handle<engine::Text> txt_name;
  engine::ObjectHandle go_star_odd;
  engine::ObjectHandle go_star_even;
  engine::ObjectHandle rt_gauge;
  engine::Handle<engine::Text> txt_gauge;
  engine::Handle<engine::RawImage> img_type;
  engine::Handle<HeroMileageSlot> slot1;
  engine::Handle<HeroMileageSlot> slot2;
  engine::Handle<HeroMileageSlot> slot3;
  engine::ObjectHandle txt_list;
  engine::ObjectHandle txt_list_point;
  engine::ObjectHandle go_bg_speech;
  engine::ObjectHandle go_bg_name;
  engine::ObjectHandle go_gauge;
  engine::Handle<engine::Text> txt_count_hero;
  engine::ObjectHandle go_cover;

  std::vector<engine::Handle<engine::Text>> list_point_info_txt;
  std::vector<engine::Handle<engine::Text>> list_point_txt;
  std::vector<engine::ObjectHandle> arr_tr_star_odd;
  std::vector<engine::ObjectHandle> arr_tr_star_even;
  float init_gauge_size_x { 0 };
  bool gaugeRead { false };
  std::shared_ptr<HeroMileageModel> cur_hm_model;
  engine::Handle<Popup> basePopup;
};
