#pragma once
// The card page: one of the three decks as a strip of twelve card tiles and,
// below it, every owned card that deck lacks. A card picked from the list or
// the strip opens a selection panel; its deploy button puts the page in
// deploy status, and a place of the strip then takes the card (an occupied
// place first shows the comparison and a change button). Every change is a
// server request; the page redraws when the card store notifies.
//
// The page's key comes from its scene object ("card"). Single references
// are children with default paths, made headless when the scene leaves
// them out.

#include <map>
#include <memory>
#include <string>

#include "card_ui/CardPages.h"
#include "card_ui/CharMain.h"
#include "purchase/CashPanel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Card;
class CardDiff;

class Page_Card : public engine::Component {
public:
  static constexpr int kPlaces = 12;
  static constexpr float kListBaseHeight = 500.f;
  static constexpr float kListRowHeight = 195.f;

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void clickTab(int idx);
  void clickTab1() { clickTab(1); }
  void clickTab2() { clickTab(2); }
  void clickTab3() { clickTab(3); }
  void clickSort();
  void close();
  void onClickChangeClear();
  void onClickSilver();
  void onClickHelp();

  void clickCard(int dir, CharMain* tile);
  void onClearSelect();
  void refreshPage();
  void updateTop();
  void updateList();
  void updateLowList();
  void updateTab();
  void releaseDeployStatus();
  void releaseAndView();

  // The tutorial's open places for the main quest's `idx`.
  static int openPlaces(int questIdx);
  // The average cost text: one decimal, "0" without cost.
  static std::string averageCost(int sum, int count);

  int getTabIdx() const { return tabIdx; }
  int getSortIdx() const { return sortIdx; }
  bool getStatusDeploy() const { return statusDeploy; }
  std::shared_ptr<Card> getSelectCard() const { return selectCard; }
  std::shared_ptr<Card> getDeployCard() const { return deployCard; }
  CharMain* stripTile(int key) const;
  CharMain* listTile(int key) const;
  int listCount() const { return countDownChar; }
  // The selection panel shown, or null.
  CharMain* shownPanel() const;
  CharMain* panel(bool main) const;

  engine::ObjectHandle midScrollContent, downScrollContent, scrollSizeMain, content, selectViewUp;
  engine::Handle<SilverPanel> silverPanel;
  engine::Handle<CashPanel> cashPanel;
  engine::ObjectHandle decBtnCheck1, decBtnCheck2, decBtnCheck3;
  engine::Handle<engine::Button> btnSort;
  engine::Handle<engine::Text> sortBtnText, txtHaveCard, txtAvrCost, textCostName, textMidDetail,
      textPvpGuide;
  engine::ObjectHandle objDiffMain, objDiffRight, objDiffCard, objDiffDialog, objDiffDialogRight,
      arrowClose, objPvpGuide;

private:
  CharMain* makeTile(bool main, engine::Object* parent, int siblingIndex);
  void bindOnce();
  void openSelection(CharMain* tile);
  void selectionArrows(CharMain* shown);
  void place(CharMain* tile);

  int tabIdx { 1 };
  int sortIdx { 0 };
  bool statusDeploy { false };
  std::shared_ptr<Card> deployCard;
  std::shared_ptr<Card> selectCard;
  engine::Handle<CharMain> prevDestCard;
  int countDownChar { 0 };
  std::map<int, engine::Handle<CharMain>> _mid_chars;
  std::map<int, engine::Handle<CharMain>> _other_cards;
  std::map<int, int> checkDic;
  engine::Handle<CharMain> selectLeftCard, selectRightCard, cardDIffMain;
  engine::Handle<CardDiff> cardDIff, cardDIffRight;
  bool m_bound { false };
  cardpages::StoreListeners m_stores;
  bool m_posKept { false };
  engine::Vec3 contentPos {};
};
