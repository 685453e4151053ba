#pragma once
// The enemy spawn script of stage, tower and infinite battles: parsed into
// generation groups when the battle is set up, and asked on every 0.1-s
// step of the generation clock which groups hand out a card now.

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/scene/DefenceCard.h"
#include "battle/scene/GenGroup.h"

class DUnit;

class DefenceScriptControl {
public:
  using GroupList = std::vector<std::unique_ptr<GenGroup>>;

  // A new list from the stage or tower script (InterDefence::map.genScript).
  // Every line that reads makes a group; a line that does not is logged with
  // its line and column and makes none. `done` runs, before this returns,
  // only when every line read; false tells the set-up to leave the battle.
  static bool prepare(const std::function<void()>& done);
  // The same with the infinite script of InterDefence::map.infGenScriptId.
  static bool prepareInfinite(const std::function<void()>& done);
  // Parses `script` into the group list (what prepare does with its text).
  static bool parse(std::string_view script);
  // A new, empty group list and unit map.
  static void init();

  static const GroupList& getGroupList() { return groupList; }
  // The faults of the last parse, in line order.
  static const std::vector<ScriptError>& getErrors() { return errors; }
  // genCount of the last group with that id; -1 when none has it.
  static int getGroupGenCountById(int groupId);
  // The cards handed out at generation time `now` (seconds), in script
  // order. The list is the control's own, kept from one check to the next
  // so that a warm battle allocates nothing: it holds until the next check.
  static const std::vector<DefenceCard>& check(float now);

  // Enemy units the script produced and their groups (the enemy generation
  // fills it; a unit's death reads it).
  static inline std::unordered_map<const DUnit*, GenGroup*> unitGroup;

  // The enemy castle's HP as a percentage floored to a whole number, for Hp
  // conditions. Filled by battle/sides (the side owns its castle); empty:
  // read as 100.
  static inline std::function<int()> enemyCastlePercent;

  // The group list and unit map emptied (tests); the castle reading stays
  // as its owner set it.
  static void reset();

private:
  static inline GroupList groupList;
  static inline std::vector<DefenceCard> dueCards;
  static inline std::vector<ScriptError> errors;
};
