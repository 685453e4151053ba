/*
 * Runs the player's hand as a closed cycle of cards held in static containers. A played card moves
 * to the ring, the ring card it displaces joins the queue, and update moves the queue's front card
 * into the slot emptied longest ago. setDeck has to deal before playHand can find a slot.
 */
#include "battle/scene/DefenceDeck.h"

#include "battle/scene/DefenceStage.h"

#include <algorithm>
#include <utility>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/sides/DMBase.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/Tween.h"
#include "shell/SoundManager.h"

void DefenceDeck::setDeck(std::vector<DefenceCard> cards, bool mix) {
  if (mix && !InterDefence::isTutorial) {
    engine::Random& random = BattleRandom::gameplay();
    // Shuffles from the back: each position swaps with a drawn one, so the order depends only on
    // the gameplay stream.
    for (int i = static_cast<int>(cards.size()) - 1; i >= 1; --i) {
      const int j = random.range(0, i + 1);
      std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(j)]);
    }
  }
  hand.clear();
  entry.clear();
  q.clear();
  emptyQ.clear();
  nextCardNum = 0;
  const int n = static_cast<int>(cards.size());
  if (n == 0) {
    entryCount = 0;
    return;
  }
  const int h = std::clamp(n - 2, 0, MAX_HAND);
  // Ten cards give h = 5 and entryCount = 4: cards 0 to 4 are the hand, 5 to 8 the ring and 9 the
  // queue. Any deck with a hand has entryCount of at least 1, which playHand's modulo needs.
  entryCount = n - h - 1;
  for (int i = 0; i < n; ++i) {
    DefenceCard& card = cards[static_cast<std::size_t>(i)];
    if (i < h)
      hand[i] = std::move(card);
    else if (i == n - 1)
      q.push_back(std::move(card));
    else
      entry[i - h] = std::move(card);
  }
}

std::optional<DefenceCard> DefenceDeck::getHand(int idx) {
  auto it = hand.find(idx);
  if (it == hand.end()) return std::nullopt;
  return it->second;
}

namespace {

void refuse(const DefenceCard& card) {
  if (engine::Object* go = card.go.get())
    engine::Tween::shakePosition(go, { 5, 0, 0 }, { .duration = 0.5f });
  SoundManager::playDefenceEffect(2, "error_001", "mp3");
}

}  // namespace

std::optional<DefenceCard> DefenceDeck::playHand(int idx) {
  auto slot = hand.find(idx);
  if (slot == hand.end() || !slot->second) return std::nullopt;
  const BattleUiHooks& ui = BattleUiHooks::get();
  DefenceCard& card = *slot->second;
  if (ui.isCardLocked && ui.isCardLocked(card.go)) return std::nullopt;
  if (InterDefence::isTutorial &&
      DefenceMain::checkDefenceState(DefenceMain::DefenceState::TutorialPause)) {
    if (ui.tutorialForbidsCard && ui.tutorialForbidsCard(card.targetId)) return std::nullopt;
    if (ui.tutorialCardUsed) ui.tutorialCardUsed(card.targetId);
  }
  const auto row = CardData::getModel(card.targetId);
  // A card without a model row, or with a negative cost, is played for 0.
  const int cost = row ? std::max(0, row->getCost(true)) : 0;
  DMBase* side = DefenceMain::base1.get();
  if (!side || side->money < static_cast<float>(cost) || DefenceMain::isMaxObjectNum()) {
    refuse(card);
    return std::nullopt;
  }
  side->money -= static_cast<float>(cost);
  DefenceMain::cnt_defence_money += cost;
  // The card is moved out before the reset, because `card` refers into the slot and is gone
  // afterwards.
  DefenceCard played = std::move(card);
  slot->second.reset();
  // A new choice for the automatic player once any card was played.
  DefenceStage::realIdx = -1;
  if (ui.fadePlayedCard) ui.fadePlayedCard(played.go);
  emptyQ.push_back(idx);
  // With four ring places, plays use 0, 1, 2, 3 and then 0 again. Each play adds one card to the
  // queue and each refill takes one, so the queue stays one card longer than emptyQ.
  const int p = nextCardNum % entryCount;
  q.push_back(std::move(entry[p]));
  entry[p] = played;
  ++nextCardNum;
  return played;
}

void DefenceDeck::update(float dt) {
  // After a pause of a second or more the timer has run out, so the next emptied slot is refilled
  // on the first update; only further ones wait.
  if (timer > 0) timer -= dt;
  if (emptyQ.empty() || timer > 0 || q.empty()) return;
  const int idx = emptyQ.front();
  emptyQ.pop_front();
  DefenceCard card = std::move(q.front());
  q.pop_front();
  const BattleUiHooks& ui = BattleUiHooks::get();
  if (ui.fillHand) ui.fillHand(idx, card.go);
  hand[idx] = std::move(card);
  timer = REFILL_TIME;
}

void DefenceDeck::refreshCard() {
  const BattleUiHooks& ui = BattleUiHooks::get();
  if (!ui.refreshCardCooltime) return;
  for (const auto& [idx, card] : hand)
    if (card) ui.refreshCardCooltime(card->go);
}

void DefenceDeck::reset() {
  hand.clear();
  q.clear();
  entry.clear();
  emptyQ.clear();
  entryCount = 0;
  nextCardNum = 0;
  timer = 0;
}
