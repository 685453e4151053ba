#pragma once
// The guild store's install call: the level table's setter, the login
// answer's guild takers, the slots the battle, quest and home-page code
// reach the guild store through, and the components of the guild page,
// its popups and rows and the card log popup.

class GuildModule {
public:
  static void install();
  static void reset();
};
