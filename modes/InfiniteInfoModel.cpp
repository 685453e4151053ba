/*
 * Declares to Bean how an "infiniteInfoModel" record is decoded, under the name GameData looks up
 * for a single element or for its "_list" form.
 */
#include "modes/InfiniteInfoModel.h"

void InfiniteInfoModel::init() {
  using M = InfiniteInfoModel;
  // The quoted names are the ones used in the data, so renaming a member must leave them alone. A
  // member added without an entry here is not decoded and keeps its default.
  Bean::setBeanFieldData<M>(
      "infiniteInfoModel",
      { Bean::field("seq", &M::seq), Bean::field("name", &M::name), Bean::field("wave", &M::wave),
        Bean::field("map_time", &M::map_time), Bean::field("map_length", &M::map_length),
        Bean::field("map_tile", &M::map_tile), Bean::field("gen_script", &M::gen_script),
        Bean::field("monster", &M::monster), Bean::field("enemy_castle", &M::enemy_castle),
        Bean::field("use_key", &M::use_key), Bean::field("gen_pool_id_list", &M::gen_pool_id_list),
        Bean::field("mon_pool_id_list", &M::mon_pool_id_list),
        Bean::field("enhance_wave1", &M::enhance_wave1),
        Bean::field("enhance_wave2", &M::enhance_wave2),
        Bean::field("enhance_wave3", &M::enhance_wave3),
        Bean::field("enhance_wave4", &M::enhance_wave4),
        Bean::field("enhance_wave5", &M::enhance_wave5) });
}
