/*
 * Maps the record of a tower floor and turns its monster text into a list. Reading the record does
 * not fill that list: procMonster has to run once `monster` is set, and again if it changes.
 */
#include "modes/tower/TowerInfoModel.h"

void TowerInfoModel::init() {
  using M = TowerInfoModel;
  Bean::setBeanFieldData<M>(
      "towerInfoModel",
      { Bean::field("tower_id", &M::tower_id), Bean::field("seq", &M::seq),
        Bean::field("name", &M::name), Bean::field("monster", &M::monster),
        Bean::field("npc_type", &M::npc_type), Bean::field("npc_id", &M::npc_id),
        Bean::field("map_tile", &M::map_tile), Bean::field("map_length", &M::map_length),
        Bean::field("enemy_castle", &M::enemy_castle), Bean::field("gen_script", &M::gen_script),
        Bean::field("money", &M::money), Bean::field("medal", &M::medal),
        Bean::field("silver", &M::silver) });
}

void TowerInfoModel::procMonster() {
  // Cleared first, so the "||" case ends with an empty list, not with that of an earlier run.
  monsterList.clear();
  if (monster.find("||") != std::string::npos) return;
  monsterList = MonsterInfo::parseList(monster);
}
