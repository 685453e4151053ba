#pragma once
// The offer rows of the cash shop and the package screens: dia packs, the
// silver, AP and key offers paid in dia, packages with a purchase limit and
// the weekly packs. Each row draws one offer on every Build (starting from a
// clean row, so a reused row keeps nothing of the offer before) and buys it
// along the one purchase road: the restriction check for offers paid at the
// store, the confirmation, then the store purchase or the dia buy.
//
// Rows wire their buy button themselves when they wake, so a row made from
// any template works without scene bindings.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "purchase/Iap.h"
#include "purchase/PackViewSupport.h"

class Player;

// What every offer row shares: the buy button, the title and price texts,
// the offer's picture, and the purchase road.
class OfferSlot : public engine::Component {
public:
  void awake() override;
  // "click", then (for offers paid at the store) the restriction check.
  void onClickReward();
  // The check passed: the confirmation, whose yes runs onConfirm. Nothing
  // without an offer or when the row is not buyable.
  void completeCheckPlayerRestrict();
  virtual void onConfirm() = 0;

  engine::Handle<engine::Button> btn_reward;
  engine::Handle<engine::Text> txt_title;
  engine::Handle<engine::Text> txt_btn;
  engine::Handle<engine::RawImage> img_reward;
  IapPtr cur_iap;

protected:
  template <class Slot>
  static engine::ComponentTypeBuilder<Slot> registerSlot(const char* name);
  virtual bool checksRestriction() const { return true; }
  virtual bool buyable() const { return true; }
  virtual packview::Confirmation confirmation() const { return packview::confirmationOf(*cur_iap); }
  // The picture "/payment/" + image, then the loading count's check.
  void loadPicture();
};

// A dia pack, with its first-purchase mark and the bonus tick.
class PayNewDiaSlot : public OfferSlot {
public:
  static void registerType();
  void clear();
  void Build(const IapPtr& iap);
  // Flips the bonus tick: the bonus mark and a title with half again the dia.
  void onClickCheckBox();
  // The store purchase, carrying the tick as the bonus flag.
  void onConfirm() override;

  engine::Handle<engine::Object> go_first_flag;
  engine::Handle<engine::Object> go_half_flag;
  engine::Handle<engine::Object> go_check_box;
  engine::Handle<engine::Object> img_check;
  bool is_check { true };

protected:
  packview::Confirmation confirmation() const override;
};

// A silver, AP or key offer paid in dia; the AP, tower-key, infinite-key and
// battle-key offers cost more with each purchase.
class PayNewSilverSlot : public OfferSlot {
public:
  static void registerType();
  void clear();
  void Build(const IapPtr& iap);
  // The dia buy ("iap/doBuy").
  void onConfirm() override;

  engine::Handle<engine::Text> txt_cntBuy;

protected:
  bool checksRestriction() const override { return false; }
  packview::Confirmation confirmation() const override;
  // The price the button shows.
  std::string priceText() const;
};

// A package sold a limited number of times.
class PayItemSlot : public OfferSlot {
public:
  static void registerType();
  // The buy button, and the guide button to onClickGuide.
  void awake() override;
  void clear();
  void Build(const IapPtr& iap);
  // The offer's description in the guide popup.
  void onClickGuide();
  void onConfirm() override;

  engine::Handle<engine::Text> txt_reward;
  engine::Handle<engine::Object> cover;
  engine::Handle<engine::Button> btn_guide;
  bool is_buy { true };

protected:
  bool buyable() const override { return is_buy; }
};

// A weekly pack: a limited package whose reward line is its subtitle.
class WeeklyPackSlot : public OfferSlot {
public:
  static void registerType();
  void clear();
  void Build(const IapPtr& iap);
  void onConfirm() override;

  engine::Handle<engine::Text> txt_reward;
  engine::Handle<engine::Object> go_cover;
  bool is_buy { true };

protected:
  bool buyable() const override { return is_buy; }
};

namespace offerslot {
// The escalating price of the AP, tower-key, infinite-key and battle-key
// offers ("ap1", "key1", "infkey", "bp1") for the player's purchase count:
// the cost row's cost, 0 without a row or the player; none for other offers.
std::optional<int> escalatingPrice(const Iap& iap, const Player* player);
// The purchase limit drawn on a title: "<title><color=#fd503f>(left/limit)</color>",
// left = limit less the purchases, not clamped; sold out at or above the limit.
struct Limit {
  int left { 0 };
  bool soldOut { false };
};
Limit limitOf(const Iap& iap);
void registerSlots();
}  // namespace offerslot
