/*
 * Ties the keys of the "tower_boss" record to the members of TowerBoss; init registers that table
 * and touches no rows.
 */
#include "modes/tower/TowerBoss.h"

void TowerBoss::init() {
  using M = TowerBoss;
  Bean::setBeanFieldData<M>(
      "tower_boss",
      { Bean::field("id", &M::id), Bean::field("image", &M::image),
        Bean::field("gen_script", &M::gen_script), Bean::field("piece", &M::piece),
        Bean::field("overwriting", &M::overwriting), Bean::field("silver", &M::silver),
        Bean::field("power_per_piece", &M::power_per_piece), Bean::field("card_id", &M::card_id) });
}
