#pragma once
// The production popup "equipproduce" [the slot key as an int]: the
// materials the forge's smith works with, usable ones from his level up and
// locked ones with the level they need. Each up press adds 100 units of a
// material (one piece), ten steps at most over all materials; the best grade
// the choice can give is shown, and producing checks the equipment limit
// (held + in production + chosen) first. The request lists every material,
// those left at 0 included, in the popup's order.
//
// Fields: "MatSlot" (template with an EquipProduceMaterialSlot), "slotList",
// "maxGrade", "equipCount", "btnOK" (Button), "titleName". Actions "onOK",
// "onClose", "onClickGoShop".
// EquipProduceMaterialSlot fields: "imgMaterial" (RawImage),
// "txtMaterialCount", "imgButtonUP", "imgButtonDOWN" (Button), "objDisable",
// "txtDisable", "imgBG", "imgFrame" (Image). Actions "onClickUP",
// "onClickDOWN".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class RewardItem;

class EquipProduceMaterialSlot : public engine::Component {
public:
  static constexpr int kStep = 100;
  static constexpr int kMaxSteps = 10;
  // Steps chosen over all cells of the shown popup.
  static int allCount;
  static void registerType();

  void Build(std::shared_ptr<RewardItem> mat, bool usable, const std::string& reason);
  void onClickUP();
  void onClickDOWN();
  const std::shared_ptr<RewardItem>& GetRewardItem() const { return currItem; }
  // Both buttons; a locked cell keeps both off.
  void setButtons(bool up, bool down);

  engine::Handle<engine::RawImage> imgMaterial;
  engine::Handle<engine::Text> txtMaterialCount;
  engine::Handle<engine::Button> imgButtonUP;
  engine::Handle<engine::Button> imgButtonDOWN;
  engine::ObjectHandle objDisable;
  engine::Handle<engine::Text> txtDisable;
  engine::Handle<engine::Image> imgBG;
  engine::Handle<engine::Image> imgFrame;
  std::function<void()> callback;
  int materialCount { 0 };
  bool usable { false };
  std::shared_ptr<RewardItem> currItem;

private:
  void showCount();
};

class EquipProducePopup : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void onOK();
  void onClose();
  void onClickGoShop();
  void callbackMaterialButton();
  // The best grade the chosen materials can give; 0 for none.
  int bestGrade() const;

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle MatSlot;
  engine::ObjectHandle slotList;
  engine::Handle<engine::Text> maxGrade;
  engine::Handle<engine::Text> equipCount;
  engine::Handle<engine::Button> btnOK;
  engine::Handle<engine::Text> titleName;
  int selectedSlot { 0 };
  std::vector<engine::Handle<EquipProduceMaterialSlot>> currMatSlotList;

private:
  void clearCells();
};
