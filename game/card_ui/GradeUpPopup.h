#pragma once
// "grade_up": raises an army card by one grade. The character, its stars,
// the effective stats at the current and the next grade with the talent the
// grade unlocks, the pieces held against the pieces the grade costs, and
// after the server's answer a reveal: a cover with the new grade's
// background and the card art, then the new grade's star row.
//
// Arguments: [0] the card (std::shared_ptr<Card>), [1] the action that
// closes the army card popup which opened this one (GameView::Action). An
// entry of the wrong type reads as none.
//
// Scene actions: "ClickGradeUp", "ClickCoverGradeUpImage", "onClose".

#include <memory>
#include <vector>

#include "cards/GradeStarMaker.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/GameView.h"
#include "shell/Popup.h"

class Card;

// The star row of the reveal: one copy of `objStar` per grade of the card
// type, made on first need and kept for later reveals.
class GradeUpAnimation : public engine::Component {
public:
  static constexpr const char* kStarEndClip = "gradeUpStarEndClip";

  static void registerType();

  void initGradeStarAnimation(int cardType);
  void buildGradeStarAnimation(int cardType, int grade);
  void ShowGradeStarAnimation();
  void HideGradeStarAnimation();
  bool CheckEndAnimation() const { return isEndAnimation; }

  engine::ObjectHandle infoArea;
  engine::Handle<engine::Text> textGradeUp;
  engine::ObjectHandle objStar;
  engine::ObjectHandle objStarContainer;
  std::vector<engine::ObjectHandle> objStars;
  bool isEndAnimation { false };
  int curCardType { 0 };
  int curCardGrade { 0 };
};

class GradeUpPopup : public engine::Component {
public:
  static constexpr const char* kCoverEndClip = "endGradeUpImageClip";

  static void registerType();

  void onEnable() override;

  void setCharacter();
  void build();
  void ClickGradeUp();
  void DoGradeUp();
  void checkOpenLord(std::shared_ptr<Card> gradeUpCard);
  void CompleteGradeUp();
  void loadPageShop();
  void ClickCoverGradeUpImage();
  void onClose();
  void setGradeEffectOn(int grade);
  void clearGradeUpEffect();
  void SetStar();
  void SetIcon();
  void SetStat();
  void SetItem();

  // The grade whose talent the table shows for a card of `cardType` at
  // `curGrade`: the lowest grade at or above it that opens a talent place
  // (places open at the type's lowest grade do not count), else the type's
  // highest grade.
  static int GetMinGradeForTraitUnlock(int cardType, int curGrade);

  engine::Handle<Popup> basePopup;
  std::shared_ptr<Card> cur_card;
  engine::Handle<engine::SkeletonGraphic> sg;
  engine::Handle<engine::RawImage> img_army_type;
  engine::Handle<engine::Text> txt_name;
  engine::Handle<GradeStarMaker> gradeStarMaker;
  engine::Handle<engine::Text> txt_grade, txt_next_grade;
  engine::Handle<engine::Text> txt_attack, txt_attack_next, txt_def, txt_def_next, txt_hp,
      txt_hp_next, txt_crit_prob, txt_crit_prob_next, txt_crit_power, txt_crit_power_next,
      txt_trait, txt_trait_next;
  engine::Handle<engine::RawImage> image_item;
  engine::Handle<engine::Text> txt_item_name, txt_item_count;
  engine::ObjectHandle lockTrait, lockTraitNext;
  engine::Handle<engine::RawImage> iconAtk, iconDef, iconHp, iconCritPower, iconCritProb, iconTrait;
  engine::Handle<engine::Text> txtGradeUpCostCount;
  engine::ObjectHandle gradeUpEffect;
  engine::ObjectHandle costGaugeBg, costGauge;
  engine::ObjectHandle coverGradeUp;
  engine::Handle<engine::RawImage> bgGradeUpImage, coverGradeUpImage;
  engine::Handle<engine::Button> btnGradeUp;
  engine::Handle<engine::Text> textBtnGradeUp;
  bool lockGradeUp { false };
  engine::Handle<GradeUpAnimation> gradeUpAnimation;
  engine::ObjectHandle tutoArrowGradeup, tutoArrowClose;
  std::vector<engine::ObjectHandle> grade_up_effect_backs, grade_up_effect_fronts;
  GameView::Action cardInfoPopupCloseCallback;
};
