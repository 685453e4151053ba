#pragma once
// "option": the player's switches (music, push messages, sound effects, the
// story switch), the version and member number, linking or unlinking the
// sign-in account, and the ways to the coupon, terms, attendance,
// community, keyboard-guide and exit screens. The home page opens it with
// an empty argument array.
//
// Every switch lives in the local key-value store, so it holds across
// restarts. The attendance boards belong to the lobby subsystem, which
// fills `hooks`; while they are empty the attendance button does nothing.
// The resource grant control (`objPlusResource`) is a test-server aid: it
// shows, and answers, only outside the live server mode.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Popup;

class OptionPopup : public engine::Component {
public:
  // The indices of btnOn and btnDisable.
  enum Switch { kMusic = 0, kPush = 1, kEffect = 2, kStory = 3, kSwitchCount = 4 };

  // What the options read of the player's attendance record.
  struct Attendance {
    int btype_id { 0 };
    int btype_idx { 0 };
  };
  struct Hooks {
    std::function<std::optional<Attendance>()> getPlayerAttendance;
    std::function<void()> doAttendancePopup;
  };
  static Hooks hooks;

  static void registerType();

  void awake() override;
  void onEnable() override;

  void Build();
  bool isSwitchOn(int index) const;
  void onClose();
  void onClickBgm();
  void onClickNotice();
  void onClickSound();
  void onClickStory();
  void onClickAccountConnectOrLogout();
  void onLogout();
  void onClickCoupon();
  void onClickAgree();
  void afterAgree() {}
  void onClickAttendance();
  void attendanceSe();
  void onClickGoCafe();
  void onClickNaver();
  void onClickKeyboardGuide();
  void onClickGameExit();
  // type 1 stamina, 2 silver, 3 cash.
  void onClickPlusResource(int type);
  static bool plusResourceAllowed();

  engine::Handle<Popup> basePopup;
  std::vector<engine::Handle<engine::Button>> btnOn;
  std::vector<engine::Handle<engine::Button>> btnDisable;
  engine::Handle<engine::Text> textVersion;
  engine::Handle<engine::Text> textMemberNo;
  engine::Handle<engine::Text> textAccNum;
  engine::Handle<engine::Button> btnCoupon;
  engine::Handle<engine::Button> btnAccountGoogle;
  engine::Handle<engine::Button> btnAccountCenter;
  engine::Handle<engine::Button> btnKeyBoard;
  engine::ObjectHandle objPlusResource;
};
