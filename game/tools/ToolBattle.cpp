/*
 * Plays one test battle and returns its outcome together with the log's size, digest, line count
 * and path. The start for the chosen mode leaves its choices in static fields of InterDefence and
 * DefenceMain, and play copies these into the runner's input. A start that rejects the sheet ends
 * the call early, with the battle and log fields still at their defaults.
 */
#include "tools/ToolBattle.h"

#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "tools/DefenceTestStart.h"
#include "tools/DefenceToolLog.h"

void ToolBattle::registerEmptyTestScene() {
  engine::Engine::get().registerScene("scDefenceTest", [](engine::Scene&) {});
}

ToolBattle::Output ToolBattle::play(const DefenceTestSheet& sheet, const Input& input) {
  Output out;
  // The clock and the log controller are shared by the whole process, so both are set before the
  // start, which already writes to the log.
  engine::Clock::setLocalOffset(std::chrono::seconds(0));
  engine::Clock::freeze(engine::Clock::fromUnixSeconds(input.clockStart));
  DefenceToolLogController& log = DefenceToolLogController::Instance();
  log.setRoot(input.logRoot);
  log.setEnabled(input.log);
  switch (input.mode) {
    case Mode::Tutorial: out.rejected = DefenceTestStart::tutorial(); break;
    case Mode::Defence: out.rejected = DefenceTestStart::defence(sheet); break;
    case Mode::Infinite: out.rejected = DefenceTestStart::infinite(sheet); break;
    case Mode::Pvp: out.rejected = DefenceTestStart::pvp(sheet); break;
  }
  if (out.rejected) return out;
  // What the start wrote, handed to the runner, which resets the battle's
  // carried-over values before it plays.
  BattleRunner::Tool tool;
  tool.type = InterDefence::type;
  tool.defenceType = InterDefence::defenceType;
  tool.testTime = InterDefence::testTime;
  tool.enemyCastle = InterDefence::enemyCastle;
  tool.maxObjectNum = DefenceMain::MAX_OBJECT_NUM;
  BattleRunner::Input run;
  run.seed = input.seed;
  run.step = input.step;
  run.frameBudget = input.frameBudget;
  run.skipVisuals = input.skipVisuals;
  run.log = false;
  run.tool = tool;
  const auto stepDuration = std::chrono::duration_cast<engine::Clock::Duration>(
      std::chrono::duration<double>(input.step));
  // Frame 0 runs at clockStart itself and each later frame first moves the clock by one step, so
  // at a step of 1/60 frame 60 sees about one second past the start.
  run.beforeFrame = [stepDuration](int frame) {
    if (frame > 0) engine::Clock::advance(stepDuration);
  };
  out.battle = BattleRunner::run(run);
  // The totals below are read after the flush, so that they cover the lines still held back.
  log.flush();
  out.logBytes = log.mainBytes();
  out.logDigest = log.mainDigest();
  out.logLines = log.lines();
  out.mainLog = log.mainFile();
  return out;
}
