/*
 * Registers the columns of the boss row with Bean, pairing each column name with its member.
 */
#include "modes/infinite/InfiniteBossModel.h"

void InfiniteBossModel::init() {
  using M = InfiniteBossModel;
  // A new column needs both a member with a default in the class and an entry here; the skill
  // numbering differs, as skill1 has no cool-down and skill4 has two.
  Bean::setBeanFieldData<M>(
      "infiniteBossModel",
      { Bean::field("type", &M::type), Bean::field("card_id", &M::card_id),
        Bean::field("skill1_id", &M::skill1_id), Bean::field("skill1_level", &M::skill1_level),
        Bean::field("skill2_id", &M::skill2_id), Bean::field("skill2_level", &M::skill2_level),
        Bean::field("skill2_cool", &M::skill2_cool), Bean::field("skill3_id", &M::skill3_id),
        Bean::field("skill3_level", &M::skill3_level), Bean::field("skill3_cool", &M::skill3_cool),
        Bean::field("skill4_id", &M::skill4_id), Bean::field("skill4_level", &M::skill4_level),
        Bean::field("skill4_cool", &M::skill4_cool), Bean::field("skill4_cool2", &M::skill4_cool2),
        Bean::field("sub_range", &M::sub_range),
        Bean::field("knockback_range", &M::knockback_range) });
}
