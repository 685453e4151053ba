#pragma once
// The campaign page ("stage"): the map with one marker place per chapter,
// the chapter list in tabs (1 normal, 2 hard, 3 day-of-week, 4 event), the
// stage list of the chapter in view and the stage detail window, from which
// stage battles start, stages clear instantly and the auto-repeat popup
// opens. The chapter and stage in view are class-wide: the instant-clear
// and auto-repeat popups read them. The page restores the view it saved in
// MapData before a battle or the card troop page.
//
// Fields set in the scene are listed in registerType(); the cell templates
// are the resources kChapRow and kStageRow. Actions: "onClickChap" (int),
// "onClickStage" (int), "changeMode" (int), "onClickDeckNum" (int), "close",
// "onClickBack", "onClickHome", "onClickCard", "onClickEventStage",
// "ClickRewardInfo", "ClickInstantInfo", "gotoSurvey", "onClickAttack",
// "onClickAttackByInstant", "onClickAttackByInstant5",
// "onClickInstantPopup", "onClickAutoRepeat", and the counter's
// "instantPlus", "instantMinus", "instantRelease".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/ChapListItem.h"
#include "campaign/Flag.h"
#include "campaign/SectionModel.h"
#include "campaign/StageListItem.h"
#include "campaign/StageModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "rewards/ItemSlot.h"
#include "rewards/RewardScroll.h"
#include "shell/CountAdder.h"

class Page_Stage : public engine::Component {
public:
  static constexpr const char* kChapRow = "UI/ListItem/ChapListItem";
  static constexpr const char* kStageRow = "UI/ListItem/StageListItem";
  static constexpr float kSlide = 500;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kScrollTopAbove = 0.85f;

  // --- Shared with the instant-clear and auto-repeat popups ---
  static inline int curSectionId = 0;
  static inline int curStageIdx = 0;
  static inline std::shared_ptr<StageModel> curStageModel;
  // Set while a battle start is under way.
  static inline bool locked = false;

  static void registerType();
  // Releases the start lock (the battle's refused start).
  static void unlock() { locked = false; }
  static void reset();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  // --- The page (browsing) ---
  void initPage();
  void PreBuildChap();
  void BuildViewMode();
  void Build();
  void BuildTop();
  void BuildSlot();
  void scrollUpdate();
  void SetDeckNum();
  void ClearActivePiece();
  void ClearSelectPiece();
  void ClearFlagPiece();
  void ClearSwordPiece();
  void initStageList();
  void initChapList();
  void DeleteBuildChap();
  void LoadPrevData();
  void onClickChap(int id);
  void onCompleteMove();
  void onClickStage(int idx);
  void changeMode(int tab);
  void startAniBack();
  void close();
  void onClickEscape();
  void onClickBack();
  void onClickHome();
  void onClickCard();
  void onClickEventStage();
  void onClickDeckNum(int deck);
  void ClickRewardInfo();
  void ClickInstantInfo();
  void gotoSurvey();

  // --- Battle start and instant clear ---
  void onClickAttack();
  void loadedClickAttack();
  void setPrevSet();
  void gotoPay();
  void InitializeInstantCountAdder();
  void setInstantTicketText();
  void onClickAttackByInstant();
  void onClickAttackByInstant5();
  void onClickInstantPopup();
  void doInstant();
  void doInstant1();
  void doInstant5();
  void noAct();
  void callbackInstant();
  void onClickAutoRepeat();
  void instantPlus();
  void instantMinus();
  void instantRelease();

  // --- The stage detail window ---
  void BuildOpenStageDetail();
  void ClearCharSlots();
  void setStageBaseReward();
  void setRewardItemsInScroll();
  void setTryCount();

  // --- State ---
  int mode { 0 };
  int mode2 { 0 };
  std::shared_ptr<SectionModel> curSectionModel;
  std::shared_ptr<Section> curSection;
  bool secAni { false };
  bool isPopupOpen { false };
  bool isFirst { true };
  std::map<int, engine::Handle<ChapListItem>> curChapListItem;
  std::map<int, engine::Handle<StageListItem>> curStageListItem;
  int chapSlotCount { 0 };
  int stageSlotCount { 0 };
  std::shared_ptr<const engine::Template> listitem;
  std::shared_ptr<const engine::Template> listitemStage;
  engine::ObjectHandle apPanel;
  engine::ObjectHandle silverPanel;
  engine::ObjectHandle cashPanel;
  // The vertical scroll position the last scrollUpdate set.
  float scrollPosition { 1 };

  // --- Set in the scene: the page ---
  std::vector<engine::Handle<engine::Image>> objActiveMap;
  std::vector<engine::Handle<engine::Image>> objSelectMap;
  std::vector<engine::Handle<Flag>> objFlagMap;
  std::vector<engine::Handle<Flag>> objSwordMap;
  engine::ObjectHandle objApPanel;
  engine::ObjectHandle objSilverPanel;
  engine::ObjectHandle objCashPanel;
  engine::ObjectHandle chapScroll;
  engine::ObjectHandle stageScroll;
  engine::ObjectHandle chapScrollParent;
  engine::ObjectHandle stageScrollParent;
  engine::ObjectHandle scrollContent;
  engine::ObjectHandle stageContent;
  engine::Handle<engine::ScrollRect> scrollRectSection;
  engine::Handle<engine::ScrollRect> scrollRectStage;
  std::vector<engine::ObjectHandle> selectTab;
  engine::Handle<engine::Image> imgHardNew;
  engine::ObjectHandle objStageDesc;
  engine::Handle<engine::Text> textSelectedChapName;
  engine::Handle<engine::Text> textSelectedChapDesc;
  engine::Handle<engine::Text> textSelectedChapProgress;
  engine::Handle<engine::Text> textSelectedChapProgressInHard;
  engine::ObjectHandle arrowClose;
  engine::ObjectHandle closeGuide;
  engine::ObjectHandle arrowAtk;
  engine::ObjectHandle atkGuide;
  std::vector<engine::ObjectHandle> objcurDeck;
  std::vector<engine::ObjectHandle> objcurDeckStage;
  std::vector<engine::ObjectHandle> objCurDeckInDeployArea;
  engine::Handle<engine::Button> btn_eventStage;
  engine::ObjectHandle stageWindow;
  engine::Handle<engine::Button> btnStageAttack;

  // --- Set in the scene: the detail window ---
  engine::Handle<engine::Text> stageTitle;
  engine::Handle<engine::Text> textStageAp;
  std::vector<engine::ObjectHandle> spineSlots;
  std::vector<engine::Handle<engine::SkeletonGraphic>> spineChars;
  std::vector<engine::Handle<engine::Text>> textCharLevels;
  engine::Handle<engine::RawImage> imgSmallBg;
  engine::ObjectHandle itemSlotClear;
  engine::Handle<engine::RawImage> stageWeekItem;
  engine::Handle<engine::Text> textStageWeekItem;
  engine::Handle<ItemSlot> itemSlotPuzzle;
  engine::Handle<RewardScroll> rewardScroll;
  engine::Handle<engine::Text> textBaseRewardSilver;
  engine::Handle<engine::Text> textBaseRewardExp;
  engine::Handle<engine::Text> textBaseRewardPP;
  engine::ObjectHandle iconX2Silver;
  engine::ObjectHandle iconX2Exp;
  engine::ObjectHandle iconX2Point;
  engine::ObjectHandle objStageInstantCover;
  engine::ObjectHandle objStageAutoRepeat;
  engine::Handle<engine::Image> img_cover_tuto;
  engine::Handle<engine::Button> btn_use_instant;
  engine::ObjectHandle objStageDetailNormal;
  engine::ObjectHandle objStageDetailWeek;
  engine::ObjectHandle objStageButtonNormal;
  engine::ObjectHandle objStageButtonWeek;
  engine::Handle<engine::Text> textStageButtonWeek;
  engine::ObjectHandle tryCount;
  engine::Handle<engine::Text> txtTryCount;

  // --- Set in the scene: the instant-ticket counter ---
  engine::Handle<CountAdder> instantCountAdder;
  engine::Handle<engine::Text> textBtnPlayerInstant;
  engine::Handle<engine::Text> textCurUseInstantTicket;

private:
  ItemSlot* clearSlot() const;
  bool stageCleared() const;
  void slideOut(const engine::ObjectHandle& list, const engine::ObjectHandle& parent);
  void placeList(const engine::ObjectHandle& list, const engine::ObjectHandle& parent);
  void buildChapList();
  void buildStageList();
  void setPuzzleSlot();
  void askInstant(int runs, int tickets, void (Page_Stage::*yes)());
  bool deckRefused() const;
  void subscribe(bool on);
  engine::Routine onStartChap();
  bool m_subscribed { false };
};
