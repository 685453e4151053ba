#include "purchase/CashPanel.h"

#include <any>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "purchase/IapLogic.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"

namespace purchaseui {

void openShopTab(int tab) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  if (!player || player->tutorial < 1) {
    GameView::loadNotice(L::get("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT").value_or(std::string()));
    return;
  }
  // The shop already open turns to the tab rather than opening over itself.
  if (IapLogic::isPayPopup && IapLogic::callbackTab) {
    const auto turn = IapLogic::callbackTab;
    turn(tab);
    return;
  }
  GameView::loadPopupSimple("pay_new", GameView::Args { std::any(tab) });
}

int capped(int amount, int cap) {
  return cap >= 1 && amount >= cap ? cap : amount;
}

}  // namespace purchaseui

namespace {

void showButton(const engine::Handle<engine::Image>& image,
                const engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Image* i = image.get()) i->object()->setActive(shown);
  if (engine::Button* b = button.get()) {
    b->object()->setActive(shown);
    b->setInteractable(shown);
  }
}

}  // namespace

void CashPanel::registerType() {
  engine::ComponentRegistry::add<CashPanel>("CashPanel")
      .child("textCash", &CashPanel::textCash, "text")
      .child("imgBg", &CashPanel::imgBg, "bg")
      .child("imgBtn", &CashPanel::imgBtn, "btn")
      .child("cashBtn", &CashPanel::cashBtn, "btn");
  engine::UiActions::add<CashPanel>("clickCash", &CashPanel::clickCash);
}

void CashPanel::Build(int cash, bool isBg) {
  const int cap = Value::getValueInt("MaxCash1") + Value::getValueInt("MaxCash2");
  if (engine::Text* t = textCash.get()) t->setText(Number::commaInt(purchaseui::capped(cash, cap)));
  if (engine::Image* bg = imgBg.get()) bg->object()->setActive(isBg);
  showButton(imgBtn, cashBtn, !(Game::webNHN || Game::webMBGA));
}

void CashPanel::clickCash() {
  purchaseui::openShopTab(3);
}

void SilverPanel::registerType() {
  engine::ComponentRegistry::add<SilverPanel>("SilverPanel")
      .child("textSilver", &SilverPanel::textSilver, "text")
      .child("imgBg", &SilverPanel::imgBg, "bg")
      .child("imgBtn", &SilverPanel::imgBtn, "btn")
      .child("silverBtn", &SilverPanel::silverBtn, "btn");
  engine::UiActions::add<SilverPanel>("clickSilver", &SilverPanel::clickSilver);
}

void SilverPanel::Build(int amount, bool isBg) {
  engine::Text* t = textSilver.get();
  if (t) t->setText({});
  const int shown = purchaseui::capped(amount, Value::getValueInt("MaxSilver"));
  if (t) {
    t->setText(Number::commaInt(shown));
    t->setEnabled(true);
  }
  if (engine::Image* bg = imgBg.get()) bg->object()->setActive(isBg);
  showButton(imgBtn, silverBtn, !Game::webMBGA);
}

void SilverPanel::Clear() {
  if (engine::Text* t = textSilver.get()) t->setText({});
}

void SilverPanel::clickSilver() {
  purchaseui::openShopTab(2);
}
