#pragma once
// "guild_make": founds a guild with a typed name and introduction, open or
// closed, of the kingdom the player holds the fewest cards of, for the
// server's silver price. The server judges the name, the text and the
// silver; what the player typed stays when it refuses.
//
// Children: "inputName", "inputDetail" (InputField), "selPublic/open",
// "selPublic/closed" (the two marks, index curPublic - 1), "textMakePrice"
// (Text). Actions "onClickPublic" (1 open, 2 closed), "onClickMake",
// "onClose".

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class GuildMakePopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;

  void Build();
  void procPublic();
  void initPublicBtnInit();
  void onClickPublic(int isPublic);
  void onClickMake();
  void onMakeCall();
  void onClose();
  void Clear();

  int curType { 1 };
  int curPublic { 1 };
  engine::Handle<Popup> basePopup;
  engine::Handle<engine::InputField> inputName, inputDetail;
  std::vector<engine::ObjectHandle> selPublic;
  engine::Handle<engine::Text> textMakePrice;
};
