/*
 * Shows one piece of equipment with two ways to enhance it, normal and rare, and sends the chosen
 * one to EquipLogic. Build() redraws everything from the stored piece and player data, and runs
 * again whenever the equipment updater fires. Two flags hold the choice of the full item and the
 * block it puts on the rare way. A click lock stops a second request until the result effect has
 * ended or another callback releases it.
 */
#include "equipment/EnhancePopup.h"

#include <any>
#include <cstdio>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/EquipChange.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

std::string rate(const std::string& value) {
  return L::get("ID_POPUP_ENHANCE_MSG_ENHANCE_RATE_TITLE_NOTICE", { value }).value_or("");
}

// A null material removes the grey one, so the same call serves both directions.
void look(const engine::Handle<engine::Image>& image, bool grey) {
  if (engine::Image* i = image.get()) i->setMaterial(grey ? ImageLoader::grayMaterial : nullptr);
}

// A button's material and whether it reacts.
void offer(const engine::Handle<engine::Button>& button, bool on) {
  engine::Button* b = button.get();
  if (!b) return;
  b->setInteractable(on);
  if (auto* image = b->object()->getComponent<engine::Image>())
    image->setMaterial(on ? nullptr : ImageLoader::grayMaterial);
}

std::shared_ptr<Player> player() {
  return PlayerData::get();
}

}  // namespace

// Turns a fraction into a percent text. Seven significant digits hide float noise and %g drops
// trailing zeros: 0.125 gives "12.5" and 0.3 gives "30".
std::string EnhancePopup::rateText(float value) {
  const float percent = value * 100.0f;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(percent));
  return buffer;
}

void EnhancePopup::registerType() {
  using P = EnhancePopup;
  engine::ComponentRegistry::add<P>("EnhancePopup")
      .child("equipSlot", &P::equipSlot, "panel/equipSlot")
      .child("textEquipName", &P::textEquipName, "panel/textEquipName")
      .child("textEquipStat", &P::textEquipStat, "panel/textEquipStat")
      .child("textEquipTrait", &P::textEquipTrait, "panel/textEquipTrait")
      .child("equipUse", &P::equipUse, "panel/equipUse")
      .child("imgChk", &P::imgChk, "full/btnFull/imgChk")
      .child("textEnhanceItem", &P::textEnhanceItem, "full/textEnhanceItem")
      .child("imgEnhanceIconFull", &P::imgEnhanceIconFull, "full/imgEnhanceIconFull")
      .child("imgEnhanceIconFullBg", &P::imgEnhanceIconFullBg, "full/imgEnhanceIconFullBg")
      .child("btnNormal", &P::btnNormal, "normal/btnNormal")
      .child("textNormalRate", &P::textNormalRate, "normal/textNormalRate")
      .child("textNormalUse", &P::textNormalUse, "normal/textNormalUse")
      .child("textNormalSilver", &P::textNormalSilver, "normal/textNormalSilver")
      .child("btnRare", &P::btnRare, "rare/btnRare")
      .child("textRareRate", &P::textRareRate, "rare/textRareRate")
      .child("textRareUse", &P::textRareUse, "rare/textRareUse")
      .child("textRareCash", &P::textRareCash, "rare/textRareCash")
      .child("imgIconCash", &P::imgIconCash, "rare/imgIconCash")
      .child("imgIconEnhanceHalf", &P::imgIconEnhanceHalf, "rare/imgIconEnhanceHalf")
      .child("effectSuccess", &P::effectSuccess, "effectSuccess")
      .child("effectFail", &P::effectFail, "effectFail")
      .child("textSilver", &P::textSilver, "textSilver")
      .child("textCash", &P::textCash, "textCash");
  // The first entry fixes the element type as a name and a void member function without arguments,
  // so a handler with another signature can't join this list.
  for (auto [name, method] : { std::pair { "onClickEnhanecFull", &P::onClickEnhanecFull },
                               { "onClickNormalEnhance", &P::onClickNormalEnhance },
                               { "onClickRareEnhance", &P::onClickRareEnhance },
                               { "onClickExchange", &P::onClickExchange },
                               { "onClickRelease", &P::onClickRelease },
                               { "onClose", &P::onClose } })
    engine::UiActions::add<P>(name, method);
}

// Resets the choice, subscribes, takes the piece from the first argument and draws.
void EnhancePopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  useEnhanceFull = false;
  isDiableRare = false;
  m_redraw = EquipData::equipEventUpdater.add([this] { Build(); });
  // This is a single slot, unlike the two callback lists: assigning replaces whatever was set
  // before, and onDisable empties it.
  EquipData::callbackClickEnable = [this] { onEnableCiick(); };
  m_resources = PlayerData::onCallBack.add([this] { BuildResource(); });
  equip.reset();
  const Popup* p = basePopup.get();
  // The piece is taken only if the first argument holds exactly a shared_ptr<Equip>; otherwise
  // equip stays null and the popup draws without one.
  if (p && p->getData() && p->getData()->data && !p->getData()->data->empty())
    if (const auto* e = std::any_cast<std::shared_ptr<Equip>>(&p->getData()->data->front()))
      equip = *e;
  enableClick = true;
  Build();
}

// All three callbacks capture this, so each must be gone before the popup is.
void EnhancePopup::onDisable() {
  PlayerData::onCallBack.remove(m_resources);
  EquipData::equipEventUpdater.remove(m_redraw);
  EquipData::callbackClickEnable = {};
}

bool EnhancePopup::atCap() const {
  return equip && equip->enhance >= kMaxEnhance;
}

bool EnhancePopup::isOther() const {
  return model && model->type == "other";
}

// Goes from the default look to the restrictions: everything is switched on first, and the later
// steps grey out what does not apply.
void EnhancePopup::Build() {
  engine::setActive(effectSuccess, false);
  engine::setActive(effectFail, false);
  // Looks the piece up again by id so that a redraw shows the store's current object. If the
  // lookup gives null, the model is null too, and buildNormal and buildRare return early.
  if (equip) equip = EquipData::getEquip(equip->id);
  model = equip ? equip->model() : nullptr;
  EquipPanel { equipSlot, textEquipName, textEquipStat, textEquipTrait, equipUse }.build(
      nullptr, equip, model ? model->type : std::string());
  offer(btnNormal, true);
  offer(btnRare, true);
  // The icons are only un-greyed here, so without this a grey look from an earlier draw would
  // remain.
  look(imgEnhanceIconFull, false);
  look(imgEnhanceIconFullBg, false);
  auto p = player();
  // With no full item left the choice is dropped, so the normal way doesn't go on showing 100
  // percent. With stock left, the choice survives a redraw.
  if (!p || p->enhance_full < 1) {
    useEnhanceFull = false;
    isDiableRare = false;
    look(imgEnhanceIconFull, true);
    look(imgEnhanceIconFullBg, true);
  }
  buildEnhanceFull();
  buildNormal();
  buildRare();
  // Has to come after buildNormal and buildRare, which may switch the buttons on again.
  buildOther();
  BuildResource();
  TextureLoader::loadComplete();
}

void EnhancePopup::buildEnhanceFull() {
  auto p = player();
  engine::setText(textEnhanceItem, L::get("ID_POPUP_ENHANCE_MSG_ENHANCE_ITEM_TITLE_NOTICE",
                                          { "1", std::to_string(p ? p->enhance_full : 0) })
                                       .value_or(""));
  engine::setActive(imgChk, useEnhanceFull);
}

void EnhancePopup::buildNormal() {
  if (!equip) return;
  auto p = player();
  engine::setText(textNormalUse, "1/" + std::to_string(p ? p->whetstone : 0));
  // At the cap the button is off, the rate reads 0 and the price reads MAX.
  if (atCap()) {
    offer(btnNormal, false);
    engine::setText(textNormalRate, rate("0"));
    engine::setText(textNormalSilver, "MAX");
    return;
  }
  // A chosen full item shows 100; otherwise the piece's own rate is used, so 0.5 reads as 50.
  engine::setText(textNormalRate, rate(useEnhanceFull ? "100" : rateText(equip->silver_rate)));
  engine::setText(textNormalSilver, std::to_string(equip->silver));
  offer(btnNormal, true);
}

void EnhancePopup::buildRare() {
  if (!equip) return;
  auto p = player();
  // True without a player as well, so p is read further down only when it exists.
  const bool noHalf = !p || p->enhance_half < 1;
  engine::setText(textRareUse, "1/" + std::to_string(p ? p->whetstone : 0));
  engine::setActive(imgIconCash, noHalf);
  engine::setActive(imgIconEnhanceHalf, !noHalf);
  if (atCap()) {
    offer(btnRare, false);
    engine::setText(textRareRate, rate("0"));
    engine::setText(textRareCash, "MAX");
    return;
  }
  engine::setText(textRareRate, rate(rateText(equip->cash_rate)));
  offer(btnRare, !isDiableRare);
  // A half item takes the place of the cash price: with 3 in stock the text is "1/3", with none it
  // is the cash amount.
  engine::setText(textRareCash,
                  noHalf ? std::to_string(equip->cash) : "1/" + std::to_string(p->enhance_half));
}

// Pieces of type "other" can't be enhanced here, so both ways and the full item icons are greyed.
void EnhancePopup::buildOther() {
  if (!isOther()) return;
  offer(btnNormal, false);
  offer(btnRare, false);
  look(imgEnhanceIconFull, true);
  look(imgEnhanceIconFullBg, true);
}

// Also runs by itself when player data changes, without redrawing the rest.
void EnhancePopup::BuildResource() {
  auto p = player();
  engine::setText(textSilver, Number::commaInt(p ? p->silver : 0));
  engine::setText(textCash, Number::commaInt(p ? p->cash : 0));
}

void EnhancePopup::onClickEnhanecFull() {
  // Leaving early for "other" pieces matters, because the partial redraw below doesn't call
  // buildOther and would light the buttons again.
  if (!equip || isOther() || atCap()) return;
  BuildResource();
  auto p = player();
  if (p && p->enhance_full >= 1) {
    SoundManager::playSound(SoundManager::kEffect, "click");
    useEnhanceFull = !useEnhanceFull;
    // The full item goes with the normal way only, so the rare button is blocked while it is
    // chosen.
    isDiableRare = useEnhanceFull;
  } else if (useEnhanceFull) {
    SoundManager::playSound(SoundManager::kEffect, "click");
    useEnhanceFull = false;
    isDiableRare = false;
  } else {
    return;
  }
  buildEnhanceFull();
  buildNormal();
  buildRare();
  TextureLoader::loadComplete();
}

// Shared by both ways. The lock is set before the request, so a quick second tap sends nothing.
void EnhancePopup::enhance(int type, int item) {
  if (!enableClick || !equip) return;
  enableClick = false;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The answer may come after the popup is gone, so the callback holds a handle and checks it
  // instead of capturing this.
  engine::Handle<EnhancePopup> self(this);
  EquipLogic::doEnhance(equip->id, type, item, [self](bool success) {
    if (EnhancePopup* popup = self.get()) popup->onEnhanceResult(success);
  });
}

void EnhancePopup::onClickNormalEnhance() {
  // The item argument is 1 only when the full item is chosen; the rare way passes 0 in its place.
  enhance(1, useEnhanceFull ? 1 : 0);
}

void EnhancePopup::onClickRareEnhance() {
  enhance(2, 0);
}

void EnhancePopup::onEnhanceResult(bool success) {
  engine::setActive(effectSuccess, success);
  engine::setActive(effectFail, !success);
  // Stops a running timer first; otherwise the older one could hide the new effect too early.
  stopRoutine("hideEffectResult");
  startRoutine("hideEffectResult", hideEffectResult());
}

// Clicks are released only after the effect has been shown for kEffectSeconds.
engine::Routine EnhancePopup::hideEffectResult() {
  co_await engine::wait::seconds(kEffectSeconds);
  engine::setActive(effectSuccess, false);
  engine::setActive(effectFail, false);
  enableClick = true;
}

// Reached through EquipData::callbackClickEnable, which lets code outside this popup release the
// lock without a result effect.
void EnhancePopup::onEnableCiick() {
  enableClick = true;
}

void EnhancePopup::onClickExchange() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const std::string slotType = model ? model->type : std::string();
  auto wearer = equip && equip->card_id > 0 ? CardData::get(equip->card_id, true) : nullptr;
  // The arguments are copied to locals before the popup closes, so opening the next one no longer
  // depends on this object's members.
  const std::shared_ptr<Equip> piece = equip;
  if (Popup* p = basePopup.get()) p->closePopup();
  GameView::loadPopupSimple("equip_change", GameView::Args { slotType, wearer, piece });
}

void EnhancePopup::onClickRelease() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}

void EnhancePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
