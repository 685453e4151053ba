#pragma once
// The battle scene's start banner and result screen. There is one battle at
// a time, so nearly everything is class-wide: the scene objects of both
// screens (found again by path at each battle's preparation; a missing
// object is logged and skipped) and the values the result panels show.
//
// Every timed step runs on the popup clock `time`, which advances only while
// the battle is prepared or shows its result, so nothing scheduled here fires
// while the battle is played or paused; each battle's preparation starts it
// from 0, so one battle's banner takes the same frames every time. The code is split by theme:
// PopupDefenceOver.cpp (objects, preparation, clock, routines),
// ...Banner.cpp (start banner and versus screen), ...Values.cpp (panel
// values and reward slots), ...Buttons.cpp (buttons and keys),
// ...Victory.cpp, ...Bars.cpp (experience and war bars), ...Defeat.cpp
// (lose panels, automatic repeat and the infinite actions).

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "protocol/Response.h"

class Card;
class RewardItem;
class LoadTarget;
namespace engine {
class Texture;
}

class PopupDefenceOver : public engine::Component {
public:
  using Action = std::function<void()>;
  using H = engine::ObjectHandle;
  using Rewards = std::vector<BeanPtr>;

  static constexpr int PVP_START_UNIT_NUM = 4;

  static void registerType();
  // Back to the first-use defaults (tests).
  static void reset();

  void awake() override;
  void onDestroy() override;
  void update() override;

  // --- Objects, clock and routines ---
  static void prepare();
  void updateTime(float dt);
  // Calls the action once the popup clock has advanced by delay; a delay of
  // 0 calls it inside the start of the routine.
  engine::Routine resultInvoke(float delay, Action action);
  engine::Routine checkRouletteEnd();
  // Starts resultInvoke on the instance (nothing without one).
  static void later(float delay, Action action);

  // --- Start banner ---
  static void showDefenceStart();
  static void showStartIcon();
  static void hideStartBg();
  static void startAnimation();
  static void warVsPlay();
  static void appearUI();
  static void gameStart();
  static void setWarStart();
  static void cardSortByGrade(std::vector<std::shared_ptr<Card>>& cards);
  static std::shared_ptr<Card> findUnitCard(std::vector<std::shared_ptr<Card>>& cards,
                                            int unitClass);
  static void setWarStartUnit(const H& figure, const std::string& image);

  // --- Values and rewards ---
  static void InitGameOver();
  static void setCardRewards(const Rewards& cards);
  static int getDuplicateCardRewardAmount(int cardId);
  static void setReward(const Rewards& rewards);
  static void setWarReward(const BeanPtr& reward, int result);
  static void setTowerReward(const Rewards& rewards);
  static void setInfiniteReward(const Rewards& rewards, bool popup, int next);
  static void setInfiniteLoseReward(const Rewards& rewards);
  static void setAdviceText();
  static void setAdviceText(const std::string& text);
  static void setStageText(const std::string& name);
  static void setPlayPoint();
  static void setGradeImage(std::shared_ptr<const engine::Texture> texture,
                            const LoadTarget& target);

  // --- Buttons (bound in the scene) ---
  void btnWin1();
  void btnWin2();
  void btnWin3();
  void gotoMain();
  void doRetry();
  void doExit();
  void clickInfiniteBtnWin();
  void clickInfiniteBtnBack();
  void clickBtnInifniteLose();
  void clickInfiniteBtnStopLose();
  void btnWinAutoRepeatStop();
  void btnLoseAutoRepeatStop();
  void clickInfiniteBtnNext();
  // The result keys of one frame.
  void handleKeys();

  // --- Victory ---
  static void showGameOver(int result);
  static void setWinPopup();
  static void startBlack();
  static void playWinExp();
  static void NameAppear();
  static void LevelAppear();
  static void NoticeAppear();
  static void playWinNext();
  static void rewardAppear1();
  static void rewardAppear2();
  static void rewardAppear3();
  static void showRoulette();
  static void afterRoulette();
  void buttonAppear();
  void rewardAppear3ByName();
  static void playWarWinExp();
  static void playWarWinNext();
  static void playTowerWinReward();
  static void towerRewardAppear1();
  static void towerRewardAppear2();
  static void towerRewardAppear3();
  static void towerWinBtnAppear();
  static void playInfiniteReward();
  static void infiniteWinBtnAppear();
  static void setHonor();

  // --- Bars ---
  static void expBarPlay(float endRatio);
  void showLevelUp(float curRatio);
  static void hideLevelUp();
  static void showPlayPoint();
  static void showHonor();
  static void playWarLoseReward();
  static void expBarPlayWarLose(float endRatio);
  void showLevelDown(float curRatio);
  static void hideLevelDown();
  static void setHonorLose();
  static void showHonorLose();
  // The bar's fill (its x scale); 0 without the bar.
  static float fillOf(const H& bar);
  static void setFill(const H& bar, float fill);

  // --- Defeat, automatic repeat and the infinite actions ---
  static void setLosePopup();
  static void loseBgAppear();
  static void loseImageAppear();
  static void loseEtcAppear();
  static void playWarLoseNext();
  static void setInfLosePopup();
  engine::Routine AutoRepeatWinCoroutine();
  engine::Routine AutoRepeatLoseCoroutine();
  static void loadedBtnWin1();
  static void InfiniteNext();
  static void InfiniteBack();
  static void NoInfiniteBack();
  static void endAutoRepeat();

  // The running automatic-repeat countdown.
  engine::RoutineHandle lastRoutine;

  static inline engine::Handle<PopupDefenceOver> instance;

  static inline H loadingBlack;
  static inline float expRatio = 0;
  static inline bool isFirst = false;
  static inline H startBg, startText, startTextBg, startIcon;
  static inline H PopupWin, PopupLose, PopupWarStart, warStartBg, warStartPlayer1, warStartPlayer2;
  static inline std::vector<H> warPlayer1Char, warPlayer2Char;
  static inline H PopupWarEnd, warGradeImage, warExpObj, warImageExp, warTextExp, warRewardSlot,
      warTextNotice, warExpNotice, warWinButton;
  static inline H warLoseRewardSlot, warLoseButton, warLoseButtonNew;
  static inline H levelupObj, txt_levelup;
  static inline H warLoseBg, warLoseExpObj, warLoseTextNotice, warLoseExpNotice, warLoseImageExp,
      warLoseTextExp, warLoseGradeImage, warLoseBgTip;
  static inline H PopupTowerEnd, towerWinButton;
  static inline std::vector<H> towerRewardSlot = std::vector<H>(3);
  static inline H WinBlackBG, WinExp, TextName, TextLevel, TextNotice, ExpNotice, hottime_exp,
      hottimePoint, ImageExp, textExp, pointObj, pointIcon, pointBg, pointText;
  static inline H honorObj, honorIcon, honorText, honorLoseObj, honorLoseIcon, honorLoseText;
  static inline H WinReward, Roulette;
  static inline std::vector<H> rewardSlots = std::vector<H>(3);
  static inline H winButtons, tutorialWinButtons, tutorialLoseButtons;
  static inline H LoseBlackBG, TextBgAdvice, TextAdvice, LoseButtons;
  static inline H autoRepeatWin, autoRepeatLose, txtAutoRepeatWin, txtAutoRepeatLose,
      txtAutoRepeatWinCount, txtAutoRepeatLoseCount;
  static inline H autoRepeatWinInf, autoRepeatLoseInf, txtAutoRepeatWinInf, txtAutoRepeatLoseInf,
      txtAutoRepeatWinCountInf, txtAutoRepeatLoseCountInf;
  static inline std::string userName;
  static inline int userLevel = 0;
  static inline int userOrgLevel = 0;
  static inline int userOrgGrade = 0;
  static inline int userGrade = 0;
  static inline float userCurExp = 0;
  static inline float userNeedExp = 0;
  static inline float userGainExp = 0;
  static inline float time = 0;
  static inline H go_result_victory_canvas, uifx_infinite_victory;
  static inline std::vector<H> infinite_reward_item_win, infinite_reward_item_lose;
  static inline H infinite_continue_button, infinite_stop_button, infinite_end_button,
      infinite_victory_area_img;
  static inline H uifx_infinite_defeat, infinite_lose_end_button, infinite_lose_stop_button,
      infinite_lose_area_img;
  static inline H txt_area_title_win, txt_area_title_lose;
  static inline std::vector<H> list_area_on_win, list_area_on_lose;
  static inline H go_advice_text_win, go_advice_text_win_lvup, go_advice_text_defeat,
      go_advice_text_defeat_lvup;
  static inline std::map<int, std::shared_ptr<Card>> cardRewardsDict;
  static inline int cntReward = 0;
  static inline std::vector<std::shared_ptr<RewardItem>> towerItemGet;

private:
  static void prepareStart();
  static void prepareWin();
  static void prepareLose();
  static void prepareWarStart();
  static void prepareWar();
  static void prepareTower();
  static void prepareInfinite();
  static void prepareLevelUp();
  static void startStageExpFill();
  static void startWarValues();
  static void startInfiniteValues();
  static void backToCampaign();
  static void storyHandOff();
  static void showRepeatCountdown(const H& panel, bool win);
};
