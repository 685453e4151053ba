/*
 * Registers the yes/no box as a component type and ties its title, detail text and two buttons to
 * child objects by name; how it opens and answers comes from DecisionPopup.
 */
#include "purchase/PlayerIapRestrictCheckPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

void PlayerIapRestrictCheckPopup::registerType() {
  engine::ComponentRegistry::add<PlayerIapRestrictCheckPopup>("PlayerIapRestrictCheckPopup")
      .child("title", &PlayerIapRestrictCheckPopup::title, "title")
      .child("detail", &PlayerIapRestrictCheckPopup::detail, "detail")
      .child("btnOk", &PlayerIapRestrictCheckPopup::btnOk, "btnOk")
      .child("btnNo", &PlayerIapRestrictCheckPopup::btnNo, "btnNo")
      .expect("btnOk/Text", "Text")
      .expect("btnNo/Text", "Text");
}
