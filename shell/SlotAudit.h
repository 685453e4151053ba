#pragma once
// Every hook slot of the game with the folder that fills it. A slot whose
// owner is built must be filled once installGameModules() has run; the
// runner's --hooks and the audit test read this table. A part that lands
// adds its own slots here and marks the ones it fills as built.

#include <functional>
#include <string>
#include <vector>

class SlotAudit {
public:
  struct Slot {
    // How code names it: "TitleMain::hooks.pauseMiniGame".
    std::string name;
    // The folder that fills it: "title".
    std::string owner;
    // Whether the owner's filler is in this build; a slot whose owner is
    // not built yet may stay empty.
    bool ownerBuilt { false };
    std::function<bool()> filled;
  };

  static const std::vector<Slot>& slots();
  // Slots whose owner is built and which are empty.
  static std::vector<const Slot*> unfilled();
  // One line per slot: name, owner, state ("filled", "EMPTY", or "waits
  // for its owner").
  static std::string report();
};
