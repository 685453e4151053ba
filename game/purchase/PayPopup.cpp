/*
 * Draws the payment popup: the player's dia, the tabs and a row of offer slots for the current
 * tab, and carries each slot's purchase through to IapLogic. PayPopup turns a tab number into a
 * list of offers and gives each one to a PaySlot, which then handles its own taps. Both slot
 * classes share the drawing of price and picture in PaySlotBase and follow the same steps:
 * onClickBuy, a check, completeCheckPlayerRestrict, the confirmation, onConfirm. PayPopup hooks
 * itself into IapLogic and PlayerData in onEnable and must undo this in onDisable. yenPrice at the
 * end also serves the package popup.
 */
#include "purchase/PayPopup.h"

#include <string>

#include "campaign/QuestWidgets.h"
#include "engine/ui/UiEvent.h"
#include "protocol/Player.h"
#include "purchase/IapData.h"
#include "purchase/IapLogic.h"
#include "purchase/OfferSlots.h"
#include "shell/ClientTime.h"
#include "shell/ConstMsg.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

using packview::setPressable;
using packview::setText;
using packview::text;

template <class C>
void show(const engine::Handle<C>& c, bool on) {
  if (C* w = c.get()) w->object()->setActive(on);
}

// Setting a null material takes the grey off again.
void greyImage(const engine::Handle<engine::Image>& image, bool on) {
  if (engine::Image* i = image.get()) i->setMaterial(on ? ImageLoader::grayMaterial : nullptr);
}

// Store-paid offers: a pass, a dia pack, a package of the old list.
bool storePaid(int type) {
  // PaySlot::onConfirm sends these types to IapLogic::purchase and the others to purchaseItem, so
  // a new store-paid type has to be added here.
  return type == 1 || type == 2 || type == 9;
}

}  // namespace

// --- Dia read-out ---

void PayDia::registerType() {
  engine::ComponentRegistry::add<PayDia>("PayDia")
      .child("textPoint", &PayDia::textPoint, "textPoint")
      .child("imgBg", &PayDia::imgBg, "imgBg");
}

// From kShownMax upwards the text stays at a fixed "99,999,999", whatever the real amount.
void PayDia::Build(int amount, bool isBg) {
  OnEnd();
  setText(textPoint, amount >= kShownMax ? "99,999,999" : Number::commaInt(amount));
  show(textPoint, true);
  show(imgBg, isBg);
}

void PayDia::OnEnd() {
  setText(textPoint, {});
}

// --- Older slots ---

template <class Slot>
engine::ComponentTypeBuilder<Slot> PaySlotBase::registerBase(const char* name) {
  // Binds the parts common to both slot kinds under the concrete Slot type and returns the
  // builder, so that PaySlot can add its textDetail to the same registration.
  return engine::ComponentRegistry::add<Slot>(name)
      .child("imgItem", &Slot::imgItem, "imgItem")
      .child("btnBuy", &Slot::btnBuy, "btnBuy")
      .expect("btnBuy", "Image")
      .child("imgBtnIcon", &Slot::imgBtnIcon, "btnBuy/imgBtnIcon")
      .child("imgBtnIconSe", &Slot::imgBtnIconSe, "btnBuy/imgBtnIconSe")
      .child("imgBtnIconMixi", &Slot::imgBtnIconMixi, "btnBuy/imgBtnIconMixi")
      .child("textBtnName", &Slot::textBtnName, "btnBuy/textBtnName")
      .child("textPrice", &Slot::textPrice, "btnBuy/textPrice")
      .child("textTitle", &Slot::textTitle, "textTitle")
      .child("textDesc", &Slot::textDesc, "textDesc");
}

void PaySlotBase::wireBuy() {
  engine::Button* b = btnBuy.get();
  if (!b) return;
  // A copy of an awake template carries the template's listener.
  engine::Handle<PaySlotBase> self(this);
  b->onClick.removeAllListeners();
  b->onClick.addListener([self] {
    if (PaySlotBase* s = self.get()) s->onClickBuy();
  });
}

// Needed before each drawing because slots are reused and the Build methods mostly just switch
// icons on. textDetail belongs to PaySlot and is emptied in its Build.
void PaySlotBase::Clear() {
  show(imgItem, false);
  show(imgBtnIcon, false);
  show(imgBtnIconSe, false);
  show(imgBtnIconMixi, false);
  for (auto* t : { &textTitle, &textBtnName, &textPrice, &textDesc }) setText(*t, {});
}

// Expects curIap to be set and dereferences it unchecked, so Build returns on a null offer before
// calling this. With escalating set, a dia price may come from the player's state instead of the
// offer.
void PaySlotBase::drawPrice(bool escalating) {
  const Iap& iap = *curIap;
  setText(textTitle, iap.getTitle());
  setText(textBtnName, text("ID_POPUP_PAYMENT_MSG_BUY_BTN_NAME"));
  // Clear in the base class does not touch the button's state, so a slot last drawn as not for
  // sale is made pressable here before the price is looked at.
  packview::grey(btnBuy, false);
  setPressable(btnBuy, true);
  const auto row = IapData::getIapMoney(iap.tier);
  const std::string tierPrice = row ? row->getMoneyToString() : std::string();
  std::string price = tierPrice;
  if (iap.ccode == "CASH") {
    const auto player = PlayerData::get();
    // An empty result means that no escalating price applies, and iap.money is shown. A result
    // below 1 means nothing is left to buy: the price reads 0 and the button is greyed and locked.
    // A result of 30 is simply shown as the price.
    const auto grown = escalating ? offerslot::escalatingPrice(iap, player.get()) : std::nullopt;
    if (grown && *grown < 1) {
      price = "0";
      packview::grey(btnBuy, true);
      setPressable(btnBuy, false);
    } else {
      price = Number::commaInt(grown ? *grown : iap.money);
    }
  } else if (iap.ccode == "JPY") {
    const payslot::YenPrice yen = payslot::yenPrice(iap);
    price = yen.text;
    if (!yen.buyable) setPressable(btnBuy, false);
    show(imgBtnIconMixi, yen.pointIcon);
  }
  setText(textPrice, price);
}

// Clear has hidden the picture, so it is switched on again here. A texture already held by the
// offer is used directly and starts no web request.
void PaySlotBase::drawPicture() {
  engine::RawImage* raw = imgItem.get();
  if (!raw) return;
  raw->object()->setActive(true);
  if (curIap->imgSlot) {
    raw->setTexture(curIap->imgSlot);
    return;
  }
  // The request is counted before the load starts. PayPopup::BuildMain calls loadComplete only
  // after the slots have been built.
  ++TextureLoader::reqCount;
  ImageLoader::LoadTextureWeb("/payment/" + curIap->image, raw);
}

// The icon's visibility, set in drawPrice, doubles as the record of payment by points, and the
// confirmation is told so through it.
bool PaySlotBase::pointIconShown() const {
  const engine::Image* icon = imgBtnIconMixi.get();
  return icon && icon->object()->activeSelf();
}

void PaySlot::registerType() {
  registerBase<PaySlot>("PaySlot").child("textDetail", &PaySlot::textDetail, "textDetail");
}

void PaySlot::awake() {
  wireBuy();
}

// Fills the slot in layers: everything cleared, then price and title, then the texts and icon that
// depend on the type, then the picture.
void PaySlot::Build(const IapPtr& iap) {
  Clear();
  setText(textDetail, {});
  // Stored even when null, so that a tap on an emptied slot finds no offer instead of the previous
  // one.
  curIap = iap;
  if (!iap) return;
  drawPrice(true);
  setText(textDetail, iap->desc);
  const int type = iap->type;
  if (type > 10) {
    setText(textDesc, iap->sub_title);
  } else if (type == 4 || type == 6 || type == 7 || type == 8 || type == 10) {
    show(imgBtnIconSe, true);
  } else if (type == 2) {
    // Until the first purchase of this dia pack, the bonus line with iap->cash is added and the
    // description stays. After it, or without player data, the description set above is removed
    // again.
    const auto player = PlayerData::get();
    if (player && player->getFirstCashOne(iap->order) < 1)
      setText(textDesc, text("ID_POPUP_PAYMENT_MSG_FIRST_CASH_SUB_TITLE",
                             { std::to_string(iap->cash) }));
    else
      setText(textDetail, {});
  } else if (type == 3) {
    if (!Game::webMBGA) show(imgBtnIconSe, true);
  } else if (type == 1 || type == 5 || type == 9) {
    setText(textDesc, iap->sub_title);
  }
  drawPicture();
}

// curIap may be null here, so the store-paid flag is worked out behind a null check.
void PaySlot::onClickBuy() {
  engine::Handle<PaySlot> self(this);
  packview::startBuyRoad(
      curIap,
      [self] {
        if (PaySlot* s = self.get()) s->completeCheckPlayerRestrict();
      },
      curIap && storePaid(curIap->type));
}

// Runs after the check and builds the confirmation text. Types without a case keep the dia text
// with the amount from getBuyMoney(iap, -1).
void PaySlot::completeCheckPlayerRestrict() {
  if (!curIap) return;
  const Iap& iap = *curIap;
  const auto player = PlayerData::get();
  // The escalating price is worked out again from the current player data, not read back from the
  // label. With no such price, or one below 1, cost is 0.
  const auto grown = offerslot::escalatingPrice(iap, player.get());
  const int cost = grown && *grown > 0 ? *grown : 0;
  std::string key = "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_DIA";
  std::string amount = ConstMsg::getBuyMoney(iap, -1);
  switch (iap.type) {
    case 3:
      if (!Game::webMBGA) key = "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_BUY_SILVER";
      break;
    case 4:
      // Buying AP is refused with a notice once the bar is full: 50 of 50 stops here, 49 of 50
      // goes on. Without player data the test is skipped.
      if (player && player->ap >= player->max_ap) {
        GameView::loadNotice(text("ID_COMMON_ERROR_MSG_AP_FULL"));
        return;
      }
      key = "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_AP";
      amount = std::to_string(cost);
      break;
    case 7:
      // Type 7 quotes the escalating cost, whereas types 6, 8 and 10 below quote the fixed
      // iap.money.
      key = "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_BUY_SILVER";
      amount = ConstMsg::getBuyMoney(iap, cost);
      break;
    case 6:
    case 8:
    case 10:
      key = "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_BUY_SILVER";
      amount = ConstMsg::getBuyMoney(iap, iap.money);
      break;
    default: break;
  }
  engine::Handle<PaySlot> self(this);
  packview::confirmPurchase(
      { iap.getTitle(), text(key, { amount }) },
      [self] {
        if (PaySlot* s = self.get()) s->onConfirm();
      },
      pointIconShown());
}

void PaySlot::onConfirm() {
  if (!curIap) return;
  if (storePaid(curIap->type))
    IapLogic::purchase(curIap, false);
  else
    IapLogic::purchaseItem(curIap);
}

void PayBigSlot::registerType() {
  registerBase<PayBigSlot>("PayBigSlot");
}

void PayBigSlot::awake() {
  wireBuy();
}

// Also drops the claim state, so that a slot reused for another offer does not act as a claim
// button.
void PayBigSlot::Clear() {
  PaySlotBase::Clear();
  packview::grey(btnBuy, false);
  isPremiumGet = false;
}

// Draws the offer as a normal sale first and then, for a running premium pass, turns the button
// into a claim button. A pass that has not been bought leaves at the test for less than 1 and
// keeps its sale price.
void PayBigSlot::Build(const IapPtr& iap) {
  Clear();
  curIap = iap;
  if (!iap) return;
  drawPrice(false);
  if (iap->type == 4 || iap->type == 6 || iap->type == 7) setText(textDesc, iap->desc);
  drawPicture();
  const auto player = PlayerData::get();
  if (!player || iap->type != 1 || (iap->key != "premium1" && iap->key != "premium2")) return;
  const bool first = iap->key == "premium1";
  if ((first ? player->premium : player->premium2) < 1) return;
  show(imgBtnIcon, true);
  setText(textPrice, ClientTime::getTimeToStr(first ? player->premiumAt : player->premiumAt2));
  setText(textBtnName, text("ID_POPUP_PAYMENT_MSG_PREMIUM_GET"));
  // While the pass runs, premiumPoss below 1 means there is nothing to claim now. With premium at
  // 12 and premiumPoss at 0, taken is true, icon and button are grey, and isPremiumGet is false.
  const bool taken = (first ? player->premiumPoss : player->premiumPoss2) < 1;
  greyImage(imgBtnIcon, taken);
  packview::grey(btnBuy, taken);
  setPressable(btnBuy, !taken);
  isPremiumGet = !taken;
}

// Only types 1 and 2 go further; other types just play the click. A claim skips the restriction
// check and calls the next step directly.
void PayBigSlot::onClickBuy() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!curIap || (curIap->type != 1 && curIap->type != 2)) return;
  engine::Handle<PayBigSlot> self(this);
  auto next = [self] {
    if (PayBigSlot* s = self.get()) s->completeCheckPlayerRestrict();
  };
  if (isPremiumGet)
    next();
  else
    IapLogic::doCheckPlayerRestrict(curIap, next);
}

void PayBigSlot::completeCheckPlayerRestrict() {
  if (!curIap || (curIap->type != 1 && curIap->type != 2)) return;
  // Read again after the check: if a claim has opened in the meantime, it is made without a
  // confirmation instead of starting a purchase.
  if (isPremiumGet) {
    onConfirm();
    return;
  }
  engine::Handle<PayBigSlot> self(this);
  packview::confirmPurchase(
      packview::confirmationOf(*curIap),
      [self] {
        if (PayBigSlot* s = self.get()) s->onConfirm();
      },
      pointIconShown());
}

void PayBigSlot::onConfirm() {
  if (!curIap || (curIap->type != 1 && curIap->type != 2)) return;
  if (isPremiumGet)
    IapLogic::doPremium(curIap->key);
  else
    IapLogic::purchase(curIap, false);
}

// --- The popup ---

void PayPopup::registerType() {
  auto type = engine::ComponentRegistry::add<PayPopup>("PayPopup");
  // baseTr and rectBase name the same object: one is used as parent of the slots, the other to set
  // the width. bigTr and rectBig are paired in the same way.
  type.child("payPanel", &PayPopup::payPanel, "payPanel")
      .child("scrollBase", &PayPopup::scrollBase, "scrollBase")
      .child("baseTr", &PayPopup::baseTr, "scrollBase/baseTr")
      .child("rectBase", &PayPopup::rectBase, "scrollBase/baseTr")
      .child("scrollBig", &PayPopup::scrollBig, "scrollBig")
      .child("bigTr", &PayPopup::bigTr, "scrollBig/bigTr")
      .child("rectBig", &PayPopup::rectBig, "scrollBig/bigTr");
  // The tabs are looked up by path in awake instead of being bound as children, so their paths are
  // declared here as expected parts of the layout.
  for (int tab = 1; tab <= kTabCount; ++tab)
    type.expect(packview::tabPath(tab, false), "Button").expect(packview::tabPath(tab, true));
  engine::UiActions::add<PayPopup>("onClickTab", &PayPopup::onClickTab);
  engine::UiActions::add<PayPopup>("onClose", &PayPopup::onClose);
}

void PayPopup::awake() {
  engine::Object& root = *object();
  basePopup = root.getComponent<Popup>();
  for (int tab = 1; tab <= kTabCount; ++tab) {
    // Tabs count from 1 and the arrays from 0, so tab 1 is stored at index 0. tabPath gives the
    // button for false and the selection mark for true.
    btnClickTab[tab - 1] =
        packview::childOf<engine::Button>(root, packview::tabPath(tab, false));
    btnSelectTab[tab - 1] = packview::objectOf(root, packview::tabPath(tab, true));
  }
}

// The hooks are set first, then the starting tab is read from the popup's argument, then the
// platform decides which tabs exist. That may move curTab, so BuildMain has to come last.
void PayPopup::onEnable() {
  IapLogic::isPayPopup = true;
  engine::Handle<PayPopup> self(this);
  IapLogic::callbackTab = [self](int tab) {
    if (PayPopup* p = self.get()) p->onClickTab(tab);
  };
  // The returned handler is kept because onDisable needs it to remove exactly this subscription.
  m_playerHandler =
      PlayerData::onCallBack.add(engine::Delegate<void()>::bind(this, &PayPopup::BuildMain));
  m_subscribed = true;
  // Calls Build, not BuildMain: the dia and the slots are refreshed while the tab marks stay as
  // they are.
  IapLogic::popupCallback = [self] {
    if (PayPopup* p = self.get()) p->Build();
  };
  const Popup* popup = basePopup.get();
  const auto* entry = popup ? popup->getData().get() : nullptr;
  // A missing argument, or one that is no int, counts as 0.
  curTab = entry ? GameView::argInt(entry->data, 0).value_or(0) : 0;
  if (curTab < 1) curTab = 1;

  auto showTab = [this](int tab, bool on) {
    if (engine::Button* b = btnClickTab[tab - 1].get()) b->object()->setActive(on);
  };
  showTab(4, Game::webR18);
  // The branch for webNHN does not mention tab 7, so this line is what hides it there.
  showTab(7, false);
  if (Game::webNHN) {
    showTab(6, true);
    showTab(2, false);
    showTab(3, false);
    // Tab 3 is hidden here, so a request for it is moved to the tab that takes its place: argument
    // 3 opens tab 6, and on webMBGA tab 7.
    if (curTab == 3) curTab = 6;
  } else if (Game::webMBGA) {
    for (int tab : { 1, 2, 3, 6 }) showTab(tab, false);
    showTab(7, true);
    if (curTab == 3) curTab = 7;
  } else {
    showTab(6, false);
    showTab(7, false);
    showTab(2, true);
    showTab(3, true);
  }
  BuildMain();
}

// Undoes everything onEnable set up, so that IapLogic and PlayerData no longer call into a closed
// popup.
void PayPopup::onDisable() {
  if (m_subscribed) PlayerData::onCallBack.remove(m_playerHandler);
  m_subscribed = false;
  IapLogic::popupCallback = nullptr;
  IapLogic::callbackTab = nullptr;
  IapLogic::isPayPopup = false;
}

// Besides the buttons, IapLogic comes in here through callbackTab, so a tab change from there
// plays the click as well.
void PayPopup::onClickTab(int tab) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  curTab = tab;
  BuildMain();
}

void PayPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void PayPopup::BuildMain() {
  procTab();
  Build();
  TextureLoader::loadComplete();
}

void PayPopup::procTab() {
  // All marks go off first. On webMBGA none comes back, and the range test protects the array,
  // since curTab comes unchecked from the opening argument or the caller.
  for (const auto& mark : btnSelectTab) packview::show(mark, false);
  if (Game::webMBGA || curTab < 1 || curTab > kTabCount) return;
  packview::show(btnSelectTab[curTab - 1], true);
}

// Slots are kept in base_slots by position from 1 and reused; a prefab is created only for a
// position that has none yet.
void PayPopup::Build() {
  if (PayDia* dia = payPanel.get()) {
    const auto player = PlayerData::get();
    dia->Build(player ? player->cash : 0, true);
  }
  // Detached before the list is tested, so switching to a tab without offers does not leave the
  // previous tab's slots on display.
  questui::detachRows(base_slots, object());
  show(scrollBase, true);
  show(scrollBig, false);
  const IapLogic::ListPtr list = IapLogic::getIapList(curTab);
  if (!list || list->empty()) return;
  int pos = 0;
  for (const IapPtr& iap : *list) {
    ++pos;
    PaySlot* slot = base_slots[pos].get();
    if (!slot) {
      engine::Object* made = PrefabLoader::getPrefabUi(kSlotTemplate, baseTr.get(), -1);
      slot = made ? made->getComponent<PaySlot>() : nullptr;
      if (!slot) break;
      base_slots[pos] = engine::Handle<PaySlot>(slot);
    }
    slot->object()->setParent(baseTr.get(), false);
    slot->object()->setActive(true);
    slot->Build(iap);
    // Set after each slot, so the width fits even if the loop stops early. One slot gives
    // kSlotFirstWidth, three give kSlotFirstWidth plus twice kSlotStep.
    if (engine::Object* r = rectBase.get()) r->setWidth(kSlotFirstWidth + kSlotStep * (pos - 1));
  }
  if (engine::Object* r = rectBig.get())
    r->setWidth(kBigSlotStep * static_cast<float>(list->size()) - kBigSlotTrim);
}

void PayPopup::initBigSlots() {
  questui::detachRows(big_slots, object());
}

namespace payslot {

void registerTypes() {
  PayDia::registerType();
  PaySlot::registerType();
  PayBigSlot::registerType();
  PayPopup::registerType();
}

}  // namespace payslot

// The first character of the offer's code picks the wording. For a row worth 500, a code starting
// with 3 gives "500 pt" and the point icon; an unlisted first character or an empty code keeps the
// row's own money text.
payslot::YenPrice payslot::yenPrice(const Iap& iap) {
  const auto row = IapData::getIapMoney(iap.tier);
  // Without a price row the caller gets a default YenPrice, so callers go by its fields and need
  // no null check.
  if (!row) return {};
  YenPrice out { row->getMoneyToString(), false, true };
  // The cast to int drops any fraction before the amount is formatted.
  const std::string amount = Number::commaInt(static_cast<int>(row->getMoney()));
  switch (iap.code.empty() ? '\0' : iap.code.front()) {
    case '2': out.text = "コイン " + amount; break;
    case '3':
      out.text = amount + " pt";
      out.pointIcon = true;
      break;
    case '5': out.text = amount + "モバコイン"; break;
    default: break;
  }
  return out;
}
