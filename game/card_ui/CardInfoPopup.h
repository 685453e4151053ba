#pragma once
// "CardInfo": one army card in full. The character picture and the small
// unit figure, name, level, deploy cost, army icon, attack, defence and hit
// points with every bonus the player holds, the speed classes, range,
// relation level, grade stars, the talent and equipment icons, the
// description section, and the levelling controls: level-up, experience-up,
// grade-up (opens "grade_up"), and for a card the player does not own the
// get-card button.
//
// Arguments: [0] the card (std::shared_ptr<Card>), [1] preview flag (int,
// 1 = preview: level 1, no bonuses, no actions), [2] index in [3], the list
// of cards the arrows page through (std::vector<std::shared_ptr<Card>>);
// [2] and [3] are read only when the array has more than three entries.
// An entry of the wrong type reads as none.
//
// Scene actions: "onClose", "onClickArrow" (int -1/+1), "onClickDescMode"
// (int 1..4), "onClickDesc", "onClickSDMode", "clickViewCharMain",
// "clickViewCharMainQuit", "onLevelup", "onExpUp", "OnGradeUp",
// "clickGetCard".

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/ArmyIcon.h"
#include "cards/GradeStarMaker.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/NumberEffect.h"
#include "shell/Popup.h"
#include "shop/CostumeData.h"

#include "card_ui/CardInfoEquipSlot.h"
#include "card_ui/ImgTalent.h"
#include "card_ui/TalentWidgets.h"

class Card;
class Equip;
class TraitMainModel;
class TraitModel;
class equipSlotNew;

class CardInfoPopup : public engine::Component {
public:
  // The army card popup was closed.
  static engine::CallbackList<> onCloseCallBack;

  static constexpr float kGaugeWidth = 260.0f;
  static constexpr double kLevelupLock = 1.7;
  static constexpr int kViewCharMainWaitFrames = 120;
  static constexpr double kPagingLoadingLimit = 3.0;

  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void update() override;

  // Shows `card` (and everything the card store knows of it).
  void BuildAll(std::shared_ptr<Card> card);
  void BuildResource();
  void BuildPopup();

  void onClose();
  void onClickArrow(int index);
  void onClickDescMode(int viewModelParam);
  void onClickDesc();
  void onClickSDMode();
  void clickViewCharMain();
  void clickViewCharMainQuit();
  void onLevelup();
  void onExpUp();
  void OnGradeUp();
  void clickGetCard();

  // Talent section: the four entries, the selected one's level-up, and the
  // selection where talents are rolled, unlocked, picked or thrown away.
  void onClickTalentBtn(int btnNum);
  void onClickTalentChange();
  void onClickTalent2();
  void onClickTalent3();
  void ClickTraitLevelup();
  void onOkLastSelectTalent();
  void onCloseLastSelectTalent();
  void closeViewTalent();
  void onCloseTalentSelect();
  void onClickTraitInit();
  // Opens the selection for talent slot `idx`; -1 rebuilds the open one.
  void openTalentSelect(int idx);
  void closeTalentSelect();
  void viewTrait(const std::shared_ptr<TraitModel>& trait);
  void rollTrait(const std::shared_ptr<TraitMainModel>& category);
  void unlockTraitPlace(int lockIndex);
  void traitPicked();

  // Equipment section: the three slots, the selected item's details and
  // the buttons to the equipment popups and the forge.
  void BuildEquipData(int type);
  void onClickMiniEquip(int type);
  void onClickSynEquip();
  void onClickUpgradeEquip();
  void onClickAttach();
  void onClickEquipChange();
  void onClickEquipManage();
  void onClickEquipTraitInfo(int index);
  // Another screen's equipment effect: lights the slot wearing `item`.
  void callBackEquipEffect(std::shared_ptr<Equip> item);

  // Army type number of the level-up pieces: "sword" 1 .. "car" 7, else 0.
  static int armyTypeNumber(const std::string& type);

  std::shared_ptr<Card> selectCard;
  std::shared_ptr<Card> levelupCard;
  int info { 0 };
  bool enableClick { true };
  int viewMode { 1 };
  int viewSdMode { 1 };
  std::vector<std::shared_ptr<Card>> cardList;
  int listIndex { 0 };
  float atkBase { 0 }, defBase { 0 }, hpBase { 0 };
  float atkNextBase { 0 }, defNextBase { 0 }, hpNextBase { 0 };
  int viewCharMainLoadCount { 0 };

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::SkeletonGraphic> charView;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> txtAtk, txtDef, txtHp, txtAtkSpd, txtMovSpd, txtRange;
  engine::Handle<engine::Text> txtAtkBonus, txtDefBonus, txtHpBonus, txtAtkSpdBonus,
      txtMovSpdBonus, txtRangeBonus;
  engine::Handle<engine::Text> txtLevel, textCost;
  engine::Handle<ArmyIcon> pArmyIcon;
  engine::Handle<engine::SkeletonGraphic> pCharSDBase, pCharSDCar;
  engine::ObjectHandle objRelation;
  engine::Handle<engine::Text> textRelation;
  engine::Handle<GradeStarMaker> gradeStarMaker;
  std::vector<engine::Handle<ImgTalent>> talentImageMini;
  std::vector<engine::ObjectHandle> equipWindow;
  std::vector<engine::Handle<equipSlotNew>> equipImageMini;
  std::vector<engine::ObjectHandle> effectEquip;
  std::vector<engine::ObjectHandle> btnSelectTab;
  engine::ObjectHandle objDescInfo, objTalentInfo, objEquipInfo, objCostumeInfo;
  // The paging arrows: shown only with a list of cards to step through.
  engine::ObjectHandle btnPrev, btnNext;
  engine::Handle<engine::Text> textDetail1, textDetail2;
  engine::ObjectHandle objTabBoutique, bottomButtons;
  engine::Handle<engine::Text> diamond, silver, textLevelupPiece;
  std::vector<engine::ObjectHandle> iconLevelupPieceTop;
  std::vector<engine::ObjectHandle> iconLevelupPiece;
  engine::ObjectHandle arrowClose, arrowLevel, arrowGrade, arrowRein, objTutoRein;
  engine::ObjectHandle viewCharMain;
  engine::Handle<engine::SkeletonGraphic> viewCharMainSpine;
  engine::Handle<engine::Text> viewCharMainName, viewCharMainDesc;
  engine::Handle<GradeStarMaker> viewCharMainGradeStar;
  engine::Handle<engine::Button> buttonViewCharMain;
  engine::Handle<NumberEffect> numAtk, numDef, numHp, numLevel;
  // Levelling.
  engine::Handle<engine::Text> txtExp;
  engine::Handle<engine::Image> imgExpGauge;
  engine::ObjectHandle eff_gageAdd2;
  engine::Handle<engine::RawImage> img_levelup_cost;
  engine::Handle<engine::Text> txtSilver, textExpCost;
  engine::Handle<engine::Button> btnLevelup;
  engine::Handle<engine::Text> textBtnName;
  engine::Handle<engine::Button> grade_up_button;
  engine::Handle<engine::Text> grade_up_button_text;
  engine::ObjectHandle checkGradeUpIcon;
  engine::Handle<engine::Button> buttonGetArmy;
  engine::Handle<engine::RawImage> imgGetArmyCost;
  engine::Handle<engine::Text> textGetArmyCostAmount;
  engine::ObjectHandle maxStatInfo;
  engine::Handle<engine::Text> textMaxStatInfo;
  engine::ObjectHandle objLevelUp, aniLevelup, eff_hero_levelup;
  engine::ObjectHandle objTalentView, objTalentSelect;
  // Talent section.
  int curTalentTab { 1 };
  bool isTalentProcess { false };
  int selectedIdx { 0 };
  std::shared_ptr<TraitModel> lastSelect;
  int unlockIdx { 0 };
  int levelupTraitTab { 0 };
  std::array<engine::Vec2, 2> posTaletView { engine::Vec2 { 0, 0 }, engine::Vec2 { 0, 36 } };
  std::vector<engine::Handle<TalentInfoSlot>> slotTalent;
  std::vector<engine::ObjectHandle> slotTalentSelected;
  engine::Handle<engine::Text> talentName, talentDesc, textTalentButton;
  engine::ObjectHandle objTalentButton;
  engine::ObjectHandle releaseTraitCondObj;
  engine::Handle<GradeStarMaker> releaseTraitCondGrade;
  engine::Handle<engine::Button> buttonTraitLevelup;
  engine::Handle<engine::RawImage> ImageTraitLevelupCost;
  engine::Handle<engine::Text> textTraitLevelupAmount;
  std::vector<engine::ObjectHandle> effectTraitLevelup;
  engine::Handle<TalentInfoSlot> talnetCardSlot1, talnetCardSlot2, talnetCardSlot3;
  std::vector<engine::ObjectHandle> talnetCardSelected;
  std::vector<engine::Handle<TalentSlot>> talentLastSelectSlot;
  std::vector<engine::Handle<TalentBtnSlot>> btnSelectScroll;
  engine::ObjectHandle btnTalentInit, btnTalentRe;
  engine::Handle<TalentSimple> talentSimpleView, talentAlready;
  engine::ObjectHandle go_eff_setTrait;
  std::vector<engine::ObjectHandle> arr_tr_setTrait_eff_layer;
  // Equipment section.
  static constexpr float kEquipGaugeWidth = 234.0f;
  int select_equip_type { 0 };
  std::string equiptype;
  engine::Handle<CardInfoEquipSlot> weaponSlot, armorSlot, otherSlot;
  engine::ObjectHandle existEquipData, noneExistEquipData;
  engine::Handle<engine::Text> equipDataName, equipDataDesc, equipDataLevel, equipDataExp;
  engine::ObjectHandle equipDataExpGauge;
  std::vector<engine::Handle<engine::Text>> equipDataOption, equipDataOptionValue;
  std::vector<engine::ObjectHandle> equipDataOptionLocked;
  engine::Handle<engine::Text> textEquipTrait1Condition, textEquipTrait2Condition;
  std::vector<engine::Handle<engine::Button>> equipManagementButton;
  // Costume section: the card's own look (key 0) and one entry per costume
  // sale line, each made once from `shopSlotItem` under `shopSlotScroll`.
  std::optional<CostumeData::Grouping> costumeShopCardID;
  engine::ObjectHandle shopSlotItem, shopSlotScroll;
  std::map<int, engine::ObjectHandle> shopSlotDict;

private:
  void subscribe();
  void unsubscribe();
  void onCardStore();
  void onPlayer();
  void buildStats();
  void buildLevelling();
  void buildOwnership();
  void buildTalentIcons();
  void bindTalentParts(engine::Object* root);
  void buildTalentSection();
  void installTalentCallbacks();
  void clearTalentCallbacks();
  void askTraitInit(const char* questionKey);
  void bindEquipParts(engine::Object* root);
  void buildEquipSection();
  void buildCostumeSection();
  engine::Object* costumeEntry(int key);
  bool hasCostumes() const;
  std::shared_ptr<Equip> wornEquip(int type) const;
  void updateDescPart();
  engine::SkeletonGraphic* figure() const;
  void levelupEffect();
  void levelupEnd();
  engine::Routine statFloat();
  engine::Routine waitViewCharMain();
  bool tutorialRefuses();
  void releasePagingLoading();

  bool m_firstOpen { true };
  bool m_subscribed { false };
  // Paging holds one count of the loading overlay until the picture comes.
  bool m_pagingLoading { false };
};
