#pragma once
// "battle_result": the season result the war state's answer opens when the
// server flags one. In the second phase it is the first phase's result
// (grade1) with what the second phase brings; otherwise the season's end
// (grade2) with its medal reward. Opened with two integers; the second, n,
// is shown.
//
// Children: "title", "textName", "textDesc", "textNameSe" (Text),
// "imgCard" (RawImage), "icon1" (BattleGradeIcon), "objSlot" holding the
// ItemSlot "objSlot/itemSlot", "objNext" holding the Text
// "objNext/textNext". Action "onClose".

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/ItemSlot.h"
#include "shell/Popup.h"
#include "social/BattleGradeIcon.h"

// The scene's mark of a season result's parts; it has no behaviour.
class BattleResult : public engine::Component {
public:
  static void registerType();
};

class BattleResultPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onClose();
  void Clear();

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textDesc;
  engine::Handle<engine::Text> textNameSe;
  engine::Handle<engine::Text> textNext;
  engine::Handle<engine::RawImage> imgCard;
  engine::Handle<BattleGradeIcon> icon1;
  engine::ObjectHandle objSlot;
  engine::Handle<ItemSlot> itemSlot;
  engine::ObjectHandle objNext;
};
