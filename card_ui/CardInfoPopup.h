#pragma once
// What the troop page needs of the card detail popups before they are
// built: their close notices, which the pages showing cards redraw on.

#include "engine/core/CallbackList.h"

class CardInfoPopup {
public:
  // The army card popup was closed.
  static engine::CallbackList<> onCloseCallBack;
};

class CardSkillInfo {
public:
  // The skill card popup was closed.
  static engine::CallbackList<> onCloseCallBack;
};
