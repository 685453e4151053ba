#pragma once
// A button. A click (pointer down and up on it) calls the click listeners
// while it is interactable and enabled on an active object; so do the
// press, release, enter and exit events, which hold-to-repeat buttons and
// hover frames use. A delivered enter is followed by an exit unless the
// button is disabled first, which ends the hover silently.
//
// Listeners: scene-bound ones (with an int or text argument) come from the
// scene file; code adds more with onClick.addListener, replaces its own
// with removeAllListeners + addListener, or everything by assigning a
// fresh UiEvent.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable {
public:
  static void registerType();

  Button() = default;
  // A copy (a list cell made from a template) keeps the listeners, not the
  // count of clicks or the pointer state.
  Button(const Button& other);
  // Member-wise, as the copy: a recycled template copy takes its pristine
  // fields through it.
  Button& operator=(const Button& other);

  UiEvent<> onClick;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;
  UiEvent<> onPointerEnter;
  UiEvent<> onPointerExit;

  // Calls the click listeners as a click would; false (and nothing called)
  // when the button is not interactable, disabled or inactive.
  bool click();
  // Clicks delivered so far, for tests.
  int clickCount() const { return m_clickCount; }

  std::uint32_t pointerEvents() const override { return kDown | kClick | kHover; }
  void handlePointerDown(const PointerEventData& e) override;
  void handlePointerUp(const PointerEventData& e) override;
  void handlePointerClick(const PointerEventData& e) override;
  void handlePointerEnter(const PointerEventData& e) override;
  void handlePointerExit(const PointerEventData& e) override;
  void onEnable() override;
  void onDisable() override;

private:
  bool live() const { return isActiveAndEnabled() && isInteractable(); }

  int m_clickCount { 0 };
  bool m_pressDelivered { false };
  bool m_enterDelivered { false };
};

}  // namespace engine
