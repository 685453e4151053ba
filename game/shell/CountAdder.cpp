/*
 * Turns button presses into count steps over time. The press handlers raise a flag and leave the
 * count alone; update() does the stepping and asks stepDue() whether this frame steps or only adds
 * to the wait. onRelease() puts pressTime and plusCount back, so the next press steps at once by
 * one.
 */
#include "shell/CountAdder.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

void CountAdder::registerType() {
  engine::ComponentRegistry::add<CountAdder>("CountAdder")
      .field("pressDelayTime", &CountAdder::pressDelayTime)
      .field("maxPlusCount", &CountAdder::maxPlusCount);
}

void CountAdder::Build(int startCount, int min, int max, std::function<void()> update) {
  curCount = startCount;
  minCount = min;
  maxCount = max;
  updateFunc = std::move(update);
  buttonPressedCallback = nullptr;
}

void CountAdder::SetCount(int count) {
  curCount = count;
  if (updateFunc) updateFunc();
}

void CountAdder::SetMaxCount() {
  SetCount(maxCount);
}

void CountAdder::SetButtonPressedCallback(std::function<void()> callback) {
  buttonPressedCallback = std::move(callback);
}

void CountAdder::onPressPlus() {
  isPlusPressed = true;
  if (buttonPressedCallback) buttonPressedCallback();
}

void CountAdder::onPressMinus() {
  isMinusPressed = true;
}

void CountAdder::onRelease() {
  isPlusPressed = false;
  isMinusPressed = false;
  pressTime = 1;
  plusCount = 1;
}

bool CountAdder::stepDue() {
  if (pressTime >= pressDelayTime) {
    pressTime = 0;
    return true;
  }
  // A step frame adds no time itself; the wait for the next step starts with the frame after it.
  pressTime += engine::Time::deltaTime();
  return false;
}

void CountAdder::update() {
  if (isPlusPressed && stepDue()) {
    // With curCount 0 and maxCount 5, successive steps give 1, 3, then min(6, 5) = 5.
    curCount = std::min(curCount + plusCount, maxCount);
    plusCount = std::min(plusCount + 1, maxPlusCount);
  }
  if (isMinusPressed && stepDue()) {
    curCount = std::max(curCount - plusCount, minCount);
    plusCount = std::min(plusCount + 1, maxPlusCount);
  }
  if (updateFunc) updateFunc();
}
