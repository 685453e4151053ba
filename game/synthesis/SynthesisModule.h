#pragma once
// The synthesis and mix subsystem's one install call: registers its
// records, the "synthesis" and "mix" table setters, the login's
// "synthesis_list", and fills the card actions' synthesis slots.

class SynthesisModule {
public:
  static void install();
  // Every store of the subsystem back to empty (tests).
  static void reset();
};
