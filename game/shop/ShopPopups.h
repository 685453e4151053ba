#pragma once
// The item shop's purchase popups: "shop_buy" (one offer, its quantity, or
// for card pieces bought with grade-up items a slider and a gauge toward the
// card's highest grade), "shop_level" (a shop reached a new level) and the
// grade-up item read-out of the shop's top bars.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "rewards/imgItem.h"
#include "shell/Popup.h"

class Card;
class Shop;
class ShopItem;

class GradeUpArmyItemPanel : public engine::Component {
public:
  static void registerType();
  // The amount (shown up to 99,999,999); the icon only when isBg is set.
  void Build(int amount, int isBg);
  void Clear();
  void OnEnd() { Clear(); }

  engine::Handle<engine::Text> textAmount;
  engine::Handle<engine::Image> imageCostItem;
};

class ShopBuyPopup : public engine::Component {
public:
  static constexpr int kMaxQuantity = 100;

  static void registerType();
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void BuildTopPanel();
  void Build(const std::shared_ptr<ShopItem>& item);
  void onClickBuy();
  void onClickPlus(int isTen);
  void onClickMinus(int isTen);
  void onClose();
  void closeSe(const std::shared_ptr<ShopItem>& item, int levelupChk);
  void onEnd();

  // --- Card pieces ---
  void SetCardPieceUI(int cardId);
  void SetCardPieceGauge();
  void SlideCardPieceGauge();
  void onPressCardPiecePlus() { isCardPiecePlusPressed = true; }
  void onPressCardPieceMinus() { isCardPieceMinusPressed = true; }
  void onReleaseCardPiece();
  // One frame of a held plus or minus.
  void stepHold(float deltaTime);

  // The parts of the piece gauge as shares of its width: what the player
  // can pay for (green) and the chosen pieces beyond it (red). With one
  // piece to choose the whole gauge is green when affordable, else red.
  struct PieceGauge {
    float green { 0 };
    float red { 0 };
    bool showRed { false };
  };
  static PieceGauge pieceGauge(int items, int pieceCost, int curCount, int maxCount);

  // --- Set in the scene ---
  engine::Handle<Popup> basePopup;
  engine::Handle<GradeUpArmyItemPanel> gradeUpArmyItemPanel;
  engine::Handle<imgItem> img_item;
  engine::Handle<engine::Text> textName, textDesc, textGetExp, textCount;
  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Image> imgBtnCash, imgBtnSilver, imgBtnMedal, imgBtnTMedal,
      imgBtnEventPoint, imgCostItem;
  engine::Handle<engine::Text> textPrice;
  engine::ObjectHandle go_ui_count;
  engine::Handle<engine::Text> txt_cnt_buy, txt_cnt_remain;
  engine::ObjectHandle cardPieceUI;
  engine::Handle<engine::Slider> cardPieceSlider;
  engine::ObjectHandle cardPieceGaugeBg, gradeGaugeBg;
  engine::ObjectHandle gradeStar;
  engine::ObjectHandle gradeStarContainer;
  engine::Handle<engine::Text> textCardPiece;
  engine::ObjectHandle gaugeGreen, gaugeRed, curGradeGauge, expectGradeGauge;

  // --- State ---
  std::shared_ptr<ShopItem> ownItem;
  std::shared_ptr<Shop> ownShop;
  int cnt_buy { 1 };
  std::function<void()> closeCallback;
  int maxCount { 0 };
  int curCount { 0 };
  int cardPieceCost { 0 };
  float cardPieceGaugeBgWidth { 0 };
  float gradeGaugeBgWidth { 0 }, gradeGaugeBgHeight { 0 };
  std::vector<engine::ObjectHandle> gradeStars;
  std::shared_ptr<Card> curCardPieceCard;
  bool isInitialized { false };
  bool isCardPiecePlusPressed { false }, isCardPieceMinusPressed { false };
  float pressDelayTime { 0.3f };
  int maxPlusCount { 20 };
  float pressTime { 1 };
  int plusCount { 1 };

private:
  int unitPrice() const;
  void showQuantity();
};

class ShopLevelPopup : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void onEnable() override;
  void onYes();

  engine::Handle<engine::Text> title, detail1, detail2, detail3;
  engine::Handle<Popup> basePopup;
  std::function<void()> callback;
};
