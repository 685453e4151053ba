/*
 * Draws the shop's offer lists by pairing offers with reusable rows. Each build picks its offers,
 * either a numbered IapLogic list or the packages whose key contains a word, and passes them to
 * fillRows, which fetches a row per offer and lets the slot component on it do the drawing. The
 * row maps live in the views, so rows are reused from one build to the next.
 */
#include "purchase/ShopListViews.h"

#include "engine/core/ComponentRegistry.h"
#include "purchase/IapLogic.h"
#include "purchase/OfferSlots.h"

namespace {

// Rows 0.. drawn with the offers by their Slot; the rows past them hidden
// unless `keepRest`.
template <class Slot>
void fillRows(packview::RowMap& rows, const std::vector<IapPtr>& offers,
              const engine::Handle<engine::Object>& templ,
              const engine::Handle<engine::Object>& parent, bool keepRest = false) {
  // Hiding comes first because the loop reaches only as many rows as there are offers. After a
  // list of 5, a list of 3 would otherwise still show rows 3 and 4.
  if (!keepRest) packview::hideRows(rows);
  int index = 0;
  for (const IapPtr& offer : offers) {
    // The index advances even when no row or slot is found, so offer 2 stays on row 2 whatever
    // happened to row 1.
    engine::Object* row = packview::rowAt(rows, index++, templ, parent);
    if (auto* slot = row ? row->getComponent<Slot>() : nullptr) slot->Build(offer);
  }
}

// Returns a copy, and an empty one when the list does not exist, so callers can loop without a
// null test.
std::vector<IapPtr> listOf(int index) {
  IapLogic::ListPtr list = IapLogic::getIapList(index);
  return list ? *list : std::vector<IapPtr> {};
}

}  // namespace

void DiaView::registerType() {
  engine::ComponentRegistry::add<DiaView>("DiaView")
      .child("go_pay_new_dia_slot", &DiaView::go_pay_new_dia_slot, "go_pay_new_dia_slot")
      .expect("go_pay_new_dia_slot", "PayNewDiaSlot")
      .child("tr_scroll_content", &DiaView::tr_scroll_content, "scroll/content")
      .child("txt_dia_info", &DiaView::txt_dia_info, "txt_dia_info");
}

void DiaView::clear() {
  packview::hideRows(dic_pay_new_dia_slot);
}

void DiaView::build() {
  // The list numbers are fixed: 2 for this view, 1 for the silver view and 3 for the AP view.
  fillRows<PayNewDiaSlot>(dic_pay_new_dia_slot, listOf(2), go_pay_new_dia_slot, tr_scroll_content);
  packview::setText(txt_dia_info, packview::text("ID_POPUP_PAY_NEW_MSG_DIA_FIRST_INFO"));
}

void SilverView::registerType() {
  engine::ComponentRegistry::add<SilverView>("SilverView")
      .child("go_pay_new_silver_slot", &SilverView::go_pay_new_silver_slot,
             "go_pay_new_silver_slot")
      .expect("go_pay_new_silver_slot", "PayNewSilverSlot")
      .child("tr_scroll_content", &SilverView::tr_scroll_content, "scroll/content");
}

void SilverView::clear() {
  packview::hideRows(dic_pay_new_silver_slot);
}

void SilverView::build() {
  fillRows<PayNewSilverSlot>(dic_pay_new_silver_slot, listOf(1), go_pay_new_silver_slot,
                             tr_scroll_content);
}

void ScrollPayView::registerType() {
  engine::ComponentRegistry::add<ScrollPayView>("ScrollPayView")
      .child("go_item_slot", &ScrollPayView::go_item_slot, "go_item_slot")
      .expect("go_item_slot", "PayItemSlot")
      .child("tr_scroll_content", &ScrollPayView::tr_scroll_content, "scroll/content")
      .child("txt_tab_info", &ScrollPayView::txt_tab_info, "txt_tab_info");
}

void ScrollPayView::clear() {
  packview::hideRows(dic_item_slot);
  packview::setText(txt_tab_info, {});
}

void ScrollPayView::build(const std::string& key) {
  // The tab text has to be emptied here, since only two keys set it again below; with another key
  // the text of the previous tab would remain.
  clear();
  // When called from the build without arguments, key refers to iap_key itself. The assignment
  // then leaves the string as it is, and key stays valid for the rest of the method.
  iap_key = key;
  list_package.clear();
  // The key may stand anywhere in the package key, and upper and lower case count as different.
  // The tab text below needs an exact match instead.
  if (IapLogic::packageList)
    for (const IapPtr& iap : *IapLogic::packageList)
      if (iap->key.find(key) != std::string::npos) list_package.push_back(iap);
  fillRows<PayItemSlot>(dic_item_slot, list_package, go_item_slot, tr_scroll_content);
  if (key == "equipPack")
    packview::setText(txt_tab_info, packview::text("ID_POPUP_PACKAGE_MSG_TAB_INFO_EQUIP_PACK"));
  else if (key == "growpack")
    packview::setText(txt_tab_info, packview::text("ID_POPUP_PACKAGE_MSG_TAB_INFO_GROW_PACK"));
}

void ApView::registerType() {
  engine::ComponentRegistry::add<ApView>("ApView")
      .child("go_pay_new_ap_slot", &ApView::go_pay_new_ap_slot, "go_pay_new_ap_slot")
      .expect("go_pay_new_ap_slot", "PayNewSilverSlot")
      .child("tr_scroll_content", &ApView::tr_scroll_content, "scroll/content");
}

void ApView::build() {
  // The last argument skips the hiding step, so this list only overwrites rows from the first one
  // on.
  fillRows<PayNewSilverSlot>(dic_pay_new_ap_slot, listOf(3), go_pay_new_ap_slot, tr_scroll_content,
                             true);
}

void WeeklyPackView::registerType() {
  engine::ComponentRegistry::add<WeeklyPackView>("WeeklyPackView")
      .child("go_level_reward_slot", &WeeklyPackView::go_level_reward_slot, "go_level_reward_slot")
      .expect("go_level_reward_slot", "WeeklyPackSlot")
      .child("tr_scroll_content", &WeeklyPackView::tr_scroll_content, "scroll/content");
}

void WeeklyPackView::build() {
  // The flag is set only once a catalogue exists, so a build that comes too early draws nothing
  // and the next one tries again. Once set, later catalogue changes do not alter the choice.
  if (!m_collected && IapLogic::packageList) {
    m_collected = true;
    for (const IapPtr& iap : *IapLogic::packageList)
      if (iap->key.find("weeklyPack") != std::string::npos) list_package.push_back(iap);
  }
  // Since the chosen list no longer changes once collected, leaving the other rows alone leaves
  // none of them outdated.
  fillRows<WeeklyPackSlot>(dic_weekly_pack_slot, list_package, go_level_reward_slot,
                           tr_scroll_content, true);
}

namespace packview {

void registerShopLists() {
  offerslot::registerSlots();
  DiaView::registerType();
  SilverView::registerType();
  ScrollPayView::registerType();
  ApView::registerType();
  WeeklyPackView::registerType();
}

}  // namespace packview
