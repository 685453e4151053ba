#pragma once
// The collection page and the combination screens' component types,
// registered by the cards install.

class CardScreens {
public:
  static void registerTypes();
};
