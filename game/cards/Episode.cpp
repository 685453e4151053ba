/*
 * Ties the named values of an "episode" record to the fields that receive them.
 */
#include "cards/Episode.h"

void Episode::init() {
  Bean::setBeanFieldData<Episode>("episode", { Bean::field("player_id", &Episode::player_id),
                                               Bean::field("episode_id", &Episode::episode_id),
                                               Bean::field("clear", &Episode::clear) });
}
