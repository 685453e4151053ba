#pragma once
// The small information popups of the cash shop: the detail text of a
// package ("levelupPack_detail"), the player's dia split into its two kinds
// ("cash_view") and the refund policy ("refund_info").

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

// Arguments {text}: anything but a text shows an empty text; shown from the top.
class LevelupPackDetail : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void onEnable() override;
  void onClose();

  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::ScrollRect> scrollRectT;
  engine::Handle<engine::Button> btnOk;
  engine::Handle<Popup> basePopup;
  std::function<void()> callback;
};

// No arguments: the total dia and its two kinds, grouped.
class CashViewPopup : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void Build();

  engine::Handle<engine::Text> txtTotalCashAmount;
  engine::Handle<engine::Text> txtCash1Amount;
  engine::Handle<engine::Text> txtCash2Amount;
  engine::Handle<Popup> basePopup;
};

// Arguments [close action] or none: the server's refund text from the top;
// the close action runs once when the popup hides.
class RefundInfoPopup : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void build();
  void onClose();

  engine::Handle<engine::Text> txt_detail;
  engine::Handle<engine::ScrollRect> scrollView;
  std::function<void()> closeCallback;
  engine::Handle<Popup> basePopup;
};
