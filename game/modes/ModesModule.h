#pragma once
// The modes subsystem's install call: the tower and expedition records, the
// tower tables' setters and login parts, and the slots the login, battle,
// reward screens, quests, purchases and focus handling reach the tower
// store through; the expedition stores' part (ExpeditionModule). The
// infinite dungeons and the mode screens fill theirs when they land.

class ModesModule {
public:
  static void install();
  static void reset();
};
