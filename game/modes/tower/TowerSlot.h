#pragma once
// One floor row of the tower column ("tower_slot"): its base look by floor
// (every third floor the secret base, the top floor the rooftop with the
// first-clear reward), the door, cleared and lock marks, the portal on the
// next floor, the met boss, and the door that opens once when a floor
// becomes the next to fight. A press shows that floor on the page.
//
// Children (Image unless said): "imgBase", "imgBaseSecret",
// "imgBaseSelect", "imgBaseSecretSecret", "imgRooftop", effects
// "obj_eff_base", "obj_eff_base_secret", "obj_eff_roof", "obj_eff_portal",
// "obj_eff_towerOpen" (objects), "imgBgText", "textName" (Text), "imgClear",
// "imgLock", "objLock" (object), "objBoss" (object) with "imgBossBase",
// "imgBossClear", "imgBossChar" (RawImage), "imgBossLock", doors
// "go_open_door", "go_close_door" (objects), "firstRewardSlot" (ItemSlot).
// Actions "onClick", "ClickTowerFirstReward".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/ItemSlot.h"

class PlayerTower;
class TowerInfoModel;

class TowerSlot : public engine::Component {
public:
  static constexpr float kDoorWait = 0.5f;
  static constexpr float kDoorOpen = 1.3f;

  static void registerType();

  void Clear();
  void Build(std::shared_ptr<TowerInfoModel> infoModel, int curSeq);
  void openDoor();
  void SetFirstReward(int enhance);
  void onClick();
  void ClickTowerFirstReward();

  // The level whose first-clear reward the top floor offers.
  static int getCurLastEnhance(const PlayerTower& p);
  // The key-value store's door mark of a floor.
  static std::string doorKey(int seq);

  std::shared_ptr<TowerInfoModel> model;
  bool isClick { true };
  int curEnhance { 0 };

  engine::Handle<engine::Image> imgBase;
  engine::Handle<engine::Image> imgBaseSecret;
  engine::Handle<engine::Image> imgBaseSelect;
  engine::Handle<engine::Image> imgBaseSecretSecret;
  engine::Handle<engine::Image> imgRooftop;
  engine::ObjectHandle obj_eff_base;
  engine::ObjectHandle obj_eff_base_secret;
  engine::ObjectHandle obj_eff_roof;
  engine::ObjectHandle obj_eff_portal;
  engine::ObjectHandle obj_eff_towerOpen;
  engine::Handle<engine::Image> imgBgText;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Image> imgClear;
  engine::Handle<engine::Image> imgLock;
  engine::ObjectHandle objLock;
  engine::ObjectHandle objBoss;
  engine::Handle<engine::Image> imgBossBase;
  engine::Handle<engine::Image> imgBossClear;
  engine::Handle<engine::RawImage> imgBossChar;
  engine::Handle<engine::Image> imgBossLock;
  engine::ObjectHandle go_open_door;
  engine::ObjectHandle go_close_door;
  engine::Handle<ItemSlot> firstRewardSlot;

private:
  engine::Routine doorRoutine();
  bool isTop() const;
  void showReward(int enhance, bool complete);

  engine::RoutineHandle m_door;
};
