#pragma once
// The two small equipment popups.
//
// "equip_trait_info" (EquipTraitInfoPopup): a trait's name and description.
// Argument [0]: std::shared_ptr<TraitModel>; anything else keeps the texts.
// Children: "text_name", "text_info" (Text).
//
// "EquipSelectCondition" (EquipSelectConditionPopup): the decomposition
// tab's bulk choice of a grade tab and a condition tab. Argument [0]:
// std::function<void(int, int)> taking (grade tab, condition tab). The
// chosen tabs stay for the next opening. Fields: "objSelectEquipGradeTab",
// "objSelectConditionTabSelect" (lists of mark objects).

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class EquipTraitInfoPopup : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onClose();

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> text_name;
  engine::Handle<engine::Text> text_info;
};

class EquipSelectConditionPopup : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onClickGradeTab(int index);
  void onClickConditionTab(int index);
  void onClickOK();
  void onClickCancel();

  engine::Handle<Popup> basePopup;
  std::vector<engine::ObjectHandle> objSelectEquipGradeTab;
  std::vector<engine::ObjectHandle> objSelectConditionTabSelect;
  int curEquipGradeTab { 0 };
  int currConditionTab { 0 };
  std::function<void(int, int)> callback;

private:
  static void mark(const std::vector<engine::ObjectHandle>& tabs, int chosen);
};
