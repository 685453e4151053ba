#pragma once
// "guild_manage" (sub-masters and masters): the guild's settings (open or
// closed, mascot, introduction, notice) and, for a sub-master whose master
// has been away 15 days or more (or when no master is listed), the
// mastership. Mascots above the guild's level can be looked at but not
// saved. On the web build a second save within five seconds of an accepted
// one is refused on the client.
//
// Children: "btnLeft", "btnRight" (the mascot arrows, each drawn disabled
// at its end of the mascots), "imgChar" (RawImage), "imgLock",
// "inputIntro", "inputNotice" (InputField), "textSubMaster", "btnAuth",
// "textMascotName", "textMascotLock"; field "btnPublic" (the open and the
// closed mark). Actions "onClickPublic" (1 open, 2 closed), "onClickLeft",
// "onClickRight", "doClickMod", "onClickAuthMaster", "onClose".

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class GuildManagePopup : public engine::Component {
public:
  static constexpr float CLICK_LOCK_TIME = 5.0f;
  static constexpr std::int32_t kTakeoverAbsence = 1296000;

  static void registerType();

  void onEnable() override;
  void update() override;

  void Build();
  void procImg();
  void onClickPublic(int isPublic);
  void onClickLeft();
  void onClickRight();
  void doClickMod();
  void onClickAuthMaster();
  void onAuthCall();
  void onClose();
  void checkCanMod();
  void Clear();
  void initPublicBtnInit();

  bool isClickMod { false };
  float curTime { 0 };
  int curType { 0 };
  int curPublic { 1 };
  int curImageIdx { 1 };
  int isValidImg { 0 };

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle btnLeft, btnRight, imgLock, btnAuth;
  engine::Handle<engine::RawImage> imgChar;
  engine::Handle<engine::InputField> inputIntro, inputNotice;
  std::vector<engine::ObjectHandle> btnPublic;
  engine::Handle<engine::Text> textSubMaster, textMascotName, textMascotLock;
};
