#pragma once
// What the troop page needs of the army card popup before it is built:
// its close notice, which the pages showing cards redraw on.

#include "engine/core/CallbackList.h"

class CardInfoPopup {
public:
  // The army card popup was closed.
  static engine::CallbackList<> onCloseCallBack;
};
