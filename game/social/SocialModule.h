#pragma once
// The social subsystem's install call: the war and ranking records, the
// war tables' setters, the slots the battle, rewards, purchase, quest
// and main-page code reach the war store through, and the guild store's
// install call.

class SocialModule {
public:
  static void install();
  static void reset();
};
