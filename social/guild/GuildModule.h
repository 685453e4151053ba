#pragma once
// The guild store's install call: the guild records, the level table's
// setter, the login answer's guild takers and the slots the battle, quest
// and home-page code reach the guild store through.

class GuildModule {
public:
  static void install();
  static void reset();
};
