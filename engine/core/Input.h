#pragma once
// What the player did, one frame at a time: keys, the pointer, touches,
// named buttons, and the application's focus and pause changes.
//
// Input arrives between frames (from tests, the UI driver, the runner) and is
// queued; the frame loop calls beginFrame() once per frame in its input phase,
// which turns the queue into this frame's state. Queries read that state only,
// so every object polling in one frame sees the same thing. They are bit
// tests and never allocate, because hundreds of objects poll every frame.
//
// One change per frame: a key (likewise the pointer button, or one touch)
// changes state at most once in a frame. An event that would change it a
// second time waits for the next frame, and so does everything queued after
// it for the same key, pointer or touch. So a key pressed and released
// between two frames reads as went-down (and held) in one frame and went-up
// in the next, and a tap is never lost. In a frame where the pointer button
// (or a touch) changes, its position is where it changed: later moves wait
// as well. Events that change nothing (a press of a held key) are dropped.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"  // Vec2

namespace engine {

enum class Key : std::uint8_t {
  Escape,
  Return,
  KeypadEnter,
  Space,
  LeftShift,
  RightShift,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Count
};

// The key's name ("Escape", "A", "Digit1"); keyFromName is its inverse.
std::string_view toString(Key key);
std::optional<Key> keyFromName(std::string_view name);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int id { 0 };
  Vec2 position;
  // Movement since the previous frame.
  Vec2 delta;
  TouchPhase phase { TouchPhase::Began };
};

enum class AppEvent : std::uint8_t { FocusLost, FocusGained, Paused, Resumed };

class Input {
public:
  static constexpr int kMaxTouches { 10 };

  // The instance the frame loop feeds and the game reads. setCurrent puts
  // another in its place; null restores the built-in one.
  static Input& current();
  static void setCurrent(Input* input);

  // --- Injection: queued, takes effect at the next beginFrame. ---
  void press(Key key);
  void release(Key key);
  // The primary pointer button, at a position.
  void pointerDown(float x, float y);
  void pointerUp(float x, float y);
  // Releases where the pointer last was.
  void pointerUp();
  void pointerMove(float x, float y);
  // A finger, by id. A begin of an id already down, or a move or end of an
  // id not down, is dropped. Touches beyond kMaxTouches are dropped.
  void touchBegin(int id, float x, float y);
  void touchMove(int id, float x, float y);
  void touchEnd(int id);
  void setFocus(bool focused);
  void setPaused(bool paused);

  // Called by the frame loop once per frame, before anything reads input.
  void beginFrame();
  // Forgets all state and everything queued.
  void reset();

  // --- Queries about the current frame. ---
  bool keyWentDown(Key key) const { return m_keysDown.test(index(key)); }
  bool keyHeld(Key key) const { return m_keysHeld.test(index(key)); }
  bool keyWentUp(Key key) const { return m_keysUp.test(index(key)); }

  bool pointerWentDown() const { return m_pointerDown; }
  bool pointerHeld() const { return m_pointerHeld; }
  bool pointerWentUp() const { return m_pointerUp; }
  Vec2 pointerPosition() const { return m_pointer; }
  Vec2 pointerDelta() const;

  // Named buttons ("Fire1" is the primary pointer button). An unknown name
  // reads as not pressed, with one warning per name.
  bool buttonWentDown(std::string_view name) const;
  bool buttonHeld(std::string_view name) const;
  bool buttonWentUp(std::string_view name) const;

  // Touches of this frame, in the order they began; one that ended shows
  // once with phase Ended, then is gone.
  int touchCount() const { return m_touchCount; }
  const Touch& touch(int i) const { return m_touches[static_cast<std::size_t>(i)]; }
  std::span<const Touch> touches() const {
    return { m_touches.data(), static_cast<std::size_t>(m_touchCount) };
  }

  // Focus and pause changes of this frame, in the order they happened, for
  // the frame loop to deliver.
  std::span<const AppEvent> appEvents() const { return m_appEvents; }
  bool hasFocus() const { return m_focused; }
  bool isPaused() const { return m_paused; }

private:
  static constexpr std::size_t kKeyCount { static_cast<std::size_t>(Key::Count) };
  using KeyBits = std::bitset<kKeyCount>;

  enum class EventType : std::uint8_t {
    KeyPress,
    KeyRelease,
    PointerDown,
    PointerUp,
    PointerUpInPlace,
    PointerMove,
    TouchBegin,
    TouchMove,
    TouchEnd,
    Focus,
    Pause,
  };
  struct Event {
    EventType type { EventType::KeyPress };
    Key key { Key::Escape };
    int id { 0 };
    Vec2 at;
    bool flag { false };
  };

  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

  // Each returns false when the event has to wait for the next frame.
  bool applyKey(const Event& e, KeyBits& changed);
  bool applyPointer(const Event& e, bool& changed);
  bool applyTouch(const Event& e);
  bool touchWaiting(int id) const;
  Touch* findTouch(int id);
  void settleTouches();

  std::vector<Event> m_queue;
  std::vector<Event> m_waiting;

  KeyBits m_keysHeld;
  KeyBits m_keysDown;
  KeyBits m_keysUp;

  bool m_pointerHeld { false };
  bool m_pointerDown { false };
  bool m_pointerUp { false };
  Vec2 m_pointer;
  Vec2 m_pointerBefore;

  // A touch that began or ended in this frame shows it in its phase; the
  // rest are Stationary or Moved.
  std::array<Touch, kMaxTouches> m_touches {};
  int m_touchCount { 0 };

  std::vector<AppEvent> m_appEvents;
  bool m_focused { true };
  bool m_paused { false };
};

}  // namespace engine
