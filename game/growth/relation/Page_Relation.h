#pragma once
// The classic relation page "relation" of the main scene: the player's
// relation cards one at a time as a carousel. The current character with
// its line, its relation level (digit pictures) and gauge, what this and the
// next level give, the gifts the level asks for (four GiftSlot), and the
// neighbours as small pictures. From here the player sends the gifts, says
// something to the character, marks favourites, makes it the main
// character, opens its strip picture and the card episodes ("episode"),
// and plays the first-time relation tutorial (card 1080 first while it
// runs).
//
// Input: a swipe of at least a tenth of the screen width moves to the
// neighbour, a shorter release is a tap (a new line); the arrow keys move
// too. All of it waits while a popup is open, a gift effect runs (the
// shell's completion flag) or the tutorial is before its closing step.
//
// Fields: see registerType(); every widget has a default child path, so
// the page runs without its art.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "growth/relation/GiftSlot.h"
#include "growth/relation/VigorPanel.h"
#include "purchase/CashPanel.h"

class Card;
class ScriptModel;

class Page_Relation : public engine::Component {
public:
  static constexpr int kSlotCount = 4;
  // The tutorial's character.
  static constexpr int kTutorialCard = 1080;
  static constexpr float kGaugeWidth = 173;
  static constexpr float kGaugeHeight = 24;
  static constexpr float kCharScale = 0.78f;

  // Set by a popup or notice the page opened; the next pointer release
  // clears it and is ignored.
  static bool openPopup;

  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void update() override;

  // 1 all relation cards, 2 favourites; back to the first card.
  void setCardList(int type);
  void Build();
  void BuildResource();
  void BuildGiftSlots();
  void BuildSay();
  std::shared_ptr<Card> getCurCard() const;
  void DialogNormal();
  void DialogGift();
  void DialogInspire();
  void onNewDialogeMsg();
  void onPlayDialoge(const std::string& heroName, const std::shared_ptr<ScriptModel>& model);

  // --- Buttons ---
  void goLeft();
  void goRight();
  void onClickLeftCharBtn() { goLeft(); }
  void onClickRightCharBtn() { goRight(); }
  void onBack();
  void onToggle();
  void onFav();
  void onUnFav();
  void doGift();
  void onClickSay();
  void onClickMainCard();
  void onClickStrip();
  void onClickEpisode();
  void onGiftEffect();
  void onClickCollectionGift();
  void onClickSayNo() {}

  // --- Tutorial and effect steps ---
  void getTutoGift();
  void firstTuto();
  void showArrow();
  void endTuto();
  void endGiftEffect();

  // The tutorial state (do_relation), -1 without a quest record.
  static int relationStep();
  // The relation level's digits: {tens, units} above 9, else {-1, units}.
  static std::array<int, 2> levelDigits(int level);
  static int gaugeWidth(const Card& card);
  // The level line of a tap: gift line 5 to 8 by relation level.
  static int levelLineIdx(int relationLevel);
  // The gift answer's line by the level after the gift and a roll 0-99.
  static int giftLineIdx(int relationLevel, int roll);

  engine::ObjectHandle objSilver;
  engine::Handle<SilverPanel> silverPanel;
  engine::Handle<CashPanel> cashPanel;
  engine::ObjectHandle charView;
  engine::Handle<engine::RawImage> imgNum1, imgNum2, imgNum;
  engine::Handle<engine::Text> textEffect1, textEffect2, textNextEffect1, textNextEffect2;
  engine::ObjectHandle btnFav, btnNoFav, btnView;
  engine::Handle<engine::Text> textViewMode, textCount;
  engine::ObjectHandle btnLeft, btnRight;
  engine::Handle<engine::Text> textName, textDialog;
  engine::ObjectHandle objLeftChar;
  engine::Handle<engine::RawImage> imgLeftChar;
  engine::Handle<engine::Image> imgLeftCharBg;
  engine::ObjectHandle objRightChar;
  engine::Handle<engine::RawImage> imgRightChar;
  engine::Handle<engine::Image> imgRightCharBg;
  std::vector<engine::ObjectHandle> objSlots;
  std::array<engine::Handle<GiftSlot>, kSlotCount> slots {};
  engine::Handle<engine::Button> btnGift;
  int curCardIdx { 0 };
  std::vector<std::shared_ptr<Card>> viewCardList;
  engine::ObjectHandle arrowClose, arrowGift;
  engine::ObjectHandle objGiftEffect;
  engine::Handle<engine::Image> imgComplete;
  engine::ObjectHandle objSmile;
  engine::Handle<engine::RawImage> imgGauge;
  engine::Handle<engine::RawImage> imgGiftMain;
  engine::Handle<engine::Image> imgLock, imgSendCom;
  engine::Handle<engine::Text> textGiftName;
  engine::ObjectHandle objEffectLoop, objHeart, objHeartSe;
  engine::ObjectHandle objEpisode;
  engine::Handle<VigorPanel> vigorPanel;
  engine::ObjectHandle stripBtn;
  engine::ObjectHandle stripRestrict;
  int prevScriptId { 0 }, prevScriptType { 0 }, prevScriptIdx { -1 };
  int curMode { 1 };
  int clickCount { 0 };
  bool isComplete { true };
  engine::Vec2 startPos {};
  bool isPlaySmile { false };

private:
  void resetWidgets();
  void BuildNeighbours();
  void BuildChar();
  void drawLevel(const Card& card);
  void questArrowCheck();
  bool tutorialRefused();
  void rememberLine(const ScriptModel& line);
  bool isPreviousLine(const ScriptModel& line) const;
  std::shared_ptr<ScriptModel> giftLine(int idx) const;
  engine::Routine giftEffect();

  bool m_slotsTaken { false };
  bool m_subscribed { false };
  // Reported once per page, not on every rebuild.
  bool m_loggedSlotOverflow { false };
  int m_loggedNoRow { 0 };
  engine::RoutineHandle m_effect;
};
