#pragma once
// A countdown of whole seconds on the one-second beat. Each beat lowers the
// count; the beat that reaches zero stops the timer and runs the complete
// callback, then (on every beat, that one included) the tick callback.

#include <cstdint>

#include "engine/core/Handle.h"
#include "shell/TickGenerator.h"

class RemainTimer : public engine::Tracked {
public:
  RemainTimer() = default;
  // The beat holds this timer by identity, so it never moves or copies.
  RemainTimer(const RemainTimer&) = delete;
  RemainTimer& operator=(const RemainTimer&) = delete;
  ~RemainTimer() override;

  void setTickCallback(TickGenerator::callback cb) { tickCall = std::move(cb); }
  void setCompleteCallback(TickGenerator::callback cb) { completeCall = std::move(cb); }

  // n below 1 stops the timer; otherwise the count becomes n and the timer
  // runs (a running one is not registered twice).
  void setCount(std::int32_t n);
  void tickOn();
  // Count 0 and unregistered; an idle timer keeps its count.
  void tickOff();

  // The beat handler.
  void onTick();

  std::int32_t count { 0 };
  bool is_tick { false };
  TickGenerator::callback tickCall;
  TickGenerator::callback completeCall;

private:
  TickGenerator::callback beat() {
    return TickGenerator::callback::bind(this, &RemainTimer::onTick);
  }
};
