#pragma once
// The component types of the collection page, the combination screens and
// the card episodes, registered by the cards install.

class CardScreens {
public:
  static void registerTypes();
};
