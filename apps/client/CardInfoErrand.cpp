#include "CardInfoErrand.h"

#include <memory>
#include <vector>

#include "card_ui/CardInfoPopup.h"
#include "card_ui/TroopPlacement.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/core/Object.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"

namespace {


CardInfoPopup* shownPopup() {
  for (auto& [type, layer] : GameView::popupDataDict)
    if (auto* entry = layer.popupMap.get("CardInfo"))
      if (engine::Object* go = (*entry)->go.get(); go && go->activeInHierarchy())
        return go->getComponent<CardInfoPopup>();
  return nullptr;
}

bool idle() { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }

// Deck 1's army cards in slot order.
std::vector<std::shared_ptr<Card>> deckArmyCards() {
  std::vector<std::shared_ptr<Card>> out;
  const auto deck = CardData::getDeploy(1);
  if (!deck) return out;
  for (int id : deck->getDeployCardList())
    if (auto card = CardData::get(id, true); card && TroopPlacement::isArmy(*card))
      out.push_back(card);
  return out;
}

std::string cardLine(const CardInfoPopup& p) {
  return p.selectCard ? "card " + std::to_string(p.selectCard->card_id) + " level " +
                            std::to_string(p.selectCard->level)
                      : std::string("no card");
}

}  // namespace

bool CardInfoErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (!idle()) return false;
  CardInfoPopup* p = shownPopup();
  switch (m_steps.step()) {
    case Step::Open: {
      const auto list = deckArmyCards();
      if (list.empty()) {
        m_steps.giveUp("deck 1 holds no army card");
        return false;
      }
      GameView::loadPopupSimple("CardInfo", GameView::Args { list[0], 0, 0, list });
      m_steps.next(Step::Shown, frame,
           "open CardInfo for card " + std::to_string(list[0]->card_id) + " of deck 1 (" +
               std::to_string(list.size()) + " army cards)");
      return true;
    }
    case Step::Shown:
      if (!p) return false;
      m_level = p->selectCard ? p->selectCard->level : 0;
      p->onLevelup();
      m_steps.next(Step::Levelled, frame, "CardInfo shown: " + cardLine(*p) + "; level up");
      return true;
    case Step::Levelled:
      if (!p) {
        m_steps.giveUp("CardInfo closed during the level-up");
        return false;
      }
      if (p->enableClick) {
        // A refused level-up ends without the effect's lock.
        if (frame - m_steps.since() < 30) return false;
        m_steps.next(Step::Unlocked, frame, "level-up refused or without effect: " + cardLine(*p));
        return false;
      }
      m_steps.next(Step::Unlocked, frame, "levelled up: " + cardLine(*p) + "; wait out the lock");
      return false;
    case Step::Unlocked:
      if (!p || !p->enableClick) return false;
      p->onClickArrow(1);
      m_steps.next(Step::Paged, frame, "page to the next card");
      return true;
    case Step::Paged:
      if (!p) return false;
      p->onClickDescMode(2);
      m_steps.next(Step::Talents, frame, "paged: " + cardLine(*p) + " (index " +
                                     std::to_string(p->listIndex) + "); open the talents");
      return true;
    case Step::Talents:
      if (!p) return false;
      p->onClickDescMode(3);
      m_steps.next(Step::Equipment, frame, "talents shown; open the equipment");
      return true;
    case Step::Equipment:
      if (!p) return false;
      p->onClose();
      m_steps.next(Step::Close, frame, "equipment shown; close CardInfo");
      return true;
    case Step::Close:
      if (p) return false;
      m_steps.next(Step::Done, frame, "CardInfo closed");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
