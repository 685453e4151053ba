/*
 * Adds a growing row of dots to a base text, frame by frame, until the component is disabled.
 */
#include "shell/LoadingMsg.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"

void LoadingMsg::registerType() {
  engine::ComponentRegistry::add<LoadingMsg>("LoadingMsg").field("baseText", &LoadingMsg::baseText);
}

void LoadingMsg::awake() {
  text = object()->getComponent<engine::Text>();
}

void LoadingMsg::onEnable() {
  // Must be set before the routine starts, because its loop tests it first.
  isActive = true;
  count = 0;
  startRoutine(animate());
}

void LoadingMsg::onDisable() {
  isActive = false;
}

engine::Routine LoadingMsg::animate() {
  while (isActive) {
    count += 1;
    // Dots go from 0 to 3; a fourth restarts the count and shows the bare text.
    const int dots = count / kFramesPerDot;
    std::string label = baseText;
    if (dots > 3)
      count = 0;
    else
      label.append(static_cast<std::size_t>(dots), '.');
    if (engine::Text* t = text.get()) t->setText(std::move(label));
    co_await engine::wait::nextFrame();
  }
}
