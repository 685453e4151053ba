#pragma once
// "strip": one full picture from the asset bundles' "strip" folder.
// Argument: [0] the picture name (its text form is used).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"

class Popup;

class StripPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void onClose();

  engine::Handle<engine::RawImage> imgBg;
  engine::Handle<Popup> basePopup;
};
