#pragma once
// What the battle interface asks of subsystems that land after it: the
// battle's skills and scene controller (battle) and the equipment rows
// (equipment). Their owners fill the slots; an empty slot does nothing and
// reads as none.

#include <functional>
#include <optional>
#include <string>

class Card;
class DMBase;

struct BattleScreenHooks {
  // battle: casts the card's skill (level 0 of its skill row) for the side
  // as a new DSkill, then the side's units check their UseSkill traits.
  std::function<void(DMBase& side, const Card& card)> castSkill;
  // battle: starts the battle controller's "tutoFadeOut" routine.
  std::function<void()> tutoFadeOut;
  // battle: shows or hides the castle-attack range marker.
  std::function<void(bool shown)> showCastleRange;
  // battle_ui's combination-buff list: when the side (left: the player)
  // has combination buffs, builds its list (DCombinationBuffList::Build)
  // and answers true; false when there is nothing to show.
  std::function<bool(bool left)> buildCombinationBuffList;
  // equipment: the picture name of an equipment material row.
  std::function<std::optional<std::string>(int materialId)> equipMaterialImage;

  static BattleScreenHooks& get();
};
