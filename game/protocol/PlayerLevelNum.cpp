/*
 * Registers the record name playerLevelNum and ties five field keys to the members of the same
 * name, one per column.
 */
#include "protocol/PlayerLevelNum.h"

void PlayerLevelNum::init() {
  Bean::setBeanFieldData<PlayerLevelNum>(
      "playerLevelNum",
      { Bean::field("level", &PlayerLevelNum::level),
        Bean::field("next_exp", &PlayerLevelNum::next_exp), Bean::field("ap", &PlayerLevelNum::ap),
        Bean::field("lord_point", &PlayerLevelNum::lord_point),
        Bean::field("relation_level", &PlayerLevelNum::relation_level) });
}
