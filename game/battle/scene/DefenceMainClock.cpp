// The controller's play: the start after the banner, the frame's update,
// the clock with its time-out rules, the income and the one end of the
// battle.

#include <cmath>
#include <cstdlib>

#include "battle/BattleHooks.h"
#include "battle/BattleLog.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/Defence.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DShot.h"
#include "battle/units/DUnit.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Engine.h"

namespace {

using Mode = InterDefence::DefenceType;

bool modeIs(Mode m) {
  return InterDefence::type == m;
}
bool stageOrInfinite() {
  return modeIs(Mode::DEFENCE) || modeIs(Mode::INFINITE);
}

void showMoney() {
  const DMBase* player = DefenceMain::base1.get();
  const auto& show = BattleUiHooks::get().updateMoney;
  if (player && show) show(player->money, player->getMaxMoney());
}

// A side's share of its war HP in whole percent; a side without HP reads 0.
int pvpPercent(const DMBase& side) {
  if (side.pvpMaxHp <= 0) return 0;
  return static_cast<int>(side.pvpHp * 100 / side.pvpMaxHp);
}

// The infinite dungeon's next wave starts from this one's state and deck.
void saveWave() {
  DMBase* player = DefenceMain::base1.get();
  if (!player) return;
  WaveLogic::setRemainTime(DefenceMain::maxTime - DefenceMain::curTime);
  WaveLogic::setRemainMoney(player->money);
  if (player->castle) WaveLogic::setRemainCastleHp(player->castle->hp);
  std::vector<std::shared_ptr<Card>> deck;
  // A card the collection no longer holds is left out.
  auto addCard = [&deck](int id) {
    if (auto card = CardData::get(id, true)) deck.push_back(std::move(card));
  };
  for (const auto& [slot, card] : DefenceDeck::hand)
    if (card) addCard(card->targetId);
  for (const auto& [pos, card] : DefenceDeck::entry) addCard(card.targetId);
  for (const auto& card : InterDefence::playerCardList) {
    if (!card) continue;
    bool present = false;
    for (const auto& c : deck) present = present || (c && c->card_id == card->card_id);
    if (!present) deck.push_back(card);
  }
  WaveLogic::setDeck(std::move(deck));
  WaveLogic::setRemainCastleLevel(player->level);
  const float cost = player->getUpgradeCost();
  if (cost > player->getMaxMoney() || cost == 0) WaveLogic::setIsMaxCastleLevel(true);
}

// The automatic player's second: a card when an enemy fighter is near the
// castle, else an upgrade until the castle is at its top, then cards; and
// the castle's volley when the front enemy is well in range.
void autoPlay() {
  DMBase* player = DefenceMain::base1.get();
  DMBase* enemy = DefenceMain::base2.get();
  if (!player || !enemy || !player->castle) return;
  const float x = player->castle->x();
  bool usedCard = false;
  for (const DUnit* u = enemy->headUnit.get(); u; u = u->nextUnit.get()) {
    if (u->x() - x >= 15) break;
    if (u->unitClass != DUnit::UnitClass::Shield && u->unitType != DUnit::UnitType::Wall &&
        u->unitType != DUnit::UnitType::Trap) {
      DefenceStage::useCardAuto();
      usedCard = true;
      break;
    }
  }
  if (!usedCard) {
    const auto& maxShown = BattleUiHooks::get().isCastleUpgradeMaxShown;
    if (maxShown && maxShown())
      DefenceStage::useCardAuto();
    else
      DefenceStage::doUpgradeAuto();
  }
  const float range = player->castle->stat[DUnit::Stat::Range];
  if (enemy->headUnit && std::abs(enemy->headUnit->x() - x) <= 0.6f * std::abs(range - x))
    DefenceStage::doCastleAttackAuto();
}

}  // namespace

void DefenceMain::start() {
  state = DefenceState::Play;
  showMoney();
  if (InterDefence::isTutorial) return;
  const auto& intro = BattleUiHooks::get().startCameraMove;
  if (modeIs(Mode::PVP) && base1 && base2) {
    if (base1->getPvpDeployArmyCount() == 0)
      setGameover(DefenceResult::Lose);
    else if (base2->getPvpDeployArmyCount() == 0)
      setGameover(DefenceResult::Win);
  }
  if ((stageOrInfinite() || modeIs(Mode::TOWER) || modeIs(Mode::PVP)) && intro) intro();
}

void DefenceMain::update(float dt) {
  if (base1) base1->update(dt);
  // A kill in the player's update may have ended the battle: the rest of
  // the frame must not move it on.
  if (state == DefenceState::Result) return;
  if (base2) base2->update(dt);
  if (state == DefenceState::Result) return;
  updateTime(dt);
  if (state == DefenceState::Result) return;
  if (stageOrInfinite() || modeIs(Mode::TOWER)) {
    DefenceDeck::update(dt);
    if (!(InterDefence::isTutorial && isMoneyLock)) updateMoney(dt);
  }
}

void DefenceMain::updateTime(float dt) {
  if (maxTime <= curTime) {
    const int objective = InterDefence::defenceType;
    if (objective == 2) {
      setGameover(DefenceResult::Win);
    } else if (objective == 1 || objective == 3 || objective == 4 || objective == 5) {
      if (modeIs(Mode::PVP) && base1 && base2)
        setGameover(pvpPercent(*base1) > pvpPercent(*base2) ? DefenceResult::Win
                                                            : DefenceResult::Lose);
      else
        setGameover(DefenceResult::Lose);
    }
    return;
  }
  curTime += dt;
  const BattleUiHooks& ui = BattleUiHooks::get();
  if (ui.updateTime) ui.updateTime(maxTime - curTime);
  if (stageOrInfinite() && ui.checkCastleButtons) ui.checkCastleButtons();
  touchTime += dt;
  if (stageOrInfinite() && DefenceStage::isAuto && touchTime >= TOUCH_TIME) {
    touchTime = 0;
    autoPlay();
  }
}

void DefenceMain::updateMoney(float dt) {
  DMBase* player = base1.get();
  if (player && stageOrInfinite() && player->money < player->getMaxMoney())
    player->money += player->getMPS() * dt;
  showMoney();
}

void DefenceMain::setGameover(DefenceResult r) {
  // Two ends decided in one frame (a castle and the clock, two kills) make
  // one end and one end request.
  if (state == DefenceState::Result) return;
  engine::Engine::get().setTimeScale(1);
  if (modeIs(Mode::INFINITE)) saveWave();
  state = DefenceState::Result;
  result = r;
  if (r == DefenceResult::Win && base1) base1->playUnitVictory();
  if (r == DefenceResult::Lose && base2) base2->playUnitVictory();
  clearShotObject();
  combinationBuffDictClear();
  BattleLog::end(static_cast<int>(r));
  Defence::defenceEnd(static_cast<int>(r));
}

void DefenceMain::clearShotObject() {
  for (DMBase* side : { base1.get(), base2.get() }) {
    if (!side) continue;
    for (DShot& shot : side->shotList) shot.deleteShotObj();
    // The shot being stepped is still in use: its side clears the list
    // once the step is through.
    if (side->shotStep)
      side->shotClearPending = true;
    else
      side->shotList.clear();
  }
}
