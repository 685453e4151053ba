/*
 * Gives the package views their shared helpers: null-tolerant widget setters, reusable list rows,
 * package lookups and the steps of a purchase. The lookups read IapLogic's package list and buy
 * records on each call and keep nothing here. A purchase goes from startBuyRoad through the
 * restriction check to the caller's callback, which can then open confirmPurchase; the purchase
 * itself is left to the callback given as yes.
 */
#include "purchase/PackViewSupport.h"

#include "engine/ui/Image.h"
#include "protocol/Player.h"
#include "purchase/IapData.h"
#include "purchase/IapLogic.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace packview {

std::string text(std::string_view key, const std::vector<std::string>& args) {
  return (args.empty() ? L::get(key) : L::get(key, args)).value_or(std::string());
}

void setText(const engine::Handle<engine::Text>& t, const std::string& value) {
  if (engine::Text* w = t.get()) w->setText(value);
}

void setPressable(const engine::Handle<engine::Button>& b, bool on) {
  if (engine::Button* w = b.get()) w->setInteractable(on);
}

void setSwitchedOn(const engine::Handle<engine::Button>& b, bool on) {
  if (engine::Button* w = b.get()) w->setEnabled(on);
}

void show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* w = o.get()) w->setActive(on);
}

std::string tabPath(int tab, bool selected) {
  return "tabs/tab" + std::to_string(tab) + (selected ? "_select" : "");
}

void grey(const engine::Handle<engine::Button>& b, bool on) {
  engine::Button* w = b.get();
  engine::Image* image = w ? w->object()->getComponent<engine::Image>() : nullptr;
  if (image) image->setMaterial(on ? ImageLoader::grayMaterial : nullptr);
}

engine::Object* rowAt(RowMap& rows, int index, const engine::Handle<engine::Object>& templ,
                      const engine::Handle<engine::Object>& parent) {
  // operator[] adds an empty handle for a new index, so a missing template leaves that entry
  // behind; hideRows copes because it tests each handle. A later call with a template fills it.
  engine::Object* row = rows[index].get();
  if (!row) {
    if (!templ.get()) return nullptr;
    row = engine::Object::instantiate(*templ.get(), parent.get());
    rows[index] = engine::Handle<engine::Object>(row);
  }
  row->setActive(true);
  return row;
}

void hideRows(RowMap& rows) {
  for (auto& [index, row] : rows)
    if (engine::Object* o = row.get()) o->setActive(false);
}

std::string priceCaption(const IapPtr& iap) {
  if (!iap) return {};
  if (iap->isCash()) return "ERROR";
  auto row = IapData::getIapMoney(iap->tier);
  return row ? row->getMoneyToString() : std::string();
}

void loadBanner(const IapPtr& iap, engine::RawImage* banner) {
  if (!iap || !banner) return;
  // Raised before the load starts, so the pending count already includes this picture when it
  // lands.
  ++TextureLoader::reqCount;
  ImageLoader::LoadTextureWeb("/payment/" + iap->image, banner);
}

std::string mainBannerPath(const std::string& image) {
  // The first dot splits the name, so "a.b.png" becomes "/payment/a_main.b.png".
  const auto dot = image.find('.');
  if (dot == std::string::npos) return "/payment/" + image;
  return "/payment/" + image.substr(0, dot) + "_main." + image.substr(dot + 1);
}

bool isBought(const IapPtr& iap) {
  // A record is enough whatever its count, while isSoldOut compares the count with cond_buy.
  return iap && IapLogic::getBuyOne(iap->code) != nullptr;
}

bool isSoldOut(const IapPtr& iap) {
  if (!iap) return false;
  auto buy = IapLogic::getBuyOne(iap->code);
  return buy && buy->count >= iap->cond_buy;
}

IapPtr lastPackage(const std::function<bool(const std::string& key)>& matches) {
  IapPtr found;
  if (!IapLogic::packageList) return found;
  // No early exit, since a later match must replace an earlier one: with matches at positions 0
  // and 2, position 2 is returned.
  for (const IapPtr& iap : *IapLogic::packageList)
    if (matches(iap->key)) found = iap;
  return found;
}

IapPtr lastPackageKeyed(const std::string& key) {
  return lastPackage([&key](const std::string& k) { return k == key; });
}

void startBuyRoad(const IapPtr& iap, std::function<void()> allowed, bool checked) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!iap) return;
  if (!checked) {
    // Called before this function returns, so the confirmation can open within the same press.
    if (allowed) allowed();
    return;
  }
  IapLogic::doCheckPlayerRestrict(iap, std::move(allowed));
}

Confirmation confirmationOf(const Iap& iap) {
  // A text key missing leaves the question's text empty.
  return { iap.getTitle(),
           text("ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_DIA", { ConstMsg::getBuyMoney(iap, -1) }) };
}

void confirmPurchase(const IapPtr& iap, std::function<void()> yes) {
  if (iap) confirmPurchase(confirmationOf(*iap), std::move(yes));
}

void confirmPurchase(const Confirmation& question, std::function<void()> yes, bool pointIcon) {
  GameView::Args args { question.title, question.detail, GameView::Action(std::move(yes)) };
  if (pointIcon) {
    // Arguments go by position, so an empty one fills the fourth place and puts the 1 in the
    // fifth.
    args.emplace_back();
    args.emplace_back(1);
  }
  GameView::loadPopupSimple("Decision", std::move(args));
}

}  // namespace packview
