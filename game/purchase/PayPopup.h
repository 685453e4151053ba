#pragma once
// The earlier cash shop ("pay"): the dia read-out and one scrolling row of
// the offers of the tab's list, each in a pooled PaySlot made from the
// "pay_base" template. The vigor read-out opens it on the vigor list, the
// battle's AP shortage on the AP list. The large slots (passes and dia
// packs) keep a pool of their own that this screen leaves empty.

#include <array>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "protocol/PlayerData.h"
#include "purchase/Iap.h"
#include "purchase/PackViewSupport.h"
#include "shell/Popup.h"

// The dia read-out: the amount comma-grouped, capped at "99,999,999".
class PayDia : public engine::Component {
public:
  static constexpr int kShownMax = 99'999'999;
  static void registerType();
  void Build(int amount, bool isBg);
  void OnEnd();

  engine::Handle<engine::Text> textPoint;
  engine::Handle<engine::Image> imgBg;
  bool chkFirst { true };
};

// What the two older slots share: the price caption by currency code and
// the confirmation's point-icon flag.
class PaySlotBase : public engine::Component {
public:
  engine::Handle<engine::RawImage> imgItem;
  engine::Handle<engine::Image> imgBtnIcon;
  engine::Handle<engine::Image> imgBtnIconSe;
  engine::Handle<engine::Image> imgBtnIconMixi;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textBtnName;
  engine::Handle<engine::Text> textPrice;
  engine::Handle<engine::Text> textDesc;
  engine::Handle<engine::Button> btnBuy;
  IapPtr curIap;

  void Clear();
  void End() {}

protected:
  template <class Slot>
  static engine::ComponentTypeBuilder<Slot> registerBase(const char* name);
  // The buy button pressed in the slot's own handler, whatever template.
  void wireBuy();
  // Title, caption and price; `escalating` when the AP and key offers paid
  // in dia show their growing price (false: the plain dia price).
  void drawPrice(bool escalating);
  // The picture: the preloaded banner, else "/payment/" + image.
  void drawPicture();
  bool pointIconShown() const;
  virtual void onClickBuy() = 0;
};

class PaySlot : public PaySlotBase {
public:
  static void registerType();
  void awake() override;
  void Build(const IapPtr& iap);
  void onClickBuy() override;
  void completeCheckPlayerRestrict();
  void onConfirm();

  engine::Handle<engine::Text> textDetail;
};

class PayBigSlot : public PaySlotBase {
public:
  static void registerType();
  void awake() override;
  void Clear();
  void Build(const IapPtr& iap);
  void onClickBuy() override;
  void completeCheckPlayerRestrict();
  void onConfirm();

  bool isPremiumGet { false };
};

class PayPopup : public engine::Component {
public:
  static constexpr int kTabCount = 7;
  static constexpr const char* kSlotTemplate = "pay_base";
  static constexpr float kSlotFirstWidth = 283;
  static constexpr float kSlotStep = 294;
  static constexpr float kBigSlotStep = 588;
  static constexpr float kBigSlotTrim = 11;

  static void registerType();
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void onClickTab(int tab);
  void onClose();
  void BuildMain();
  void Build();
  // Clears and detaches every large slot.
  void initBigSlots();

  int curTab { 1 };
  std::array<engine::Handle<engine::Button>, kTabCount> btnClickTab;
  std::array<engine::Handle<engine::Object>, kTabCount> btnSelectTab;
  engine::Handle<engine::Object> baseTr;
  engine::Handle<engine::Object> rectBase;
  engine::Handle<engine::Object> bigTr;
  engine::Handle<engine::Object> rectBig;
  engine::Handle<engine::ScrollRect> scrollBase;
  engine::Handle<engine::ScrollRect> scrollBig;
  engine::Handle<PayDia> payPanel;
  engine::Handle<Popup> basePopup;
  std::map<int, engine::Handle<PaySlot>> base_slots;
  std::map<int, engine::Handle<PayBigSlot>> big_slots;

private:
  void procTab();
  engine::CallbackList<>::Callback m_playerHandler;
  bool m_subscribed { false };
};

namespace payslot {
void registerTypes();
// The web price of a "JPY" offer from its tier's price row: by the first
// digit of the code coins ("2"), points ("3", which also wants the point
// icon on the buy button) or Mobacoins ("5"), else the row's own price
// text. Without a row: empty, and the offer cannot be bought.
struct YenPrice {
  std::string text;
  bool pointIcon { false };
  bool buyable { false };
};
YenPrice yenPrice(const Iap& iap);
}  // namespace payslot
