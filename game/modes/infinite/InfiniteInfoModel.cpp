/*
 * Binds the floor row's text keys to its members and expands two of its packed texts, monster and
 * reward, into the lists built on the client. Both proc methods read the raw members, so the row
 * must be filled before they run, and they leave the raw text as it was.
 */
#include "modes/infinite/InfiniteInfoModel.h"

#include "modes/TextPieces.h"
#include "shell/L.h"
#include "shell/Log.h"

void InfiniteInfoModel::init() {
  using M = InfiniteInfoModel;
  Bean::setBeanFieldData<M>(
      "infiniteInfoModel",
      { Bean::field("seq", &M::seq), Bean::field("name", &M::name),
        Bean::field("monster", &M::monster), Bean::field("use_key", &M::use_key),
        Bean::field("map_tile", &M::map_tile), Bean::field("map_length", &M::map_length),
        Bean::field("map_time", &M::map_time), Bean::field("enemy_castle", &M::enemy_castle),
        Bean::field("gen_script", &M::gen_script), Bean::field("wave", &M::wave),
        Bean::field("infinite_point", &M::infinite_point), Bean::field("reward", &M::reward),
        Bean::field("gen_pool_id_list", &M::gen_pool_id_list),
        Bean::field("mon_pool_id_list", &M::mon_pool_id_list),
        Bean::field("enhance_wave1", &M::enhance_wave1),
        Bean::field("enhance_wave2", &M::enhance_wave2),
        Bean::field("enhance_wave3", &M::enhance_wave3),
        Bean::field("enhance_wave4", &M::enhance_wave4),
        Bean::field("enhance_wave5", &M::enhance_wave5) });
}

std::string InfiniteInfoModel::GetName() const {
  return L::get(name).value_or(name);
}

// Assigns the whole list, so a repeated call replaces the earlier entries.
void InfiniteInfoModel::procMonster() {
  monsterList = MonsterInfo::parseList(monster);
}

void InfiniteInfoModel::procReward() {
  if (reward.empty()) return;
  // Without this a second call would append the same rewards again. It comes after the empty
  // check, so an empty text leaves an earlier list standing.
  displayRewardList.clear();
  for (std::string_view piece : textPieces(reward, ' ')) {
    RewardParse parsed = RewardItem::parse(piece);
    if (!parsed.reward) {
      Log::w("infinite floor " + std::to_string(seq) + ": reward code '" + std::string(piece) +
             "' unreadable, left out: " + parsed.error);
      // One bad code costs only its own entry; the codes after it are still read.
      continue;
    }
    displayRewardList.push_back(std::make_shared<RewardItem>(std::move(*parsed.reward)));
  }
}
