/*
 * Draws the beginner pack offers and starts their purchase. Each build() looks its packages up by
 * key, sets buttons, captions and banners, and keeps the packages in members that the click
 * handlers read, so clicks act on the last build. BeginnerPack1View guards its button with isBuy,
 * tested at the click and again when the player check answers. BeginnerPack23View has two sides,
 * each with a pay card and a reward list that replace one another: a bought pack shows its list,
 * any other can open the list as a preview and go back.
 */
#include "purchase/BeginnerPackViews.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "purchase/IapLogic.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

using packview::grey;
using packview::setPressable;
using packview::setSwitchedOn;
using packview::setText;
using packview::show;

// For widget handles, where packview::show is used for object handles; it switches the object that
// carries the widget.
template <class C>
void showOf(const engine::Handle<C>& c, bool on) {
  if (C* w = c.get()) w->object()->setActive(on);
}

}  // namespace

// --- The first beginner pack ---

void BeginnerPack1View::registerType() {
  engine::ComponentRegistry::add<BeginnerPack1View>("BeginnerPack1View")
      .child("btn_pay", &BeginnerPack1View::btn_pay, "btn_pay")
      .child("img_banner", &BeginnerPack1View::img_banner, "img_banner")
      .child("txt_btn_pay", &BeginnerPack1View::txt_btn_pay, "btn_pay/txt_btn_pay");
  engine::UiActions::add<BeginnerPack1View>("onClickPay", &BeginnerPack1View::onClickPay);
}

void BeginnerPack1View::build() {
  // Assumes an offer that can be bought; the branches for a missing and a sold-out pack take it
  // back. onClickPay goes by this flag and not by the look of the button.
  isBuy = true;
  select_iap = packview::lastPackageKeyed("beginnerPack1");
  // Undoes the grey of an earlier build; only the sold-out branch sets it again.
  grey(btn_pay, false);
  if (!select_iap) {
    setSwitchedOn(btn_pay, false);
    isBuy = false;
    setText(txt_btn_pay, {});
  } else if (packview::isSoldOut(select_iap)) {
    setSwitchedOn(btn_pay, false);
    grey(btn_pay, true);
    isBuy = false;
    setText(txt_btn_pay, packview::text("ID_BEGINNER_PACK1_VIEW_MSG_BTN_COMPLETE_BUY"));
  } else {
    setSwitchedOn(btn_pay, true);
    setText(txt_btn_pay, packview::priceCaption(select_iap));
  }
  packview::loadBanner(select_iap, img_banner.get());
  TextureLoader::loadComplete();
}

void BeginnerPack1View::onClickPay() {
  if (!isBuy) {
    SoundManager::playSound(SoundManager::kEffect, "click");
    return;
  }
  selected_iap = select_iap;
  // The answer may come after the view is gone, so the callback keeps a handle and looks the view
  // up instead of capturing this.
  engine::Handle<BeginnerPack1View> self(this);
  packview::startBuyRoad(select_iap, [self] {
    if (BeginnerPack1View* v = self.get()) v->completeCheckPlayerRestrictOnce();
  });
}

void BeginnerPack1View::completeCheckPlayerRestrictOnce() {
  // Bought out while the check was on its way: nothing more.
  if (isBuy) completeCheckPlayerRestrict();
}

// --- The second and third beginner packs ---

void BeginnerPack23View::registerType() {
  auto type = engine::ComponentRegistry::add<BeginnerPack23View>("BeginnerPack23View");
  // The banners alternate between the two faces: 1 and 3 sit on the pay cards of sides 1 and 2, 2
  // and 4 on their reward lists.
  type.child("go_levelup1", &BeginnerPack23View::go_levelup1, "go_levelup1")
      .child("go_levelup2", &BeginnerPack23View::go_levelup2, "go_levelup2")
      .child("banner_img1", &BeginnerPack23View::banner_img1, "go_levelup1/banner_img1")
      .child("banner_img2", &BeginnerPack23View::banner_img2, "go_list_levelup1/banner_img2")
      .child("banner_img3", &BeginnerPack23View::banner_img3, "go_levelup2/banner_img3")
      .child("banner_img4", &BeginnerPack23View::banner_img4, "go_list_levelup2/banner_img4")
      .child("btn_pay1", &BeginnerPack23View::btn_pay1, "go_levelup1/btn_pay1")
      .child("btn_pay2", &BeginnerPack23View::btn_pay2, "go_levelup2/btn_pay2")
      .child("txt_pay1", &BeginnerPack23View::txt_pay1, "go_levelup1/btn_pay1/txt_pay1")
      .child("txt_pay2", &BeginnerPack23View::txt_pay2, "go_levelup2/btn_pay2/txt_pay2")
      .child("go_list_levelup1", &BeginnerPack23View::go_list_levelup1, "go_list_levelup1")
      .child("go_list_levelup2", &BeginnerPack23View::go_list_levelup2, "go_list_levelup2")
      .child("tr_scroll_content1", &BeginnerPack23View::tr_scroll_content1,
             "go_list_levelup1/scroll/content")
      .child("tr_scroll_content2", &BeginnerPack23View::tr_scroll_content2,
             "go_list_levelup2/scroll/content")
      .child("btnListBack1", &BeginnerPack23View::btnListBack1, "go_list_levelup1/btnListBack1")
      .child("btnListBack2", &BeginnerPack23View::btnListBack2, "go_list_levelup2/btnListBack2")
      .child("go_level_reward_slot", &BeginnerPack23View::go_level_reward_slot,
             "go_level_reward_slot")
      .expect("go_level_reward_slot", "LevelupPackRewardSlot");
  engine::UiActions::add<BeginnerPack23View>("onClickPay", &BeginnerPack23View::onClickPay);
  engine::UiActions::add<BeginnerPack23View>("onClickInfo", &BeginnerPack23View::onClickInfo);
  engine::UiActions::add<BeginnerPack23View>("onClickBack", &BeginnerPack23View::onClickBack);
}

// True without a player record or while level_reward is below 1; from 1 on, a change of the player
// does not ask for a rebuild.
bool BeginnerPack23View::rebuildsOnPlayerChange() const {
  auto p = PlayerData::get();
  return !p || p->level_reward < 1;
}

// Puts both sides back to a pressable pay card, with the list and its back button hidden. build()
// depends on this, as it switches a side to its list but never back.
void BeginnerPack23View::clear() {
  setPressable(btn_pay1, true);
  setPressable(btn_pay2, true);
  select_iap1 = nullptr;
  select_iap2 = nullptr;
  show(go_levelup1, true);
  show(go_levelup2, true);
  show(go_list_levelup1, false);
  show(go_list_levelup2, false);
  setText(txt_pay1, {});
  setText(txt_pay2, {});
  showOf(btnListBack1, false);
  showOf(btnListBack2, false);
}

void BeginnerPack23View::build() {
  clear();
  select_iap1 = packview::lastPackageKeyed("beginnerPack2");
  // Both spellings of the key are accepted and lead to the same side.
  select_iap2 = packview::lastPackage(
      [](const std::string& key) { return key == "beginnerPack3" || key == "begginerPack3"; });
  // Each package's banner is loaded twice, once for the pay card and once for the list, since
  // either can be on view.
  packview::loadBanner(select_iap1, banner_img1.get());
  packview::loadBanner(select_iap1, banner_img2.get());
  packview::loadBanner(select_iap2, banner_img3.get());
  packview::loadBanner(select_iap2, banner_img4.get());
  for (int side : { 1, 2 }) {
    const IapPtr& iap = side == 1 ? select_iap1 : select_iap2;
    const auto& button = side == 1 ? btn_pay1 : btn_pay2;
    setText(side == 1 ? txt_pay1 : txt_pay2, packview::priceCaption(iap));
    if (!iap) {
      setPressable(button, false);
      continue;
    }
    // A pack not yet bought keeps the pay card that clear() has shown.
    if (!packview::isBought(iap)) continue;
    setPressable(button, false);
    // For a bought pack the list takes the card's place for good: its back button stays hidden
    // from clear(), so there is no way back to the pay card.
    drawRewards(side, false);
    show(side == 1 ? go_levelup1 : go_levelup2, false);
    show(side == 1 ? go_list_levelup1 : go_list_levelup2, true);
  }
  TextureLoader::loadComplete();
}

// Fills one side's list from the level rewards of the package's type. info goes to each slot
// unchanged: false from build() for a bought pack, true from onClickInfo for a preview. Without a
// package the list is left as it is.
void BeginnerPack23View::drawRewards(int side, bool info) {
  const IapPtr& iap = side == 1 ? select_iap1 : select_iap2;
  if (!iap) return;
  packview::RowMap& rows = side == 1 ? dic_level_reward_slot1 : dic_level_reward_slot2;
  const auto& content = side == 1 ? tr_scroll_content1 : tr_scroll_content2;
  int k = 0;
  for (const auto& model : IapLogic::getLevelRewardListByType(iap->type)) {
    // Each side passes its own row map, with k counting from 0 in reward order, so the two lists
    // do not share rows. A row that is null or has no slot component is passed over, and k still
    // moves on.
    engine::Object* row = packview::rowAt(rows, k++, go_level_reward_slot, content);
    if (auto* slot = row ? row->getComponent<LevelupPackRewardSlot>() : nullptr)
      slot->Build(model, info);
  }
}

// An index other than 1 or 2 hands buyRoad a null package.
void BeginnerPack23View::onClickPay(int idx) {
  buyRoad(idx == 1 ? select_iap1 : idx == 2 ? select_iap2 : nullptr);
}

void BeginnerPack23View::onClickInfo(int index) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (index != 1 && index != 2) return;
  // Only the preview shows the back button; build() leaves it hidden.
  showOf(index == 1 ? btnListBack1 : btnListBack2, true);
  // Redrawn on each opening, so the slots are set up with info true before the list appears.
  drawRewards(index, true);
  show(index == 1 ? go_levelup1 : go_levelup2, false);
  show(index == 1 ? go_list_levelup1 : go_list_levelup2, true);
}

void BeginnerPack23View::onClickBack(int index) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (index != 1 && index != 2) return;
  show(index == 1 ? go_levelup1 : go_levelup2, true);
  // The back button is a child of the list, so it disappears along with it.
  show(index == 1 ? go_list_levelup1 : go_list_levelup2, false);
}

namespace packview {

void registerBeginnerViews() {
  BeginnerPack1View::registerType();
  BeginnerPack23View::registerType();
}

}  // namespace packview
