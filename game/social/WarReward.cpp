/*
 * Registers the table that ties the war_reward record's keys to the members of this class, through
 * Bean.
 */
#include "social/WarReward.h"

void WarReward::init() {
  using R = WarReward;
  Bean::setBeanFieldData<R>(
      "war_reward",
      { Bean::field("id", &R::id), Bean::field("type", &R::type), Bean::field("start", &R::start),
        Bean::field("end", &R::end), Bean::field("medal", &R::medal),
        Bean::field("silver", &R::silver), Bean::field("dia", &R::dia) });
}
