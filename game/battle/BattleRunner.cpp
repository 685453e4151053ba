#include "battle/BattleRunner.h"

#include "battle/BattleLog.h"
#include "battle/requests/DMMap.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "engine/core/Engine.h"
#include "shell/Log.h"

BattleRunner::Output BattleRunner::run(const Input& input) {
  Output out;
  engine::Engine& engine = engine::Engine::get();
  // Nothing of an earlier battle may reach this one: the values that carry
  // over between battles in play, the sides, and a speed-up or pause of a
  // battle cut off by its budget.
  DefenceMain::reset();
  engine.setTimeScale(1);
  InterDefence::base1 = std::make_shared<DMBase>(true);
  InterDefence::base2 = std::make_shared<DMBase>(false);
  if (const auto& tool = input.tool) {
    InterDefence::type = tool->type;
    InterDefence::defenceType = tool->defenceType;
    InterDefence::testTime = tool->testTime;
    InterDefence::enemyCastle = tool->enemyCastle;
    InterDefence::isTutorial = false;
    if (!InterDefence::map) InterDefence::map = std::make_shared<DMMap>();
    InterDefence::map->isTest = true;
    DefenceMain::MAX_OBJECT_NUM = tool->maxObjectNum;
    if (tool->type == InterDefence::DefenceType::INFINITE) WaveLogic::init();
  }
  InterDefence::onDefence = true;
  InterDefence::isTestMode = true;
  BattleRandom::setNextBattleSeed(input.seed);
  DefenceObjectPoolManager::skipVisuals = input.skipVisuals;
  if (input.log)
    BattleLog::start();
  else
    BattleLog::stop();

  using State = DefenceMain::DefenceState;
  // The last battle's end must not end this one before its scene is made.
  DefenceMain::state = State::None;
  auto load = engine.loadScene("scDefence");
  for (; out.frames < input.frameBudget; ++out.frames) {
    if (input.beforeFrame) input.beforeFrame(out.frames);
    engine.step(input.step);
    if (DefenceMain::checkDefenceState(State::Result)) {
      ++out.frames;
      out.ended = true;
      break;
    }
  }
  if (load->failed()) Log::w("battle runner: the battle scene did not load: " + load->error());
  // The test tool's end loads its own scene: let it land, so the next run
  // starts from a settled engine. Nothing plays in these frames.
  for (int i = 0;
       out.ended && InterDefence::isTestMode && i < 60 && !engine.findScene("scDefenceTest"); ++i)
    engine.step(input.step);

  out.result = DefenceMain::result;
  out.curTime = DefenceMain::curTime;
  out.battleTime = DefenceStage::t;
  out.castleAttacks = DefenceMain::cnt_castle_attack;
  out.moneySpent = DefenceMain::cnt_defence_money;
  out.skillsUsed = DefenceMain::cnt_use_skill;
  if (const DMBase* player = DefenceMain::base1.get()) out.playerDeaths = player->unitDeadCount;
  if (const DMBase* enemy = DefenceMain::base2.get()) {
    out.enemyDeaths = enemy->unitDeadCount;
    out.playerKills = enemy->cnt_kill_unit;
  }
  if (input.log) out.log = BattleLog::text();
  BattleLog::stop();
  DefenceObjectPoolManager::skipVisuals = false;
  return out;
}
