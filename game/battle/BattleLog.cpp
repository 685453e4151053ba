/*
 * Turns battle events into lines of text, each opened with the stage time and appended to one
 * static string. Each event call returns at once unless start has switched recording on; otherwise
 * it builds its words and hands them to line, the only place that appends. frame adds a picture of
 * both sides on a schedule kept in nextLane, and end adds a last one outside that schedule.
 */
#include "battle/BattleLog.h"

#include "battle/DefenceMain.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "cards/ArmyModel.h"
#include "engine/io/Numbers.h"

namespace {

constexpr float kLaneEvery = 10.0f;

const char* sideName(bool isLeft) {
  return isLeft ? "L" : "R";
}

std::string num(float v) {
  return engine::numbers::formatFloat(v);
}

// The card a lane object came from; a castle names itself.
std::string cardOf(const DUnit& u) {
  if (u.unitType == DUnit::UnitType::Castle) return "castle";
  // The current card's targetId wins over the model's card_id; with neither the text is 0.
  if (const auto& card = u.getCurDefenceCard()) return std::to_string(card->targetId);
  return std::to_string(u.model ? u.model->card_id : 0);
}

bool leftOf(const DUnit& u) {
  // A unit without a side counts as not left, so its lines say R.
  const DMBase* side = u.getAlly();
  return side && side->isLeft;
}

}  // namespace

void BattleLog::start() {
  lines.clear();
  // At zero, the first frame of the battle already writes a lane picture.
  nextLane = 0;
  on = true;
}

void BattleLog::stop() {
  on = false;
}

// Does not test the on flag itself, so its callers must; the same holds for lane.
void BattleLog::line(const std::string& event) {
  lines += "t=";
  lines += num(DefenceStage::t);
  lines += ' ';
  lines += event;
  lines += '\n';
}

void BattleLog::cardPlayed(bool isLeft, const DefenceCard& card) {
  if (!on) return;
  line(std::string("card ") + sideName(isLeft) + " " + std::to_string(card.targetId) +
       " lv=" + std::to_string(card.level) + (card.isArmy ? "" : " skill"));
}

void BattleLog::enemyMade(const DUnit& unit) {
  if (!on) return;
  line("enemy " + cardOf(unit) + " x=" + num(unit.x()) + " hp=" + num(unit.hp));
}

void BattleLog::death(const DUnit& unit) {
  if (!on) return;
  line(std::string("death ") + sideName(leftOf(unit)) + " " + cardOf(unit) + " x=" + num(unit.x()));
}

void BattleLog::castleShot(bool isLeft, int arrows) {
  if (!on) return;
  line(std::string("volley ") + sideName(isLeft) + " arrows=" + std::to_string(arrows));
}

void BattleLog::upgrade(bool isLeft, int level, int cost) {
  if (!on) return;
  line(std::string("upgrade ") + sideName(isLeft) + " level=" + std::to_string(level) +
       " cost=" + std::to_string(cost));
}

void BattleLog::cast(bool isLeft, int skillId, int level, int combinationId) {
  if (!on) return;
  line(std::string("cast ") + sideName(isLeft) + " " + std::to_string(skillId) +
       " lv=" + std::to_string(level) +
       (combinationId != 0 ? " comb=" + std::to_string(combinationId) : std::string()));
}

void BattleLog::pvpSkill(bool isLeft, int cardId, std::string_view by) {
  if (!on) return;
  line(std::string("pvp skill ") + sideName(isLeft) + " " + std::to_string(cardId) + " by " +
       std::string(by));
}

void BattleLog::bossState(const DUnit& boss, int from, int to) {
  if (!on) return;
  using US = DUnit::UnitState;
  const char* what = nullptr;
  switch (static_cast<US>(to)) {
    case US::Stop:
      what = "stop";
      break;
    case US::ChargeReady:
      what = "charge";
      break;
    case US::ChargeEnd:
      what = "charge end";
      break;
    case US::ChargeStun:
      what = "charge stun";
      break;
    // The test below compares states as numbers, so it holds only while the rage states stand at
    // RageIdle or above in the enum and the others below it.
    case US::RageIdle:
      // The raging boss comes back to its rage idle after each rage move.
      if (from >= static_cast<int>(US::RageIdle)) return;
      what = "rage";
      break;
    default:
      return;
  }
  line(std::string("boss ") + sideName(leftOf(boss)) + " " + cardOf(boss) + " " + what +
       " hp=" + num(boss.hp) + " x=" + num(boss.x()));
}

// Moves nextLane past the current time before writing, so a long jump gives one picture, not
// several: with nextLane at 10 and t at 23 it goes to 20, then 30, and lane runs once.
void BattleLog::frame() {
  if (!on || DefenceStage::t < nextLane) return;
  while (nextLane <= DefenceStage::t) nextLane += kLaneEvery;
  lane();
}

void BattleLog::lane() {
  for (const DMBase* side : { DefenceMain::base1.get(), DefenceMain::base2.get() }) {
    if (!side) continue;
    if (const DUnit* castle = side->castle.get())
      line(std::string("lane ") + sideName(side->isLeft) + " castle hp=" + num(castle->hp) +
           " x=" + num(castle->x()));
    // The castle has its own line above, so it is skipped if met in the unit chain.
    for (const DUnit* u = side->headUnit.get(); u; u = u->nextUnit.get())
      if (u->unitType != DUnit::UnitType::Castle)
        line(std::string("lane ") + sideName(side->isLeft) + " " + cardOf(*u) +
             " hp=" + num(u->hp) + " x=" + num(u->x()));
  }
}

// Recording stays on after this until stop. The line is stamped with the stage time, while its
// time= part is DefenceMain's clock.
void BattleLog::end(int result) {
  if (!on) return;
  line("end result=" + std::to_string(result) + " time=" + num(DefenceMain::curTime));
  lane();
}
