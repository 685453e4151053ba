/*
 * Drives the shop screens as a state machine that is called once a frame and does at most one
 * thing per call. Each step looks up its page or popup afresh, returns false while that is not
 * there yet, and otherwise moves to the next step and taps through m_hands. The goods' name is
 * carried from the pick to the report in m_goods, while m_steps holds the step, the trace and the
 * outcome. A shop without goods the player can pay in silver skips the purchase but still visits
 * the boutique button.
 */
#include "ShopErrand.h"

#include "Hands.h"
#include "HomeButtons.h"

#include "PurchaseErrand.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/CardGetPopup.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shop/Page_Shop.h"
#include "shop/ShopData.h"
#include "shop/ShopListItem.h"
#include "shop/ShopPopups.h"
#include "shop/ShopRecords.h"
#include "testing/UiDriver.h"

using ErrandScreen::idle;
using ErrandScreen::onMain;
using ErrandScreen::onPage;

namespace {

constexpr const char* kShopPage = "캔버스/page/shop";

// Null while the page object is missing or inactive, so callers treat null as a reason to wait.
Page_Shop* shopPage() {
  engine::Object* o = onMain(kShopPage);
  return o && o->activeInHierarchy() ? o->getComponent<Page_Shop>() : nullptr;
}

// The cells the page shows, in list order.
std::vector<ShopListItem*> cells(const Page_Shop& page) {
  // The pointers are raw and the list may be rebuilt between frames, so they are used within one
  // call of play and not kept.
  std::vector<ShopListItem*> out;
  for (const auto& row : page.curListItem)
    if (engine::Object* r = row.get())
      for (engine::Object* c : r->children())
        if (auto* cell = c->getComponent<ShopListItem>()) out.push_back(cell);
  return out;
}

// The first cell for sale whose price is silver the player has.
ShopListItem* firstSilverGoods(const std::vector<ShopListItem*>& shown, int silver) {
  for (ShopListItem* cell : shown) {
    // A cell without an item or a buy button is passed over, and so is one whose button the UI
    // driver gives a reason not to press; this keeps the later tap from being refused for a reason
    // known here.
    if (!cell->curItem || !cell->btnBuy.get() ||
        !testkit::UiDriver::refusal(*cell->btnBuy->object()).empty())
      continue;
    const RewardItem price(cell->curItem->cost);
    // A price equal to the purse is payable: 500 silver held buys goods at 500, not at 501. The
    // first match in list order wins, not the cheapest.
    if (price.type == std::optional<std::string>("Silver") && price.amount <= silver) return cell;
  }
  return nullptr;
}

engine::Object* boutiqueButton() {
  return onMain(std::string(kShopPage) + "/info/btnBoutique");
}

}  // namespace

// Where a step moves on and then taps, next comes before the tap, so that giveUp has the last word
// when the tap is refused. True is returned even then.
bool ShopErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (!idle()) return false;
  switch (m_steps.step()) {
    case Step::Open: {
      // By the home page's shop button, as a player opens it.
      const HomeButtons::Opening opening = HomeButtons::open("shop");
      if (opening.noRoad() || !opening.ok()) {
        m_steps.giveUp(opening.noRoad() ? opening.line("\"shop\"") : opening.why());
        return false;
      }
      m_steps.next(Step::List, frame, opening.line("\"shop\""));
      return true;
    }
    case Step::List: {
      Page_Shop* page = onPage("shop") ? shopPage() : nullptr;
      // The page can be up before its data, so the step waits for the shop dictionary as well.
      if (!page || ShopData::shopDict.empty()) return false;
      const auto shop = page->currentShop();
      m_steps.next(Step::Pick, frame,
           "shop page: " + std::to_string(ShopData::shopDict.size()) + " shops, tab " +
               std::to_string(page->curTab) + " \"" + (shop ? shop->GetName() : std::string()) +
               "\" lists " + std::to_string(cells(*page).size()) + " goods");
      return false;
    }
    case Step::Pick: {
      Page_Shop* page = shopPage();
      const auto player = PlayerData::get();
      if (!page || !player) return false;
      ShopListItem* cell = firstSilverGoods(cells(*page), player->silver);
      if (!cell) {
        // The outcome is set here because no purchase will follow to set it; m_bought stays false.
        m_steps.setOutcome("nothing to buy: no goods to pay with silver");
        m_steps.next(Step::Boutique, frame, "shop page: no goods to pay with silver");
        if (!m_hands.tap(boutiqueButton(), "the boutique button")) m_steps.giveUp(m_hands.why());
        return true;
      }
      // The name is copied so that Granted can report it without holding on to the cell.
      m_goods = cell->curItem->GetName();
      m_steps.next(Step::Confirm, frame,
           "buy \"" + m_goods + "\" for " + std::to_string(RewardItem(cell->curItem->cost).amount) +
               " silver (" + std::to_string(player->silver) + " held)");
      if (!m_hands.tap(cell->btnBuy.get(), "the goods' buy button")) m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Confirm: {
      engine::Object* popup = popupObject("shop_buy");
      auto* buy = popup ? popup->getComponent<ShopBuyPopup>() : nullptr;
      if (!buy) return false;
      m_steps.next(Step::Granted, frame, "shop_buy shown");
      if (!m_hands.tap(buy->btnBuy.get(), "shop_buy's buy button")) m_steps.giveUp(m_hands.why());
      return true;
    }
    // Several popups may follow one purchase, in no order relied on here. Each call taps one away
    // and stays in this step; the purchase counts as made once cardget, shop_level and shop_buy
    // are all gone.
    case Step::Granted:
      if (engine::Object* popup = popupObject("cardget")) {
        auto* got = popup->getComponent<CardGetPopup>();
        m_steps.note("cardget: \"" + (got && got->item ? got->item->getName() : std::string()) +
                     "\"");
        if (!m_hands.tapBound(popup, "onClickEnter", "cardget's OK button"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      if (engine::Object* popup = popupObject("shop_level")) {
        m_steps.note("shop_level: the shop levelled up");
        if (!m_hands.tap(ErrandScreen::yesButton(popup), "shop_level's yes button"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      if (popupObject("shop_buy")) return false;
      m_bought = true;
      m_steps.setOutcome("bought \"" + m_goods + "\"");
      m_steps.next(Step::Boutique, frame, "bought \"" + m_goods + "\"");
      if (!m_hands.tap(boutiqueButton(), "the boutique button")) m_steps.giveUp(m_hands.why());
      return true;
    case Step::Boutique:
      // The boutique button leads either to the boutique page or, with the screen idle again, back
      // to the shop page. Both end the step; on another page it keeps waiting.
      if (onPage("boutique")) {
        m_steps.next(Step::Home, frame, "page boutique shown");
        return false;
      }
      if (!onPage("shop")) return false;
      m_steps.next(Step::Home, frame, "the boutique waits for the tutorial (its notice closed)");
      return false;
    case Step::Home:
    case Step::HomeShown:
      m_steps.next(Step::Done, frame, "shop errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
