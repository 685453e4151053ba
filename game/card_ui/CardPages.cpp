/*
 * Gathers small helpers for card screens: text lookup, tutorial and quest queries, currency
 * display, card ordering, the way back to the scene the player came from, and paired store
 * subscriptions. Player data is checked for null before each use, so these calls do nothing or
 * answer false until a player exists.
 */
#include "card_ui/CardPages.h"

#include <algorithm>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "purchase/CashPanel.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/NameOrder.h"
#include "shell/SceneControl.h"

namespace cardpages {

std::string tr(std::string_view key) {
  return L::get(key).value_or("");
}

bool inTutorial() {
  const auto p = PlayerData::get();
  return p && p->tutorial < 1;
}

std::shared_ptr<Quest2> mainQuest() {
  if (Quest2Data::mainQuestQcode <= 0) return nullptr;
  return Quest2Data::getQuest2(Quest2Data::mainQuestQcode);
}

void buildCurrency(CashPanel* cash, SilverPanel* silver) {
  const auto p = PlayerData::get();
  if (!p) return;
  if (cash) cash->Build(p->cash, true);
  if (silver) silver->Build(p->silver, true);
}

void buildCurrency(const engine::ObjectHandle& cash, const engine::ObjectHandle& silver) {
  engine::Object* c = cash.get();
  engine::Object* s = silver.get();
  buildCurrency(c ? c->getComponent<CashPanel>() : nullptr, s ? s->getComponent<SilverPanel>() : nullptr);
}

// Higher grade first, then higher level, then name in ascending order; a missing model sorts as an
// empty name. Grade 5 level 1 therefore precedes grade 4 level 30. Cards equal in all three keep
// their order.
void sortByGradeLevelName(std::vector<std::shared_ptr<Card>>& cards) {
  std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
    if (a->getGrade() != b->getGrade()) return a->getGrade() > b->getGrade();
    if (a->level != b->level) return a->level > b->level;
    const auto ma = a->model();
    const auto mb = b->model();
    return NameOrder::compare(ma ? ma->GetName1() : std::string(),
                              mb ? mb->GetName1() : std::string()) < 0;
  });
}

// The first flag set wins, so the order of the tests matters.
void backToModeScene() {
  if (SceneControl::InfiniteSceneEnterPage)
    SceneControl::loadInfinite();
  else if (SceneControl::BattleRoomGoDeploy)
    SceneControl::loadBattleRoom();
  else if (SceneControl::TowerGoDeploy)
    SceneControl::loadTower();
  else
    GameView::loadPage("main", true);
}

// A repeated call is ignored; registering again would overwrite the ids that stop needs to remove
// the first pair.
void StoreListeners::listen(Callback cards, Callback player) {
  if (m_on) return;
  m_cards = CardData::updater.add(cards);
  m_player = PlayerData::onCallBack.add(player);
  m_on = true;
}

void StoreListeners::stop() {
  if (!m_on) return;
  CardData::updater.remove(m_cards);
  PlayerData::onCallBack.remove(m_player);
  m_on = false;
}

}  // namespace cardpages
