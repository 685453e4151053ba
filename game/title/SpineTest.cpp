#include "title/SpineTest.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"

void SpineTest::registerType() {
  engine::ComponentRegistry::add<SpineTest>("SpineTest").field("spine", &SpineTest::spine);
  engine::UiActions::add("onClickBasic", &SpineTest::onClickBasic);
  engine::UiActions::add("onClickAngryCutIn", &SpineTest::onClickAngryCutIn);
  engine::UiActions::add("onClickAngryIn", &SpineTest::onClickAngryIn);
  engine::UiActions::add("onClickAngryOut", &SpineTest::onClickAngryOut);
}

void SpineTest::restart(const std::string& animation) {
  engine::SkeletonGraphic* view = spine.get();
  if (!view) return;
  view->setStartingLoop(false);
  view->setStartingAnimation(animation);
  view->initialize();
}
