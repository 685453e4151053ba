#pragma once
// The lobby subsystem's one install call: registers the event, attendance,
// fun-event, mail and present records, the "present" and "funevent2"
// table setters and its parts of the user data, and fills the slots the
// request road, the login, the options, the quest and stage screens, the
// card, research and quest answers and the battle read the lobby through.

class LobbyModule {
public:
  static void install();
  // Every store of the subsystem back to empty (tests).
  static void reset();
};
