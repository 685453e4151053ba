#pragma once
// Puts the offer part of the purchase subsystem into the client: the VIP
// level table and its setter, the AP read-outs of the top bars, the VIP
// deploy penalty the battle reads, the restriction question, and the AP,
// VIP and pass components. The offer rows of the shop lists register with
// the lists themselves.

class OffersModule {
public:
  static void install();
  // The AP read-outs' holders forgotten (one process, many runs).
  static void reset();
};
