#pragma once
// A plus/minus counter: holding a button steps the count at once, then
// again every pressDelayTime seconds, each step one larger than the last up
// to maxPlusCount, kept within the bounds. The update callback runs after
// changes and every frame while the counter's object is active.

#include <functional>

#include "engine/core/Component.h"

class CountAdder : public engine::Component {
public:
  static void registerType();

  void update() override;

  // Sets the count, the bounds and the update callback, and drops the
  // button-pressed callback. Does not call the update callback.
  void Build(int startCount, int min, int max, std::function<void()> update);
  // No clamping; calls the update callback.
  void SetCount(int count);
  void SetMaxCount();
  int GetCurCount() const { return curCount; }
  int GetMinCount() const { return minCount; }
  int GetMaxCount() const { return maxCount; }
  void SetButtonPressedCallback(std::function<void()> callback);

  // Bound to the pointer-down and pointer-up events of the two buttons.
  void onPressPlus();
  void onPressMinus();
  void onRelease();

  float pressDelayTime { 0.3f };
  int maxPlusCount { 20 };
  // Starts above the delay, so the first step of a press is immediate.
  float pressTime { 1 };
  int plusCount { 1 };
  int curCount { 0 };
  int maxCount { 0 };
  int minCount { 0 };
  std::function<void()> updateFunc;
  std::function<void()> buttonPressedCallback;
  bool isPlusPressed { false };
  bool isMinusPressed { false };

private:
  // True when a step is due now; otherwise the frame time is counted.
  bool stepDue();
};
