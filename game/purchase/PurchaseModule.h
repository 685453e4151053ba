#pragma once
// Puts the purchase subsystem into the client: its records, table setters
// and login parts, the slots the earlier subsystems left for it, and its
// scene components.

class PurchaseModule {
public:
  static void install();
  // The stores and slots back to their first state (one process, many runs).
  static void reset();
};
