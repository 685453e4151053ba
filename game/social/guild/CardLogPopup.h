#pragma once
// "card_log": the server-wide card-get news, one CardLogSlot row per entry
// that can be shown, oldest first, scrolled so the newest are in view.
// Rows are kept for the popup's lifetime and reused on each showing.
//
// Children: "scroll" (ScrollRect), "scroll/mask/content" (the rows'
// parent), "btnOk" (Button). Action "onClose".

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "shell/Popup.h"

class CardLogSlot;

class CardLogPopup : public engine::Component {
public:
  static constexpr float kRowHeight = 45;

  static void registerType();

  void onEnable() override;

  void BuildSlot();
  void initListSlot();
  void onClose();

  engine::ObjectHandle trContent;
  engine::Handle<engine::ScrollRect> scrollRectT;
  engine::ObjectHandle btnOk;
  engine::Handle<Popup> basePopup;
  std::map<int, engine::Handle<CardLogSlot>> curListItem;
  int listCount { 0 };
};
