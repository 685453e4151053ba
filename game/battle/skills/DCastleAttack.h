#pragma once
// The player castle's volley of arrows: three arrows per lane unit of the
// castle's Range stat, all started within 0.2 s on the scene root's routine
// "delayCastleAttack"; the twenty-first arrow deals the damage
// (DSkillEff::castleAttackEvent).

class DCastleAttack {
public:
  // Fires when the player side's cool-down is over; restarts it and counts
  // the volley. False (nothing fired) while it cools down or without a
  // player castle. The caller checks the battle state (and tells the
  // tutorial first).
  static bool fire();
  // One arrow of the volley, started after the delay (BattleHooks.castleArrow,
  // which DSkill::install fills with it).
  static void launchArrow(int index, float delay);
};
