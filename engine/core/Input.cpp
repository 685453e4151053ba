/*
 * Turns queued input events into one frame's polled state. The injection methods only append to
 * m_queue; beginFrame() clears the last frame's edges, then replays the queue through applyKey,
 * applyPointer and applyTouch. An event those cannot take yet goes to m_waiting, which becomes the
 * head of the next queue. Named buttons are looked up in a small table and read the pointer's
 * flags. Nothing here takes a lock, so injecting and beginFrame() must not run at once on two
 * threads.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/Console.h"

namespace engine {

namespace {

// Entries follow the order of Key, because toString and keyFromName convert by index: Key::A is 10
// and "A" sits at index 10. A new key needs its name at the same place here.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames {
  "Escape",    "Return",    "KeypadEnter", "Space",  "LeftShift", "RightShift", "UpArrow",
  "DownArrow", "LeftArrow", "RightArrow",  "A",      "B",         "C",          "D",
  "E",         "F",         "G",           "H",      "I",         "J",          "K",
  "L",         "M",         "N",           "O",      "P",         "Q",          "R",
  "S",         "T",         "U",           "V",      "W",         "X",          "Y",
  "Z",         "Digit0",    "Digit1",      "Digit2", "Digit3",    "Digit4",     "Digit5",
  "Digit6",    "Digit7",    "Digit8",      "Digit9",
};

// What a named button reads. Only the pointer for now; a key-backed button
// would be one more row.
enum class ButtonSource : std::uint8_t { PrimaryPointer };

struct NamedButton {
  std::string_view name;
  ButtonSource source;
};

constexpr NamedButton kButtons[] = {
  { "Fire1", ButtonSource::PrimaryPointer },
};

const NamedButton* findButton(std::string_view name) {
  for (const auto& b : kButtons) {
    if (b.name == name) return &b;
  }
  // Polled every frame, so say it once per name rather than flood the log.
  static std::vector<std::string> warned;
  // Names are kept as owned strings, since the caller's view may not outlive the call. The list is
  // shared by every Input and survives reset().
  if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
    warned.emplace_back(name);
    Console::warning("Input: unknown button \"" + std::string(name) + "\" reads as not pressed");
  }
  return nullptr;
}

Input& builtIn() {
  static Input instance;
  return instance;
}

// Not owned: an installed Input must stay alive until setCurrent() replaces it.
Input* g_current = nullptr;

}  // namespace

std::string_view toString(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : std::string_view {};
}

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

Input& Input::current() {
  return g_current ? *g_current : builtIn();
}

void Input::setCurrent(Input* input) {
  g_current = input;
}

void Input::press(Key key) {
  m_queue.push_back({ .type = EventType::KeyPress, .key = key });
}

void Input::release(Key key) {
  m_queue.push_back({ .type = EventType::KeyRelease, .key = key });
}

void Input::pointerDown(float x, float y) {
  m_queue.push_back({ .type = EventType::PointerDown, .at = { x, y } });
}

void Input::pointerUp(float x, float y) {
  m_queue.push_back({ .type = EventType::PointerUp, .at = { x, y } });
}

void Input::pointerUp() {
  m_queue.push_back({ .type = EventType::PointerUpInPlace });
}

void Input::pointerMove(float x, float y) {
  m_queue.push_back({ .type = EventType::PointerMove, .at = { x, y } });
}

void Input::touchBegin(int id, float x, float y) {
  m_queue.push_back({ .type = EventType::TouchBegin, .id = id, .at = { x, y } });
}

void Input::touchMove(int id, float x, float y) {
  m_queue.push_back({ .type = EventType::TouchMove, .id = id, .at = { x, y } });
}

void Input::touchEnd(int id) {
  m_queue.push_back({ .type = EventType::TouchEnd, .id = id });
}

void Input::setFocus(bool focused) {
  m_queue.push_back({ .type = EventType::Focus, .flag = focused });
}

void Input::setPaused(bool paused) {
  m_queue.push_back({ .type = EventType::Pause, .flag = paused });
}

void Input::beginFrame() {
  m_keysDown.reset();
  m_keysUp.reset();
  m_pointerDown = false;
  m_pointerUp = false;
  m_pointerBefore = m_pointer;
  // Must come before the queue is replayed, or a touch beginning now would lose its Began phase.
  settleTouches();
  m_appEvents.clear();

  KeyBits keyChanged;
  // Once one event of a key waits, its later ones must too. With press, release, press queued for
  // A, the release waits; the second press, tried against a key still held, would be dropped as no
  // change, and A would end up released.
  KeyBits keyWaiting;
  bool pointerChanged = false;
  bool pointerWaiting = false;
  m_waiting.clear();
  for (const Event& e : m_queue) {
    bool applied = true;
    switch (e.type) {
      case EventType::KeyPress:
      case EventType::KeyRelease:
        if (keyWaiting.test(index(e.key)) || !applyKey(e, keyChanged)) {
          keyWaiting.set(index(e.key));
          applied = false;
        }
        break;
      case EventType::PointerDown:
      case EventType::PointerUp:
      case EventType::PointerUpInPlace:
      case EventType::PointerMove:
        if (pointerWaiting || !applyPointer(e, pointerChanged)) {
          pointerWaiting = true;
          applied = false;
        }
        break;
      case EventType::TouchBegin:
      case EventType::TouchMove:
      case EventType::TouchEnd:
        applied = !touchWaiting(e.id) && applyTouch(e);
        break;
      case EventType::Focus:
        // Focus and pause never wait: several changes in one frame are all reported, and the flag
        // keeps the last.
        m_focused = e.flag;
        m_appEvents.push_back(e.flag ? AppEvent::FocusGained : AppEvent::FocusLost);
        break;
      case EventType::Pause:
        m_paused = e.flag;
        m_appEvents.push_back(e.flag ? AppEvent::Paused : AppEvent::Resumed);
        break;
    }
    if (!applied) m_waiting.push_back(e);
  }
  // What waits goes first next frame, ahead of anything injected meanwhile.
  m_queue.swap(m_waiting);
  // After the swap this holds the events just replayed; clearing keeps its storage for the next
  // frame.
  m_waiting.clear();
}

// Focus and pause return to their defaults without an AppEvent, and held keys drop without a
// went-up. g_current stays as it is.
void Input::reset() {
  *this = Input {};
}

Vec2 Input::pointerDelta() const {
  return { m_pointer.x - m_pointerBefore.x, m_pointer.y - m_pointerBefore.y };
}

bool Input::buttonWentDown(std::string_view name) const {
  return findButton(name) != nullptr && m_pointerDown;
}

bool Input::buttonHeld(std::string_view name) const {
  return findButton(name) != nullptr && m_pointerHeld;
}

bool Input::buttonWentUp(std::string_view name) const {
  return findButton(name) != nullptr && m_pointerUp;
}

bool Input::applyKey(const Event& e, KeyBits& changed) {
  const std::size_t i = index(e.key);
  const bool down = e.type == EventType::KeyPress;
  // Tested before `changed`, so a repeated press in the frame of the first is dropped, not carried
  // over.
  if (m_keysHeld.test(i) == down) return true;
  if (changed.test(i)) return false;
  changed.set(i);
  m_keysHeld.set(i, down);
  (down ? m_keysDown : m_keysUp).set(i);
  return true;
}

bool Input::applyPointer(const Event& e, bool& changed) {
  if (e.type == EventType::PointerMove) {
    // In the frame the button changes, the pointer stays where it changed,
    // so a press is seen where it happened even if a drag follows at once.
    if (changed) return false;
    m_pointer = e.at;
    return true;
  }
  const bool down = e.type == EventType::PointerDown;
  if (m_pointerHeld != down) {
    // Returns before the position is touched. Down at (10, 10) and up at (50, 10) in one frame
    // read as (10, 10) now, then as (50, 10) with a delta of 40 in x on the next.
    if (changed) return false;
    changed = true;
    m_pointerHeld = down;
    (down ? m_pointerDown : m_pointerUp) = true;
  }
  if (e.type != EventType::PointerUpInPlace) m_pointer = e.at;
  return true;
}

// Needs no `changed` flag: after settleTouches(), Began or Ended can only have been set in this
// frame, so the phase itself tells whether the touch has already changed.
bool Input::applyTouch(const Event& e) {
  Touch* t = findTouch(e.id);
  switch (e.type) {
    case EventType::TouchBegin:
      // An id that ended this frame is still listed, so a new begin waits until settleTouches()
      // frees it.
      if (t) return t->phase != TouchPhase::Ended;
      if (m_touchCount < kMaxTouches) {
        m_touches[static_cast<std::size_t>(m_touchCount++)] = { .id = e.id, .position = e.at };
      }
      return true;
    case EventType::TouchMove:
      if (!t || t->phase == TouchPhase::Ended) return true;
      if (t->phase == TouchPhase::Began) return false;  // as the pointer: seen where it began
      // Summed over the frame's moves: x going 0, 3, 5 gives a delta of 5.
      t->delta.x += e.at.x - t->position.x;
      t->delta.y += e.at.y - t->position.y;
      t->position = e.at;
      if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      return true;
    case EventType::TouchEnd:
      if (!t || t->phase == TouchPhase::Ended) return true;
      if (t->phase == TouchPhase::Began) return false;
      t->phase = TouchPhase::Ended;
      return true;
    default:
      return true;
  }
}

bool Input::touchWaiting(int id) const {
  return std::any_of(m_waiting.begin(), m_waiting.end(), [id](const Event& w) {
    // The type test matters because key and pointer events carry the default id 0 and would
    // otherwise hold back touch 0.
    return w.id == id && (w.type == EventType::TouchBegin || w.type == EventType::TouchMove ||
                          w.type == EventType::TouchEnd);
  });
}

Touch* Input::findTouch(int id) {
  for (int i = 0; i < m_touchCount; ++i) {
    if (m_touches[static_cast<std::size_t>(i)].id == id)
      return &m_touches[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

void Input::settleTouches() {
  int kept = 0;
  for (int i = 0; i < m_touchCount; ++i) {
    Touch t = m_touches[static_cast<std::size_t>(i)];
    if (t.phase == TouchPhase::Ended) continue;
    t.phase = TouchPhase::Stationary;
    t.delta = {};
    // `kept` never passes `i`, so closing the gaps in place overwrites nothing unread and keeps
    // the order: ids 1, 2, 3 with 2 ended become 1, 3.
    m_touches[static_cast<std::size_t>(kept++)] = t;
  }
  m_touchCount = kept;
}

}  // namespace engine
