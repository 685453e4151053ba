#pragma once
// "Base": the shared message popup, a title and a message with one OK
// button. Arguments: [0] title (text), [1] message (text), [2] the action
// run after OK closes it. The back key closes it without the action.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Popup;

class BasePopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  void onYes();
  void onClickEnter();

  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> detail;
  engine::Handle<engine::Button> btnOk;
  engine::Handle<Popup> basePopup;
  // Kept after it runs; the next opening replaces it.
  std::function<void()> callback;
};
