#pragma once
// Wires the countdowns that live in stores to the requests they end in:
// the item shop's refresh countdown asks for the shop list again.

class TimerManager {
public:
  // Once at start-up, after the record types are registered. Does nothing
  // until the shop has filled its start-up hooks.
  static void init();
};
