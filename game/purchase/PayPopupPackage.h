#pragma once
// The package shop ("pay_package"): the AP, silver and dia read-outs, nine
// numbered package tabs (7 and 8 never shown) each with its view, "new"
// marks on the level-package, premium-pass and AP-pass tabs, and the refund
// notice. It buys nothing itself: each view runs the purchase road. While it
// is open the shortage handlers switch its tab through IapLogic::callbackTab.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "shell/Popup.h"

class ApPanel;
class SilverPanel;
class CashPanel;
class EventApPanel;
class EventCardPackView;
class LevelPackView;
class PremiumPackView;
class SSRPackView;
class ApPremiumVew;
class Layer3PackView;
class ScrollPayView;
class BeginnerPack1View;
class BeginnerPack23View;
class NewPremiumPackView;
class GiftPackView;
class PackView;

class PayPopupPackage : public engine::Component {
public:
  static constexpr int kTabCount = 9;

  static void registerType();
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void onClickTab(int idx);
  void onClose();
  void onClickRefundInfo();
  // The read-outs from the player record, the event AP hidden, the marks.
  void setPlayerData();
  void showNewImg();
  void hideNewImg();
  void build();

  // The view of a tab, or null outside 1..9.
  PackView* viewOf(int tab) const;

  engine::Handle<ApPanel> apPanel;
  engine::Handle<SilverPanel> silverPanel;
  engine::Handle<CashPanel> cashPanel;
  engine::Handle<EventApPanel> eApPanel;
  engine::Handle<EventCardPackView> event_card_pack_view;
  engine::Handle<LevelPackView> level_pack_view;
  engine::Handle<PremiumPackView> premium_pack_view;
  engine::Handle<SSRPackView> ssr_pack_view;
  engine::Handle<ApPremiumVew> ap_premium_view;
  engine::Handle<Layer3PackView> layer_3_pack_view;
  engine::Handle<ScrollPayView> scroll_pay_view;
  engine::Handle<BeginnerPack1View> beginnerPack1View;
  engine::Handle<BeginnerPack23View> beginnerPack23View;
  engine::Handle<NewPremiumPackView> newPremiumPackView;
  engine::Handle<GiftPackView> giftPackView;
  std::array<engine::Handle<engine::Button>, kTabCount> tab_buttons;
  std::array<engine::Handle<engine::Button>, kTabCount> tab_buttons_select;
  engine::Handle<engine::Object> imgNewLevel;
  engine::Handle<engine::Object> imgNewLevel_select;
  engine::Handle<engine::Object> imgNewPrem;
  engine::Handle<engine::Object> imgNewPrem_select;
  engine::Handle<engine::Object> imgNewApPrem;
  engine::Handle<engine::Object> imgNewApPrem_select;
  int cur_tab { 3 };
  bool set_event { false };
  engine::Handle<Popup> basePopup;

private:
  void buildView();
  void checkPlayerIap();
  void onTab(int index);
  void hideTab(int tab);
};
