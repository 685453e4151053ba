/*
 * Ties the child elements of a "towerNpcModel" row to its members; tempValue is not listed, so
 * decoding leaves it alone.
 */
#include "modes/tower/TowerNpcModel.h"

void TowerNpcModel::init() {
  using M = TowerNpcModel;
  Bean::setBeanFieldData<M>(
      "towerNpcModel",
      { Bean::field("id", &M::id), Bean::field("name", &M::name), Bean::field("desc", &M::desc),
        Bean::field("type", &M::type), Bean::field("buf_type", &M::buf_type),
        Bean::field("image", &M::image), Bean::field("max_value", &M::max_value) });
}
