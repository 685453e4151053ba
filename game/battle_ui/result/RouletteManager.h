#pragma once
// The reward roulette: five reward slots in a row and an aim that jumps
// along them, three full cycles and on to the won slot, where it lights up
// and plays its arrow; one second later the spin has ended. Rewards the
// battle's stage advertises can be marked special, and the fill makes sure
// enough of them show.
//
// Scene: `aimObj` with the children "선택빛" (the stop light) and "화살표"
// (an Animator with the trigger "arrowPlay"); `rouletteSlot`, left to
// right, each with a DRouletteItemSlot. Both are found below the roulette's
// object ("aim", "slot1".."slot5") when the scene does not set them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "rewards/RewardItem.h"

class RouletteManager : public engine::Component {
public:
  static constexpr int SPECIAL_REWARD_NUM = 2;
  static constexpr int ITEM_NUM = 5;
  static constexpr int MAX_SPIN = 3;
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kEndDelaySeconds = 1.0f;
  // The built-in arrow controller used when the scene's animator has none.
  static constexpr const char* kArrowController = "Defence/Animation/RouletteArrow";

  static void registerType();

  void awake() override;

  // Light off, slots cleared, 15 moves planned and none made.
  void prepare();
  // A reward of the type and id the stage advertises (silver: of the
  // advertised amount too; the last advertised entry of a type and id
  // decides).
  static bool checkSpecialReward(const RewardItem& reward);
  static int getSpecialCount(const std::vector<RewardItem>& rewards);
  // The won reward first in `rewards`; it ends in slot `targetNum`. Puts
  // advertised rewards into entries 1 to 4 until enough of them show.
  void initRouletteItem(std::vector<RewardItem> rewards, int targetNum);
  // The same in the list's order, nothing marked special.
  void initRouletteItemMain(std::vector<RewardItem> rewards, int targetNum);
  // Starts a spin (also a second one: the end flag is cleared).
  void startRoulette();
  void rollingAim();
  void showFinishEffect();
  bool isEnd() const { return endFlag; }
  void endAction() { endFlag = true; }
  void SetEndFlag(bool flag) { endFlag = flag; }

  engine::ObjectHandle aimObj;
  std::vector<engine::ObjectHandle> rouletteSlot;
  engine::ObjectHandle targetPos;
  bool endFlag { false };
  int rewardNum { 2 };
  int maxMoveCount { 0 };
  int curMoveCount { 0 };

private:
  void placeRewards(std::vector<RewardItem>& rewards, int targetNum, bool markSpecial);
  int slotCount() const { return static_cast<int>(rouletteSlot.size()); }
};
