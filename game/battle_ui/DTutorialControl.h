#pragma once
// The scripted lessons of the tutorial battle (the player's first battle)
// and of the combination tutorial stage. A fixed schedule on the tutorial's
// own clock (play time, which stands still during each lesson step) spawns
// demonstration units on both sides, moves and locks the camera, and at
// each step freezes the battle, shows the speech box with its text and
// arrow, hands the player exactly the money the lesson needs, and waits for
// one action: a touch, the asked card, the castle upgrade or the arrow rain.
// One tutorial runs at a time: the state is class-wide.
//
// It sits on the battle interface's tutorial window (DefenceUI
// tutorialObject), whose children are "화살표_카드", "화살표_업그레이드",
// "화살표_화살비" and "대사창/텍스트" (Text). The scene sets the five card
// arrows over the hand slots (`go_card_arrows`, slot 0 first; missing ones
// are skipped) and the back layer (`go_back_layer`).

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DTutorialControl : public engine::Component {
public:
  enum class ActionType : int {
    None = 0,
    Touch = 1,
    UseCard = 2,
    Upgrade = 3,
    ArrowRain = 4,
    CastleAtk = 5,
    NpcKill = 6,
    Npc10Kill = 7,
  };
  static constexpr int kCardArrows = 5;

  static void registerType();

  // While a step is shown: ends it once its action has come.
  void update() override;

  // Once, while the tutorial battle's scene is prepared.
  void initTutorial();
  // Every frame of play, with the frame's scaled time step.
  static void UpdateTutorial(float t);
  // Whether the card is the one the current step asks for.
  static bool checkNewTutorialUseCard(int id);
  // The player played a card, upgraded the castle or fired the arrow rain.
  static void tutorialAction(ActionType type, int cardId);

  // Set in the scene.
  engine::ObjectHandle go_back_layer;
  std::vector<engine::ObjectHandle> go_card_arrows;

  static inline engine::Handle<DTutorialControl> instance;
  static inline engine::ObjectHandle tutorialPopup;
  static inline engine::ObjectHandle cardArrow;
  static inline engine::ObjectHandle upgradeArrow;
  static inline engine::ObjectHandle castleArrow;
  static inline engine::ObjectHandle tipBoxObject;
  static inline std::array<engine::ObjectHandle, kCardArrows> card_arrows;
  static inline engine::ObjectHandle back_layer;
  static inline float timeFloat = 0;
  static inline int timeInt = 0;
  static inline int stageIdx = 0;
  static inline int tutorialStep = 1;
  static inline ActionType actionType = ActionType::None;
  static inline bool callbackFlag = false;
  static constexpr int allyCardDeckIndex1 = 5;
  static constexpr int allyCardDeckIndex2 = 1;
  static constexpr int allyCardDeckIndex3 = 2;
  static constexpr int allyCardDeckIndex4 = 3;
  static constexpr int allyCardDeckIndex5 = 4;
  static constexpr int enemyCardDeckIndex1 = 1;
  static constexpr int enemyCardDeckIndex2 = 2;
  static constexpr int enemyCardDeckIndex3 = 3;
  static constexpr int enemyCardDeckIndex4 = 4;
  static constexpr int enemyCardDeckIndex5 = 5;

  // Class-wide state back to the start (tests).
  static void reset();

private:
  static void updateTime(float t);
  static void checkTimeEventNew();
  static void tutorialBattleSchedule();
  static void combinationSchedule();
  static void showNewTutorialPopup();
  static void tutorialBattleStep();
  static void combinationStep();
  static void setTutorialText();
  // One unit of the enemy tutorial card on each side, mirrored.
  static void setTutorialChar(int enemyIndex);
  static void SetBaseMoney(int index);
  static void setMoney(float money);
  static void setArrowCardActive(int i, bool flag);
  static void setArrowCastleActive(bool flag);
  static void setArrowUpgradeActive(bool flag);
  static void checkWaitAction();
  static bool inTutorialBattle();
  static bool inCombinationTutorial();
  static void lockCamera(bool lock);
};
