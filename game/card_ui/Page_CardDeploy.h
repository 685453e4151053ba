#pragma once
// The deck page ("card_deploy"): the twelve places of one deck above a list
// of every owned card the deck lacks, with a filter by army type. A tap
// picks a card (from the deck or the list), a second tap on a place puts it
// there: an empty place at once, an occupied one after a change mark and a
// comparison and a second tap. Holding a deck place takes its card out.
// Places 6 and 12 take skill cards only, 5 and 11 either kind, the others
// army cards only. Every change is a server request; the page redraws when
// the card store notifies.
//
// Taps are read from the pointer each frame: a hit on an object named
// "img_empty" belongs to the slot above it, one on "btn_deploy" ends the
// frame's handling. Deck places are the objects of `DeployDec` (a place
// without its own slot takes one made from the "deploy_slot" template);
// list slots come from that template. A slot without a tap area gets one.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "card_ui/CardPages.h"
#include "card_ui/DeploySlot.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class Card;
class CardDiff;

class Page_CardDeploy : public engine::Component {
public:
  static constexpr int kPlaces = 12;
  static constexpr int kFilters = 8;
  static constexpr float kHoldSeconds = 2.0f;
  // A pointer that moves this share of the screen width or more is no tap.
  static constexpr float kTapShare = 0.02f;
  static constexpr float kListBaseHeight = 500.f;
  static constexpr float kListRowHeight = 160.f;

  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void update() override;

  // --- Buttons ---
  // Deck tab 0, 1, 2 for decks 1, 2, 3.
  void BuildDeck(int tabNum);
  void onClickSortTab(int tabNum);
  void onClickReleaseAll();
  void releaseAll();
  void onClickInfo();
  void onClose();
  // Leaving the deck page or the card list page: back to the page that
  // opened it, else (the deck tutorial holds the player here while it
  // waits for a card) to the mode scene that sent the player, else home.
  static void leavePage();

  // --- Store notices ---
  void DataUpdater();
  void BuildTop();

  // --- Pointer (what update reads each frame) ---
  void pointerDown(engine::Vec2 at);
  void pointerHeld(float step);
  void pointerUp(engine::Vec2 at);

  // --- Taps on slots ---
  void tapSlot(DeploySlot* slot);
  void onClickRelease(DeploySlot* slot);

  // The refusal text key of putting a card on a place, empty when allowed.
  // `from` is the place the card is taken from (0: the list); the target's
  // card kind is none, army or skill.
  enum class Held { none, army, skill };
  static std::string refusal(bool skill, int from, int target, Held targetHolds);

  int getCurTab() const { return curTab; }
  int getSortTab() const { return curSortTab; }
  bool inPickState() const { return curDeployState; }
  DeploySlot* place(int number) const;
  DeploySlot* listSlot(int k) const;
  int listSlotCount() const { return static_cast<int>(curBottomCardDic.size()); }
  DeploySlot* pendingTarget() const { return lastSelectDeploySlot.get(); }
  DeploySlot* pickedSlot() const { return selectDeploySlot.get(); }
  DeploySlot* heldSlot() const { return clickedSlot.get(); }
  const std::vector<int>& skillCondIds() const { return listSkillCondId; }
  const std::vector<int>& deckCardIds() const { return deploiedCardList; }

  // --- Scene ---
  std::vector<engine::ObjectHandle> DeployDec;
  engine::ObjectHandle scrollBottom, rectScroll;
  engine::Handle<engine::ScrollRect> scrollRectList;
  engine::ObjectHandle panelSilver, panelCash;
  engine::ObjectHandle objPvpView, objCommonView, objBtnSkill, objDiffMain, objDiffRight;
  // The picked card and the pending target's card; each object takes a
  // slot from the template when it has none.
  engine::ObjectHandle objSlotTarget, objSlotDiff;
  engine::Handle<DeploySlot> slotTarget, slotDiff;
  engine::Handle<CardDiff> cardDiffLeft, cardDiffRight;
  std::vector<engine::ObjectHandle> tabSelectDic, tabSortSelectDic;
  engine::Handle<engine::Text> textDetail, textAlert, textCostf, textCostValue, textNotice;
  engine::ObjectHandle objTutorialCardSelect, objTutorialBack, objTutorialDeploy,
      objTutorialDeploySub1, objTutorialDeploySub2;

private:
  void prepare();
  DeploySlot* prepareSlot(engine::Object* o, bool makeIfMissing, bool tappable);
  void BuildList();
  void drawDeck(int deck);
  void SetFilter(int filter);
  void SetDeployState(bool on);
  void SetTutorial();
  void placeCard(DeploySlot* target);
  void showTarget(DeploySlot* target);
  void scrollTop();
  DeploySlot* slotUnder(engine::Object* hit) const;

  int curTab { 1 };
  int curSortTab { 0 };
  bool curDeployState { false };
  engine::Handle<DeploySlot> selectDeploySlot;
  std::shared_ptr<Card> selectDeployCard;
  engine::Handle<DeploySlot> lastSelectDeploySlot;
  std::shared_ptr<Card> lastSelectDeployCard;
  engine::Handle<DeploySlot> clickedSlot;
  engine::Vec2 startPos {};
  float clickTime { 0.f };
  std::vector<int> deploiedCardList;
  std::map<int, engine::Handle<DeploySlot>> curBottomCardDic;
  std::vector<engine::Handle<DeploySlot>> m_places;
  std::vector<int> listSkillCondId;
  cardpages::StoreListeners m_stores;
};
