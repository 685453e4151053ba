/*
 * Ties each named field of an "infiniteBufModel" record to its member, so that GameData can decode
 * elements of that name.
 */
#include "modes/InfiniteBufModel.h"

void InfiniteBufModel::init() {
  using M = InfiniteBufModel;
  Bean::setBeanFieldData<M>(
      "infiniteBufModel",
      { Bean::field("id", &M::id), Bean::field("group_id", &M::group_id),
        Bean::field("buf_idx1", &M::buf_idx1), Bean::field("buf_idx2", &M::buf_idx2),
        Bean::field("buf_idx3", &M::buf_idx3), Bean::field("value", &M::value),
        Bean::field("pool_id", &M::pool_id) });
}
