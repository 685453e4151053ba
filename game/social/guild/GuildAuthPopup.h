#pragma once
// "guild_auth" (plain members): how long the master and the longest-away
// sub-master have been gone, and the mastership for a member once both
// have been away 15 days or more (a missing leader counts as 15 days).
//
// Children: "textMaster", "textSubMaster" (Text), "btnAuth". Actions
// "onClickAuth", "onClose".

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class GuildAuthPopup : public engine::Component {
public:
  static constexpr std::int32_t kTakeoverDays = 15;

  static void registerType();

  void onEnable() override;

  void Build();
  void onClickAuth();
  void onAuthCall();
  void onClose();

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> textMaster, textSubMaster;
  engine::ObjectHandle btnAuth;
};
