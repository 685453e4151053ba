#include "ShopErrand.h"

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

namespace {

constexpr std::int64_t kWait = 900;
constexpr const char* kShopPage = "캔버스/page/shop";

engine::Object* onMain(const std::string& path) {
  engine::Scene* scene = engine::Engine::get().findScene("scMain");
  return scene ? scene->tryFind(path) : nullptr;
}

bool press(engine::Button* button) {
  return button && button->isActiveAndEnabled() && button->interactable() && button->click();
}

bool pageCoverShown() {
  const LoadingPage* cover = GameView::loadingPageObj.get();
  return cover && cover->object()->activeInHierarchy();
}

bool idle() {
  return Comm::httpExcuters.empty() && !GameView::isOpenPopup &&
         (!GameView::loadingObj || GameView::loadingObj->count == 0);
}

bool onPage(const char* key) {
  return GameView::curPageKey == std::optional<std::string>(key) && !pageCoverShown();
}

Page_Shop* shopPage() {
  engine::Object* o = onMain(kShopPage);
  return o && o->activeInHierarchy() ? o->getComponent<Page_Shop>() : nullptr;
}

// The cells the page shows, in list order.
std::vector<ShopListItem*> cells(const Page_Shop& page) {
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
    if (!cell->curItem || !cell->btnBuy.get() || !cell->btnBuy->interactable()) continue;
    const RewardItem price(cell->curItem->cost);
    if (price.type == std::optional<std::string>("Silver") && price.amount <= silver) return cell;
  }
  return nullptr;
}

void pressBoutique() {
  if (engine::Object* button = onMain(std::string(kShopPage) + "/info/btnBoutique"))
    press(button->getComponent<engine::Button>());
}

}  // namespace

void ShopErrand::next(Step step, std::int64_t frame, const std::string& line) {
  m_step = step;
  m_since = frame;
  m_note(line);
}

void ShopErrand::giveUp(const std::string& why) {
  m_note("shop errand: " + why + "; it ends");
  m_outcome = why;
  m_step = Step::Done;
}

bool ShopErrand::play(std::int64_t frame) {
  if (m_step == Step::Done) return false;
  if (!m_started) {
    m_started = true;
    m_since = frame;
  }
  if (frame - m_since > kWait) {
    giveUp("waited " + std::to_string(kWait) + " frames in vain");
    return false;
  }
  if (!idle()) return false;
  switch (m_step) {
    case Step::Open: {
      // By the home page's shop button, as a player opens it.
      engine::Object* button = HomeButtons::find("shop");
      if (!button) {
        next(Step::List, frame, "no button of the home page opens \"shop\"; open it by key");
        GameView::loadPage("shop", true);
        return true;
      }
      const std::string why = HomeButtons::tap(*button);
      if (!why.empty()) {
        giveUp("the " + button->name() + " button takes no tap (" + why + ")");
        return false;
      }
      next(Step::List, frame, "tap " + button->name() + " for \"shop\"");
      return true;
    }
    case Step::List: {
      Page_Shop* page = onPage("shop") ? shopPage() : nullptr;
      if (!page || ShopData::shopDict.empty()) return false;
      const auto shop = page->currentShop();
      next(Step::Pick, frame,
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
        m_outcome = "no goods to pay with silver";
        next(Step::Boutique, frame,
             "shop page: no goods to pay with silver; press the boutique button");
        pressBoutique();
        return true;
      }
      m_goods = cell->curItem->GetName();
      next(Step::Confirm, frame,
           "buy \"" + m_goods + "\" for " + std::to_string(RewardItem(cell->curItem->cost).amount) +
               " silver (" + std::to_string(player->silver) + " held)");
      if (!press(cell->btnBuy.get())) giveUp("the cell's buy button cannot be pressed");
      return true;
    }
    case Step::Confirm: {
      engine::Object* popup = popupObject("shop_buy");
      auto* buy = popup ? popup->getComponent<ShopBuyPopup>() : nullptr;
      if (!buy) return false;
      next(Step::Granted, frame, "shop_buy: press buy");
      if (!press(buy->btnBuy.get())) giveUp("the buy popup's button cannot be pressed");
      return true;
    }
    case Step::Granted:
      if (engine::Object* popup = popupObject("cardget")) {
        auto* got = popup->getComponent<CardGetPopup>();
        m_note("cardget: \"" + (got && got->item ? got->item->getName() : std::string()) +
               "\"; confirm");
        if (got) got->onClickEnter();
        return true;
      }
      if (engine::Object* popup = popupObject("shop_level")) {
        auto* level = popup->getComponent<ShopLevelPopup>();
        m_note("shop_level: the shop levelled up; yes");
        if (level) level->onYes();
        return true;
      }
      if (popupObject("shop_buy")) return false;
      m_bought = true;
      m_outcome = "bought \"" + m_goods + "\"";
      next(Step::Boutique, frame, "bought \"" + m_goods + "\"; press the boutique button");
      pressBoutique();
      return true;
    case Step::Boutique:
      if (onPage("boutique")) {
        next(Step::Home, frame, "page boutique shown");
        return false;
      }
      if (!onPage("shop")) return false;
      next(Step::Home, frame, "the boutique waits for the tutorial (its notice closed)");
      return false;
    case Step::Home:
      next(Step::HomeShown, frame, "back to page main");
      GameView::loadPage("main", true);
      return true;
    case Step::HomeShown:
      if (!onPage("main")) return false;
      next(Step::Done, frame, "shop errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
