#pragma once
// The social subsystem's install call: the war and ranking records, the
// war tables' setters, and the slots the battle, rewards, purchase, quest
// and main-page code reach the war store through.

class SocialModule {
public:
  static void install();
  static void reset();
};
