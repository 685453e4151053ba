/*
 * Registers the buff row's columns with Bean and resolves its display name: the name column is a
 * text key, looked up on each call rather than stored.
 */
#include "modes/infinite/InfiniteBufModel.h"

#include "shell/L.h"

void InfiniteBufModel::init() {
  using M = InfiniteBufModel;
  Bean::setBeanFieldData<M>(
      "infiniteBufModel",
      { Bean::field("id", &M::id), Bean::field("name", &M::name), Bean::field("type", &M::type),
        Bean::field("buf_type", &M::buf_type), Bean::field("buf_idx1", &M::buf_idx1),
        Bean::field("buf_idx2", &M::buf_idx2), Bean::field("buf_idx3", &M::buf_idx3),
        Bean::field("value", &M::value), Bean::field("pool_id", &M::pool_id) });
}

std::string InfiniteBufModel::GetName() const {
  return L::get(name).value_or(name);
}
