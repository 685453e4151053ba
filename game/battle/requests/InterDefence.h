#pragma once
// The inputs of the current battle, one process-wide record. A page writes
// the fields that identify the battle and calls DefenceLogic::defenceStart;
// the start answer fills the rest; the battle and its end request read it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/requests/DMMap.h"
#include "cards/CardHooks.h"

class BufModel;
class Buf;
class Card;
class DefenceCrypt;
class DMBase;
class Equip;
class InfiniteBufModel;
class InfiniteInfoModel;
class PlayerLord;
class Puzzle;
class Research;
class StageModel;
class WarOppo;

class InterDefence {
public:
  enum class DefenceType : int {
    TUTORIAL = 0,
    DEFENCE = 1,
    PVP = 2,
    RAID = 3,
    TOWER = 4,
    INFINITE = 5
  };

  static inline bool onDefence = false;
  static inline bool isTutorial = false;
  static inline std::string stageName;
  static inline DefenceType type = DefenceType::TUTORIAL;
  static inline std::shared_ptr<StageModel> stageModel;
  static inline std::shared_ptr<DefenceCrypt> defenceCrypt;
  static inline int sectionId = 0;
  static inline int sectionIdx = 0;
  static inline int stageIdx = 0;
  static inline int stageType = 0;
  static inline int defenceType = 0;
  static inline int targetId = 0;
  static inline int prev_playpoint = 0;
  static inline int cur_playpoint = 0;
  static inline int prev_honor = 0;
  static inline int cur_honor = 0;
  static inline std::shared_ptr<DMMap> map;
  static inline std::shared_ptr<DMBase> base1;
  static inline std::shared_ptr<DMBase> base2;
  static inline std::vector<std::shared_ptr<Card>> playerCardList;
  static inline std::vector<std::shared_ptr<Card>> oppoCardList;
  static inline std::vector<std::shared_ptr<Research>> oppoResearchList;
  static inline std::map<int, std::shared_ptr<Equip>> oppoEquipDict;
  static inline std::map<int, std::shared_ptr<Puzzle>> oppoPuzzledict;
  // Kept for the whole process and never destroyed: a buff's countdown
  // timer must not outlive the tick source at exit.
  static inline std::vector<std::shared_ptr<Buf>>& oppoBufList =
      *new std::vector<std::shared_ptr<Buf>>();
  static inline std::vector<std::shared_ptr<PlayerLord>> oppoPlayerLordList;
  static inline std::shared_ptr<WarOppo> oppoInfo;
  static inline bool isTestMode = false;
  static inline int testTime = 0;
  static inline bool isAlreadyInit = false;
  static inline int enemyCastle = 0;
  static inline std::shared_ptr<InfiniteInfoModel> infiniteInfoModel;
  static inline std::string inf_boss_clear_cond;

  // The player's infinite buffs. Set through setInfiniteBufModelList, which
  // also refreshes the flat view the card rules read without allocating.
  static const std::vector<std::shared_ptr<InfiniteBufModel>>& infiniteBufModelList() {
    return infiniteBufs;
  }
  static void setInfiniteBufModelList(std::vector<std::shared_ptr<InfiniteBufModel>> list);
  static const std::vector<InfiniteBuf>& infiniteBufView() { return infiniteBufFlat; }

  // Resets the record for a new battle; the type, key, ids, card lists,
  // opponent lists and test fields stay.
  static void initInterDefence();
  static void initDefenceType() { defenceType = 1; }
  // The summed value of the opponent's banquet buffs; type selects nothing.
  static float getOppoBanqBufType(int type);
  // The battle key of the start answer; "" without one.
  static std::string lastKey();

  // Everything back to the process defaults (tests).
  static void reset();

private:
  static inline std::vector<std::shared_ptr<InfiniteBufModel>> infiniteBufs;
  static inline std::vector<InfiniteBuf> infiniteBufFlat;
};
