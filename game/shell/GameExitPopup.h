#pragma once
// "exit": asks the player to confirm leaving the game, showing which server
// and which account are in use. Confirming tells the server the player
// leaves; once it answers without error the application closes (GameExit).
// Button actions for the scene: "onClose", "onClickExit".

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class GameExitPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;

  void onStart();
  void Clear();
  void Build();
  void onClose();
  void onClickExit();
  void onEnd() {}

  // --- Set in the scene ---
  // Taken from the object when not set.
  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> textServer;
  engine::Handle<engine::Text> textUser;
  engine::Handle<engine::Text> textAccount;
  // Emptied when the popup builds; nothing else writes it.
  engine::Handle<engine::Text> textRemain;
  // Hidden when the popup builds.
  engine::Handle<engine::Image> imgBg;
};
