/*
 * Registers the test tool's components and fills the battle's hook slots, so that the battle can
 * report to the tool through plain callbacks. The two log hooks build a DefenceToolLog line and
 * print it through the shared controller, and the third hands out the wave count.
 */
#include "tools/ToolsModule.h"

#include "battle/BattleHooks.h"
#include "engine/core/Engine.h"
#include "shell/SlotAudit.h"
#include "tools/DefenceTest.h"
#include "tools/DefenceTestStart.h"
#include "tools/DefenceToolGrid.h"
#include "tools/DefenceToolLog.h"
#include "tools/PVPToolData.h"

void ToolsModule::install() {
  DefenceTest::registerType();
  DTErrorPopup::registerType();
  DefenceToolGrid::registerType();
  BattleHooks& b = BattleHooks::get();
  b.toolAttackLog = [](const DAtkResult& result, bool isSkill) {
    DefenceToolLogController& c = DefenceToolLogController::Instance();
    // Tested at each call and not at install, so the log can be switched on or off later, and a
    // disabled log builds no line.
    if (!c.enabled()) return;
    DefenceToolLog line;
    line.log_type = isSkill ? DEFENCE_TOOL_LOG_TYPE::skill : DEFENCE_TOOL_LOG_TYPE::attack;
    line.setDefenceAtkResult(result);
    c.printLog(line);
  };
  b.toolTraitLog = [](const DTrait& trait) {
    DefenceToolLogController& c = DefenceToolLogController::Instance();
    if (!c.enabled()) return;
    DefenceToolLog line;
    line.makeTraitLog(trait);
    c.printLog(line);
  };
  // Reads the static when called, so the battle gets the value of the latest start.
  b.toolWaveCount = [] { return DefenceTestStart::waveCount; };
  SlotAudit::markInstalled("tools");
}

// Clears the tool's data only; the registered types and the battle hooks stay in place.
void ToolsModule::reset() {
  DefenceToolLogController::Instance().close();
  DefenceTestStart::reset();
  PVPToolData::reset();
}

void ToolsModule::usePvpLayout() {
  engine::Engine& engine = engine::Engine::get();
  engine.registerSceneFile("scDefenceTest", engine.sceneFolder() / "scDefenceTestPvp.scene.json");
}
