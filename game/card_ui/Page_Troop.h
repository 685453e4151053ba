#pragma once
// The troop page ("card_troop"): the three decks every battle uses. The
// list view scrolls all cards of a filter (owned first, then the viewable
// cards not yet owned); the deck view shows the twelve slots of one deck
// above a strip of the owned cards that deck lacks. Taps choose, place,
// move, swap and release cards; every change is a server request, and the
// page redraws from the card store once the answer is stored. During the
// first-run tutorial quests it shows hints and refuses what lies off the
// quest's path.
//
// Fields set in the scene: see registerType; every single reference is a
// child with a default path, made headless when the scene leaves it out.
// The three list templates "infoSlot", "deployItem", "deploySlot" are
// inactive objects of the page.

#include <map>
#include <memory>
#include <vector>

#include "card_ui/CardStats.h"
#include "card_ui/TroopDeployItem.h"
#include "card_ui/TroopDeploySlot.h"
#include "card_ui/TroopInfoSlot.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class Card;

class Page_Troop : public engine::Component {
public:
  static constexpr float kSlideSeconds = 1.5f;
  static const engine::Vec3 kListViewPos;
  static const engine::Vec3 kDeckViewPos;

  // --- Shared with the slot and strip widgets and the comparison ---
  static std::shared_ptr<Card> selectCard;
  static bool isPVP;
  static engine::Handle<TroopDeploySlot> selectedDeploySlot;
  static std::vector<std::shared_ptr<Card>> cardList;
  static int skillCondIndexNext;
  static engine::ObjectHandle tuto_3, tuto_4, tuto_5, tuto_6, tuto_7, tuto_8;
  static bool isReleaseOne;

  static void registerType();
  // Forgets the shared state (a new login, tests).
  static void reset();
  // 3 on the PvP deck, else the player's deck.
  static int GetCurDeck();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // --- Drawing ---
  void BuildTop();
  void BuildDeploySlot();
  void BuildScroll();
  void CheckNewCard();
  void SetBubble(bool on);
  void ShowTabBar(bool army, bool first);

  // --- Views ---
  void SetDeployUI(bool slide);
  void SetInfoUI(bool slide);
  void completeGotoDeck();
  void completeGotoTroop();
  void lockSortDeploy(bool lock);
  bool deckViewShown() const;

  // --- Buttons ---
  void onClickDeckTab(int tab);
  void onClickGotoDeck();
  void onClickBack();
  void onClickClose();
  void onClickBubbleToggle();
  void ClickInfoButton();
  void ClickCombinationList();
  void onClickTab(int filter);
  void ClickSortDeployButton();
  void ClickShowArmyTab();
  void ClickShowSkillTab();
  void onClickDeployAuto();
  void onClickReleaseAll();
  void onClickReleaseOne();
  void onClickDeployBack();
  void Close();

  // --- Placement ---
  void InitSelect();
  void callbackClickDeployItem(std::shared_ptr<Card> card);
  void callbackClickDeploySlot(std::shared_ptr<Card> card);
  void callbackClickReleaseOne(TroopDeploySlot* slot);
  void callbackReleaseOneYes(int index);
  void callbackReleaseOneNo();
  void ReleaseAll();

  // --- Sort (negative: a first) ---
  static int CompareTroop(const Card& a, const Card& b);
  static int CompareTroopNotDeploy(const Card& a, const Card& b);
  static int DeckCheck(const Card& a, const Card& b);
  static int compareGrade(const Card& a, const Card& b);

  // --- Tutorial ---
  void clearTutorial();
  void BuildTutorial();
  static void showTuto4();
  static void showTuto5();
  static void hideTuto5();
  static void showTuto7();
  static void showTuto8();
  static void hideTuto8();
  // A strip card tapped / its choice cancelled: the hints of the open quest.
  static void stripHintsForward();
  static void stripHintsBack();
  // True (after the notice) when the tutorial refuses the tap.
  static bool refuseSlotTap(int slotIndex);
  static bool refuseCellTap(const Card& card);

  // --- Page fields ---
  int curTabIndex { 8 };
  int curArmyTabIndex { 8 };
  int curSkillTabIndex { 7 };
  int defaultArmyTabIndex { 8 };
  int defaultSkillTabIndex { 7 };
  bool bubbleOn { true };
  bool sortDeploy { true };
  bool lockChangeView { false };
  float lastScrollInfoHeight { 1 };
  std::map<int, engine::Handle<TroopInfoSlot>> curScrollItem;
  std::map<int, engine::Handle<TroopDeployItem>> curDeployScrollItem;
  std::map<int, engine::Handle<TroopDeploySlot>> deploySlotDic;

  // --- Scene objects ---
  engine::ObjectHandle panelCash, panelSilver, panelTowerMedal, panelPoint;
  std::vector<engine::ObjectHandle> btnSelectTab;
  engine::ObjectHandle tabArmy, tabSkill, tabShowArmy, tabShowSkill;
  std::vector<engine::ObjectHandle> btnClickDeckTab;
  std::vector<engine::ObjectHandle> btnSelectDeckTab;
  engine::ObjectHandle infoContents, deckContents;
  engine::ObjectHandle infoSlot, deployItem, deploySlot;
  engine::ObjectHandle scrollContent, deployScrollContent, deploySlotTop, deploySlotBottom;
  engine::Handle<engine::ScrollRect> scrollInfo;
  engine::ObjectHandle gridScrollInfo;
  engine::ObjectHandle scrollDeploy;
  engine::Handle<engine::ScrollRect> deployScrollItemRect;
  engine::ObjectHandle deployBackBtn;
  engine::ObjectHandle objInfoEmpty;
  std::vector<engine::ObjectHandle> normalDeployUI;
  std::vector<engine::ObjectHandle> PVPDeployUI;
  engine::Handle<engine::Text> slotDetail;
  std::vector<engine::Handle<engine::Text>> slotDetailPVP;
  engine::Handle<engine::Text> costPVP;
  engine::Handle<engine::Text> bubbleState;
  engine::Handle<engine::Text> changeViewButtonText;
  engine::Handle<engine::Text> textSortDeploy;
  engine::ObjectHandle checkImageSortDeploy, checkImageCoverSortDeploy;
  engine::ObjectHandle tuto_1, tuto_2, tuto_close, closeGuide;
  engine::ObjectHandle go_tuto_3, go_tuto_4, go_tuto_5, go_tuto_6, go_tuto_7, go_tuto_8;

private:
  void onListScrolled(engine::Vec2 position);
  void onCardPopupClosed();
  void onSkillPopupClosed();
  void cancelSelection();
  TroopDeployItem* stripItemOf(int cardId) const;
  void placeCell(const std::shared_ptr<Card>& card, int position,
                 const CardStats::PuzzleShares& puzzles);
  void placeStripItem(const std::shared_ptr<Card>& card, int deck);
  void setStripScroll(bool on);
  static bool questL();
  static bool questS();
  static bool questG();

  bool m_subscribed { false };
  bool m_deckView { false };
  engine::TweenHandle m_slide;
};
