#pragma once
// The cash shop ("pay_new"): the AP, silver and dia read-outs, five tabs
// (Monday pack, silver, dia, AP and keys, weekly pack) each showing its
// offer view, a strip of event banners that leads to the package popup, and
// the refund notice. The popup sells nothing itself; its views' slots buy.
// While it is open the shortage handlers switch its tab through
// IapLogic::callbackTab instead of opening a second copy.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "shell/Popup.h"

class ApPanel;
class SilverPanel;
class CashPanel;
class EventApPanel;
class DiaView;
class SilverView;
class WeeklyPackView;
class MondayPackView;
class ApView;
class PackView;

class PayPopupNew : public engine::Component {
public:
  static constexpr int kTabCount = 5;
  static constexpr int MIN_BANNER_IDX = 1;
  static constexpr int MAX_BANNER_IDX = 4;
  // One banner step, in canvas units at the reference width.
  static constexpr float kBannerStep = 918;
  static constexpr float kBannerMoveSeconds = 0.8f;

  static void registerType();
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  // The banner click: a release of the primary pointer over "event_banner".
  void update() override;

  // A tab button, or a shortage while open: the tab's view, the banner kept.
  void onClickTab(int idx);
  void goLeft();
  void goRight();
  // Closes; idx 1 or more then opens "pay_package" on that tab.
  void onClose(int idx);
  void onClickRefundInfo();
  void closeRefundInfo();
  // The three read-outs from the player record; the event AP hidden.
  void setPlayerData();
  void build();
  void onCompleteMove();

  // The view of a tab, or null outside 1..5.
  PackView* viewOf(int tab) const;

  engine::Handle<ApPanel> apPanel;
  engine::Handle<SilverPanel> silverPanel;
  engine::Handle<CashPanel> cashPanel;
  engine::Handle<EventApPanel> eApPanel;
  engine::Handle<DiaView> dia_view;
  engine::Handle<SilverView> silver_view;
  engine::Handle<WeeklyPackView> weekly_pack_view;
  engine::Handle<MondayPackView> monday_pack_view;
  engine::Handle<ApView> ap_view;
  std::array<engine::Handle<engine::Button>, kTabCount> tab_buttons;
  std::array<engine::Handle<engine::Button>, kTabCount> tab_buttons_select;
  engine::Handle<engine::Object> go_list_banner;
  engine::Handle<engine::Object> go_img_banner1;
  engine::Handle<engine::Object> go_img_banner2;
  engine::Handle<engine::Object> go_img_banner3;
  std::array<engine::Handle<engine::Object>, MAX_BANNER_IDX> icons;
  std::array<engine::Handle<engine::Object>, MAX_BANNER_IDX> select_icons;
  engine::Handle<engine::Canvas> main_canvas;

  int cur_tab { 3 };
  bool set_monday { false };
  bool set_banner_pos { false };
  engine::Vec3 img_banner1_pos;
  engine::Vec3 img_banner2_pos;
  engine::Vec3 img_banner3_pos;
  int cur_banner_idx { MIN_BANNER_IDX };
  engine::Handle<Popup> basePopup;
  bool can_move { false };
  bool click_enable { true };

private:
  void clear();
  void buildView();
  void onTab(int index);
  void showBanner(bool on);
  void setBanner();
  void moveBanners(float distance);
};
