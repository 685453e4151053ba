/*
 * Fills three popups each time they are enabled, from the arguments stored on the owning Popup,
 * the player record or the server's value table. Each component finds that Popup on its own
 * object. The two with an onClose action close it through a shared helper, and the refund popup
 * runs its caller's action when it is disabled.
 */
#include "purchase/InfoPopups.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// Returns a reference, so the empty case needs a static value that outlives the call. A missing
// popup or missing data then reads the same as no arguments.
const std::optional<GameView::Args>& argsOf(const engine::Handle<Popup>& popup) {
  static const std::optional<GameView::Args> none;
  const Popup* p = popup.get();
  return p && p->getData() ? p->getData()->data : none;
}

void closeWithSound(const engine::Handle<Popup>& popup) {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = popup.get()) p->closePopup();
}

}  // namespace

void LevelupPackDetail::registerType() {
  engine::ComponentRegistry::add<LevelupPackDetail>("LevelupPackDetail")
      .child("textDetail", &LevelupPackDetail::textDetail, "scroll/textDetail")
      .child("scrollRectT", &LevelupPackDetail::scrollRectT, "scroll")
      .child("btnOk", &LevelupPackDetail::btnOk, "btnOk");
  engine::UiActions::add<LevelupPackDetail>("onClose", &LevelupPackDetail::onClose);
}

void LevelupPackDetail::awake() {
  basePopup = object()->getComponent<Popup>();
}

// Runs on every opening, so the text and scroll position left from the previous one are replaced.
void LevelupPackDetail::onEnable() {
  const std::string* detail = GameView::argText(argsOf(basePopup), 0);
  if (engine::Text* t = textDetail.get()) t->setText(detail ? *detail : std::string());
  if (engine::ScrollRect* s = scrollRectT.get()) s->setNormalizedPosition({ 0, 1 });
  TextureLoader::loadComplete();
}

void LevelupPackDetail::onClose() {
  closeWithSound(basePopup);
}

void CashViewPopup::registerType() {
  engine::ComponentRegistry::add<CashViewPopup>("CashViewPopup")
      .child("txtTotalCashAmount", &CashViewPopup::txtTotalCashAmount, "txtTotalCashAmount")
      .child("txtCash1Amount", &CashViewPopup::txtCash1Amount, "txtCash1Amount")
      .child("txtCash2Amount", &CashViewPopup::txtCash2Amount, "txtCash2Amount");
}

void CashViewPopup::onEnable() {
  // There is no awake here, so the Popup is looked up on the first enable and kept.
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  Build();
  TextureLoader::loadComplete();
}

// The total is the player's own cash value, not a sum of the two parts made here. Without a player
// all three show zero.
void CashViewPopup::Build() {
  auto player = PlayerData::get();
  const int cash = player ? player->cash : 0;
  const int cash1 = player ? player->cash1 : 0;
  const int cash2 = player ? player->cash2 : 0;
  if (engine::Text* t = txtTotalCashAmount.get()) t->setText(Number::commaInt(cash));
  if (engine::Text* t = txtCash1Amount.get()) t->setText(Number::commaInt(cash1));
  if (engine::Text* t = txtCash2Amount.get()) t->setText(Number::commaInt(cash2));
}

void RefundInfoPopup::registerType() {
  engine::ComponentRegistry::add<RefundInfoPopup>("RefundInfoPopup")
      .child("txt_detail", &RefundInfoPopup::txt_detail, "scrollView/txt_detail")
      .child("scrollView", &RefundInfoPopup::scrollView, "scrollView");
  engine::UiActions::add<RefundInfoPopup>("onClose", &RefundInfoPopup::onClose);
}

void RefundInfoPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void RefundInfoPopup::onEnable() {
  const auto& args = argsOf(basePopup);
  // The emptiness test guards the read of argument 0. Opening without arguments sets null, so an
  // action from an earlier opening cannot carry over.
  closeCallback = args && !args->empty() ? GameView::argAction(args, 0) : nullptr;
  build();
}

void RefundInfoPopup::build() {
  if (engine::ScrollRect* s = scrollView.get()) s->setNormalizedPosition({ 1, 1 });
  if (engine::Text* t = txt_detail.get())
    t->setText(Value::getValueString("ValueRefundInfoDetail"));
}

// Does not run the close action itself; that is left to onDisable.
void RefundInfoPopup::onClose() {
  closeWithSound(basePopup);
}

void RefundInfoPopup::onDisable() {
  // The action is moved out and the field cleared before the call, so it runs once even if it
  // leads back into this popup. The explicit null is needed because a moved-from std::function has
  // an unspecified state.
  auto run = std::move(closeCallback);
  closeCallback = nullptr;
  if (run) run();
}
