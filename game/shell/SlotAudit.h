#pragma once
// Every hook slot of the game with the part that fills it. Each subsystem's
// install call marks its owner installed; every slot of an installed owner
// must then be filled. The runner's --hooks and the audit test read this
// table. A part that lands adds its own slots here under its owner's name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SlotAudit {
public:
  struct Slot {
    // How code names it: "TitleMain::hooks.pauseMiniGame".
    std::string name;
    // The folder that fills it: "title"; a part of a folder that comes
    // later is named after both: "equipment/forge".
    std::string owner;
    std::function<bool()> filled;
  };

  static const std::vector<Slot>& slots();
  // Each subsystem's install call names itself here; from then on every
  // slot it owns must be filled. Owners not installed (parts not in this
  // build) may leave theirs empty.
  static void markInstalled(std::string_view owner);
  static bool isInstalled(std::string_view owner);
  // Forgets every installed owner (the state before installGameModules()).
  static void reset();
  // Slots whose owner is installed and which are empty.
  static std::vector<const Slot*> unfilled();
  // One line per slot: name, owner, state ("filled", "EMPTY", or "waits
  // for its owner").
  static std::string report();
};
