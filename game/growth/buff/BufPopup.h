#pragma once
// "buf_info": the running bonuses as one line each, the banquet buffs with
// their countdown and the bonus events with their size. It collects them
// itself at every opening; its argument is not read.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "growth/buff/BufMain.h"
#include "shell/Popup.h"

class BufPopup : public engine::Component {
public:
  static constexpr float kTextHeight = 500;

  static void registerType();

  void onEnable() override;
  void onClose();

  // The line of one entry, its line break included.
  static std::string lineOf(const Buf& buf);

  engine::Handle<Popup> basePopup;
  std::function<void()> callback;
  engine::ObjectHandle scrollContent;
  engine::ObjectHandle scrollRect;
  engine::Handle<engine::Text> txtBufInfo;
  BufDict bufDict;
  int rewardCount { 0 };
};
