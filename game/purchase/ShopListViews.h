#pragma once
// The scrolling offer lists inside the shop popups: the dia packs, the
// silver offers, and the packages whose key holds a given word. Each row is
// made once per row index from the list's template and drawn by its offer
// slot; rows a shorter list leaves over are hidden. While shown, a list
// redraws on player changes after running its host's redraw.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "purchase/Iap.h"
#include "purchase/PackViewSupport.h"
#include "purchase/PackViews.h"

class DiaView : public PackView {
public:
  static void registerType();
  void build() override;
  void clear();

  engine::Handle<engine::Object> go_pay_new_dia_slot;
  engine::Handle<engine::Object> tr_scroll_content;
  engine::Handle<engine::Text> txt_dia_info;
  packview::RowMap dic_pay_new_dia_slot;
};

class SilverView : public PackView {
public:
  static void registerType();
  void build() override;
  void clear();

  engine::Handle<engine::Object> go_pay_new_silver_slot;
  engine::Handle<engine::Object> tr_scroll_content;
  packview::RowMap dic_pay_new_silver_slot;
};

class ScrollPayView : public PackView {
public:
  static void registerType();
  // The packages whose key holds `key`, in catalogue order.
  void build(const std::string& key);
  // Again with the word last given.
  void build() override { build(iap_key); }
  // Every row hidden and the tab text emptied.
  void clear();

  engine::Handle<engine::Object> go_item_slot;
  engine::Handle<engine::Object> tr_scroll_content;
  engine::Handle<engine::Text> txt_tab_info;
  std::vector<IapPtr> list_package;
  packview::RowMap dic_item_slot;
  std::string iap_key;
};

// The cash shop's AP tab: the AP, event-AP and key offers, each on a silver
// row. Rows past a shorter list keep what they show.
class ApView : public PackView {
public:
  static void registerType();
  void build() override;

  engine::Handle<engine::Object> go_pay_new_ap_slot;
  engine::Handle<engine::Object> tr_scroll_content;
  packview::RowMap dic_pay_new_ap_slot;
};

// The cash shop's weekly tab: every package whose key holds "weeklyPack",
// chosen at the first build and kept for the view's life.
class WeeklyPackView : public PackView {
public:
  static void registerType();
  void build() override;

  engine::Handle<engine::Object> go_level_reward_slot;
  engine::Handle<engine::Object> tr_scroll_content;
  std::vector<IapPtr> list_package;
  packview::RowMap dic_weekly_pack_slot;

private:
  bool m_collected { false };
};

namespace packview {
void registerShopLists();
}  // namespace packview
