#pragma once
// The event-AP read-out of the shop popups: the amount against its cap, the
// time to the next point while below it, and a buy button that opens the
// cash shop on its AP tab.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PlayerEventStage;

class EventApPanel : public engine::Component {
public:
  static void registerType();

  // Shows the record's AP and takes the event-AP countdown's ticks.
  void Build(std::shared_ptr<PlayerEventStage> record);
  // Hides the countdown.
  void Clear();
  // Hides the countdown and gives its ticks back, when this panel holds them.
  void OnEnd();
  void onApRemainTimer();
  void clickAp();

  engine::Handle<engine::Image> imgBgRemain;
  engine::Handle<engine::Text> textApRemain;
  engine::Handle<engine::Text> textAp;
  std::shared_ptr<PlayerEventStage> pEventStage;
};
