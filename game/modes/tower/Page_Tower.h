#pragma once
// The tower page, the one page of "scTower": the floor column scrolled to
// the floor of interest, the keys, medals and ranks, the panel of the run's
// status (not joined with its difficulty chooser, in progress, defeated,
// won), the selected floor's enemies or boss and its rewards, and the
// join, fight, give-up, collect, deck, rank, boss and back buttons with the
// NPC buff choice. It sends nothing itself: every action goes through
// TowerLogic, and the page rebuilds on TowerLogic's change notice.
//
// Children below the page object (see the scene): "scroll" (ScrollRect)
// with "scroll/Viewport/Content" (the rows' parent, whose height is set);
// "header/keyPanel", "header/towerMedalPanel", "header/textMyRank",
// "charSD/textTitle"; the not-joined panel "none/..." ("btnIn" with
// "textInCount", "imgInitTitle", "imgInitClear" with "txtInitClear",
// "stageSelect" with "adder" (CountAdder), "minus", "plus", "btnMax" (each
// pressable only where it changes the value or tells of the next level),
// "textCurStageIndex",
// "textEnhanceInfo", "textCurSeqInfo", "textlastName"); "objClearBuff"
// with "texBufEnemy", "textBufSilver", "textBufTowerMedal"; the floor panel
// "floor/..." ("imgTryTitle" with "txtTryTitle" and "txtEnhance",
// "imgTryNormalBg", "imgTryBossBg", "textBuf" (the run's buff lines),
// "btnTry", "objMoneyIn" with "textMoneyIn", "rewards/imgTryReward1" to 3
// with "textRewardMoney", "textRewardMedal", "textRewardSilver", "goBossSet"
// with "enemyBSpine", "enemyBName", "bossPuzzleBg", "txtEnhanceBoss",
// "txtBossEnhance"); every text of a panel stands under an object the
// reset hides, so no panel leaves a line behind;
// "objCardDeploy" (the deck shortcut, with "btnNpc", pressable while the
// run offers an NPC choice); "btnReward", "firstRewardSlot" with
// "firstRewardSlotObj" and "firstRewardSlotContainer"; "btnBack",
// "menu/btnDis" (the give-up, shown during a run), "menu/btnTowerBoss/goImgNew", "objSelectNpc"
// with "npcSlot1".."3", "Roulette" (RouletteManager), "lastSlot", "objLastReward", "tuto_arrow",
// "go_tutorial_layer", "button_show_tutorial_layer". Scene-set lists: "textRanks" (ranks 1 to 5),
// "imgInitEnhances", "imgTryRewards", "goEnemys" (each with children "spine" and "txtName"),
// "bossPuzzles", "img_checks" (one a deck number).

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle_ui/result/RouletteManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/TowerMedalPanel.h"
#include "modes/tower/NpcSlot.h"
#include "modes/tower/TowerSlot.h"
#include "rewards/RewardItem.h"
#include "shell/CountAdder.h"
#include "shell/KeyPanel.h"
#include "shell/RemainTimer.h"

class TowerInfoModel;

class Page_Tower : public engine::Component {
public:
  static constexpr int kRowHeight = 218;
  static constexpr int kColumnPadding = 362;
  // The part of the padding below the lowest floor.
  static constexpr int kColumnFoot = 40;
  static constexpr int kRankSeconds = 10;

  // A fight press waits for its start: back and a second press do nothing.
  static inline bool locked = false;
  // Filled by whoever starts the roulette; nothing in the tower does.
  static inline std::optional<std::vector<RewardItem>> RouletteRewards;
  static inline int rewardNum = 0;

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  // --- Called by the tower store and the rows ---
  void Build();
  void setSeqUpdate(bool update) { seqUpdate = update; }
  void onClickSlot(int seqNum);
  void onClickBack();

  // --- Buttons ---
  void onClickJoin();
  void ConfirmJoinOtherEnhance();
  void onClickTry();
  void loadedClickTry();
  void onClickInit();
  void onClickDis();
  void onInit();
  void onClickReward();
  void onClickCard();
  void onClickRank();
  void onClickTowerBoss();
  void onClickCharSD();
  void onClickDeckNum(int deck);
  void ClickButtonMaxStageIndex();
  void openBuffSelect();
  void closeBuffSelect();
  void showTutorialLayer();
  void closeTutorialLayer();
  void showRoulette();
  void afterRoulette();
  // The chooser's plus and minus buttons, held down and let go.
  void stagePlus();
  void stageMinus();
  void stageRelease();

  // --- Read by the page and its tests ---
  // A met boss waits with a complete puzzle and its card unclaimed.
  static bool checkRewardCard();
  // The column's vertical position (0 bottom, 1 top) for the floor shown.
  static float columnPosition(int curSeq, int count);
  int chooserValue() const;
  void SetCurStageIndexText();
  void ShowNextUpdateInfoPopup();

  int curSeq { 0 };
  bool seqUpdate { true };
  std::map<int, engine::Handle<TowerSlot>> base_slots;
  engine::Handle<TowerSlot> lastTowerSlot;
  // Held by pointer, as a countdown cannot be copied; made when first shown.
  std::shared_ptr<RemainTimer> rankTimer;
  bool show_tutorial_layer { false };
  std::vector<engine::ObjectHandle> firstRewardSlotObjs;
  std::vector<engine::Handle<engine::SkeletonGraphic>> enemySpines;
  std::vector<engine::Handle<engine::Text>> enemyNames;

  // --- Scene objects ---
  engine::Handle<engine::ScrollRect> scroll;
  engine::ObjectHandle rectScrollContent;
  engine::ObjectHandle sizeRectScrollContent;
  engine::Handle<KeyPanel> keyPanel;
  engine::Handle<TowerMedalPanel> towerMedalPanel;
  std::vector<engine::Handle<engine::Text>> textRanks;
  engine::Handle<engine::Text> textMyRank;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Button> btnIn;
  engine::Handle<engine::Text> textInCount;
  engine::Handle<engine::Animator> animat;
  engine::ObjectHandle imgInitTitle;
  engine::ObjectHandle imgInitClear;
  engine::Handle<engine::Text> txtInitClear;
  std::vector<engine::ObjectHandle> imgInitEnhances;
  engine::ObjectHandle stageSelect;
  engine::Handle<CountAdder> stageCountAdder;
  engine::Handle<engine::Button> btnStageMinus;
  engine::Handle<engine::Button> btnStagePlus;
  engine::Handle<engine::Button> btnStageMax;
  engine::Handle<engine::Text> textCurStageIndex;
  engine::Handle<engine::Text> textEnhanceInfo;
  engine::Handle<engine::Text> textCurSeqInfo;
  engine::ObjectHandle objClearBuff;
  engine::Handle<engine::Text> texBufEnemy;
  engine::Handle<engine::Text> textBufSilver;
  engine::Handle<engine::Text> textBufTowerMedal;
  engine::Handle<engine::Text> textlastName;
  engine::ObjectHandle imgTryTitle;
  engine::Handle<engine::Text> txtTryTitle;
  engine::ObjectHandle imgTryNormalBg;
  engine::ObjectHandle imgTryBossBg;
  std::vector<engine::ObjectHandle> imgTryRewards;
  engine::Handle<engine::Text> txtEnhance;
  engine::Handle<engine::Text> txtEnhanceBoss;
  engine::Handle<engine::Button> btnTry;
  engine::ObjectHandle objCardDeploy;
  engine::Handle<engine::Button> btnNpc;
  engine::ObjectHandle objMoneyIn;
  engine::Handle<engine::Text> textMoneyIn;
  engine::Handle<engine::Text> textRewardMoney;
  engine::Handle<engine::Text> textRewardMedal;
  engine::Handle<engine::Text> textRewardSilver;
  engine::Handle<engine::Text> textBuf;
  std::vector<engine::ObjectHandle> goEnemys;
  engine::ObjectHandle goBossSet;
  engine::Handle<engine::SkeletonGraphic> enemyBSpine;
  engine::Handle<engine::Text> enemyBName;
  engine::Handle<engine::RawImage> bossPuzzleBg;
  std::vector<engine::Handle<engine::RawImage>> bossPuzzles;
  engine::Handle<engine::Text> txtBossEnhance;
  engine::Handle<engine::Button> btnReward;
  engine::ObjectHandle firstRewardSlot;
  engine::ObjectHandle firstRewardSlotObj;
  engine::ObjectHandle firstRewardSlotContainer;
  engine::Handle<engine::Button> btnBack;
  engine::Handle<engine::Button> btnDis;
  engine::ObjectHandle goImgNew;
  std::vector<engine::ObjectHandle> img_checks;
  engine::ObjectHandle objSelectNpc;
  engine::Handle<NpcSlot> npcSlot1;
  engine::Handle<NpcSlot> npcSlot2;
  engine::Handle<NpcSlot> npcSlot3;
  engine::Handle<RouletteManager> Roulette;
  engine::ObjectHandle lastSlot;
  engine::ObjectHandle objLastReward;
  engine::ObjectHandle tuto_arrow;
  engine::ObjectHandle go_tutorial_layer;
  engine::ObjectHandle button_show_tutorial_layer;

private:
  void subscribe(bool on);
  // The chooser's minus, plus and max buttons take a press only where it
  // does something.
  void setChooserPressable(const CountAdder& c);
  void setTimerRank();
  void InitEnhanceData();
  void BuildTutorial();
  void resetPanels();
  void BuildNone();
  void BuildIn(const std::shared_ptr<TowerInfoModel>& m);
  void BuildDefeat(const std::shared_ptr<TowerInfoModel>& m);
  void BuildWin();
  void BuildTower();
  static void place(engine::Object& row, engine::Object& column, int k);
  void showFloorRewards(const TowerInfoModel& m, int n);
  void showDifficultySummary(int n, bool withPanel);
  void showPreview(const TowerInfoModel& m);
  void SetFirstReward(int d);
  std::string curSeqInfo(int n) const;
  std::string towerLine() const;
  void setButtonsPressable(bool on);
  engine::Routine rouletteWait();

  bool m_subscribed { false };
  bool m_enemiesCollected { false };
  // The chooser value the chooser's texts show; none: to be drawn.
  std::optional<int> m_chooserShown;
  engine::RoutineHandle m_roulette;
};
