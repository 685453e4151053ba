#pragma once
// The reward screens' component types (the item-get overlay, the reward,
// card-get and resource popups, their rows and cells, the strip), registered
// by the rewards install.

class RewardScreens {
public:
  static void registerTypes();
};
