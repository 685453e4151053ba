#pragma once
// The compact instant-clear popup: one run or five runs of a stage.
// Arguments: [0] the kind (int; 1 a stage), [1] for kind 1 the stage row
// (std::shared_ptr<StageModel>). Presses without a stage row do nothing.
// No screen opens it; it is registered for a scene that binds it.
//
// Scene children: "textBtnUseInstant", "textBtnUseInstant5",
// "textBtnPlayerInstant" (Text). Actions "onClickAttackByInstant",
// "onClickAttackByInstant5", "onNo".

#include <memory>

#include "campaign/StageModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class InstantPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  void onClickAttackByInstant();
  void onClickAttackByInstant5();
  void noAct();
  void doInstant();
  void doInstant5();
  void onNo();

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> textBtnUseInstant;
  engine::Handle<engine::Text> textBtnUseInstant5;
  engine::Handle<engine::Text> textBtnPlayerInstant;
  std::shared_ptr<StageModel> currStageModel;
  int type { 0 };

private:
  void ask(int runs, void (InstantPopup::*yes)());
  void run(int count);
};
