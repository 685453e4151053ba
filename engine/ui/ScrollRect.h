#pragma once
// A scroll view: content larger than its viewport, moved by dragging or by
// setting the normalised position. Positions are 0..1 on each axis, always
// clamped: horizontally 0 shows the left edge, vertically 1 shows the top.
// Dragging stops at the content's edges (no elastic overshoot, no inertia).
//
// On an axis where the content is no larger than the viewport, the content
// sits against the top (or left) edge and the position reads back as last
// set. A position set before the content has its size (list cells added in
// this frame) is applied again after the layout pass, so setting (1, 1) right
// after filling a list shows its top-left once the list is laid out.
// The viewport is the scroll view's own object unless the scene names one;
// the content is made as the plain child "Viewport/Content" when the scene
// names none.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component, public PointerReceiver, public LayoutParticipant {
public:
  static void registerType();

  // After every change of the normalised position, with the new position.
  UiEvent<Vec2> onValueChanged;

  Object* content() const { return m_content.get(); }
  void setContent(Object* content) {
    m_content = content;
    Object::layoutChanged(object());
  }
  Object* viewport() const;
  void setViewport(Object* viewport) {
    m_viewport = viewport;
    Object::layoutChanged(object());
  }

  bool horizontal() const { return m_horizontal; }
  void setHorizontal(bool on) {
    m_horizontal = on;
    Object::layoutChanged(object());
  }
  bool vertical() const { return m_vertical; }
  void setVertical(bool on) {
    m_vertical = on;
    Object::layoutChanged(object());
  }

  Vec2 normalizedPosition() const {
    return { horizontalNormalizedPosition(), verticalNormalizedPosition() };
  }
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return position(0); }
  void setHorizontalNormalizedPosition(float v) { setPosition(0, v); }
  float verticalNormalizedPosition() const { return position(1); }
  void setVerticalNormalizedPosition(float v) { setPosition(1, v); }

  Scrollbar* horizontalScrollbar() const { return m_horizontalScrollbar.get(); }
  void setHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const { return m_verticalScrollbar.get(); }
  void setVerticalScrollbar(Scrollbar* s);

  std::uint32_t pointerEvents() const override { return kDrag; }
  void handleDrag(const PointerEventData& e) override;

  void onEnable() override;
  void onDisable() override;

protected:
  void afterLayout() override;

private:
  struct Extent {
    float viewMin { 0 };
    float viewSize { 0 };
    float contentMin { 0 };
    float contentSize { 0 };
    float hidden() const { return contentSize - viewSize; }
  };

  float position(int axis) const;
  void setPosition(int axis, float v);
  // Viewport and content along an axis, in the viewport's local space.
  bool extent(int axis, Extent& out) const;
  // Moves the content by `delta` of the viewport's local space.
  void moveContent(int axis, float delta);
  // Puts the content where the stored position says.
  void place(int axis);
  void syncScrollbars();
  UiEvent<float>::Listener follower(int axis);
  void followHorizontal(float v);
  void followVertical(float v);
  void listen(Scrollbar* s, int axis);
  void unlisten(Scrollbar* s);
  void notifyIfMoved(Vec2 before);

  ObjectHandle m_content;
  ObjectHandle m_viewport;
  bool m_horizontal { true };
  bool m_vertical { true };
  Handle<Scrollbar> m_horizontalScrollbar;
  Handle<Scrollbar> m_verticalScrollbar;
  Vec2 m_stored { 0, 1 };
  bool m_pending[2] { false, false };
  bool m_syncing { false };
};

}  // namespace engine
