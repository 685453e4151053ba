/*
 * Counts down on the shared beat, with is_tick keeping registration and removal paired.
 */
#include "shell/RemainTimer.h"

RemainTimer::~RemainTimer() {
  // The beat must not keep a handler bound to a destroyed timer.
  if (is_tick) TickGenerator::unregister(beat());
}

void RemainTimer::setCount(std::int32_t n) {
  if (n < 1) {
    tickOff();
    return;
  }
  count = n;
  tickOn();
}

void RemainTimer::tickOn() {
  if (is_tick) return;
  TickGenerator::register_(beat());
  is_tick = true;
}

void RemainTimer::tickOff() {
  if (!is_tick) return;
  count = 0;
  TickGenerator::unregister(beat());
  is_tick = false;
}

void RemainTimer::onTick() {
  const std::int32_t before = count--;
  if (before == 1) {
    // Stopped before the callback, so a setCount made there registers the timer anew. From a count
    // of 3, this is the third beat.
    tickOff();
    // Copies: the callback may replace itself or restart this timer.
    if (auto done = completeCall; done.callable()) done();
  }
  if (auto tick = tickCall; tick.callable()) tick();
}
