#pragma once
// The smith's level-up popup "smithlevelup" [the smith id as an int]: the
// current level beside the next one, the grade chances per usable material
// (the next level's marked ▲/▼/- against the current), the materials needed
// with the owned counts, the silver, and the level-up button (enabled only
// while every material is owned in full). At the highest level only the
// current level shows.
//
// SmithLevelupPopup fields: "currLevel", "nextLevel" (SmithLevel), "arrow",
// "levelMatSlot" (template with a SmithLevelupSlot), "levelMatSlotParent",
// "levelupButton", "levelupSilver", "smithName", "charView",
// "levelupEffect". Actions "onClickSmithLevelMaterial" (tab), "onOK",
// "onClose", "onClickGoShop".
// SmithLevel fields: "levelTitle", "objMat", "objMatSelected", "imgMat",
// "gradeRate", "option".
// SmithLevelupSlot fields: "imgMat", "txtAmount", "txtName".
// EquipMaterialSlot (the level-up and upgrade popups' needed material):
// "itemSlot" (ItemSlot), "itemName".

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/ItemSlot.h"
#include "shell/Popup.h"

class EquipMaterialModel;
class RewardItem;
class SmithLevelModel;

namespace forge {
// "g*w g*w": grade and whole-number weight per item; malformed items skipped.
std::vector<std::pair<int, int>> gradeWeights(const std::string& text);
// The "EquipMaterial" entries of a reward list text, in order.
std::vector<std::shared_ptr<RewardItem>> materialList(const std::string& text);
}  // namespace forge

class SmithLevel : public engine::Component {
public:
  static void registerType();
  void Build(const std::shared_ptr<SmithLevelModel>& slModel);
  void BuildProb(int matTab);
  // The share of a grade in the last table built; 0 without weight.
  double share(int grade) const;

  engine::Handle<engine::Text> levelTitle;
  std::vector<engine::ObjectHandle> objMat;
  std::vector<engine::ObjectHandle> objMatSelected;
  std::vector<engine::Handle<engine::RawImage>> imgMat;
  std::vector<engine::Handle<engine::Text>> gradeRate;
  engine::Handle<engine::Text> option;
  std::map<int, int> probDic;
  int probTotal { 0 };
  std::shared_ptr<SmithLevelModel> currModel;
  std::vector<std::shared_ptr<EquipMaterialModel>> tabEmmList;
};

class SmithLevelupSlot : public engine::Component {
public:
  static void registerType();
  void Build(const EquipMaterialModel& emModel, int amount);

  engine::Handle<engine::RawImage> imgMat;
  engine::Handle<engine::Text> txtAmount;
  engine::Handle<engine::Text> txtName;
  bool complete { false };
};

class EquipMaterialSlot : public engine::Component {
public:
  static void registerType();
  void Build(const RewardItem& material);

  engine::Handle<ItemSlot> itemSlot;
  engine::Handle<engine::Text> itemName;
};

class SmithLevelupPopup : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void Build();
  void onClickSmithLevelMaterial(int tabNum);
  void onOK();
  void onClose();
  void onClickGoShop();
  void callbackLevelUP();
  void spineComplete();

  engine::Handle<Popup> basePopup;
  engine::Handle<SmithLevel> currLevel;
  engine::Handle<SmithLevel> nextLevel;
  engine::ObjectHandle arrow;
  engine::ObjectHandle levelMatSlot;
  engine::ObjectHandle levelMatSlotParent;
  engine::ObjectHandle levelupButton;
  engine::Handle<engine::Text> levelupSilver;
  engine::Handle<engine::Text> smithName;
  engine::ObjectHandle charView;
  engine::ObjectHandle levelupEffect;
  int smithID { 0 };
  int curMatTab { 0 };
  std::vector<engine::ObjectHandle> levelMatList;

private:
  engine::CallbackList<>::Callback m_anim;
  engine::CallbackList<>::Callback m_build;
};
