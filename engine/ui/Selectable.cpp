/*
 * Tracks whether the pointer is down on or inside a widget and shows the resulting state by
 * swapping the sprite of its target image. Pointer handlers and setters change a field and then
 * call refreshVisual(), which works out the state again from scratch, so no state is stored that
 * could go stale. SpriteSwap is the one transition acted on here; with the others refreshVisual()
 * returns early.
 */
#include "engine/ui/Selectable.h"

#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFields.h"

namespace engine {

inline constexpr std::array<std::string_view, 3> kTransitionNames { "None", "ColorTint",
                                                                    "SpriteSwap" };
template <>
struct FieldCodec<Transition> : NamedEnumCodec<Transition, kTransitionNames> {};

namespace {

void assign(AssetRef<Sprite>& ref, std::shared_ptr<const Sprite> s) {
  // The name has to be read before the move below empties the pointer. Null clears both parts.
  ref.reference = s ? s->name() : std::string {};
  ref.asset = std::move(s);
}

}  // namespace

void Selectable::addSelectableFields(ComponentType& type) {
  ComponentTypeBuilder<Selectable>(type)
      .field("interactable", &Selectable::m_interactable)
      .field("transition", &Selectable::m_transition)
      .field("targetGraphic", &Selectable::m_targetGraphic)
      .field("highlightedSprite", &Selectable::m_highlightedSprite)
      .field("pressedSprite", &Selectable::m_pressedSprite)
      .field("disabledSprite", &Selectable::m_disabledSprite);
}

void Selectable::setInteractable(bool on) {
  m_interactable = on;
  refreshVisual();
}

// The widget's own flag is not enough: the canvas groups are asked too, and a widget without an
// object counts as not interactable.
bool Selectable::isInteractable() const {
  return m_interactable && object() && CanvasGroup::allowsInteraction(*object());
}

void Selectable::setTransition(Transition t) {
  m_transition = t;
  refreshVisual();
}

Graphic* Selectable::targetGraphic() const {
  // A target that has been set is used as it is, even if it yields null; the graphic on the
  // widget's own object stands in only when no target was named.
  if (m_targetGraphic.address()) return m_targetGraphic.get();
  return getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
  m_targetGraphic = graphic;
  refreshVisual();
}

void Selectable::setHighlightedSprite(std::shared_ptr<const Sprite> s) {
  assign(m_highlightedSprite, std::move(s));
  refreshVisual();
}

void Selectable::setPressedSprite(std::shared_ptr<const Sprite> s) {
  assign(m_pressedSprite, std::move(s));
  refreshVisual();
}

void Selectable::setDisabledSprite(std::shared_ptr<const Sprite> s) {
  assign(m_disabledSprite, std::move(s));
  refreshVisual();
}

// The order of the checks is the priority: a disabled widget shows as disabled even while held,
// and a press wins over hovering. On release with the pointer still inside, the state goes back to
// Highlighted.
SelectionState Selectable::state() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (m_pointerDown) return SelectionState::Pressed;
  if (m_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::refreshVisual() {
  if (m_transition != Transition::SpriteSwap) return;
  auto* image = dynamic_cast<Image*>(targetGraphic());
  if (!image) return;
  std::shared_ptr<const Sprite> shown;
  // A component that is switched off shows the normal look, not the disabled sprite, which is for
  // widgets that are active but not interactable.
  switch (isActiveAndEnabled() ? state() : SelectionState::Normal) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      shown = m_highlightedSprite.asset;
      break;
    case SelectionState::Pressed:
      shown = m_pressedSprite.asset;
      break;
    case SelectionState::Disabled:
      shown = m_disabledSprite.asset;
      break;
  }
  // In the normal state `shown` is still null, which is passed on so that the override from an
  // earlier state does not stay.
  image->setOverrideSprite(std::move(shown));
}

void Selectable::handlePointerDown(const PointerEventData&) {
  m_pointerDown = true;
  refreshVisual();
}

void Selectable::handlePointerUp(const PointerEventData&) {
  m_pointerDown = false;
  refreshVisual();
}

void Selectable::handlePointerEnter(const PointerEventData&) {
  m_pointerInside = true;
  refreshVisual();
}

void Selectable::handlePointerExit(const PointerEventData&) {
  m_pointerInside = false;
  refreshVisual();
}

void Selectable::onEnable() {
  // Nothing is pressed or hovered until the event phase says so (a copy
  // of a pressed button is not pressed).
  m_pointerDown = false;
  m_pointerInside = false;
  refreshVisual();
}

void Selectable::onDisable() {
  // Both flags are dropped because the up and exit events may not arrive while the widget is off,
  // and only enabled widgets receive them.
  m_pointerDown = false;
  m_pointerInside = false;
  refreshVisual();
}

}  // namespace engine
