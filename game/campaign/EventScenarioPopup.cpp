/*
 * Shows the event's title and story, both read from Value, each time the popup is enabled. build()
 * also sets the device's scenario mark under the key owned by Page_EventStage. Closing the popup
 * then runs GameView's package status callback if one is set.
 */
#include "campaign/EventScenarioPopup.h"

#include "campaign/Page_EventStage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void EventScenarioPopup::registerType() {
  engine::ComponentRegistry::add<EventScenarioPopup>("EventScenarioPopup")
      .child("txt_scenario", &EventScenarioPopup::txt_scenario, "txt_scenario")
      .child("txt_title", &EventScenarioPopup::txt_title, "txt_title");
  engine::UiActions::add<EventScenarioPopup>("onClose", &EventScenarioPopup::onClose);
}

void EventScenarioPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  build();
  TextureLoader::loadComplete();
}

void EventScenarioPopup::build() {
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  // The store is written only while the mark is still 0, so later showings read it without saving
  // again.
  if (store.getInt(Page_EventStage::kScenarioKey) == 0) {
    store.setInt(Page_EventStage::kScenarioKey, 1);
    store.save();
  }
  engine::setText(txt_title, Value::getValueString("ValueEventDefenceTopName"));
  engine::setText(txt_scenario, Value::getValueString("ValueEventScenario"));
}

void EventScenarioPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  // The callback comes after the close request and does not depend on it: it runs even when no
  // Popup component was found.
  if (GameView::onCallbackPackageStatus) GameView::onCallbackPackageStatus();
}
