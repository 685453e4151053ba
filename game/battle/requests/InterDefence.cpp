/*
 * Manages the life of the shared battle record. initInterDefence cleans the per-battle part and
 * raises onDefence, the flag Defence::start checks before it prepares a battle, and reset lowers
 * it again. The infinite buffs are held twice, as models and as flat rows, and both are replaced
 * in one setter so they stay in step.
 */
#include "battle/requests/InterDefence.h"

#include "battle/DefenceMain.h"
#include "battle/requests/DefenceCrypt.h"
#include "battle/sides/DMBase.h"
#include "campaign/Puzzle.h"
#include "campaign/StageModel.h"
#include "cards/Card.h"
#include "equipment/Equip.h"
#include "growth/Buf.h"
#include "growth/PlayerLord.h"
#include "growth/Research.h"
#include "modes/infinite/InfiniteBufModel.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "protocol/PlayerData.h"
#include "social/WarOppo.h"

void InterDefence::setInfiniteBufModelList(std::vector<std::shared_ptr<InfiniteBufModel>> list) {
  infiniteBufs = std::move(list);
  infiniteBufFlat.clear();
  // A null model stays in infiniteBufs but gets no flat row, so positions in the two lists need
  // not match: three entries with one null give two rows.
  for (const auto& b : infiniteBufs)
    if (b)
      infiniteBufFlat.push_back({ b->buf_idx1, b->buf_idx2, b->buf_idx3, b->value, b->pool_id });
}

void InterDefence::initInterDefence() {
  stageModel.reset();
  infiniteInfoModel.reset();
  // Passing an empty list through the setter empties the flat view too.
  setInfiniteBufModelList({});
  onDefence = true;
  DefenceMain::result = DefenceMain::DefenceResult::None;
  prev_playpoint = 0;
  cur_playpoint = 0;
  prev_honor = 0;
  cur_honor = 0;
  map.reset();
  base1.reset();
  base2.reset();
  oppoInfo.reset();
  inf_boss_clear_cond.clear();
}

float InterDefence::getOppoBanqBufType(int /*type*/) {
  float sum = 0;
  for (const auto& buf : oppoBufList) {
    if (!buf) continue;
    // A null entry or an id without a table row adds nothing: rows worth 5 and 3 plus an unknown
    // id give 8.
    if (auto row = PlayerData::getBufModel<BufModel>(buf->buf_id)) sum += row->value;
  }
  return sum;
}

std::string InterDefence::lastKey() {
  return defenceCrypt ? defenceCrypt->key : std::string();
}

void InterDefence::reset() {
  onDefence = false;
  isTutorial = false;
  stageName.clear();
  type = DefenceType::TUTORIAL;
  stageModel.reset();
  defenceCrypt.reset();
  sectionId = sectionIdx = stageIdx = stageType = defenceType = targetId = 0;
  prev_playpoint = cur_playpoint = prev_honor = cur_honor = 0;
  map.reset();
  base1.reset();
  base2.reset();
  playerCardList.clear();
  oppoCardList.clear();
  oppoResearchList.clear();
  oppoEquipDict.clear();
  oppoPuzzledict.clear();
  oppoBufList.clear();
  oppoPlayerLordList.clear();
  oppoInfo.reset();
  isTestMode = false;
  testTime = 0;
  isAlreadyInit = false;
  enemyCastle = 0;
  infiniteInfoModel.reset();
  inf_boss_clear_cond.clear();
  setInfiniteBufModelList({});
}
