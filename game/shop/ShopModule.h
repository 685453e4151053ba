#pragma once
// Puts the gacha into the client: its records, the table "gacha"'s setters,
// the login's gacha parts, the slots the earlier subsystems left for it and
// its scene components.

class ShopModule {
public:
  static void install();
  // The stores and the request state back to their first state.
  static void reset();
};
