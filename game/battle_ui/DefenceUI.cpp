/*
 * Runs the battle's interface. prepare looks up the widgets, puts them into a hidden or default
 * state and then has layoutMode show what the battle's mode needs. From then on the battle passes
 * its state in through the update, check and show methods, while the button actions change speed
 * and auto play, which live in DefenceStage and, as the player's choice, in the key-value store.
 * Notices are chains of delayed calls that show, fade and hide a widget. The last part builds the
 * card views and moves them from the queue slot into the hand.
 */
#include "battle_ui/DefenceUI.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DMBase.h"
#include "battle_ui/BattleScreenHooks.h"
#include "battle_ui/DBossCutScene.h"
#include "battle_ui/DefenceCardObject.h"
#include "battle_ui/DefenceMoneyBar.h"
#include "battle_ui/PvpSkillSlot.h"
#include "battle_ui/UiParts.h"
#include "campaign/MapData.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/DelayedCalls.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/RollOver.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using Mode = InterDefence::DefenceType;
using uiparts::show;

// The auto key holds 0 or 1, the boost keys hold the button face 0, 1 or 2. Tower battles have a
// boost key of their own, so a speed chosen there leaves the other modes' speed alone.
constexpr const char* kAutoKey = "autodefence";
constexpr const char* kBoostKey = "boostdefence";
constexpr const char* kBoostTowerKey = "boosttower";

bool mode(Mode m) {
  return InterDefence::type == m;
}

engine::KeyValueStore& store() {
  return engine::KeyValueStore::current();
}

struct Lookup {
  engine::ObjectHandle* field;
  const char* path;
};

// Every single object of the HUD and its path; lists are looked up apart.
const std::vector<Lookup>& lookups() {
  using D = DefenceUI;
  // Built at the first call and kept. The pointers lead to static handles, so the table stays
  // valid from battle to battle while prepare writes fresh objects through it.
  static const std::vector<Lookup> table {
    { &D::canvas, "캔버스" },
    { &D::upperUI, "캔버스/상단" },
    { &D::downUI, "캔버스/하단부모/하단" },
    { &D::cutScene, "캔버스/상단/컷씬" },
    { &D::bossCutScene, "캔버스/하단부모/하단/보스컷신" },
    { &D::playerBar, "캔버스/상단/플레이어1체력바" },
    { &D::enemyBar, "캔버스/상단/플레이어2체력바" },
    { &D::playerMoneyBar, "캔버스/하단부모/하단/자원바" },
    { &D::canvasStage, "/캔버스/하단부모/하단" },
    { &D::upgradeCostText, "/캔버스/하단부모/하단/업그레이드/버튼-업그레이드/업그레이드 비용" },
    { &D::eff_readyGold, "/캔버스/하단부모/하단/업그레이드/버튼-업그레이드/UIFX_ReadyGold" },
    { &D::eff_readyGoldGauge, "/캔버스/하단부모/하단/자원바/UIFX_ReadyGoldGage" },
    { &D::levelText, "/캔버스/하단부모/하단/업그레이드/성 레벨" },
    { &D::timeText, "/캔버스/상단/시간 표시" },
    { &D::defenceModeText, "/캔버스/상단/버티기모드 표시" },
    { &D::txt_inf_defenceType, "/캔버스/상단/txt_inf_defenceType" },
    { &D::inf_section_bar, "/캔버스/상단/inf_section_bar" },
    { &D::inf_reward_list, "/캔버스/상단/inf_reward_list" },
    { &D::stageText, "/캔버스/상단/스테이지 표시/스테이지 텍스트" },
    { &D::eff_ReadyArrow, "/캔버스/하단부모/하단/성공격/버튼-성공격/UIFX_ReadyArrow" },
    { &D::castleAtkPrepareText, "/캔버스/하단부모/하단/성공격/버튼-성공격/준비중" },
    { &D::castleAttackCooltime, "/캔버스/하단부모/하단/성공격/버튼-성공격/쿨타임" },
    { &D::castleAtkEffObject, "/캔버스/하단부모/하단/arrow_attack_Canvas" },
    { &D::upgradeEffObject, "/캔버스/하단부모/하단/coin_upgrade_Canvas" },
    { &D::btnCastleUpgrade, "/캔버스/하단부모/하단/업그레이드/버튼-업그레이드" },
    { &D::castleUpgradeDisable, "/캔버스/하단부모/하단/업그레이드/사용 불가" },
    { &D::castleUpgradeMax, "/캔버스/하단부모/하단/업그레이드/업그레이드 최대" },
    { &D::btnCastleAttack, "/캔버스/하단부모/하단/성공격/버튼-성공격" },
    { &D::castleAttackDisable, "/캔버스/하단부모/하단/성공격/사용 불가" },
    { &D::towerEnemySlot, "캔버스/상단/타워-적리스트" },
    { &D::stageNameLabel, "캔버스/상단/스테이지 표시" },
    { &D::timeWarning, "캔버스/상단/타임오버" },
    { &D::remainTimeNotice, "캔버스/상단/남은시간" },
    { &D::countDownObject, "캔버스/상단/카운트다운" },
    { &D::smBgObject, "캔버스/하단부모/하단/서브미션백판" },
    { &D::smTextObject, "캔버스/하단부모/하단/서브미션텍스트" },
    { &D::backWaveEffect, "캔버스/하단부모/하단/backWaveEffect" },
    { &D::backWaveText, "캔버스/하단부모/하단/backWaveText" },
    { &D::tensDigits, "캔버스/하단부모/하단/backWaveText/tensDigits" },
    { &D::unitsDigits, "캔버스/하단부모/하단/backWaveText/unitsDigits" },
    { &D::waveFadeIn, "/캔버스/하단부모/하단/waveFadeIn" },
    { &D::boostButtons, "캔버스/상단/boost_button" },
    { &D::btnBoost1, "캔버스/상단/boost_button/boost_1" },
    { &D::btnBoost2, "캔버스/상단/boost_button/boost_2" },
    { &D::btnBoostOff, "캔버스/상단/boost_button/boost_off" },
    { &D::boostButtonsTower, "캔버스/상단/boost_button_tower" },
    { &D::btnBoost1Tower, "캔버스/상단/boost_button_tower/boost_1" },
    { &D::btnBoost2Tower, "캔버스/상단/boost_button_tower/boost_2" },
    { &D::btnBoostOffTower, "캔버스/상단/boost_button_tower/boost_off" },
    { &D::btnAuto, "캔버스/상단/auto_button" },
    { &D::btnAutoOn, "캔버스/상단/auto_button/on" },
    { &D::btnAutoOff, "캔버스/상단/auto_button/off" },
    { &D::btnAutoRepeat, "캔버스/상단/auto_button/repeat" },
    { &D::qSlot, "/캔버스/하단부모/하단/큐" },
    { &D::tutorialObject, "캔버스/하단부모/하단/튜토리얼창/" },
    { &D::objWaveCount, "캔버스/상단/text_wave" },
    { &D::objWave, "캔버스/상단/back_wave" },
    { &D::txtWaveCount, "캔버스/상단/text_wave/text" },
    { &D::txtUnitCount, "캔버스/상단/txt_unit_count" },
    { &D::txtWave, "캔버스/상단/back_wave/text" },
    { &D::pvpBottom, "캔버스/하단부모/pvp_bottom" },
    { &D::btn_tuto_skip, "캔버스/상단/btn_tuto_skip" },
    { &D::combination_buff_list, "캔버스/Combination_buff_list" },
    { &D::enemy_combination_buff_list, "캔버스/Enemy_Combination_buff_list" },
  };
  return table;
}

// Hidden by prepare whatever the mode.
const std::vector<engine::ObjectHandle*>& hiddenAtStart() {
  using D = DefenceUI;
  // layoutMode shows some of these again, such as pvpBottom or boostButtonsTower, so the hiding
  // has to come before it.
  static const std::vector<engine::ObjectHandle*> list {
    &D::eff_readyGold,     &D::eff_readyGoldGauge,   &D::defenceModeText, &D::txt_inf_defenceType,
    &D::eff_ReadyArrow,    &D::castleAtkPrepareText, &D::levelText,       &D::castleAtkEffObject,
    &D::upgradeEffObject,  &D::castleUpgradeMax,     &D::timeWarning,     &D::remainTimeNotice,
    &D::countDownObject,   &D::backWaveEffect,       &D::backWaveText,    &D::waveFadeIn,
    &D::tutorialObject,    &D::objWaveCount,         &D::objWave,         &D::pvpBottom,
    &D::boostButtonsTower,
  };
  return list;
}

// Unscaled time keeps the fades at the same pace at double speed, and lets them run while a popup
// holds the time scale at 0.
void fadeNow(const engine::ObjectHandle& o, float alpha, float duration) {
  if (engine::Object* obj = o.get())
    engine::Tween::fadeTo(obj, alpha, { .duration = duration, .time = engine::TimeMode::Unscaled });
}

void setTexture(const engine::ObjectHandle& o, const std::string& path) {
  engine::Object* obj = o.get();
  auto* raw = obj ? obj->getComponent<engine::RawImage>() : nullptr;
  if (raw) raw->setTexture(engine::Resources::texture(path));
}

void setSprite(const engine::ObjectHandle& o, const std::string& path) {
  engine::Object* obj = o.get();
  auto* img = obj ? obj->getComponent<engine::Image>() : nullptr;
  if (img) img->setSprite(engine::Resources::sprite(path));
}

// Both ends are included. Each number takes a place in the list even if its child is not found, so
// the entry at index i belongs to the number from + i.
std::vector<engine::ObjectHandle> numberedChildren(const engine::ObjectHandle& parent,
                                                   const std::string& base, int from, int to) {
  std::vector<engine::ObjectHandle> list;
  for (int i = from; i <= to; ++i) {
    engine::Object* o = uiparts::child(parent.get(), base + std::to_string(i));
    show(o, false);
    list.emplace_back(o);
  }
  return list;
}

}  // namespace

void DefenceUI::registerType() {
  engine::ComponentRegistry::add<DefenceUI>("DefenceUI")
      .field("txtTmpMessage", &DefenceUI::txtTmpMessage);
  using A = engine::UiActions;
  A::add<DefenceUI>("autoOn", &DefenceUI::autoOn);
  A::add<DefenceUI>("autoOff", &DefenceUI::autoOff);
  A::add<DefenceUI>("boostMode1_On", &DefenceUI::boostMode1_On);
  A::add<DefenceUI>("boostMode2_On", &DefenceUI::boostMode2_On);
  A::add<DefenceUI>("boostModeOff", &DefenceUI::boostModeOff);
  A::add<DefenceUI>("boostMode1Tower_On", &DefenceUI::boostMode1Tower_On);
  A::add<DefenceUI>("boostMode2Tower_On", &DefenceUI::boostMode2Tower_On);
  A::add<DefenceUI>("boostModeOffTower", &DefenceUI::boostModeOffTower);
  A::add<DefenceUI>("onClickAutoRepeat", &DefenceUI::onClickAutoRepeat);
  A::add<DefenceUI>("onClickTutorialSkip", &DefenceUI::onClickTutorialSkip);
  A::add<DefenceUI>("onClickCastleAttack", &DefenceUI::onClickCastleAttack);
  A::add<DefenceUI>("onClickCastleUpgrade", &DefenceUI::onClickCastleUpgrade);
}

void DefenceUI::awake() {
  instance = this;
}

void DefenceUI::onDestroy() {
  // Clears the handle only if it is still this object's own, not that of a later instance.
  if (instance.get() == this) instance = nullptr;
}

void DefenceUI::later(const char* name, double delay, void (*call)()) {
  // The delayed call hangs on the live instance; without one nothing is scheduled and a chain of
  // notices stops at that step.
  if (DefenceUI* ui = instance.get()) engine::DelayedCalls::invoke(*ui, name, delay, call);
}

// --- Set-up ---

void DefenceUI::prepare() {
  const engine::Scene* scene = uiparts::sceneOf(instance.get());
  // First of all, because the steps below look for their children under handles filled here, such
  // as canvasStage and pvpBottom.
  for (const Lookup& l : lookups()) *l.field = uiparts::find(l.path, scene);
  if (engine::Object* o = bossCutScene.get())
    if (auto* boss = o->getComponent<DBossCutScene>()) boss->prepare();
  // A failed load or an asset of another kind leaves this null; registerCard then logs it and
  // builds no view.
  cardTemplate = std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(kCardTemplate, engine::AssetKind::Template));
  for (engine::ObjectHandle* h : hiddenAtStart()) show(*h, false);
  // No whole second equals -1, so the first updateTime writes the clock even when it starts at 0.
  curTime = -1;

  list_select = numberedChildren(inf_section_bar, "list_select/select", 1, 5);
  show(inf_section_bar, false);
  list_inf_slot_reward = numberedChildren(inf_reward_list, "list_reward/slot_reward", 1, 3);
  show(inf_reward_list, false);

  const auto info = InterDefence::infiniteInfoModel;
  // Below seq 1000 the stage text also carries the wave number; from 1000 on, and in the other
  // modes, it is the stage name alone.
  if (mode(Mode::INFINITE) && info && info->seq < 1000)
    uiparts::setText(stageText, uiparts::tr("ID_PAGE_DEFENCE_MSG_INFINITE_STAGE_TEXT",
                                            { InterDefence::stageName,
                                              std::to_string(WaveLogic::getCurWave()) }));
  else
    uiparts::setText(stageText, InterDefence::stageName);
  show(stageText, false);

  // Four slots, 0 to 3. The copy below does not check the room in enemySlots, which must hold at
  // least as many.
  const auto enemies = numberedChildren(towerEnemySlot, "적 슬롯", 0, 3);
  std::copy(enemies.begin(), enemies.end(), enemySlots.begin());

  // A fade of no length makes both transparent now, so that the fade-in of playSubmissionText
  // starts from nothing.
  fadeNow(smBgObject, 0, 0);
  fadeNow(smTextObject, 0, 0);

  for (int i = 0; i < ENTRY_NUM; ++i) {
    slot[i] = uiparts::child(canvasStage.get(), "카드/슬롯" + std::to_string(i));
    // Five key names for the slots: ENTRY_NUM must not grow beyond them without a new name here,
    // or the index runs past the array.
    static const char* keys[] = { "Q", "W", "E", "R", "T" };
    if (engine::Object* s = slot[i].get()) RollOver::SetEnterKey(s, keys[i], { 51, 54, 0 });
    slotEffObject[i] = uiparts::child(canvasStage.get(), "use_card_Canvas_" + std::to_string(i));
    show(slotEffObject[i], false);
  }
  if (engine::Object* b = btnCastleUpgrade.get()) RollOver::SetEnterKey(b, "D", { 58, 56, 0 });
  if (engine::Object* b = btnCastleAttack.get()) RollOver::SetEnterKey(b, "S", { 80, 56, 0 });

  // These three go back to normal speed and auto off and hide the buttons, without storing it, so
  // the player's saved choice survives. They must run before layoutMode, which shows the buttons
  // again and may restore that choice.
  setAutoInit();
  setBoostInit();
  setBoostTowerInit();
  show(txtUnitCount, InterDefence::isTestMode);

  const auto pvp = numberedChildren(pvpBottom, "skill_slot", 1, 4);
  std::copy(pvp.begin(), pvp.end(), pvpSkillSlots.begin());

  // After setAutoInit, which would switch off the auto play that test mode turns on in here.
  setupTutorialSkip();
  // Each list shows only when its owner built it for a side with buffs.
  const auto& build = BattleScreenHooks::get().buildCombinationBuffList;
  const bool tutorial = InterDefence::sectionId == MapData::tutorialSectionId;
  show(combination_buff_list, !tutorial && build && build(true));
  show(enemy_combination_buff_list, mode(Mode::PVP) && build && build(false));
  layoutMode();
}

void DefenceUI::layoutMode() {
  engine::Object* pause = uiparts::find(kPauseButton, uiparts::sceneOf(instance.get()));
  switch (InterDefence::type) {
    // The saved speed and auto choice are not read in this case; setBoostBtn and setAutoBtn read
    // them when they show their buttons.
    case Mode::DEFENCE:
      show(boostButtons, true);
      show(defenceModeText, true);
      show(pause, true);
      show(btnAuto, true);
      show(castleUpgradeDisable, false);
      show(castleAttackDisable, false);
      show(towerEnemySlot, false);
      break;
    case Mode::PVP:
      show(boostButtons, true);
      show(pvpBottom, true);
      show(pause, true);
      // The hand, the castle buttons and the money bar lie below canvasStage and vanish with it,
      // while pvpBottom is its sibling and stays visible.
      show(canvasStage, false);
      show(towerEnemySlot, false);
      break;
    case Mode::TUTORIAL:
      for (const auto* h : { &boostButtons, &canvasStage, &towerEnemySlot, &playerBar, &enemyBar,
                             &timeText, &stageNameLabel })
        show(*h, false);
      show(pause, false);
      break;
    case Mode::TOWER:
      show(boostButtonsTower, true);
      // In a tower battle the marks over both castle buttons are shown, and the effects that
      // announce them as ready are hidden below.
      show(castleUpgradeDisable, true);
      show(castleAttackDisable, true);
      show(pause, true);
      for (const auto* h : { &boostButtons, &enemyBar, &eff_readyGold, &eff_readyGoldGauge,
                             &castleAttackCooltime, &eff_ReadyArrow })
        show(*h, false);
      restoreSpeedAndAuto();
      break;
    case Mode::INFINITE:
      show(boostButtons, true);
      show(btnAuto, true);
      show(inf_reward_list, true);
      show(pause, true);
      show(castleUpgradeDisable, false);
      show(castleAttackDisable, false);
      show(towerEnemySlot, false);
      layoutInfinite();
      break;
    default:
      break;
  }
}

void DefenceUI::layoutInfinite() {
  uiparts::setText(txtWave, std::to_string(WaveLogic::getCurWave()) + " WAVE");
  uiparts::setText(txtWaveCount, "");
  restoreSpeedAndAuto();
  const auto info = InterDefence::infiniteInfoModel;
  if (info && info->seq < 1000) {
    uiparts::setText(txt_inf_defenceType, getInfSubmissionText());
    show(txt_inf_defenceType, true);
    show(inf_section_bar, true);
    // Marks the sections up to the current wave: wave 3 shows the first three, wave 8 all five.
    // The limit keeps the index inside the list.
    const int reached = std::min<int>(WaveLogic::getCurWave(), list_select.size());
    for (int i = 0; i < reached; ++i) show(list_select[i], true);
  } else {
    uiparts::setText(defenceModeText, getInfSubmissionText());
    show(defenceModeText, true);
  }
  show(inf_reward_list, true);
}

void DefenceUI::restoreSpeedAndAuto() {
  DefenceUI* ui = instance.get();
  // A tower battle restores its own speed only; auto play stays as prepare left it.
  if (mode(Mode::TOWER)) {
    applyBoost(store().getInt(kBoostTowerKey), true);
    return;
  }
  applyBoost(store().getInt(kBoostKey), false);
  // A running repeat overrides what was just restored: auto on, the repeat face and double speed.
  // Unlike in setBoostBtn, that speed is stored as the new choice.
  if (DefenceStage::isRepeatRunning()) {
    DefenceStage::isAuto = true;
    showRepeatFace();
    if (ui)
      ui->boostMode2_On();
    else
      setBoost(2, 2, false, true);
    return;
  }
  // Storing the value just read brings an odd one into range: a saved 3 counts as on and is
  // written back as 1.
  setAuto(store().getInt(kAutoKey) >= 1, true);
}

void DefenceUI::setupTutorialSkip() {
  if (InterDefence::isTestMode) {
    show(btn_tuto_skip, false);
    setAuto(true, true);
    return;
  }
  const auto player = PlayerData::get();
  // Offered only as long as there is no player data or the player has no name yet.
  show(btn_tuto_skip, !player || player->name.empty());
}

// --- Clock ---

void DefenceUI::updateTime(float time) {
  // Casting such a value to int would be undefined behaviour.
  if (!std::isfinite(time)) return;
  const int t = static_cast<int>(time);
  // The clock may be passed in many times a second; the text, the notice and the countdown below
  // run once per whole second.
  if (t == curTime) return;
  curTime = t;
  const int s = t % 60;
  // Tens and units of the minutes are written apart: 754 seconds give 1, 2, 3 and 4, so "12:34".
  // From 100 minutes on the first part just grows longer, 6000 giving "100:00".
  uiparts::setText(timeText, std::to_string(t / 600) + std::to_string((t / 60) % 10) + ":" +
                                 std::to_string(s / 10) + std::to_string(s % 10));
  if (t == 30 || t == 60 || t == 90) showRemainTime(t);
  // Only the objectives that end in a loss or a health count-up when the
  // clock runs out count down to it.
  const int goal = InterDefence::defenceType;
  const bool timesOut = goal == 1 || goal == 3 || goal == 4 || goal == 5;
  // For times from 0 up, the two tests together leave the seconds 10 down to 0.
  if (timesOut && t <= 59 && t % 60 <= 10) {
    show(timeWarning, true);
    playCountDown(t);
  }
}

void DefenceUI::showRemainTime(int time) {
  if (!mode(Mode::DEFENCE) && !mode(Mode::INFINITE)) return;
  engine::Object* notice = remainTimeNotice.get();
  if (!notice) return;
  // The text key is made from the time, 30 giving "ID_DEFENCE_MSG_NOTICE_REMAIN_30_SEC", so
  // another time in updateTime needs a text of its own.
  uiparts::setText(notice->tryFind("텍스트"),
                   uiparts::tr("ID_DEFENCE_MSG_NOTICE_REMAIN_" + std::to_string(time) + "_SEC"));
  notice->setActive(true);
  engine::Tween::scaleFrom(notice, { 0, 0, 0 }, { .duration = 0.5f });
  later("hideRemainTime", 2.0, &DefenceUI::hideRemainTime);
}

void DefenceUI::hideRemainTime() {
  show(remainTimeNotice, false);
}

void DefenceUI::playCountDown(int time) {
  engine::Object* digit = countDownObject.get();
  if (!digit) return;
  // The picture is named after the second, so the countdown needs the pictures 0 to 10.
  setTexture(countDownObject, "Defence/Count/" + std::to_string(time));
  digit->setActive(true);
  engine::Tween::scaleFrom(digit, { 2, 2, 2 }, { .duration = 0.9f });
  // Hidden after 0.9 s, just under the second that lies between two digits.
  later("hideCountDown", 0.9, &DefenceUI::hideCountDown);
}

void DefenceUI::hideCountDown() {
  show(countDownObject, false);
}

// --- Objective ---

std::string DefenceUI::getSubmissionText() {
  const int maxTime = static_cast<int>(DefenceMain::maxTime);
  const int m = maxTime / 60;
  const int s = maxTime % 60;
  std::string phrase;
  // 90 seconds give 1 minute and 30 seconds, 120 only the 2 minutes, and 45 only the seconds.
  if (maxTime >= 60) phrase += std::to_string(m) + uiparts::tr("ID_COMMON_CONST_MSG_MIN_TITLE");
  if (s > 0) phrase += std::to_string(s) + uiparts::tr("ID_COMMON_CONST_MSG_SEC_TITLE");
  switch (InterDefence::defenceType) {
    case 1:
      return uiparts::tr("ID_DEFENCE_SUBMISSION_MSG_MODE_1", { phrase });
    case 2:
      return uiparts::tr("ID_DEFENCE_SUBMISSION_MSG_MODE_2", { phrase });
    case 3:
      return uiparts::tr("ID_DEFENCE_SUBMISSION_MSG_MODE_3",
                         { phrase, std::to_string(DefenceMain::reqKillCount) });
    case 4:
      return uiparts::tr("ID_DEFENCE_SUBMISSION_MSG_MODE_4", { phrase });
    case 5:
      return uiparts::tr("ID_DEFENCE_SUBMISSION_MSG_MODE_5");
    default:
      return {};
  }
}

std::string DefenceUI::getInfSubmissionText() {
  return uiparts::tr("ID_DEFENCE_SUBMISSION_MSG_MODE_INFINITY");
}

void DefenceUI::showSubmissionText() {
  // Only the normal battle starts its banner from here. In the infinite mode this just sets the
  // digits of the wave number, which playWaveSubmissionText shows; other modes do nothing.
  if (mode(Mode::DEFENCE)) {
    later("playSubmissionText", 0.5, &DefenceUI::playSubmissionText);
    return;
  }
  if (!mode(Mode::INFINITE)) return;
  const int w = WaveLogic::getCurWave();
  // Wave 7 hides the tens and shows 7; wave 12 shows 1 and 2.
  show(tensDigits, w > 9);
  if (w > 9) setSprite(tensDigits, "Defence/Font/WaveFont/" + std::to_string(w / 10));
  setSprite(unitsDigits, "Defence/Font/WaveFont/" + std::to_string(w % 10));
}

void DefenceUI::playSubmissionText() {
  const std::string text = getSubmissionText();
  uiparts::setText(smTextObject, text);
  // The same line also goes into the top bar, where it stays after the banner has faded.
  uiparts::setText(defenceModeText, text);
  show(smBgObject, true);
  show(smTextObject, true);
  fadeNow(smBgObject, 1, 0.3f);
  fadeNow(smTextObject, 1, 0.3f);
  // Counted from here, so the 2.0 s include the 0.3 s of fading in.
  later("fadeSubmissionText", 2.0, &DefenceUI::fadeSubmissionText);
}

void DefenceUI::fadeSubmissionText() {
  fadeNow(smBgObject, 0, 0.3f);
  fadeNow(smTextObject, 0, 0.3f);
  later("hideSubmissionText", 0.3, &DefenceUI::hideSubmissionText);
}

void DefenceUI::hideSubmissionText() {
  // Both the banner and the wave display end in this method, and the mode tells which of them is
  // up.
  if (mode(Mode::INFINITE)) {
    show(backWaveEffect, false);
    show(backWaveText, false);
    show(waveFadeIn, false);
    return;
  }
  show(smBgObject, false);
  show(smTextObject, false);
}

void DefenceUI::playWaveSubmissionText() {
  show(backWaveEffect, true);
  show(backWaveText, true);
  show(waveFadeIn, true);
  later("hideSubmissionText", 2.0, &DefenceUI::hideSubmissionText);
}

void DefenceUI::setTextWave(int curNum, int maxNum) {
  const int wave = WaveLogic::getCurWave();
  // The wave's entry in the table only decides whether a count can be shown; the two numbers
  // themselves come from the caller.
  if (DefenceMain::waveTotalEnemycount.count(wave)) {
    uiparts::setText(txtWave, std::to_string(wave) + " WAVE");
    uiparts::setText(txtWaveCount, "敵兵：<color=#ff9a9a>" + std::to_string(curNum) + "</color>/" +
                                       std::to_string(maxNum));
  } else {
    uiparts::setText(txtWave, "XX WAVE");
    uiparts::setText(txtWaveCount, "Cannot load wave enemy count");
  }
}

void DefenceUI::setTextUnitCount(int num) {
  uiparts::setText(txtUnitCount,
                   std::to_string(num) + "/" + std::to_string(DefenceMain::MAX_OBJECT_NUM));
}

// --- Castle buttons ---

void DefenceUI::updateUpgradeCost(const DMBase& side) {
  uiparts::setText(upgradeCostText, std::to_string(static_cast<int>(side.getUpgradeCost())));
}

void DefenceUI::updateLevelText(const DMBase& side) {
  const bool top = side.level >= side.maxLevel;
  uiparts::setText(levelText,
                   uiparts::tr("ID_DEFENCE_GAME_BTN_UPGRADE_BTN",
                               { top ? std::string("MAX") : std::to_string(side.level) }));
}

void DefenceUI::showBottomBtnText() {
  show(levelText, true);
  show(castleAtkPrepareText, false);
}

void DefenceUI::hideBottomBtnText() {
  show(levelText, false);
  show(castleAtkPrepareText, false);
}

void DefenceUI::refreshUpgradeLevelText() {
  // Switching the label off and on activates it anew; the end state is the level text shown and
  // the preparing text hidden.
  hideBottomBtnText();
  showBottomBtnText();
}

void DefenceUI::showStageText() {
  show(stageText, true);
}
void DefenceUI::hideStageText() {
  show(stageText, false);
}

void DefenceUI::checkUpgrade(const DMBase& side) {
  const float cost = side.getUpgradeCost();
  // The cap is tested on its own because money can stand above it: a cost of 300 under a cap of
  // 250 is not ready even with 320 in hand.
  const bool ready = side.money >= cost && side.level < side.maxLevel && cost <= side.getMaxMoney();
  show(eff_readyGold, ready);
  show(eff_readyGoldGauge, ready);
}

void DefenceUI::checkCastleAttack(const DMBase& side) {
  // Asked every frame of play: the widgets are kept between calls.
  static uiparts::ComponentOf<engine::Button> attackButton;
  static uiparts::ComponentOf<engine::Image> attackFill;
  // A cool-down time of 0 counts as ready.
  const float x = side.castleAtkCoolTime > 0 ? side.curAtkCool / side.castleAtkCoolTime : 0;
  // With curAtkCool 3 and a cool-down time of 12, x is 0.25: the button is locked and the cover a
  // quarter full. At 0 the button is free, the cover is hidden and the castle range hook is told
  // true.
  const bool cooling = x > 0;
  if (const auto& range = BattleScreenHooks::get().showCastleRange) range(!cooling);
  if (auto* button = attackButton.get(btnCastleAttack)) button->setInteractable(!cooling);
  show(castleAttackCooltime, cooling);
  if (auto* img = attackFill.get(castleAttackCooltime); img && cooling) img->setFillAmount(x);
}

void DefenceUI::txtMessage(const std::string& message) {
  uiparts::setText(txtTmpMessage, message);
}

// --- Money bar and PvP slots ---

void DefenceUI::updateMoney(float money, float cap) {
  // PvP and the tutorial have canvasStage hidden, and the money bar with it, so their updates are
  // dropped.
  if (!mode(Mode::DEFENCE) && !mode(Mode::TOWER) && !mode(Mode::INFINITE)) return;
  static uiparts::ComponentOf<DefenceMoneyBar> bar;
  if (auto* m = bar.get(playerMoneyBar)) m->updateMoneyBar(money, cap);
}

std::vector<std::shared_ptr<Card>> DefenceUI::pvpSlotCards(
    const std::vector<std::shared_ptr<Card>>& cards) {
  std::vector<std::shared_ptr<Card>> skills;
  // An empty deck place (card id 0) is no skill card.
  for (const auto& c : cards) {
    if (!c || c->card_id == 0) continue;
    const auto row = CardData::getModel(c->card_id);
    // A card whose row is not found counts as a skill card as well.
    if (!(row && row->type == "army")) skills.push_back(c);
  }
  std::vector<std::shared_ptr<Card>> order;
  // The slots take the fourth, second, third and first skill in that order, leaving out the ones
  // not there: A, B, C, D become D, B, C, A, and A, B, C become B, C, A. Skills after the fourth
  // get no slot.
  for (std::size_t i : { 3u, 1u, 2u, 0u })
    if (i < skills.size()) order.push_back(skills[i]);
  return order;
}

void DefenceUI::setPvpSkillSlot(const std::vector<std::shared_ptr<Card>>& cards) {
  const auto order = pvpSlotCards(cards);
  for (std::size_t i = 0; i < pvpSkillSlots.size(); ++i) {
    engine::Object* o = pvpSkillSlots[i].get();
    auto* s = o ? o->getComponent<PvpSkillSlot>() : nullptr;
    // A slot without a card stays hidden, as prepare left it.
    if (!s || i >= order.size()) continue;
    s->init(order[i]);
    o->setActive(true);
  }
}

// --- Speed and auto play ---

void DefenceUI::setBoost(float speed, int face, bool tower, bool store_) {
  // The speed is kept here besides the engine's time scale because popups set the latter to 0 and
  // need this value to go back to.
  DefenceStage::timeScale = speed;
  engine::Time::setTimeScale(speed);
  const auto& one = tower ? btnBoost1Tower : btnBoost1;
  const auto& two = tower ? btnBoost2Tower : btnBoost2;
  const auto& off = tower ? btnBoostOffTower : btnBoostOff;
  // The face shows the button for the next step, not the present speed: at normal speed face 0
  // shows boost_1, whose press sets 1.5.
  show(one, face == 0);
  show(two, face == 1);
  show(off, face == 2);
  if (store_) store().setInt(tower ? kBoostTowerKey : kBoostKey, face);
}

void DefenceUI::applyBoost(int stored, bool tower) {
  // 0 or less gives normal speed, 1 gives 1.5 and anything higher gives double speed. The result
  // is stored back, so a saved 7 turns into 2.
  setBoost(stored > 1    ? 2.0f
           : stored == 1 ? 1.5f
                         : 1.0f,
           stored > 1    ? 2
           : stored == 1 ? 1
                         : 0,
           tower, true);
}

void DefenceUI::setAuto(bool on, bool store_) {
  DefenceStage::isAuto = on;
  show(on ? btnAutoOff : btnAutoOn, false);
  show(on ? btnAutoOn : btnAutoOff, true);
  if (store_) store().setInt(kAutoKey, on ? 1 : 0);
}

void DefenceUI::showRepeatFace() {
  show(btnAutoOn, false);
  show(btnAutoOff, false);
  show(btnAutoRepeat, true);
}

void DefenceUI::setAutoInit() {
  // Not stored, so the saved choice is still there for setAutoBtn to read.
  DefenceStage::isAuto = false;
  show(btnAutoOff, true);
  show(btnAutoOn, false);
  show(btnAuto, false);
  show(btnAutoRepeat, false);
}

void DefenceUI::setBoostInit() {
  setBoost(1, 0, false, false);
  hideBoostBtn();
}

void DefenceUI::setBoostTowerInit() {
  setBoost(1, 0, true, false);
  hideBoostTowerBtn();
}

void DefenceUI::hideBoostBtn() {
  show(boostButtons, false);
}
void DefenceUI::hideBoostTowerBtn() {
  show(boostButtonsTower, false);
}

void DefenceUI::autoOn() {
  setAuto(true, true);
}
void DefenceUI::autoOff() {
  setAuto(false, true);
}
void DefenceUI::boostMode1_On() {
  setBoost(1.5f, 1, false, true);
}
void DefenceUI::boostMode2_On() {
  setBoost(2, 2, false, true);
}
void DefenceUI::boostModeOff() {
  setBoost(1, 0, false, true);
}
void DefenceUI::boostMode1Tower_On() {
  setBoost(1.5f, 1, true, true);
}
void DefenceUI::boostMode2Tower_On() {
  setBoost(2, 2, true, true);
}
void DefenceUI::boostModeOffTower() {
  setBoost(1, 0, true, true);
}

void DefenceUI::setAutoBtn(bool flag) {
  show(btnAuto, flag);
  // Hiding the button leaves auto play as it is; only showing it applies the saved choice.
  if (!flag) return;
  if (DefenceStage::isRepeatRunning()) {
    DefenceStage::isAuto = true;
    showRepeatFace();
    return;
  }
  setAuto(store().getInt(kAutoKey) >= 1, true);
}

void DefenceUI::setBoostBtn(bool flag) {
  show(boostButtons, flag);
  if (!flag) return;
  if (DefenceStage::isRepeatRunning()) {
    // Not stored, so this call leaves the saved speed as it was.
    setBoost(2, 2, false, false);
    return;
  }
  applyBoost(store().getInt(kBoostKey), false);
}

void DefenceUI::KeyBoostBtn() {
  for (const bool tower : { false, true }) {
    if (!uiparts::shown(tower ? boostButtonsTower : boostButtons)) continue;
    // Does what a press on the visible button would do. The branches must stay exclusive: setBoost
    // changes which button shows, so separate tests would run through several speeds at one key
    // press.
    if (uiparts::shown(tower ? btnBoost1Tower : btnBoost1))
      setBoost(1.5f, 1, tower, true);
    else if (uiparts::shown(tower ? btnBoost2Tower : btnBoost2))
      setBoost(2, 2, tower, true);
    else if (uiparts::shown(tower ? btnBoostOffTower : btnBoostOff))
      setBoost(1, 0, tower, true);
  }
}

void DefenceUI::onClickAutoRepeat() {
  // Only the engine's time stops; DefenceStage::timeScale keeps the speed, and both answers of the
  // popup restore it from there.
  engine::Time::setTimeScale(0);
  GameView::loadPopupSimple("Decision",
                            GameView::Args { uiparts::tr("ID_DEFENCE_POPUP_MSG_TITLE_NAME"),
                                             uiparts::tr("ID_DEFENCE_POPUP_MSG_DESC_DECISION"),
                                             GameView::Action([this] { RepeatEnd(); }),
                                             GameView::Action([this] { RepeatContinue(); }) });
}

void DefenceUI::RepeatEnd() {
  engine::Time::setTimeScale(DefenceStage::timeScale);
  // The repeat face goes before autoOn shows the ordinary one, since setAuto does not touch it.
  show(btnAutoRepeat, false);
  DefenceStage::isAutoRepeat = false;
  // The repeat is ended by clearing its flag and filling its count. Ordinary auto play and double
  // speed go on from here, and both are stored.
  DefenceStage::autoRepeatCount = DefenceStage::autoRepeatMaxCount;
  autoOn();
  boostMode2_On();
}

void DefenceUI::RepeatContinue() {
  engine::Time::setTimeScale(DefenceStage::timeScale);
}

void DefenceUI::onClickCastleAttack() {
  DefenceStage::pressCastleAttack();
}

void DefenceUI::onClickCastleUpgrade() {
  DefenceStage::pressUpgrade();
}

void DefenceUI::onClickTutorialSkip() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple(
      "Decision", GameView::Args { uiparts::tr("ID_POPUP_TUTORIAL_SKIP_MSG_TITLE"),
                                   uiparts::tr("ID_POPUP_TUTORIAL_SKIP_MSG_INFO"),
                                   GameView::Action([this] { skipTutorial(); }),
                                   GameView::Action([this] { closeSkipTutorialPopup(); }) });
  // Time at 0 is not enough, as components are still updated; the state is what holds back work
  // such as the card covers, which refresh in Play only.
  DefenceMain::setDefenceState(DefenceMain::DefenceState::Pause);
  engine::Time::setTimeScale(0);
}

void DefenceUI::skipTutorial() {
  DMBase* left = DefenceMain::base1.get();
  // The flag lets the fade-out start once, even if the skip is confirmed a second time.
  if (left && !left->isPlayFadeOut) {
    left->isPlayFadeOut = true;
    if (const auto& fade = BattleScreenHooks::get().tutoFadeOut) fade();
  }
  // Skipping ends the pause as well; otherwise the time scale would stay at 0 during the fade-out.
  closeSkipTutorialPopup();
}

void DefenceUI::closeSkipTutorialPopup() {
  DefenceMain::setDefenceState(DefenceMain::DefenceState::Play);
  engine::Time::setTimeScale(DefenceStage::timeScale);
}

// --- The hand ---

namespace {

void requestTexture(const std::string& folder, const std::string& name, engine::Object* target,
                    TextureLoader::TextureCallback done, const char* extension) {
  auto* raw = target ? target->getComponent<engine::RawImage>() : nullptr;
  // Nothing is requested or counted when there is no picture to fill.
  if (!raw) return;
  ++TextureLoader::reqCount;
  TextureLoader::request(folder, name, std::move(done), raw, extension);
}

}  // namespace

DefenceCardObject* DefenceUI::cardView(const engine::ObjectHandle& go) {
  engine::Object* o = go.get();
  return o ? o->getComponent<DefenceCardObject>() : nullptr;
}

void DefenceUI::registerCard(DefenceCard& dc) {
  engine::Object* view = cardTemplate ? cardTemplate->instantiate(canvasStage.get()) : nullptr;
  if (!view) {
    engine::Console::info("battle interface: no card template");
    return;
  }
  // The view waits at this point until attachToSlot or attachToQ gives it a parent and sets its
  // anchored position to 0, 0.
  view->setPosition({ 1920, 1080, 0 });
  // This link is how the deck's card and its view find each other later, in cardView and in
  // DefenceCardObject::onClickCard.
  dc.go = view;
  const auto model = CardData::getModel(dc.targetId);
  const auto own = CardData::get(dc.targetId, true);
  // The grade of the player's own card comes before the one in the table; with neither it is 0.
  const int grade = own ? own->grade : model ? model->grade : 0;
  const std::string g = std::to_string(grade);
  requestTexture("CardGradeBG", g, view->tryFind("뒷판"), &ImageLoader::procImgMain, "jpg");
  requestTexture("CardGradeBG", (dc.isArmy ? "frame_cha_" : "frame_trick_") + g,
                 view->tryFind("테두리"), &ImageLoader::procImgMain, "png");
  engine::Object* job = view->tryFind("병종");
  requestTexture("CardGradeBG", "icon_job_" + std::to_string(model ? model->getArmyType() : 0), job,
                 &ImageLoader::procImgMain, "png");
  // Multiplies the template's scale, which is right once per new view; repeated on the same view
  // it would shrink the icon further.
  if (job) job->setLocalScale(job->localScale() * 0.8f);
  const std::string art = !dc.image.empty() ? dc.image : model ? model->image : std::string();
  requestTexture("CardBase", art, view->tryFind("포트레이트"), &DefenceUI::imageLoaded, "png");
  // DefenceCardObject reads its cost back from this label, so it has to stay a plain number:
  // "1,200" would be read as 1.
  uiparts::setText(view->tryFind("비용"), std::to_string(model ? model->getCost(true) : 0));
  uiparts::setText(view->tryFind("레벨"), "LV " + std::to_string(dc.level));
  if (auto* card = view->getComponent<DefenceCardObject>())
    card->setGradeStar(model ? model->getType() : 0, grade);
}

void DefenceUI::imageLoaded(std::shared_ptr<const engine::Texture> texture, const LoadTarget& to) {
  ImageLoader::procImgMain(std::move(texture), to);
}

void DefenceUI::initCard() {
  for (int i = 0; i < ENTRY_NUM; ++i) {
    const auto card = DefenceDeck::getHand(i);
    if (DefenceCardObject* view = card ? cardView(card->go) : nullptr)
      view->attachToSlot(slot[i].get());
  }
  // Only the head of the queue has a place on the screen; the cards behind it are attached when
  // they move up.
  if (!DefenceDeck::q.empty())
    if (DefenceCardObject* head = cardView(DefenceDeck::q.front().go)) head->attachToQ(qSlot.get());
}

void DefenceUI::fillHand(int idx, const engine::ObjectHandle& go) {
  DefenceCardObject* view = cardView(go);
  if (view && idx >= 0 && idx < ENTRY_NUM) {
    engine::Object* o = view->object();
    // fadeChild switched the button off when the card was last played.
    if (auto* b = o->getComponent<engine::Button>()) b->setInteractable(true);
    // Attached before the tween, because moveFrom ends where the view stands when it is called:
    // the card then glides from the queue slot to its hand slot.
    view->attachToSlot(slot[idx].get());
    const engine::Vec3 from = qSlot.get() ? qSlot.get()->position() : o->position();
    engine::Tween::moveFrom(
        o, from, { .duration = 0.5f, .onComplete = [h = engine::Handle<DefenceCardObject>(view)] {
                    if (DefenceCardObject* v = h.get()) v->unlock();
                  } });
  }
  // The drawn card must have left the queue before this call; if it were still the head, it would
  // be pulled back into the queue slot here.
  if (!DefenceDeck::q.empty())
    if (DefenceCardObject* head = cardView(DefenceDeck::q.front().go)) head->attachToQ(qSlot.get());
}
