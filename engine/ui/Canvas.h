#pragma once
// The root of a drawn interface. A root canvas (one with no canvas above
// it) spans the screen: its rectangle is kept at the screen size divided
// by its scale factor, so stretched children follow the screen. Canvases
// draw in order of their sorting order (higher on top), equal orders in
// scene and hierarchy order. A canvas below another draws as part of it
// unless it overrides the sorting.
//
// Every canvas maps screen pixels the same way, whatever its render mode:
// the screen's lower-left corner is the lower-left corner of the root
// canvas's rectangle, and one pixel is 1 / scale factor canvas units.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutPass.h"

namespace engine {

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component, public LayoutParticipant {
public:
  static void registerType();

  RenderMode renderMode() const { return m_renderMode; }
  void setRenderMode(RenderMode mode) {
    m_renderMode = mode;
    Object::layoutChanged(object());
  }
  int sortingOrder() const { return m_sortingOrder; }
  void setSortingOrder(int order) { m_sortingOrder = order; }
  bool overrideSorting() const { return m_overrideSorting; }
  void setOverrideSorting(bool on) { m_overrideSorting = on; }

  bool isRootCanvas() const;
  // This canvas when it is a root, else the nearest root above it.
  Canvas* rootCanvas() const;
  // The order it draws in: its own for a root or an overriding canvas,
  // otherwise its parent canvas's.
  int effectiveSortingOrder() const;

  // From the root canvas's scaler (its computed factor), else the root
  // canvas's own factor (1 unless set).
  float scaleFactor() const;
  void setScaleFactor(float factor);

  // Screen pixels to a point in the root canvas object's local space, and
  // a world point back to screen pixels.
  Vec3 screenToCanvas(Vec2 screen) const;
  Vec2 worldToScreen(Vec3 world) const;

  // Sets a root canvas's rectangle to the screen size over the scale
  // factor. Runs when it is enabled and in every layout pass.
  void refreshSize();

  void onEnable() override;

protected:
  void beforeLayout() override { refreshSize(); }

private:
  RenderMode m_renderMode { RenderMode::ScreenSpaceOverlay };
  int m_sortingOrder { 0 };
  bool m_overrideSorting { false };
  float m_scaleFactor { 1 };
};

}  // namespace engine
