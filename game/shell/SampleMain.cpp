/*
 * Registers a test component with the registry and the UI action table, then lets it take its
 * target's material on start and write a debug line for each click action.
 */
#include "shell/SampleMain.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiActions.h"

void SampleMain::registerType() {
  engine::ComponentRegistry::add<SampleMain>("SampleMain").field("tObj", &SampleMain::tObj);
  engine::UiActions::add<SampleMain>("onClickOn", &SampleMain::onClickOn);
  engine::UiActions::add<SampleMain>("onClickOff", &SampleMain::onClickOff);
}

void SampleMain::start() {
  engine::Console::debug("121ff21");
  // With no target or no Graphic on it, tmat keeps its previous value.
  if (engine::Object* o = tObj.get())
    if (auto* graphic = o->getComponent<engine::Graphic>()) tmat = graphic->material();
}

void SampleMain::onClickOn() {
  engine::Console::debug("click on");
}

void SampleMain::onClickOff() {
  engine::Console::debug("click off");
}
