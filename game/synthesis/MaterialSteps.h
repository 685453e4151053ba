#pragma once
// The steps the synthesis screens share around their five material slots:
// a tap on a listed material (the tap rule with its sounds and notices, and
// the tiles redrawn), a release, the points of the filled slots, the
// material code and the confirmation before a send.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/SynthesisMaterial.h"

class SynthesisModel;

namespace synthesis {

using SlotTiles = std::vector<engine::Handle<ArmyInfoSlot>>;
using HaveMap = std::map<int, engine::Handle<ArmyInfoSlot>>;

// The materials of the five slots, empty ones with card id 0.
std::array<Material, 5> slotMaterials(const SlotTiles& slots);
// The recipe's stored points plus the points of every slot showing a card.
long long totalPoints(const SynthesisModel* recipe, const SlotTiles& slots);
// Slots holding a card.
int filledSlots(const SlotTiles& slots);

// How a slot tile shows the material it took.
struct SlotLook {
  // Army type whose materials carry the bonus mark; empty: none is set.
  std::string bonusType;
  bool single { false };
};

// A tap on listed tile `tile`: the rule's first checks (a whole card used:
// "error_001"; no card: nothing), then `limitCheck` when given (false ends
// the tap), the tap rule and its refusals with their sounds and notices.
// When the counters changed, the slot tile shows the material and plays
// its pop, the list tile marks itself and `have` gains the card; the
// slot's index comes back, else -1.
int tapListed(ArmyInfoSlot& tile, const SlotTiles& slots, HaveMap& have, const SlotLook& look,
              const std::function<bool()>& limitCheck = {});

// Shows `cardId` with its material state in slot tile `slot`.
void showInSlot(ArmyInfoSlot& slot, int cardId, const Material& m, const SlotLook& look);

// Takes the card of slot tile `slot` out: the slot is cleared (keeping its
// hint), zeroed and hidden; its list tile, when known, is zeroed, rebuilt
// and unmarked; the card leaves `have`. False (nothing changed) for an
// empty slot.
bool releaseSlot(ArmyInfoSlot& slot, HaveMap& have);

// do_synthesis of the quest counters; 0 without them.
int tutorialState();
// During the synthesis tutorial (do_synthesis 0 or 1).
bool inTutorial();

// The synthesize button: the sound "click"; past the tutorial, or with a
// full gauge, the yes/no question whose yes runs `send`; else the tutorial
// notice.
void confirmSend(int curPercent, std::function<void()> send);

// Localised text of a key, empty when missing.
std::string text(const std::string& key);
void notice(const std::string& key);
void sound(const char* name);

}  // namespace synthesis
