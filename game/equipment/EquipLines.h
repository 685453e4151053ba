#pragma once
// The display rules the equipment popups share: the stat line, the two
// trait lines with their lock covers and condition texts, and the trait
// information button.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class Equip;

namespace EquipLines {

// The stat an equipment raises, by its model's effect_type; empty for
// another kind.
std::string statName(int effectType);
// One decimal, thousands grouped ("1,234.5", "15.0").
std::string formatN1(float value);
// The name of a trait row; empty without one.
std::string traitName(int traitId);
std::string traitDesc(int traitId);

struct TraitLine {
  engine::Handle<engine::Text> name;
  engine::ObjectHandle cover;
  engine::Handle<engine::Text> condition;
};
// Both lines of a piece at level `enhance`: names, condition texts and the
// covers (line 1 locked below the first opening level, line 2 below the
// second).
void buildTraits(const Equip& equip, int enhance, const TraitLine& line1, const TraitLine& line2);
// The trait information button: "click", then "equip_trait_info" with the
// piece's trait (index 1) or second trait, when its row exists.
void openTraitInfo(const Equip* equip, int index);

}  // namespace EquipLines
