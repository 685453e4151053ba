/*
 * Calls the button's listeners for pointer events and pairs each release or exit with a delivered
 * press or enter. Down and enter need a live button and set a flag; up and exit look only at that
 * flag, then clear it. Enabling and disabling clear both flags, so no half-finished press or hover
 * carries over.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiFields.h"

namespace engine {

void Button::registerType() {
  auto type = ComponentRegistry::add<Button>("Button");
  addSelectableFields(type.type());
  type.field("onClick", &Button::onClick)
      .field("onPointerDown", &Button::onPointerDown)
      .field("onPointerUp", &Button::onPointerUp)
      .field("onPointerEnter", &Button::onPointerEnter)
      .field("onPointerExit", &Button::onPointerExit);
}

Button::Button(const Button& other)
    : Selectable(other),
      onClick(other.onClick),
      onPointerDown(other.onPointerDown),
      onPointerUp(other.onPointerUp),
      onPointerEnter(other.onPointerEnter),
      onPointerExit(other.onPointerExit) {}

Button& Button::operator=(const Button& other) {
  // Without this guard, self-assignment would zero the click count and drop a pending release or
  // exit.
  if (this == &other) return *this;
  Selectable::operator=(other);
  onClick = other.onClick;
  onPointerDown = other.onPointerDown;
  onPointerUp = other.onPointerUp;
  onPointerEnter = other.onPointerEnter;
  onPointerExit = other.onPointerExit;
  // Press and click state start over, as in a new copy.
  m_clickCount = 0;
  m_pressDelivered = false;
  m_enterDelivered = false;
  return *this;
}

bool Button::click() {
  if (!live()) return false;
  // Counted before the listeners run, so one that reads clickCount sees this click included.
  ++m_clickCount;
  onClick.invoke();
  return true;
}

void Button::handlePointerDown(const PointerEventData& e) {
  Selectable::handlePointerDown(e);
  if (!live()) return;
  // Set before invoking: if a listener disables the button, onDisable clears the flag, and setting
  // it afterwards would bring it back.
  m_pressDelivered = true;
  onPointerDown.invoke();
}

void Button::handlePointerUp(const PointerEventData& e) {
  Selectable::handlePointerUp(e);
  // Tests the flag rather than live(), so a button made non-interactable while held still sends
  // its release.
  if (!m_pressDelivered) return;
  m_pressDelivered = false;
  onPointerUp.invoke();
}

void Button::handlePointerClick(const PointerEventData&) {
  click();
}

void Button::handlePointerEnter(const PointerEventData& e) {
  Selectable::handlePointerEnter(e);
  if (!live()) return;
  m_enterDelivered = true;
  onPointerEnter.invoke();
}

void Button::handlePointerExit(const PointerEventData& e) {
  Selectable::handlePointerExit(e);
  if (!m_enterDelivered) return;
  m_enterDelivered = false;
  onPointerExit.invoke();
}

void Button::onEnable() {
  Selectable::onEnable();
  m_pressDelivered = false;
  m_enterDelivered = false;
}

void Button::onDisable() {
  Selectable::onDisable();
  m_pressDelivered = false;
  m_enterDelivered = false;
}

}  // namespace engine
