#pragma once
// The battle HUD over a running lane battle: the castle bars, the money
// bar, the hand and queue slots, the castle upgrade and castle-attack
// buttons, the clock with its notices and count-down, the objective banner,
// the infinite-mode wave displays and reward strip, the PvP skill bar, the
// speed-up, auto-play and tutorial-skip controls and the combination-buff
// lists. One HUD per battle scene; its state is class-wide. prepare looks
// every object up again by its path at the start of each battle (a missing
// object is logged and skipped) and lays the HUD out for the battle's mode.
//
// The speed-up, auto-play, repeat and tutorial-skip handlers are bound to
// the scene's buttons and act on the instance; the stored choices live in
// the key-value store ("autodefence", "boostdefence", "boosttower").

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

class Card;
class DMBase;
class DefenceCard;
class DefenceCardObject;
class LoadTarget;
namespace engine {
class Text;
}

class DefenceUI : public engine::Component {
public:
  static constexpr int ENTRY_NUM = 5;
  static constexpr const char* kCardTemplate = "Defence/UI/CardObject";
  static constexpr const char* kPauseButton = "캔버스/상단/일시정지";

  static void registerType();

  void awake() override;
  void onDestroy() override;

  // --- Class-wide operations ---
  static void prepare();
  static void updateTime(float time);
  static void showRemainTime(int time);
  static void hideRemainTime();
  static void playCountDown(int time);
  static void hideCountDown();
  static void showSubmissionText();
  static void playSubmissionText();
  static void fadeSubmissionText();
  static void hideSubmissionText();
  static void playWaveSubmissionText();
  static std::string getSubmissionText();
  static std::string getInfSubmissionText();
  static void setTextWave(int curNum, int maxNum);
  static void setTextUnitCount(int num);
  static void updateUpgradeCost(const DMBase& side);
  static void updateLevelText(const DMBase& side);
  static void showBottomBtnText();
  static void hideBottomBtnText();
  static void refreshUpgradeLevelText();
  static void showStageText();
  static void hideStageText();
  static void checkUpgrade(const DMBase& side);
  static void checkCastleAttack(const DMBase& side);
  static void clearUI() {}
  static void updateMoney(float money, float cap);
  static void setPvpSkillSlot(const std::vector<std::shared_ptr<Card>>& cards);
  // The skill cards the slots show, in slot order: the fourth, second,
  // third and first skill card found (missing ones skipped).
  static std::vector<std::shared_ptr<Card>> pvpSlotCards(
      const std::vector<std::shared_ptr<Card>>& cards);
  // --- The hand ---
  static void registerCard(DefenceCard& dc);
  static void imageLoaded(std::shared_ptr<const engine::Texture> texture, const LoadTarget& to);
  static void initCard();
  static void fillHand(int idx, const engine::ObjectHandle& go);
  static DefenceCardObject* cardView(const engine::ObjectHandle& go);

  static void setAutoInit();
  static void setBoostInit();
  static void setBoostTowerInit();
  static void hideBoostBtn();
  static void hideBoostTowerBtn();
  static void setAutoBtn(bool flag);
  static void setBoostBtn(bool flag);
  static void KeyBoostBtn();

  // --- Bound to the scene's buttons ---
  void txtMessage(const std::string& message);
  void autoOn();
  void autoOff();
  void boostMode1_On();
  void boostMode2_On();
  void boostModeOff();
  void boostMode1Tower_On();
  void boostMode2Tower_On();
  void boostModeOffTower();
  void onClickAutoRepeat();
  void RepeatEnd();
  void RepeatContinue();
  void onClickTutorialSkip();
  void skipTutorial();
  void closeSkipTutorialPopup();
  // The castle buttons act as their keys (S and D).
  void onClickCastleAttack();
  void onClickCastleUpgrade();

  engine::ObjectHandle txtTmpMessage;

  static inline engine::Handle<DefenceUI> instance;

  static inline engine::ObjectHandle upperUI, downUI, canvas, playerBar, enemyBar;
  static inline engine::ObjectHandle btnCastleAttack, castleAttackDisable;
  static inline engine::ObjectHandle btnCastleUpgrade, castleUpgradeDisable, castleUpgradeMax;
  static inline engine::ObjectHandle towerEnemySlot;
  static inline std::array<engine::ObjectHandle, 4> enemySlots;
  static inline engine::ObjectHandle playerMoneyBar, eff_ReadyArrow, castleAtkPrepareText;
  static inline engine::ObjectHandle castleAttackCooltime, tutorialObject;
  static inline std::shared_ptr<const engine::Template> cardTemplate;
  static inline engine::ObjectHandle canvasStage;
  static inline std::array<engine::ObjectHandle, ENTRY_NUM> slot;
  static inline engine::ObjectHandle qSlot;
  static inline std::array<engine::ObjectHandle, ENTRY_NUM> slotEffObject;
  static inline engine::ObjectHandle stageNameLabel, stageText, upgradeCostText;
  static inline engine::ObjectHandle eff_readyGold, eff_readyGoldGauge, levelText;
  static inline engine::ObjectHandle upgradeEffObject, castleAtkEffObject, timeText;
  static inline engine::ObjectHandle cutScene, timeWarning, countDownObject, remainTimeNotice;
  static inline engine::ObjectHandle smTextObject, smBgObject, bossCutScene;
  static inline engine::ObjectHandle defenceModeText, txt_inf_defenceType;
  static inline engine::ObjectHandle boostButtons, btnBoost1, btnBoost2, btnBoostOff;
  static inline engine::ObjectHandle boostButtonsTower, btnBoost1Tower, btnBoost2Tower,
      btnBoostOffTower;
  static inline engine::ObjectHandle btnAuto, btnAutoOn, btnAutoOff, btnAutoRepeat;
  // Whole seconds last written to the clock; -1 after prepare, so every
  // battle draws its first second.
  static inline int curTime = -1;
  static inline engine::ObjectHandle objWaveCount, objWave, txtWaveCount, txtUnitCount, txtWave;
  static inline engine::ObjectHandle backWaveEffect, backWaveText, waveFadeIn;
  static inline engine::ObjectHandle tensDigits, unitsDigits;
  static inline engine::ObjectHandle pvpBottom;
  static inline std::array<engine::ObjectHandle, 4> pvpSkillSlots;
  static inline engine::ObjectHandle inf_section_bar;
  static inline std::vector<engine::ObjectHandle> list_select;
  static inline engine::ObjectHandle inf_reward_list;
  static inline std::vector<engine::ObjectHandle> list_inf_slot_reward;
  static inline engine::ObjectHandle btn_tuto_skip;
  static inline engine::ObjectHandle combination_buff_list, enemy_combination_buff_list;

private:
  static void layoutMode();
  static void layoutInfinite();
  static void restoreSpeedAndAuto();
  static void setupTutorialSkip();
  static void applyBoost(int stored, bool tower);
  static void setBoost(float speed, int face, bool tower, bool store);
  static void setAuto(bool on, bool store);
  static void showRepeatFace();
  static void later(const char* name, double delay, void (*call)());
};
