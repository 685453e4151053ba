/*
 * Files one function under "modes" that declares the three infinite-dungeon records each time
 * GameData::init runs.
 */
#include "modes/ModesRecords.h"

#include "modes/InfiniteBossModel.h"
#include "modes/InfiniteBufModel.h"
#include "modes/InfiniteInfoModel.h"
#include "protocol/GameData.h"

void ModesRecords::install() {
  GameData::addRegistration("modes", [] {
    InfiniteInfoModel::init();
    InfiniteBufModel::init();
    InfiniteBossModel::init();
  });
}
