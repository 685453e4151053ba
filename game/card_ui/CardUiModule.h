#pragma once
// The card screens' install call: the troop page, its slot and strip
// widgets and cells, the card comparison, the army type help and the
// talent icon; the artifice record.

class CardUiModule {
public:
  static void install();
  static void reset();
};
