/*
 * Ties the child elements of a "towerModel" row to the members of TowerModel; init has to run
 * before rows are decoded, since Bean::setData fails for an unregistered class.
 */
#include "modes/tower/TowerModel.h"

void TowerModel::init() {
  using M = TowerModel;
  Bean::setBeanFieldData<M>(
      "towerModel",
      { Bean::field("id", &M::id), Bean::field("money", &M::money), Bean::field("name", &M::name),
        Bean::field("reward", &M::reward), Bean::field("req_key", &M::req_key),
        Bean::field("intro", &M::intro), Bean::field("notice", &M::notice),
        Bean::field("last", &M::last), Bean::field("reward_name", &M::reward_name),
        Bean::field("enhance", &M::enhance) });
}
