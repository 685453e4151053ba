#pragma once
// "Decision": the shared yes/no question. Arguments: [0] title (text),
// [1] question (text), [2] yes action, [3] no action, [4] an int above 0
// shows the payment-platform icon on the yes button. Either answer closes
// the question first, then runs its action and drops both. Enter answers
// yes, the back key no.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Popup;

class DecisionPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  void onYes();
  void onNo();
  void onClickEnter();
  void disableCallback();

  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> detail;
  engine::Handle<engine::Button> btnOk;
  engine::Handle<engine::Button> btnNo;
  engine::Handle<engine::Image> imgBtnIconMixi;
  engine::Handle<Popup> basePopup;
  std::function<void()> callback;
  std::function<void()> callback2;
};
