/*
 * Turns an errand's wish into pointer, key or typing input, and notes what was done. A control is
 * handed in or searched for by its click binding; UiDriver then yields a point to press or a
 * reason, which refuse() keeps for why(). A drag outlives its call: drag() presses at once and
 * queues the moves and the lift, which playFrame() plays one a call.
 */
#include "Hands.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "testing/UiDriver.h"

namespace {

// The steps of the drag under way, one a frame.
std::deque<std::function<void()>>& dragSteps() {
  // One queue serves every Hands, so the static playFrame() can play a drag whoever began it. Wait
  // until playFrame() returns false before acting: a second drag would press at once and queue its
  // moves behind the first one's.
  static std::deque<std::function<void()>> steps;
  return steps;
}

// An empty argument accepts whatever the call has bound; otherwise type and value must both agree.
// The number 3 matches a call bound to 3, not one bound to the word "3".
bool runs(const engine::PersistentCall& call, std::string_view method,
          const Hands::Argument& argument) {
  if (call.method != method) return false;
  if (const int* n = std::get_if<int>(&argument)) {
    const int* bound = std::get_if<int>(&call.argument);
    return bound && *bound == *n;
  }
  if (const std::string* word = std::get_if<std::string>(&argument)) {
    const std::string* bound = std::get_if<std::string>(&call.argument);
    return bound && *bound == *word;
  }
  return true;
}

// Depth first, parent before children: the first match in tree order wins, and an inactive object
// cuts off its whole subtree.
const engine::Object* search(const engine::Object& o, std::string_view method,
                             const Hands::Argument& argument) {
  if (!o.activeInHierarchy()) return nullptr;
  if (const auto* b = o.getComponent<engine::Button>())
    for (const engine::PersistentCall& call : b->onClick.persistentCalls())
      if (runs(call, method, argument)) return &o;
  for (const engine::Object* child : o.children())
    if (const engine::Object* found = child ? search(*child, method, argument) : nullptr)
      return found;
  return nullptr;
}

}  // namespace

bool Hands::refuse(std::string why) {
  // A refusal met again at once is traced once.
  if (why != m_why) m_note("refused: " + why);
  m_why = std::move(why);
  return false;
}

bool Hands::tap(const engine::Object* control, const std::string& what) {
  if (!control) return refuse(what + ": not on the screen");
  std::string why;
  const auto at = testkit::UiDriver::tapPoint(*control, &why);
  if (!at) return refuse(what + " (" + why + ")");
  m_note("tap " + what);
  // Forgetting the old reason lets the same refusal be traced again if it returns after a tap.
  m_why.clear();
  testkit::UiDriver::pressAt(*at);
  return true;
}

bool Hands::tap(const engine::Component* control, const std::string& what) {
  return tap(control ? control->object() : nullptr, what);
}

engine::Object* Hands::bound(const engine::Object* root, std::string_view method,
                             const Argument& argument) {
  return root ? const_cast<engine::Object*>(search(*root, method, argument)) : nullptr;
}

bool Hands::tapBound(const engine::Object* root, std::string_view method, const std::string& what,
                     const Argument& argument) {
  const engine::Object* button = bound(root, method, argument);
  if (!button) return refuse(what + ": no shown button does it");
  return tap(button, what);
}

bool Hands::drag(const engine::Object* scrollView, engine::Vec2 by, const std::string& what) {
  if (!scrollView) return refuse(what + ": not on the screen");
  std::string why;
  // A covered or clipped centre gives no tap point, but the drag may still start from the plain
  // screen centre.
  const auto from = testkit::UiDriver::tapPoint(*scrollView, &why);
  // A list is dragged by its content: what lies at its centre may be a row.
  const auto centre = from ? from : engine::HitTest::screenCenter(*scrollView);
  if (!scrollView->activeInHierarchy() || !centre) return refuse(what + " (" + why + ")");
  m_note("drag " + what);
  // One change a frame, as a finger moves: the press, each step, the lift.
  constexpr int kSteps = 4;
  // With `by` = (0, -200) the finger goes down now; the queue moves it to -50, -100, -150 and -200
  // from there, and a fifth step lifts it.
  engine::Input::current().pointerDown(centre->x, centre->y);
  for (int i = 1; i <= kSteps; ++i) {
    const engine::Vec2 at { centre->x + by.x * static_cast<float>(i) / kSteps,
                            centre->y + by.y * static_cast<float>(i) / kSteps };
    dragSteps().push_back([at] { engine::Input::current().pointerMove(at.x, at.y); });
  }
  const engine::Vec2 end { centre->x + by.x, centre->y + by.y };
  dragSteps().push_back([end] { engine::Input::current().pointerUp(end.x, end.y); });
  return true;
}

bool Hands::playFrame() {
  std::deque<std::function<void()>>& steps = dragSteps();
  if (steps.empty()) return false;
  steps.front()();
  steps.pop_front();
  return true;
}

bool Hands::tapInView(const engine::Object* control, const std::string& what) {
  if (!control) return refuse(what + ": not on the screen");
  const std::string refused = testkit::UiDriver::refusal(*control);
  const engine::ScrollRect* list = nullptr;
  for (const engine::Object* o = control->parent(); o && !list; o = o->parent())
    list = o->getComponent<engine::ScrollRect>();
  // The drag count belongs to the label, so keep `what` the same over repeated calls for one row.
  if (m_dragging != what) {
    m_dragging = what;
    m_drags = 0;
  }
  // This relies on UiDriver's wording: if that text changes, clipped rows are no longer scrolled
  // to and go straight to tap().
  if (refused.find(": clipped by the mask") != std::string::npos && list && m_drags < kMaxDrags) {
    const auto at = engine::HitTest::screenCenter(*control);
    const auto middle = engine::HitTest::screenCenter(*list->object());
    if (at && middle) {
      ++m_drags;
      // At most a list's height a drag, so that a row is not flung past.
      const engine::Vec2 by {
        list->horizontal() ? std::clamp(middle->x - at->x, -200.0f, 200.0f) : 0.0f,
        list->vertical() ? std::clamp(middle->y - at->y, -200.0f, 200.0f) : 0.0f
      };
      // True here means a drag was begun, not that the control was tapped; call again once it has
      // played. A row at y 900 in a list centred on 400 would need -500, is dragged by -200, and
      // the next call measures afresh.
      return drag(list->object(), by, "the list towards " + what);
    }
  }
  return tap(control, what);
}

bool Hands::tapInView(const engine::Component* control, const std::string& what) {
  return tapInView(control ? control->object() : nullptr, what);
}

void Hands::back(const std::string& why) {
  m_note("press Escape (" + why + ")");
  engine::Input& input = engine::Input::current();
  input.press(engine::Key::Escape);
  input.release(engine::Key::Escape);
}

void Hands::enter(const std::string& why) {
  m_note("press Return (" + why + ")");
  engine::Input& input = engine::Input::current();
  input.press(engine::Key::Return);
  input.release(engine::Key::Return);
}

// tap() turns away a null field, so the dereference below has one. The text goes in at once,
// without waiting for the click to land.
bool Hands::type(const engine::Object* field, std::string_view text, const std::string& what) {
  if (!tap(field, what)) return false;
  auto* input = field->getComponent<engine::InputField>();
  // Headless there is no keyboard: the field's own typing stands in.
  if (!input || !input->typeText(text)) return refuse(what + ": takes no typing");
  m_note("type \"" + std::string(text) + "\"");
  return true;
}
