#pragma once
// The toast: a short message that pops in, stays a second and shrinks away
// (about 2 s in all). Messages queue and play one after another in the
// order given.

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

class Volatile : public engine::Component {
public:
  static void registerType();

  void awake() override;

  void addAndShow(const std::string& msg);
  void show();
  // Hides the toast and plays the next queued message, if any.
  void remove();

  engine::Handle<engine::Text> volatileMsg;
  engine::Vec3 initScale { 1, 1, 1 };
  std::deque<std::string> queueList;
  bool isPlay { false };

  static constexpr float kGrowSeconds = 0.5f;
  static constexpr float kStaySeconds = 1.0f;
  static constexpr float kShrinkSeconds = 0.5f;

private:
  void shrink();
};
