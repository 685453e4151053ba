#pragma once
// "grade_info": every war grade, highest first, with its season reward
// bonus rate. Each showing makes its rows afresh from the grade table.
//
// Fields: "stageItem" (the row template object, carrying a GradeInfoItem),
// "scrollContent" (the rows' parent). Action "onClose".

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/Popup.h"

class GradeInfoPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;

  void Clear();
  void onClose();

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle stageItem;
  engine::ObjectHandle scrollContent;
  std::map<int, engine::ObjectHandle> curStageItem;
};
