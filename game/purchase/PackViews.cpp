/*
 * Draws purchasable offers and level rewards, and turns button clicks into purchases or reward
 * claims. A view's build() picks its offers out of IapLogic::packageList, fills in captions,
 * covers and banners, and stores the chosen offers in members that the click handlers read later.
 * The same build() runs again on player changes or through IapLogic::popupCallback, so it resets
 * its state before drawing. Buying is a chain of callbacks that goes through the restriction check
 * and the confirmation to IapLogic::purchase. Each link holds a handle instead of a bare pointer
 * and stops if the component is gone.
 */
#include "purchase/PackViews.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "purchase/IapLogic.h"
#include "purchase/PackViewSupport.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using packview::grey;
using packview::setPressable;
using packview::setSwitchedOn;
using packview::setText;
using packview::show;
using packview::text;

// Overload for handles to UI components: it toggles the object that owns the component, not the
// component itself. An empty handle is skipped.
template <class C>
void show(const engine::Handle<C>& c, bool on) {
  if (C* w = c.get()) w->object()->setActive(on);
}

using packview::childOf;
using packview::objectOf;

// Without a player record the level counts as 0, which falls in the first pack band and below any
// reward step with a positive level.
int playerLevel() {
  auto p = PlayerData::get();
  return p ? p->level : 0;
}

// Values below 1 mean that no level pack is owned, and a missing player record reads the same way.
int levelReward() {
  auto p = PlayerData::get();
  return p ? p->level_reward : 0;
}

// Fetches the row object through packview::rowAt and returns its Row component. The result is null
// when there is no row object or it lacks that component, so callers test it before building.
template <class Row>
Row* rowAt(packview::RowMap& rows, int index, const engine::Handle<engine::Object>& templ,
           const engine::Handle<engine::Object>& parent) {
  engine::Object* row = packview::rowAt(rows, index, templ, parent);
  return row ? row->getComponent<Row>() : nullptr;
}

// The pass fields of the player record by pass number.
struct PassState {
  // Below 1 the pass is not running, and build() offers it for sale.
  int left { 0 };
  // Amount shown in the running pass's cash text.
  int cash { 0 };
  // At 1 or more a daily reward can be claimed now.
  int possible { 0 };
  // Daily rewards already taken; build() compares it with the offer's premium_day_count.
  int getCount { 0 };
};

// Maps a pass number, counted from 1, to its own set of player fields. Any number other than 1 or
// 2 reads the third set. With no player record all fields are zero, so the pass looks unowned.
PassState passState(int n) {
  auto p = PlayerData::get();
  if (!p) return {};
  switch (n) {
    case 1:
      return { p->premium, p->premiumCash, p->premiumPoss, p->premiumGetCount };
    case 2:
      return { p->premium2, p->premiumCash2, p->premiumPoss2, p->premiumGetCount2 };
    default:
      return { p->premium3, p->premiumCash3, p->premiumPoss3, p->premiumGetCount3 };
  }
}

}  // namespace

// --- Common ---

void PackView::onEnable() {
  // The returned callback is kept because onDisable() needs exactly this one to unsubscribe.
  m_playerHandler =
      PlayerData::onCallBack.add(engine::Delegate<void()>::bind(this, &PackView::setPlayerData));
  if (holdsRedrawSlot()) {
    // The slot is a static that outlives a single view, so the lambda captures a handle and checks
    // it before redrawing. Assigning replaces whatever callback was there.
    engine::Handle<PackView> self(this);
    IapLogic::popupCallback = [self] {
      if (PackView* v = self.get()) v->build();
    };
  }
}

// Undoes onEnable(), so a disabled view gets neither player changes nor popup redraws. Only views
// that fill the redraw slot empty it; the others must leave another view's callback in place.
void PackView::onDisable() {
  PlayerData::onCallBack.remove(m_playerHandler);
  if (holdsRedrawSlot()) IapLogic::popupCallback = nullptr;
}

// The host's callback runs even for a view that declines to rebuild itself.
void PackView::setPlayerData() {
  if (setPlayerDataCallback) setPlayerDataCallback();
  if (rebuildsOnPlayerChange()) build();
}

// Stores the offer in selected_iap before starting the check, because the later steps take no
// argument and read that member.
void PackView::buyRoad(const IapPtr& iap) {
  selected_iap = iap;
  engine::Handle<PackView> self(this);
  packview::startBuyRoad(iap, [self] {
    if (PackView* v = self.get()) v->completeCheckPlayerRestrict();
  });
}

void PackView::completeCheckPlayerRestrict() {
  if (!selected_iap) return;
  engine::Handle<PackView> self(this);
  packview::confirmPurchase(selected_iap, [self] {
    if (PackView* v = self.get()) v->onConfirm();
  });
}

// Last step of the common road. It is virtual so that the same confirmation can lead to something
// other than a purchase, as PremiumPackView does with its daily claims.
void PackView::onConfirm() {
  if (selected_iap) IapLogic::purchase(selected_iap, false);
}

// --- Premium passes ---

void PremiumPackView::registerType() {
  // These paths must match the ones awake() looks up. They are built from the pass number because
  // the widgets live in arrays; for n = 2 the caption path is "btn_premium2/txt_premium2".
  auto type = engine::ComponentRegistry::add<PremiumPackView>("PremiumPackView");
  for (int n = 1; n <= 3; ++n) {
    const std::string i = std::to_string(n);
    type.expect("btn_premium" + i, "Button")
        .expect("btn_premium" + i + "/txt_premium" + i, "Text")
        .expect("btn_premium" + i + "_daily", "Button")
        .expect("btn_premium" + i + "_daily/txt_premium" + i + "_daily", "Text")
        .expect("txt_premium" + i + "_cash", "Text")
        .expect("img_banner" + i, "RawImage")
        .expect("cover" + i)
        .expect("complete_cover" + i);
  }
  type.expect("block_cover2").expect("block_cover3");
  engine::UiActions::add<PremiumPackView>("onClickBuy", &PremiumPackView::onClickBuy);
}

void PremiumPackView::awake() {
  engine::Object& root = *object();
  for (int n = 0; n < 3; ++n) {
    // Object names count from 1 and the arrays from 0, so "btn_premium1" lands in slot 0.
    const std::string i = std::to_string(n + 1);
    btn_premium[n] = childOf<engine::Button>(root, "btn_premium" + i);
    txt_premium[n] = childOf<engine::Text>(root, "btn_premium" + i + "/txt_premium" + i);
    btn_premium_daily[n] = childOf<engine::Button>(root, "btn_premium" + i + "_daily");
    txt_premium_daily[n] =
        childOf<engine::Text>(root, "btn_premium" + i + "_daily/txt_premium" + i + "_daily");
    txt_premium_cash[n] = childOf<engine::Text>(root, "txt_premium" + i + "_cash");
    img_banner[n] = childOf<engine::RawImage>(root, "img_banner" + i);
    cover[n] = objectOf(root, "cover" + i);
    complete_cover[n] = objectOf(root, "complete_cover" + i);
  }
  block_cover2 = objectOf(root, "block_cover2");
  block_cover3 = objectOf(root, "block_cover3");
}

// Puts all three passes back to the unowned look before a redraw. Dropping isPremiumGet matters
// most: a flag left from an earlier draw would make onClickBuy() claim a reward instead of
// starting a purchase.
void PremiumPackView::clear() {
  for (int n = 0; n < 3; ++n) {
    isPremiumGet[n] = false;
    setText(txt_premium[n], {});
    setText(txt_premium_cash[n], {});
    setText(txt_premium_daily[n], {});
    show(btn_premium[n], true);
    show(btn_premium_daily[n], false);
  }
  show(block_cover2, false);
  show(block_cover3, true);
}

// Works in two steps. The first walks the package list and sets buttons, covers and claim flags
// from the player's pass state. The second writes the buy captions of the first two passes and
// overrides the look of finished ones, so it has to come after.
void PremiumPackView::build() {
  clear();
  std::array<bool, 3> finished {};
  if (IapLogic::packageList) {
    for (const IapPtr& iap : *IapLogic::packageList) {
      const int n = iap->key == "premium1"   ? 0
                    : iap->key == "premium2" ? 1
                    : iap->key == "premium3" ? 2
                                             : -1;
      if (n < 0) continue;
      // If a key occurs twice in the list, the later offer replaces the earlier one.
      premium_iap[n] = iap;
      const PassState pass = passState(n + 1);
      if (pass.left < 1) {
        show(btn_premium[n], true);
        show(btn_premium_daily[n], false);
        continue;
      }
      show(btn_premium[n], false);
      show(btn_premium_daily[n], true);
      setText(txt_premium_cash[n], std::to_string(pass.cash));
      // Names the reward that comes next: with 4 already taken, the caption receives "5".
      setText(txt_premium_daily[n], text("ID_POPUP_PAY_NEW_MSG_PREMIUM_PACK_BTN_DAILY_REWARD",
                                         { std::to_string(pass.getCount + 1) }));
      // Nothing to claim now: either today's reward is taken or the whole pass is used up. With
      // premium_day_count 30, a getCount of 29 only covers the daily button, while 30 marks the
      // pass as done.
      if (pass.possible < 1) {
        setSwitchedOn(btn_premium_daily[n], false);
        show(cover[n], true);
        const bool done = pass.getCount >= iap->premium_day_count;
        // The first two passes only note the end here, because the second loop redraws their
        // buttons. The third has no part in that loop and shows its complete cover directly.
        if (n < 2)
          finished[n] = done;
        else if (done)
          show(complete_cover[2], true);
      } else {
        setSwitchedOn(btn_premium_daily[n], true);
        show(cover[n], false);
        // From here on a click on this pass claims the reward instead of buying.
        isPremiumGet[n] = true;
      }
    }
  }
  for (int n = 0; n < 2; ++n) {
    const IapPtr& iap = premium_iap[n];
    // A finished pass shows its buy button again in place of the daily one, switched off and
    // greyed, with the completed caption.
    if (finished[n]) {
      show(btn_premium[n], true);
      setSwitchedOn(btn_premium[n], false);
      grey(btn_premium[n], true);
      show(btn_premium_daily[n], false);
      setText(txt_premium[n], text("ID_BEGINNER_PACK1_VIEW_MSG_BTN_COMPLETE_BUY"));
      continue;
    }
    // Reverses the switched-off, greyed look that an earlier build may have left, since clear()
    // only changes visibility.
    setSwitchedOn(btn_premium[n], true);
    grey(btn_premium[n], false);
    if (!iap) continue;
    const PassState pass = passState(n + 1);
    if (iap->isCash())
      setText(txt_premium[n], "ERROR");
    else if (pass.left >= 1)
      setText(txt_premium[n],
              text("ID_POPUP_PACKAGE_MSG_GET_REWARD_NOTICE", { std::to_string(pass.cash) }));
    else
      setText(txt_premium[n], packview::priceCaption(iap));
  }
  packview::loadBanner(premium_iap[0], img_banner[0].get());
  packview::loadBanner(premium_iap[1], img_banner[1].get());
  TextureLoader::loadComplete();
}

// Takes the pass number from 1 to 3 and ignores others after the click sound. cur_idx is stored
// together with the offer because onConfirm() needs the slot to choose between claiming and
// buying.
void PremiumPackView::onClickBuy(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (idx < 1 || idx > 3) return;
  cur_idx = idx;
  selected_iap = premium_iap[idx - 1];
  if (!selected_iap) return;
  // Today's reward of a running pass is claimed at once.
  if (isPremiumGet[idx - 1]) {
    onConfirm();
    return;
  }
  engine::Handle<PremiumPackView> self(this);
  IapLogic::doCheckPlayerRestrict(selected_iap, [self] {
    if (PremiumPackView* v = self.get()) v->completeCheckPlayerRestrict();
  });
}

// Reached either directly from a click on a claimable pass or after the purchase confirmation. The
// flag is read again at this moment, so a rebuild that happened while the confirmation was open
// decides which of the two calls is made.
void PremiumPackView::onConfirm() {
  if (!selected_iap || cur_idx < 1 || cur_idx > 3) return;
  if (isPremiumGet[cur_idx - 1])
    IapLogic::doPremium(selected_iap->key);
  else
    IapLogic::purchase(selected_iap, false);
}

// --- Two-offer views ---

template <class View>
engine::ComponentTypeBuilder<View> TwoPackView::registerTwo(const char* name) {
  // Registers the six widgets common to both offers under the concrete view type and returns the
  // builder, so that a view can chain its own children, as SSRPackView does. The template body
  // lives in this source file, so a view registered from another one could not instantiate it.
  auto type = engine::ComponentRegistry::add<View>(name);
  type.child("btn_pay", &View::btn_pay, "btn_pay")
      .child("img_banner", &View::img_banner, "img_banner")
      .child("txt_btn_pay", &View::txt_btn_pay, "btn_pay/txt_btn_pay")
      .child("btn_pay2", &View::btn_pay2, "btn_pay2")
      .child("img_banner2", &View::img_banner2, "img_banner2")
      .child("txt_btn_pay2", &View::txt_btn_pay2, "btn_pay2/txt_btn_pay2");
  engine::UiActions::add<View>("onClickPay", &View::onClickPay);
  return type;
}

// The shared frame of the two-offer views: the subclass supplies the keys and drawOffer(), while
// this method decides what is for sale. The isBuy flags set here are what onClickPay() trusts,
// whatever the button looks like.
void TwoPackView::build() {
  select_iap = packview::lastPackageKeyed(firstKey());
  select_iap2 = packview::lastPackageKeyed(secondKey());
  isBuy = isBuy2 = true;
  // An offer missing from the catalogue is not for sale.
  for (int idx : { 1, 2 }) {
    const IapPtr& iap = idx == 1 ? select_iap : select_iap2;
    // The null test comes first, so isSoldOut() is never asked about a missing offer.
    const bool soldOut = !iap || packview::isSoldOut(iap);
    (idx == 1 ? isBuy : isBuy2) = !soldOut;
    drawOffer(idx, iap, soldOut);
  }
  packview::loadBanner(select_iap, img_banner.get());
  packview::loadBanner(select_iap2, img_banner2.get());
  TextureLoader::loadComplete();
}

void TwoPackView::onClickPay(int idx) {
  const bool first = idx == 1;
  // A missing offer has its flag off too, so the buy road is not started with a null offer from
  // here.
  if (!(first ? isBuy : isBuy2)) return;
  buyRoad(first ? select_iap : select_iap2);
}

void NewPremiumPackView::registerType() {
  registerTwo<NewPremiumPackView>("NewPremiumPackView");
}

// Switches off and greys the button for both a sold-out and a missing offer, but only an offer
// that exists gets the completed caption. A missing one goes to priceCaption() as null.
void NewPremiumPackView::drawOffer(int idx, const IapPtr& iap, bool soldOut) {
  const auto& button = idx == 1 ? btn_pay : btn_pay2;
  const auto& caption = idx == 1 ? txt_btn_pay : txt_btn_pay2;
  setSwitchedOn(button, !soldOut);
  grey(button, soldOut);
  setText(caption, iap && soldOut ? text("ID_BEGINNER_PACK1_VIEW_MSG_BTN_COMPLETE_BUY")
                                  : packview::priceCaption(iap));
}

// Drawing is inherited from NewPremiumPackView, yet the type needs its own registration under its
// own name, with its own click action.
void GiftPackView::registerType() {
  registerTwo<GiftPackView>("GiftPackView");
}

void SSRPackView::registerType() {
  registerTwo<SSRPackView>("SSRPackView")
      .child("cover_complete1", &SSRPackView::cover_complete1, "cover_complete1")
      .child("cover_complete2", &SSRPackView::cover_complete2, "cover_complete2");
  engine::UiActions::add<SSRPackView>("onClickInfo", &SSRPackView::onClickInfo);
}

// A sold-out pack keeps its price caption and is marked by the cover instead. A missing pack has
// its button switched off but gets no cover, since nothing was bought.
void SSRPackView::drawOffer(int idx, const IapPtr& iap, bool soldOut) {
  setSwitchedOn(idx == 1 ? btn_pay : btn_pay2, !soldOut);
  show(idx == 1 ? cover_complete1 : cover_complete2, iap && soldOut);
  setText(idx == 1 ? txt_btn_pay : txt_btn_pay2, packview::priceCaption(iap));
}

void SSRPackView::onClickInfo(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The index becomes part of the value name, for instance "ValueSSRPackDetail2", so it is checked
  // before the name is built. The popup opens in either case.
  const std::string detail = idx == 1 || idx == 2
                                 ? Value::getValueString("ValueSSRPackDetail" + std::to_string(idx))
                                 : std::string();
  GameView::loadPopupSimple("levelupPack_detail", GameView::Args { detail });
}

// --- Monday packs ---

void MondayPackSlot::registerType() {
  engine::ComponentRegistry::add<MondayPackSlot>("MondayPackSlot")
      .child("btn_reward", &MondayPackSlot::btn_reward, "btn_reward")
      .child("txt_title", &MondayPackSlot::txt_title, "txt_title")
      .child("txt_btn", &MondayPackSlot::txt_btn, "btn_reward/txt_btn")
      .child("txt_reward", &MondayPackSlot::txt_reward, "txt_reward")
      .child("img_reward", &MondayPackSlot::img_reward, "img_reward");
  engine::UiActions::add<MondayPackSlot>("onClickReward", &MondayPackSlot::onClickReward);
}

// Makes the row buyable again before each build; Build() then only has to handle the sold-out
// case.
void MondayPackSlot::clear() {
  setPressable(btn_reward, true);
  is_buy = true;
  setText(txt_title, {});
  setText(txt_btn, {});
  setText(txt_reward, {});
}

// Fills the row for one offer and its purchase limit. A null offer leaves a cleared row whose
// cur_iap is null, which completeCheckPlayerRestrict() later stops on.
void MondayPackSlot::Build(const IapPtr& iap) {
  clear();
  cur_iap = iap;
  if (!iap) return;
  auto bought = IapLogic::getBuyOne(iap->code);
  const int count = bought ? bought->count : 0;
  // The limit is reached once the bought count equals cond_buy. A limit of 0 therefore counts as
  // sold out even with no purchase.
  if (count >= iap->cond_buy) {
    setPressable(btn_reward, false);
    is_buy = false;
  }
  // With a limit of 3 and 1 bought, the title ends in "(2/3)". A count above the limit, say 5,
  // would give -2 and is held at 0.
  const int remain = std::max(0, iap->cond_buy - count);
  setText(txt_title, iap->getTitle() + "<color=#fd503f>(" + std::to_string(remain) + "/" +
                         std::to_string(iap->cond_buy) + ")</color>");
  setText(txt_reward, iap->sub_title);
  setText(txt_btn, packview::priceCaption(iap));
  packview::loadBanner(iap, img_reward.get());
  TextureLoader::loadComplete();
}

// Rows are not PackViews, so they run their own chain: restriction check, confirmation, a fresh
// package list request, then the purchase.
void MondayPackSlot::onClickReward() {
  engine::Handle<MondayPackSlot> self(this);
  packview::startBuyRoad(cur_iap, [self] {
    if (MondayPackSlot* s = self.get()) s->completeCheckPlayerRestrict();
  });
}

void MondayPackSlot::completeCheckPlayerRestrict() {
  // The row's limit is tested here, after the restriction check and before any confirmation
  // appears.
  if (!cur_iap || !is_buy) return;
  engine::Handle<MondayPackSlot> self(this);
  packview::confirmPurchase(cur_iap, [self] {
    if (MondayPackSlot* s = self.get()) s->chkIapList();
  });
}

// Requests the package list again between the confirmation and the purchase, so that onConfirm()
// can test whether the Monday packs are still offered.
void MondayPackSlot::chkIapList() {
  engine::Handle<MondayPackSlot> self(this);
  IapLogic::reqIapList(Setting::provider, [self] {
    if (MondayPackSlot* s = self.get()) s->onConfirm();
  });
}

void MondayPackSlot::onConfirm() {
  // The test passes if some offer has "mondayPack" in its key; it does not look for this row's
  // offer. Otherwise no purchase is made and a message popup opens.
  const bool stillSold = packview::lastPackage([](const std::string& key) {
                           return key.find("mondayPack") != std::string::npos;
                         }) != nullptr;
  if (stillSold && cur_iap) {
    IapLogic::purchase(cur_iap, false);
    return;
  }
  GameView::loadPopupSimple("Base", GameView::Args { text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                                     std::string("ERROR") });
}

void MondayPackView::registerType() {
  engine::ComponentRegistry::add<MondayPackView>("MondayPackView")
      .child("go_monday_pack_slot", &MondayPackView::go_monday_pack_slot, "go_monday_pack_slot")
      .child("tr_scroll_content", &MondayPackView::tr_scroll_content, "scroll/content");
}

void MondayPackView::build() {
  // The flag is set only when a list exists, so a build that runs too early tries again next time.
  // Once collected, the offers stay fixed for this view, and later builds redraw the same ones
  // with current purchase counts.
  if (!m_collected && IapLogic::packageList) {
    m_collected = true;
    for (const IapPtr& iap : *IapLogic::packageList)
      if (iap->key.find("mondayPack") != std::string::npos) list_package.push_back(iap);
  }
  int k = 0;
  for (const IapPtr& iap : list_package) {
    if (auto* row =
            rowAt<MondayPackSlot>(dic_monday_pack_slot, k, go_monday_pack_slot, tr_scroll_content))
      row->Build(iap);
    // Advances even when no row was obtained, so a row's index is always the offer's position in
    // list_package.
    ++k;
  }
}

// --- Level reward rows ---

void LevelRewardSlot::registerType() {
  engine::ComponentRegistry::add<LevelRewardSlot>("LevelRewardSlot")
      .child("textName", &LevelRewardSlot::textName, "textName")
      .child("textDetail", &LevelRewardSlot::textDetail, "textDetail")
      .child("btnReward", &LevelRewardSlot::btnReward, "btnReward")
      .child("textBtnName", &LevelRewardSlot::textBtnName, "btnReward/textBtnName");
  engine::UiActions::add<LevelRewardSlot>("onClick", &LevelRewardSlot::onClick);
}

// Also drops the model, so a click on a cleared row plays the sound and claims nothing.
void LevelRewardSlot::Clear() {
  setText(textName, {});
  setText(textDetail, {});
  setText(textBtnName, {});
  curModel = nullptr;
}

// Chooses between three looks: already claimed, claimable, and level not reached. Each path sets
// both the grey and the pressable state, so a row can be built again for another step without
// clearing it first. A null model only detaches the old one, and a step without an item shows the
// amount 0.
void LevelRewardSlot::Build(const std::shared_ptr<LevelRewardModel>& model) {
  curModel = model;
  if (!model) return;
  const int amount = model->item ? model->item->amount : 0;
  setText(textName,
          text("ID_POPUP_PACKAGE_MSG_LEVEL_REWARD_NAME", { std::to_string(model->level) }));
  setText(textDetail,
          text("ID_POPUP_PACKAGE_MSG_LEVEL_REWARD_REWARD_DETAIL", { std::to_string(amount) }));
  // Tested before the level, since a claimed step must stay closed however high the player's level
  // is.
  if (IapLogic::getPlayerLevelOne(model->id)) {
    setText(textBtnName, text("ID_POPUP_PACKAGE_MSG_LEVEL_REWARD_GET_COM"));
    grey(btnReward, true);
    setPressable(btnReward, false);
    return;
  }
  setText(textBtnName, text("ID_POPUP_PACKAGE_MSG_LEVEL_REWARD_GET"));
  // Reaching the level is enough: a step for level 10 is closed at 9 and open at 10.
  const bool claimable = playerLevel() >= model->level;
  grey(btnReward, !claimable);
  setPressable(btnReward, claimable);
}

void LevelRewardSlot::onClick() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (curModel) IapLogic::doGetLevelReward(curModel);
}

void LevelupPackRewardSlot::registerType() {
  engine::ComponentRegistry::add<LevelupPackRewardSlot>("LevelupPackRewardSlot")
      .child("btn_reward", &LevelupPackRewardSlot::btn_reward, "btn_reward")
      .child("txt_info1", &LevelupPackRewardSlot::txt_info1, "txt_info1")
      .child("txt_info2", &LevelupPackRewardSlot::txt_info2, "txt_info2")
      .child("txt_reward", &LevelupPackRewardSlot::txt_reward, "txt_reward")
      .child("txt_btn", &LevelupPackRewardSlot::txt_btn, "btn_reward/txt_btn");
  engine::UiActions::add<LevelupPackRewardSlot>("onClickReward",
                                                &LevelupPackRewardSlot::onClickReward);
}

// Leaves curModel alone, and completeGetReward() depends on that: it passes curModel by reference
// into Build(), which clears before it reads the argument. Resetting the member here would turn
// that argument null and leave the row blank after a claim.
void LevelupPackRewardSlot::clear() {
  setPressable(btn_reward, true);
  for (auto* t : { &txt_info1, &txt_info2, &txt_reward, &txt_btn }) setText(*t, {});
}

// Draws one step from its model and the player's claim record. The amount falls back to 0 when the
// step has no item.
void LevelupPackRewardSlot::Build(const std::shared_ptr<LevelRewardModel>& model, bool info) {
  clear();
  curModel = model;
  if (!model) return;
  isInfo = info;
  const int amount = model->item ? model->item->amount : 0;
  setText(txt_info1,
          text("ID_POPUP_PAY_NEW_MSG_LEVELUP_PACK_SLOT_INFO1", { std::to_string(model->level) }));
  setText(txt_info2,
          text("ID_POPUP_PAY_NEW_MSG_LEVELUP_PACK_SLOT_INFO2", { std::to_string(amount) }));
  setText(txt_reward, "x" + std::to_string(amount));
  if (IapLogic::getPlayerLevelOne(model->id)) {
    setPressable(btn_reward, false);
    setText(txt_btn, text("ID_POPUP_LEVELUP_PACK_SLOT_MSG_TXT_BTN_COMPLETE"));
  } else {
    setText(txt_btn, text("ID_POPUP_PAY_NEW_MSG_LEVELUP_PACK_BTN_REWARD"));
    setPressable(btn_reward, playerLevel() >= model->level);
  }
  // Must stay last, because the branches above may have made the button pressable for a reached
  // level.
  if (isInfo) setPressable(btn_reward, false);
}

// Claims through the call that reports completion, so the row can redraw itself without waiting
// for the whole view to rebuild.
void LevelupPackRewardSlot::onClickReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!curModel) return;
  engine::Handle<LevelupPackRewardSlot> self(this);
  IapLogic::doGetLevelRewardNew(curModel, [self] {
    if (LevelupPackRewardSlot* s = self.get()) s->completeGetReward();
  });
}

// Rebuilds the row from the same step, which reads the claim record again and shows the step as
// completed once it is recorded there.
void LevelupPackRewardSlot::completeGetReward() {
  Build(curModel, false);
}

// --- Level package views ---

namespace packview {

int packForLevel(int level) {
  return level <= 20 ? 1 : level <= 40 ? 2 : 3;
}

}  // namespace packview

namespace {

// Collects offers by a substring of the key, in list order. A missing package list gives an empty
// result.
std::vector<IapPtr> levelAndBeginnerOffers() {
  std::vector<IapPtr> offers;
  if (!IapLogic::packageList) return offers;
  for (const IapPtr& iap : *IapLogic::packageList)
    if (iap->key.find("levelup") != std::string::npos ||
        iap->key.find("beginner") != std::string::npos)
      offers.push_back(iap);
  return offers;
}

// Needs the exact key, unlike the substring match above. The last of several equal keys wins, and
// null means that none matched.
IapPtr lastKeyed(const std::vector<IapPtr>& offers, const std::string& key) {
  IapPtr found;
  for (const IapPtr& iap : offers)
    if (iap->key == key) found = iap;
  return found;
}

}  // namespace

void LevelPackView::registerType() {
  // The nesting in these paths carries the view's two states. The level-up buy button sits under
  // go_levelup and the reward rows under go_list_levelup, so build() swaps them by toggling just
  // the two parents.
  engine::ComponentRegistry::add<LevelPackView>("LevelPackView")
      .child("banner_img1", &LevelPackView::banner_img1, "banner_img1")
      .child("banner_img2", &LevelPackView::banner_img2, "banner_img2")
      .child("banner_img3", &LevelPackView::banner_img3, "go_list_levelup/banner_img3")
      .child("btn_pay1", &LevelPackView::btn_pay1, "go_levelup/btn_pay1")
      .child("btn_pay2", &LevelPackView::btn_pay2, "btn_pay2")
      .child("go_levelup", &LevelPackView::go_levelup, "go_levelup")
      .child("go_list_levelup", &LevelPackView::go_list_levelup, "go_list_levelup")
      .child("go_level_reward_slot", &LevelPackView::go_level_reward_slot, "go_level_reward_slot")
      .child("tr_scroll_content", &LevelPackView::tr_scroll_content, "go_list_levelup/content")
      .child("txt_pay1", &LevelPackView::txt_pay1, "go_levelup/btn_pay1/txt_pay1")
      .child("txt_pay2", &LevelPackView::txt_pay2, "btn_pay2/txt_pay2")
      .child("txt_list_cover", &LevelPackView::txt_list_cover, "txt_list_cover")
      .child("cover_beginner", &LevelPackView::cover_beginner, "cover_beginner");
  engine::UiActions::add<LevelPackView>("onClickPay", &LevelPackView::onClickPay);
  engine::UiActions::add<LevelPackView>("onClickInfo", &LevelPackView::onClickInfo);
}

// Once a level pack is owned, player changes no longer rebuild the view. Reward rows then refresh
// themselves after a claim, and the redraw slot can still call build().
bool LevelPackView::rebuildsOnPlayerChange() const {
  return levelReward() < 1;
}

// Returns to the unbought state: offer panel visible, reward list hidden, both buttons usable. The
// selected offers are emptied too, so a key that finds nothing does not leave the previous offer
// behind.
void LevelPackView::clear() {
  setPressable(btn_pay1, true);
  setSwitchedOn(btn_pay2, true);
  show(cover_beginner, false);
  select_iap1 = nullptr;
  select_iap2 = nullptr;
  show(go_levelup, true);
  show(go_list_levelup, false);
  setText(txt_pay1, {});
  setText(txt_pay2, {});
}

void LevelPackView::build() {
  clear();
  if (!m_collected) {
    m_collected = true;
    list_package = levelAndBeginnerOffers();
  }
  const int owned = levelReward();
  // An owned pack stays on display after the player outgrows its level band, while the beginner
  // pack follows the current level. With level 35 and pack 1 owned, the keys are "levelupPack1"
  // and "beginnerPack2"; with none owned, both end in 2.
  const int levelPack = owned >= 1 && owned <= 3 ? owned : packview::packForLevel(playerLevel());
  const int beginner = packview::packForLevel(playerLevel());
  select_iap1 = lastKeyed(list_package, "levelupPack" + std::to_string(levelPack));
  select_iap2 = lastKeyed(list_package, "beginnerPack" + std::to_string(beginner));
  if (select_iap1)
    setText(txt_list_cover, text("ID_POPUP_PACKAGE_MSG_LEVELUP_VIEW_TITLE_LEVELUP_PACK" +
                                 std::to_string(levelPack)));
  packview::loadBanner(select_iap1, banner_img1.get());
  // The same level-up banner is loaded twice, because the reward list has its own image, visible
  // when the offer panel is hidden.
  packview::loadBanner(select_iap1, banner_img3.get());
  packview::loadBanner(select_iap2, banner_img2.get());
  setText(txt_pay1, packview::priceCaption(select_iap1));
  // A bought pack replaces the offer panel with its reward steps, one row each. The rows are built
  // as claimable ones, not as previews.
  if (packview::isBought(select_iap1)) {
    setPressable(btn_pay1, false);
    // If the pack counts as bought but the player record names none, the steps of the player's
    // level band are used.
    const int type = owned >= 1 ? owned : packview::packForLevel(playerLevel());
    int k = 0;
    for (const auto& step : IapLogic::getLevelRewardListByType(type)) {
      if (auto* row = rowAt<LevelupPackRewardSlot>(dic_level_reward_slot, k, go_level_reward_slot,
                                                   tr_scroll_content))
        row->Build(step, false);
      ++k;
    }
    show(go_levelup, false);
    show(go_list_levelup, true);
  }
  setText(txt_pay2, packview::priceCaption(select_iap2));
  // The beginner pack has no reward list, so buying it only switches its button off and lays the
  // cover over it.
  if (packview::isBought(select_iap2)) {
    setSwitchedOn(btn_pay2, false);
    show(cover_beginner, true);
  }
  TextureLoader::loadComplete();
}

void LevelPackView::onClickPay(int idx) {
  // Uses whatever the last build selected, which is null if no offer matched.
  // completeCheckPlayerRestrict() does not go on to the confirmation in that case.
  buyRoad(idx == 1 ? select_iap1 : select_iap2);
}

void LevelPackView::onClickInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  std::string detail;
  // Takes the pack number from the key of the offer on display, not from the player's level, so
  // the text fits an owned pack too: "levelupPack2" leads to "ValueLevelupPack2Detail". With no
  // match the popup gets an empty text.
  for (int n = 1; n <= 3; ++n)
    if (select_iap1 && select_iap1->key == "levelupPack" + std::to_string(n))
      detail = Value::getValueString("ValueLevelupPack" + std::to_string(n) + "Detail");
  GameView::loadPopupSimple("levelupPack_detail", GameView::Args { detail });
}

void LevelPackViewiOS::registerType() {
  engine::ComponentRegistry::add<LevelPackViewiOS>("LevelPackViewiOS")
      .child("banner_img1", &LevelPackViewiOS::banner_img1, "banner_img1")
      .child("banner_img2", &LevelPackViewiOS::banner_img2, "banner_img2")
      .child("btn_pay1", &LevelPackViewiOS::btn_pay1, "btn_pay1")
      .child("btn_pay2", &LevelPackViewiOS::btn_pay2, "btn_pay2")
      .child("txt_pay1", &LevelPackViewiOS::txt_pay1, "btn_pay1/txt_pay1")
      .child("txt_pay2", &LevelPackViewiOS::txt_pay2, "btn_pay2/txt_pay2");
  engine::UiActions::add<LevelPackViewiOS>("onClickPay", &LevelPackViewiOS::onClickPay);
}

// The same rule as in LevelPackView: player changes rebuild the view only while no level pack is
// owned.
bool LevelPackViewiOS::rebuildsOnPlayerChange() const {
  return levelReward() < 1;
}

// Emptying both selections is what makes an unsupported cur_idx show no packs, because build()
// then leaves them untouched.
void LevelPackViewiOS::clear() {
  setPressable(btn_pay1, true);
  setPressable(btn_pay2, true);
  select_iap1 = nullptr;
  select_iap2 = nullptr;
  setText(txt_pay1, {});
  setText(txt_pay2, {});
}

// Draws a fixed pair of packs whatever the player's level. setIdx() only stores the number, so a
// new pair appears at the next build.
void LevelPackViewiOS::build() {
  clear();
  if (!m_collected) {
    m_collected = true;
    list_package = levelAndBeginnerOffers();
  }
  // Pair 1 the second packs, pair 2 the third; any other pair picks none.
  if (cur_idx == 1 || cur_idx == 2) {
    const std::string n = std::to_string(cur_idx + 1);
    select_iap1 = lastKeyed(list_package, "levelupPack" + n);
    select_iap2 = lastKeyed(list_package, "beginnerPack" + n);
  }
  packview::loadBanner(select_iap1, banner_img1.get());
  packview::loadBanner(select_iap2, banner_img2.get());
  setText(txt_pay1, packview::priceCaption(select_iap1));
  setText(txt_pay2, packview::priceCaption(select_iap2));
  // Bought packs only lose their button press here; this view has neither a cover nor a reward
  // list.
  if (packview::isBought(select_iap1)) setPressable(btn_pay1, false);
  if (packview::isBought(select_iap2)) setPressable(btn_pay2, false);
  TextureLoader::loadComplete();
}

void LevelPackViewiOS::onClickPay(int idx) {
  buyRoad(idx == 1 ? select_iap1 : select_iap2);
}

namespace packview {

// Only concrete types are listed. PackView and TwoPackView are abstract, and the widgets of the
// latter are registered through registerTwo(). A new view or row needs a line here for its name,
// children and click actions to be registered with the rest.
void registerViews() {
  PremiumPackView::registerType();
  NewPremiumPackView::registerType();
  GiftPackView::registerType();
  SSRPackView::registerType();
  MondayPackSlot::registerType();
  MondayPackView::registerType();
  LevelRewardSlot::registerType();
  LevelupPackRewardSlot::registerType();
  LevelPackView::registerType();
  LevelPackViewiOS::registerType();
}

}  // namespace packview
