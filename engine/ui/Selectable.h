#pragma once
// The base of the widgets a player works (button, input field, slider,
// scrollbar): the interactable switch, the visual state and the sprite
// swap that shows it on the target graphic.
//
// A selectable is interactable when its own switch is on and every canvas
// group above it allows interaction. The target graphic defaults to the
// graphic on the same object.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {

enum class Transition : std::uint8_t { None, ColorTint, SpriteSwap };
enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public PointerReceiver {
public:
  bool interactable() const { return m_interactable; }
  void setInteractable(bool on);
  // The own switch and the canvas groups above.
  bool isInteractable() const;

  Transition transition() const { return m_transition; }
  void setTransition(Transition t);
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic);

  // The sprite swap's sprites; null shows the image's own sprite.
  std::shared_ptr<const Sprite> highlightedSprite() const { return m_highlightedSprite.asset; }
  void setHighlightedSprite(std::shared_ptr<const Sprite> s);
  std::shared_ptr<const Sprite> pressedSprite() const { return m_pressedSprite.asset; }
  void setPressedSprite(std::shared_ptr<const Sprite> s);
  std::shared_ptr<const Sprite> disabledSprite() const { return m_disabledSprite.asset; }
  void setDisabledSprite(std::shared_ptr<const Sprite> s);

  SelectionState state() const;
  bool isPointerInside() const { return m_pointerInside; }
  bool isPointerDown() const { return m_pointerDown; }

  std::uint32_t pointerEvents() const override { return kDown | kHover; }
  void handlePointerDown(const PointerEventData&) override;
  void handlePointerUp(const PointerEventData&) override;
  void handlePointerEnter(const PointerEventData&) override;
  void handlePointerExit(const PointerEventData&) override;

  void onEnable() override;
  void onDisable() override;

protected:
  // Adds the fields every selectable shares to a registration.
  static void addSelectableFields(ComponentType& type);
  // Shows the current state on the target graphic.
  void refreshVisual();

private:
  bool m_interactable { true };
  Transition m_transition { Transition::ColorTint };
  Handle<Graphic> m_targetGraphic;
  AssetRef<Sprite> m_highlightedSprite;
  AssetRef<Sprite> m_pressedSprite;
  AssetRef<Sprite> m_disabledSprite;
  bool m_pointerInside { false };
  bool m_pointerDown { false };
};

}  // namespace engine
