#pragma once
// "event_scenario": the story text of the event. Showing it marks the
// device's first visit as done ("openScenario" 1). No arguments.
//
// Scene children: "txt_scenario", "txt_title" (Text). Action "onClose".

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class EventScenarioPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void build();
  void onClose();

  engine::Handle<engine::Text> txt_scenario;
  engine::Handle<engine::Text> txt_title;
  engine::Handle<Popup> basePopup;
};
