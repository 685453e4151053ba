#pragma once
// What the scripted player may do to the client: a player's hands. A tap at
// a control's centre through the hit test, a drag on a scroll list, the
// back and Enter keys, typing into the field a tap focused. Nothing else of
// the screens is acted on: the errands read the tree, the widgets and the
// stores, and act only through here.
//
// A tap a finger could not make is refused, naming the control and why
// (inactive, not interactable, off screen, clipped by its mask, under
// another control); the errand then gives up with that reason. Every act
// made is traced ("tap <what>", "drag <what>", "press Escape"), and only
// an act made is.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"

namespace engine {
class Object;
class Component;
}  // namespace engine

class Hands {
public:
  using Note = std::function<void(const std::string&)>;
  // What a scene-bound click passes: nothing, a number or a word.
  using Argument = std::variant<std::monostate, int, std::string>;

  explicit Hands(Note note) : m_note(std::move(note)) {}

  // Taps the control at its centre (the click lands on the second frame
  // after). False when a finger could not, with the reason in why().
  bool tap(const engine::Object* control, const std::string& what);
  bool tap(const engine::Component* control, const std::string& what);
  // The shown button at or below `root` whose scene-bound click runs
  // `method` (with `argument` when given one): a control found by what it
  // does, as a player finds it by its look. Null when there is none.
  static engine::Object* bound(const engine::Object* root, std::string_view method,
                               const Argument& argument = {});
  // Taps the bound button, as tap(); false when there is none or it
  // refuses the tap.
  bool tapBound(const engine::Object* root, std::string_view method, const std::string& what,
                const Argument& argument = {});
  // Drags from the list's centre by `by` screen pixels: pressed now, moved
  // a step a frame, released after the last (playFrame plays it on).
  bool drag(const engine::Object* scrollView, engine::Vec2 by, const std::string& what);
  // Plays the next step of a drag under way; call once a frame. True while
  // a drag plays (nothing else is done meanwhile).
  static bool playFrame();
  // Taps the control; one its list's mask clips is dragged towards the
  // middle of the list first (a drag a call, a few at most), as a player
  // scrolls to a row. False when refused, as tap().
  bool tapInView(const engine::Object* control, const std::string& what);
  bool tapInView(const engine::Component* control, const std::string& what);
  // The device's back key (Escape) and the Enter key (Return).
  void back(const std::string& why);
  void enter(const std::string& why);
  // Taps the field to focus it, then types the text into it.
  bool type(const engine::Object* field, std::string_view text, const std::string& what);

  // Why the last act was refused.
  const std::string& why() const { return m_why; }

private:
  bool refuse(std::string why);

  static constexpr int kMaxDrags = 12;

  Note m_note;
  std::string m_why;
  // The control dragged towards and how often.
  std::string m_dragging;
  int m_drags { 0 };
};
