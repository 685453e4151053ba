/*
 * Draws shop rows for four kinds of offer and takes a press on one through to its purchase. Build
 * clears the row, stores the offer in cur_iap and fills the texts and picture; a null offer leaves
 * the row cleared. A press enters packview::startBuyRoad and returns to
 * completeCheckPlayerRestrict, which asks the question built by confirmation(), and a yes reaches
 * the subclass's onConfirm. Subclasses steer this road by overriding checksRestriction, buyable
 * and confirmation. cur_iap is the state that links drawing and buying, and the offerslot
 * functions supply the rising prices and the limits.
 */
#include "purchase/OfferSlots.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "purchase/IapLogic.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using packview::setPressable;
using packview::setText;
using packview::show;
using packview::text;

// The cost ids of the shop's cost table for the escalating offers.
constexpr std::int32_t kCostAp = 10001;
constexpr std::int32_t kCostKey = 10002;
constexpr std::int32_t kCostInfiniteKey = 20000;

// Both numbers go in as given: 3 left of a limit of 5 puts "(3/5)" in colour after the title.
std::string withLimit(const Iap& iap, int left) {
  return iap.getTitle() + "<color=#fd503f>(" + std::to_string(left) + "/" +
         std::to_string(iap.cond_buy) + ")</color>";
}

}  // namespace

namespace offerslot {

// Tells two cases apart: nullopt means the key has no rising price, while 0 means it has one that
// cannot be found, and PayNewSilverSlot::Build then refuses the sale. For "ap1" with ap_buy at 2
// the lookup is findShopCost(10001, 2), so the purchase count selects the price.
std::optional<int> escalatingPrice(const Iap& iap, const Player* player) {
  struct Row {
    const char* key;
    std::int32_t costId;
    std::int32_t Player::*count;
  };
  static constexpr Row rows[] = { { "ap1", kCostAp, &Player::ap_buy },
                                  { "key1", kCostKey, &Player::key_buy },
                                  { "infkey", kCostInfiniteKey, &Player::inf_key_buy },
                                  { "bp1", ConstMsg::COST_TYPE_BATTLEKEY, &Player::bp_buy } };
  for (const Row& row : rows) {
    if (iap.key != row.key) continue;
    // The player must be tested before player->*row.count reads through it; findShopCost is itself
    // tested because it is a hook that can be unset.
    if (!player || !ConstMsg::findShopCost) return 0;
    const auto cost = ConstMsg::findShopCost(row.costId, player->*row.count);
    return cost && *cost > 0 ? *cost : 0;
  }
  return std::nullopt;
}

// Without a buy record the whole limit is left. With cond_buy 3 and a count of 2, left is 1; a
// count of 4 gives -1 and soldOut, and withLimit prints the -1 unchanged.
Limit limitOf(const Iap& iap) {
  Limit limit { iap.cond_buy, false };
  if (auto bought = IapLogic::getBuyOne(iap.code)) {
    limit.soldOut = bought->count >= iap.cond_buy;
    limit.left = iap.cond_buy - bought->count;
  }
  return limit;
}

void registerSlots() {
  PayNewDiaSlot::registerType();
  PayNewSilverSlot::registerType();
  PayItemSlot::registerType();
  WeeklyPackSlot::registerType();
}

}  // namespace offerslot

// --- The purchase road ---

template <class Slot>
engine::ComponentTypeBuilder<Slot> OfferSlot::registerSlot(const char* name) {
  return engine::ComponentRegistry::add<Slot>(name)
      .child("btn_reward", &Slot::btn_reward, "btn_reward")
      .expect("btn_reward", "Image")
      .child("txt_title", &Slot::txt_title, "txt_title")
      .child("txt_btn", &Slot::txt_btn, "btn_reward/txt_btn")
      .child("img_reward", &Slot::img_reward, "img_reward");
}

void OfferSlot::awake() {
  engine::Button* b = btn_reward.get();
  if (!b) return;
  // A row copied from an awake template carries the template's listener:
  // replaced by this row's own.
  engine::Handle<OfferSlot> self(this);
  b->onClick.removeAllListeners();
  b->onClick.addListener([self] {
    if (OfferSlot* s = self.get()) s->onClickReward();
  });
}

void OfferSlot::onClickReward() {
  engine::Handle<OfferSlot> self(this);
  packview::startBuyRoad(
      cur_iap,
      [self] {
        if (OfferSlot* s = self.get()) s->completeCheckPlayerRestrict();
      },
      checksRestriction());
}

void OfferSlot::completeCheckPlayerRestrict() {
  // Tested again here because the restriction answer may come after the row was redrawn. The test
  // also lets confirmation() dereference cur_iap without a check of its own.
  if (!cur_iap || !buyable()) return;
  engine::Handle<OfferSlot> self(this);
  packview::confirmPurchase(confirmation(), [self] {
    if (OfferSlot* s = self.get()) s->onConfirm();
  });
}

// Needs cur_iap, so each Build calls it after its null return. The loading check at the end runs
// even when the row has no image to fill.
void OfferSlot::loadPicture() {
  if (engine::RawImage* raw = img_reward.get()) {
    // The web load lowers the screen's pending count when it lands.
    ++TextureLoader::reqCount;
    ImageLoader::LoadTextureWeb("/payment/" + cur_iap->image, raw);
  }
  TextureLoader::loadComplete();
}

// --- Dia packs ---

void PayNewDiaSlot::registerType() {
  registerSlot<PayNewDiaSlot>("PayNewDiaSlot")
      .child("go_first_flag", &PayNewDiaSlot::go_first_flag, "go_first_flag")
      .child("go_half_flag", &PayNewDiaSlot::go_half_flag, "go_half_flag")
      .child("go_check_box", &PayNewDiaSlot::go_check_box, "go_check_box")
      .child("img_check", &PayNewDiaSlot::img_check, "go_check_box/img_check");
  engine::UiActions::add<PayNewDiaSlot>("onClickCheckBox", &PayNewDiaSlot::onClickCheckBox);
}

void PayNewDiaSlot::clear() {
  setPressable(btn_reward, true);
  show(go_first_flag, false);
  show(go_half_flag, false);
  show(go_check_box, false);
  is_check = true;
  show(img_check, true);
  setText(txt_title, {});
  setText(txt_btn, {});
}

void PayNewDiaSlot::Build(const IapPtr& iap) {
  clear();
  cur_iap = iap;
  if (!iap) return;
  auto player = PlayerData::get();
  // The first purchase of this pack is still open: its mark, no bonus.
  if (player && player->getFirstCashOne(iap->order) < 1) {
    show(go_first_flag, true);
    show(go_half_flag, false);
    show(img_check, false);
  }
  is_check = false;
  setText(txt_title, iap->getTitle(std::to_string(iap->cash)));
  setText(txt_btn, packview::priceCaption(iap));
  loadPicture();
}

void PayNewDiaSlot::onClickCheckBox() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  is_check = !is_check;
  show(img_check, is_check);
  show(go_half_flag, is_check);
  if (!cur_iap) return;
  const int cash = cur_iap->cash;
  // Integer division drops the half: 100 dia show as 150, while 75 show as 75 + 37 = 112.
  setText(txt_title, is_check ? cur_iap->getTitle("<color=#ffc74e>" +
                                                  std::to_string(cash + cash / 2) + "</color>")
                              : cur_iap->getTitle(std::to_string(cash)));
}

packview::Confirmation PayNewDiaSlot::confirmation() const {
  packview::Confirmation question = packview::confirmationOf(*cur_iap);
  // Replaces the plain title from confirmationOf with one that has the dia amount filled in, as
  // Build does; the price text stays.
  question.title = cur_iap->getTitle(std::to_string(cur_iap->cash));
  return question;
}

void PayNewDiaSlot::onConfirm() {
  if (cur_iap) IapLogic::purchase(cur_iap, is_check);
}

// --- Silver, AP and key offers ---

void PayNewSilverSlot::registerType() {
  registerSlot<PayNewSilverSlot>("PayNewSilverSlot")
      .child("txt_cntBuy", &PayNewSilverSlot::txt_cntBuy, "txt_cntBuy");
}

void PayNewSilverSlot::clear() {
  setPressable(btn_reward, true);
  setText(txt_title, {});
  setText(txt_btn, {});
  if (engine::Text* t = txt_cntBuy.get()) t->object()->setActive(false);
}

std::string PayNewSilverSlot::priceText() const {
  // isCash() holds for offers paid in dia, so this guard turns away store-priced offers, the
  // reverse of packview::priceCaption.
  if (!cur_iap->isCash()) return "ERROR";
  auto player = PlayerData::get();
  // A rising price wins over the fixed money value, and a 0 from a missing row is still used, not
  // replaced by money.
  if (auto price = offerslot::escalatingPrice(*cur_iap, player.get()))
    return Number::commaInt(*price);
  return Number::commaInt(cur_iap->money);
}

void PayNewSilverSlot::Build(const IapPtr& iap) {
  clear();
  cur_iap = iap;
  if (!iap) return;
  setText(txt_title, iap->getTitle());
  setText(txt_btn, priceText());
  auto player = PlayerData::get();
  const auto escalating =
      iap->isCash() ? offerslot::escalatingPrice(*iap, player.get()) : std::nullopt;
  // A price row missing (or free) sells nothing: grey and not pressable.
  const bool priced = !escalating || *escalating > 0;
  // clear() resets the press state but not the material, so grey is set on every Build with an
  // offer; otherwise a reused row could stay grey.
  packview::grey(btn_reward, !priced);
  setPressable(btn_reward, priced);
  if (escalating && iap->key == "key1") {
    // With a maximum of 5 and key_buy at 7 the difference of -2 is raised to 0; without a player
    // the full maximum is shown.
    const int left =
        std::max(0, Value::getValueInt("MaxTowerKeyBuyCount") - (player ? player->key_buy : 0));
    if (engine::Text* t = txt_cntBuy.get()) {
      t->setText(text("ID_POPUP_PAY_NEW_MSG_BUY_KEY_WARNING", { std::to_string(left) }));
      t->object()->setActive(true);
    }
  }
  loadPicture();
}

packview::Confirmation PayNewSilverSlot::confirmation() const {
  // The offer in hand may be escalating: the question names the price the
  // button shows, and any other offer its dia price.
  auto player = PlayerData::get();
  const auto escalating = offerslot::escalatingPrice(*cur_iap, player.get());
  const std::string price = escalating && cur_iap->isCash() ? Number::commaInt(*escalating)
                                                            : ConstMsg::getBuyMoney(*cur_iap, -1);
  return { cur_iap->getTitle(), text("ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_BUY_SILVER", { price }) };
}

void PayNewSilverSlot::onConfirm() {
  if (cur_iap) IapLogic::purchaseItem(cur_iap);
}

// --- Limited packages ---

void PayItemSlot::registerType() {
  registerSlot<PayItemSlot>("PayItemSlot")
      .child("txt_reward", &PayItemSlot::txt_reward, "txt_reward")
      .child("cover", &PayItemSlot::cover, "cover")
      .child("btn_guide", &PayItemSlot::btn_guide, "btn_guide");
}

void PayItemSlot::awake() {
  // This override takes the place of the base awake, so the base must be called here or the buy
  // button would get no listener.
  OfferSlot::awake();
  engine::Button* b = btn_guide.get();
  if (!b) return;
  engine::Handle<PayItemSlot> self(this);
  b->onClick.removeAllListeners();
  b->onClick.addListener([self] {
    if (PayItemSlot* s = self.get()) s->onClickGuide();
  });
}

void PayItemSlot::clear() {
  // Turns the button component itself back on after a sold-out offer. is_buy has to follow the
  // same state, since buyable() reads it when the restriction answer arrives.
  packview::setSwitchedOn(btn_reward, true);
  show(cover, false);
  is_buy = true;
  if (engine::Button* b = btn_guide.get()) b->object()->setActive(false);
}

void PayItemSlot::Build(const IapPtr& iap) {
  clear();
  cur_iap = iap;
  if (!iap) return;
  const offerslot::Limit limit = offerslot::limitOf(*iap);
  if (limit.soldOut) {
    packview::setSwitchedOn(btn_reward, false);
    show(cover, true);
    is_buy = false;
  }
  setText(txt_title, withLimit(*iap, limit.left));
  setText(txt_reward, {});
  setText(txt_btn, packview::priceCaption(iap));
  loadPicture();
  // The guide button appears for any key that contains "growpack", for instance "growpack2".
  if (engine::Button* b = btn_guide.get())
    b->object()->setActive(iap->key.find("growpack") != std::string::npos);
}

void PayItemSlot::onClickGuide() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("levelupPack_detail",
                            GameView::Args { cur_iap ? cur_iap->desc : std::string() });
}

void PayItemSlot::onConfirm() {
  if (cur_iap) IapLogic::purchase(cur_iap, false);
}

// --- Weekly packs ---

void WeeklyPackSlot::registerType() {
  registerSlot<WeeklyPackSlot>("WeeklyPackSlot")
      .child("txt_reward", &WeeklyPackSlot::txt_reward, "txt_reward")
      .child("go_cover", &WeeklyPackSlot::go_cover, "go_cover");
}

void WeeklyPackSlot::clear() {
  packview::setSwitchedOn(btn_reward, true);
  show(go_cover, false);
  is_buy = true;
}

void WeeklyPackSlot::Build(const IapPtr& iap) {
  clear();
  cur_iap = iap;
  if (!iap) return;
  // Follows the same limit rule as PayItemSlot: with cond_buy 1 and one purchase made, the cover
  // appears, the button goes off, is_buy turns false and the title ends in (0/1).
  const offerslot::Limit limit = offerslot::limitOf(*iap);
  if (limit.soldOut) {
    packview::setSwitchedOn(btn_reward, false);
    show(go_cover, true);
    is_buy = false;
  }
  setText(txt_title, withLimit(*iap, limit.left));
  setText(txt_reward, iap->sub_title);
  setText(txt_btn, packview::priceCaption(iap));
  loadPicture();
}

void WeeklyPackSlot::onConfirm() {
  // The false is the bonus flag, for which PayNewDiaSlot passes its tick; a weekly pack has none.
  if (cur_iap) IapLogic::purchase(cur_iap, false);
}
