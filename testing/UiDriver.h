#pragma once
// Drives the interface from tests the way a player would: finds widgets by
// path, clicks buttons through the event phase (a pointer press and
// release over the button, stepping the frames they need), types into
// input fields, and reads what the widgets show.
//
// Paths: "/캔버스/a/b" from the roots of all loaded scenes; "캔버스/a/b"
// from a scene root (or, failing that, any object whose path ends so); with
// a base object, relative to it. A miss is a null or false, with the reason
// in lastError(), never a crash.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "testing/FrameStepper.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace testkit {

class UiDriver {
public:
  explicit UiDriver(FrameStepper& stepper) : m_stepper(stepper) {}

  // Relative paths start here (null: from the scene roots).
  void setBase(engine::Object* base) { m_base = base; }

  engine::Object* find(std::string_view path);
  template <class T>
  T* get(std::string_view path) {
    engine::Object* o = find(path);
    if (!o) return nullptr;
    T* c = o->getComponent<T>();
    if (!c) fail(std::string(path) + ": no such component");
    return c;
  }

  // Presses and releases the pointer over the centre of the button's
  // rectangle, stepping two frames (the press lands in the first, the
  // release and the click in the second). True when the button's click
  // listeners ran. False when there is no such button, it has no place on
  // a canvas (use invokeClick), or the click did not reach it (covered by
  // another graphic, not interactable, disabled, inactive).
  bool click(std::string_view path);
  // The same at a screen position, whatever is there.
  void clickAt(engine::Vec2 screen);
  // Taps the object at the centre of its rectangle, as click() taps a
  // button; for controls found by handle rather than path (a hand card's
  // view). False when something else lies over that centre.
  bool tap(const engine::Object& target);

  // The centre of the object's rectangle when a finger could tap it there.
  // Null otherwise, with the reason (refusal) in `why` when given.
  static std::optional<engine::Vec2> tapPoint(const engine::Object& target,
                                              std::string* why = nullptr);
  // Why a finger could not tap the object at its centre; empty when it
  // could. In order: it is not shown ("inactive"), its control takes no
  // taps ("not interactable"), it has no place on a canvas, its centre
  // lies outside the mask (a scroll view's viewport) it sits in, off the
  // screen, or under another raycast target, which is named.
  static std::string refusal(const engine::Object& target);
  // Queues a press and a release at the position; the click lands on the
  // second frame stepped after it.
  static void pressAt(engine::Vec2 screen);
  // Calls the click listeners directly, as a click that reached the
  // button would; no frame is stepped. False when the button does not
  // take clicks now.
  bool invokeClick(std::string_view path);

  // Types at the end of the field's text (a "\n" submits on one line).
  bool type(std::string_view path, std::string_view text);
  bool setInputText(std::string_view path, std::string text);
  bool submit(std::string_view path);

  // What the widgets show; empty when the path or the widget is missing.
  // text() reads a Text, a TextMesh or an InputField.
  std::optional<std::string> text(std::string_view path);
  // The sprite drawn by an Image (its override first) or a SpriteRenderer.
  std::optional<std::string> spriteName(std::string_view path);
  // The colour of a Graphic, TextMesh or SpriteRenderer.
  std::optional<engine::Color> color(std::string_view path);
  std::optional<bool> isActive(std::string_view path);
  std::optional<bool> isActiveSelf(std::string_view path);
  std::optional<bool> isInteractable(std::string_view path);

  const std::string& lastError() const { return m_error; }

private:
  void fail(std::string why);
  engine::Button* button(std::string_view path);
  engine::InputField* input(std::string_view path);

  FrameStepper& m_stepper;
  engine::ObjectHandle m_base;
  std::string m_error;
};

}  // namespace testkit
