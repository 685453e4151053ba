#pragma once
// "battle_start": the player's grade of the previous season beside the
// current one. No screen opens it. Without a current season row its
// emblem is hidden.
//
// Children: "prevGradeIcon", "currGradeIcon" (BattleGradeIcon). Action
// "onClose".

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/Popup.h"
#include "social/BattleGradeIcon.h"

class BattleStartPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;

  void onClose();

  engine::Handle<Popup> basePopup;
  engine::Handle<BattleGradeIcon> prevGradeIcon;
  engine::Handle<BattleGradeIcon> currGradeIcon;
};
