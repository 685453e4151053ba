#pragma once
// The card tile of the card page, its deck strip, its selection panels and
// the awakening requirements: one owned card (or an empty place) with its
// art, grade badge, frame, army icon, cost, experience gauge and name, the
// relation, lock, cover and awakening marks and the tutorial arrows. Its
// buttons report to the owning page through `callback` or open the card
// information popups. Owners make tiles from the templates "card_main" and
// "card_main_se" once and reuse them: every redraw runs initCard, setCard,
// updateCard and the marks the owner needs.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Card;

class CharMain : public engine::Component {
public:
  // What a tile reports besides its own position number.
  static constexpr int kPlaceClicked = -1;
  static constexpr int kDeployOrder = -10;
  static constexpr int kChangeConfirm = -22;
  // Width of the gauge fill when full.
  static constexpr float kGaugeWidth = 140.f;

  // (position number or one of the codes above, the reporting tile).
  using Callback = std::function<void(int dir, CharMain* tile)>;
  using Action = std::function<void()>;
  using Sprites = std::vector<engine::AssetRef<engine::Sprite>>;

  static void registerType();
  // Fills the card list widget's reset with initCard.
  static void installListHook();

  void initCard();
  void setCard(int dir, std::shared_ptr<Card> card, int deployIdx);
  void setCallback(Callback onCard, Action onUnselect);
  void setStatusDeploy(int status) { statusDeploy = status != 0; }
  void setIsLock(int lock) { isLock = lock != 0; }
  void updateCard();
  void viewRelation();
  void setSelected();
  void setOutLine(int idx);
  void procAwake();
  void hideAni();
  void offGauge();
  void viewLickOrEmpty(int type);
  void viewAbleChange();
  void hideAbleChange();
  bool chkSelected() const;
  bool chkLevelAble() const;
  std::shared_ptr<Card> getCard() const { return ownCard; }
  int getDir() const { return dir; }
  bool getStatusDeploy() const { return statusDeploy; }
  bool getIsLock() const { return isLock; }
  bool getDeployedStatus() const { return deployedStatus; }
  void viewLevelArrow();
  void viewSelectArrow();
  void viewDeployArrow();
  void viewTargetArrow();
  void viewSelectLevelArrow();
  void hidetArrow();
  void hideSelectLevelArrow();

  void onClickCard();
  void onClickLevel();
  void onClickInfo();
  void onClickDeploy();
  void onClickChange();
  void onClickAwake();
  void onCompleteMove();

  // Level-up ready: a next level exists and the experience reached it.
  static bool levelUpReady(const Card& card);

  Sprites gradeImages, frameImages, armyImages, gaugeImages, outlineImages;
  engine::Handle<engine::Image> imgBgCard, imgSelect, imgGrade, imgFrame, imgArmy, imgOutline, gauge,
      imgAwakeOk, imgAwakeNo, imgCover, imgLock, imgNew;
  engine::Handle<engine::RawImage> imgChar;
  engine::ObjectHandle mask, aniGauge, aniFrame, objRelation;
  engine::Handle<engine::Text> txtCost, textExp, textName, textAwake, textRelationOne,
      textRelationTwo, textEmpty;
  engine::Handle<engine::Button> btnCard, btnLevel, btnInfo, btnDeploy, btnChange, btnAwake;
  engine::ObjectHandle arrowLevel, arrowSelect, arrowDeploy, arrowTarget, arrowLevelSel;

  int reqAwakeLevel { 0 };

  void onDisable() override;

private:
  // Entry `idx` of a sprite set on `img`; a missing entry draws nothing.
  void pick(const engine::Handle<engine::Image>& img, const Sprites& set, int idx,
            const char* setName);
  void showArrow(const engine::ObjectHandle& arrow);
  void greyParts(bool grey);
  bool clickOpen() const;
  bool heldByTutorial() const;

  std::shared_ptr<Card> ownCard;
  Callback callback;
  Action callback_unselect;
  int dir { 0 };
  int deployIdx { 0 };
  bool statusDeploy { false };
  bool deployedStatus { false };
  bool isLock { false };
};
