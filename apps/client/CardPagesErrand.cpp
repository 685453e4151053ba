#include "CardPagesErrand.h"

#include <optional>

#include "HomeButtons.h"
#include "card_ui/AwakePopup.h"
#include "card_ui/CharMain.h"
#include "card_ui/DeploySlot.h"
#include "card_ui/Page_Card.h"
#include "card_ui/Page_CardDeploy.h"
#include "card_ui/Page_CardInfo.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"

namespace {

using ErrandScreen::onMain;
using ErrandScreen::onPage;

// No request out and no popup opening. The loading overlay is not waited
// for: pictures a popup asks for may keep it up past its opening.
bool idle() {
  return Comm::httpExcuters.empty() && !GameView::isOpenPopup;
}

template <class T>
T* pageOf(const char* path) {
  engine::Object* o = onMain(path);
  return o && o->activeInHierarchy() ? o->getComponent<T>() : nullptr;
}

AwakePopup* shownAwake() {
  for (auto& [type, layer] : GameView::popupDataDict)
    if (auto* entry = layer.popupMap.get("awake"))
      if (engine::Object* go = (*entry)->go.get(); go && go->activeInHierarchy())
        return go->getComponent<AwakePopup>();
  return nullptr;
}

bool isArmy(const Card& c) {
  const auto m = c.model();
  return m && m->type == "army";
}

// A card the player meets the awakening of: its own level and every card
// its row asks for, at their levels.
bool awakeningMet(const Card& c) {
  const auto m = c.model();
  if (!m || m->type != "army" || c.level < m->reqLevel) return false;
  for (const auto& req : m->reqCardList) {
    if (!req) continue;
    const auto owned = CardData::get(req->id, true);
    if (!owned || owned->level < m->getReqLevelByCard(req->id)) return false;
  }
  return true;
}

}  // namespace

bool CardPagesErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (!idle()) return false;
  switch (m_steps.step()) {
    case Step::Open:
      if (SceneControl::getCurSceneName() != std::optional<std::string>("scMain") ||
          GameView::getPopupCount() > 0 || !onPage("main"))
        return false;
      m_steps.next(Step::Deck, frame, "card pages: open card_deploy by key, as the card list page's button does");
      GameView::loadPage("card_deploy", true);
      return true;
    case Step::Deck: {
      auto* page = pageOf<Page_CardDeploy>("캔버스/page/card_deploy");
      if (!page || !onPage("card_deploy")) return false;
      // The first list card shown, and the first empty place the rules let it take.
      DeploySlot* card = nullptr;
      for (int k = 0; k < page->listSlotCount() && !card; ++k)
        if (DeploySlot* s = page->listSlot(k); s && s->object()->activeInHierarchy() && s->getCardInfoObj())
          card = s;
      DeploySlot* empty = nullptr;
      for (int i = 1; i <= Page_CardDeploy::kPlaces && card && !empty; ++i)
        if (DeploySlot* s = page->place(i);
            s && !s->getCardInfoObj() &&
            Page_CardDeploy::refusal(!isArmy(*card->getCardInfoObj()), 0, i, Page_CardDeploy::Held::none)
                .empty())
          empty = s;
      if (!card || !empty) {
        m_steps.giveUp(card ? "deck " + std::to_string(page->getCurTab()) + " has no empty place for card " +
                                  std::to_string(card->getCardInfo())
                            : std::string("no card in the list"));
        return false;
      }
      m_cardId = card->getCardInfo();
      m_place = empty->deployIdx;
      m_steps.next(Step::Placed, frame,
                   "card_deploy shown: deck " + std::to_string(page->getCurTab()) + ", " +
                       std::to_string(page->deckCardIds().size()) + " cards placed; tap list card " +
                       std::to_string(m_cardId) + ", then empty place " + std::to_string(m_place));
      page->tapSlot(card);
      page->tapSlot(empty);
      return true;
    }
    case Step::Placed: {
      auto* page = pageOf<Page_CardDeploy>("캔버스/page/card_deploy");
      DeploySlot* placed = page ? page->place(m_place) : nullptr;
      if (!placed || placed->getCardInfo() != m_cardId) return false;
      m_steps.next(Step::Info, frame,
                   "place " + std::to_string(m_place) + " shows card " + std::to_string(m_cardId) +
                       "; tap the information button");
      page->onClickInfo();
      return true;
    }
    case Step::Info: {
      auto* info = pageOf<Page_CardInfo>("캔버스/page/card_info");
      if (!info || !onPage("card_info")) return false;
      m_steps.next(Step::Home, frame,
                   "card_info shown: " + std::to_string(info->getSlotCount()) + " cards of " +
                       std::to_string(CardData::getTotalCountCard()) + "; close");
      info->onClose();
      return true;
    }
    case Step::Home: {
      if (!onPage("main")) return false;
      m_steps.next(Step::Card, frame, "card_info closed to main; open the card page \"card\" by its key");
      GameView::loadPage("card", true);
      return true;
    }
    case Step::Card: {
      auto* page = pageOf<Page_Card>("캔버스/page/card");
      if (!page || !onPage("card")) return false;
      CharMain* tile = nullptr;
      for (int k = 0; k < Page_Card::kPlaces && !tile; ++k)
        if (CharMain* t = page->stripTile(k); t && t->getCard() && awakeningMet(*t->getCard())) tile = t;
      for (int k = 1; k <= page->listCount() && !tile; ++k)
        if (CharMain* t = page->listTile(k); t && t->getCard() && awakeningMet(*t->getCard())) tile = t;
      if (!tile) {
        m_steps.giveUp("no card whose awakening is met");
        return false;
      }
      m_cardId = tile->getCard()->card_id;
      m_steps.next(Step::Awake, frame,
                   "card page shown: deck " + std::to_string(page->getTabIdx()) + "; tap the awakening of card " +
                       std::to_string(m_cardId) + " (awake " + std::to_string(tile->getCard()->awake) + ")");
      tile->onClickAwake();
      return true;
    }
    case Step::Awake: {
      AwakePopup* p = shownAwake();
      if (!p) return false;
      if (!p->getIsAwake()) {
        m_steps.giveUp("awake shows the requirements unmet");
        return false;
      }
      m_steps.next(Step::Reveal, frame, "awake shown, requirements met; awaken");
      p->onClickAwake();
      return true;
    }
    case Step::Reveal: {
      AwakePopup* p = shownAwake();
      if (!p || !p->getIsPlay()) return false;
      const auto card = CardData::get(m_cardId, true);
      m_steps.next(Step::Closed, frame,
                   "the reveal plays: card " + std::to_string(m_cardId) + " awake " +
                       std::to_string(card ? card->awake : 0) + "; closing is held");
      p->onClose();
      return true;
    }
    case Step::Closed: {
      AwakePopup* p = shownAwake();
      if (!p) {
        m_steps.giveUp("awake closed during the reveal");
        return false;
      }
      if (p->getIsPlay()) return false;
      m_steps.next(Step::Left, frame, "reveal over; close awake");
      p->onClose();
      return true;
    }
    case Step::Left: {
      if (shownAwake()) return false;
      auto* page = pageOf<Page_Card>("캔버스/page/card");
      if (!page) return false;
      m_steps.next(Step::Done, frame, "awake closed; close the card page to main");
      page->close();
      return true;
    }
    case Step::Done:
      return false;
  }
  return false;
}
