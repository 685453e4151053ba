#pragma once
// "artifice_info": the detail view of a skill card. Art, frame, grade,
// cost, description and type; level and experience with a gauge; the
// skill's effect at this level and the next. The player's view (mode 0)
// re-reads the card from the store and offers the level-up while the card
// is owned and below its top level; the information view (any other mode)
// shows the given card unchanged at "LV 1". A rise in level plays a short
// overlay during which the buttons do nothing.
//
// Arguments: [0] the card (std::shared_ptr<Card>), [1] the mode (int),
// [2] the list position (int) and [3] the list (CardData::List<Card>),
// the last two only together. Children: "panelSilver" (SilverPanel),
// "panelCash" (CashPanel), "panelTowerMedal" (TopPanel), "textName",
// "imgCard", "imgCardBase", "imgType", "star0".."star4", "textCost",
// "textGrade", "textTalent1", "textTalent2", "textDetail", "imgGauge",
// "btnLevelup" (with "textBtnName", "textPrice", "img_levelup_cost"),
// "textExp", "textCurLecel", "aniGauge", "nextArrow", "textPrevName",
// "textAfterName", "btnArrowPrev", "btnArrowNext", "sellSkillButton",
// "maxStatInfo" (with "textMaxStatInfo"), "objLevelUp" (an Animator with the
// bool "level"; children "aniLevelup", "objLevelupStat", "textLevelUpLevel",
// "textNamef", "textCurValue", "textNextValue"). Scene actions "onClose",
// "onClickLevelup", "onClickArrowPrev", "onClickArrowNext",
// "onClickSellSkill".

#include <memory>
#include <string>
#include <vector>

#include "cards/GradeFrameImage.h"
#include "engine/anim/Animator.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "purchase/CashPanel.h"
#include "shell/Popup.h"
#include "shell/TopPanel.h"

class Card;
class SkillModel;

class CardSkillInfo : public engine::Component {
public:
  static constexpr float kGaugeWidth = 260.0f;
  static constexpr float kOverlaySeconds = 0.4f;

  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void onStart();
  void BuildTop();
  void Build();
  void onClose();
  void onClickLevelup();
  void onEffect(std::shared_ptr<Card> levelupCard);
  engine::Routine levelupEffect();
  void onClickArrow(int index);
  void onClickArrowPrev() { onClickArrow(-1); }
  void onClickArrowNext() { onClickArrow(1); }
  void onClickSellSkill();
  void onEnd() {}

  // The effect text of a level: "$0" the amount, "$1" the chance. With
  // `ratio` the research bonus is applied to the truncated amount.
  static std::string effectText(const SkillModel& skill, int level, float ratio);
  // "N" .. "SSR", or the localised grade text under the "KO" locale.
  static std::string gradeName(int grade);
  // Runs when the close button closes the popup.
  static engine::CallbackList<> onCloseCallBack;

  engine::Handle<Popup> basePopup;
  engine::Handle<SilverPanel> panelSilver;
  engine::Handle<CashPanel> panelCash;
  engine::Handle<TopPanel> panelTowerMedal;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::RawImage> imgCard;
  engine::Handle<GradeFrameImage> imgCardBase;
  engine::Handle<engine::RawImage> imgType;
  std::vector<engine::ObjectHandle> imgStars;
  engine::Handle<engine::Text> textCost, textGrade, textTalent1, textTalent2, textDetail;
  engine::ObjectHandle imgGauge;
  float gaugeHeight { -1 };
  engine::Handle<engine::Button> btnLevelup;
  engine::Handle<engine::Text> textBtnName;
  engine::Handle<engine::Text> textExp, textPrice, textCurLecel;
  std::shared_ptr<Card> ownCard;
  engine::ObjectHandle aniGauge, aniLevelup, objLevelupStat;
  engine::Handle<engine::Text> textLevelUpLevel, textNamef, textCurValue, textNextValue;
  bool enableClick { true };
  engine::ObjectHandle objLevelUp;
  engine::Handle<engine::Text> textPrevName, textAfterName;
  engine::ObjectHandle nextArrow;
  // The paging arrows: shown only with a list of cards to step through.
  engine::ObjectHandle btnArrowPrev, btnArrowNext;
  engine::ObjectHandle sellSkillButton;
  engine::Handle<engine::Animator> levelUpAni;
  engine::ObjectHandle maxStatInfo;
  engine::Handle<engine::Text> textMaxStatInfo;
  std::vector<std::shared_ptr<Card>> cardList;
  bool hasList { false };
  int listIndex { 0 };
  int info { 0 };
  engine::Handle<engine::RawImage> img_levelup_cost;

private:
  void readArguments();
  void buildTexts(const Card& card, const SkillModel* skill);
  void setButtonLook(bool levelling);
  engine::CallbackList<>::Callback m_storeListener, m_playerListener, m_saleListener;
};
