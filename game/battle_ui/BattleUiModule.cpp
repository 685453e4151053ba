/*
 * Connects the battle to its interface: install() registers the component types and fills the
 * slots of BattleUiHooks, through which the battle reaches the screen without knowing its classes.
 * Most slots forward straight to a static function. The others are lambdas that capture nothing
 * and look up the side, bar, camera or menu on each call, so they hold no scene object between
 * battles, and a missing one usually makes the call do nothing. reset() puts the interface's
 * static state back but leaves the installed slots filled.
 */
#include "battle_ui/BattleUiModule.h"

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/sides/DMBase.h"
#include "battle_ui/AttackPrePopup.h"
#include "battle_ui/CardGetInDefencePopup.h"
#include "battle_ui/DBossCutScene.h"
#include "battle_ui/DCameraControl.h"
#include "battle_ui/DTowerEnemySlot.h"
#include "battle_ui/DTutorialControl.h"
#include "battle_ui/DefenceBGControl.h"
#include "battle_ui/DefenceCardObject.h"
#include "battle_ui/DefenceCutScene.h"
#include "battle_ui/DefenceMoneyBar.h"
#include "battle_ui/DefencePlayerHpBar.h"
#include "battle_ui/DefenceUI.h"
#include "battle_ui/NumObject.h"
#include "battle_ui/PopupPause.h"
#include "battle_ui/PvpSkillSlot.h"
#include "battle_ui/UiParts.h"
#include "battle_ui/result/DRouletteItemSlot.h"
#include "battle_ui/result/DefenceRewardSlot.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "battle_ui/result/RouletteManager.h"
#include "battle_ui/scene/DCombinationBuffList.h"
#include "cards/CardData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "shell/GameFocus.h"
#include "shell/Log.h"
#include "shell/SlotAudit.h"

namespace {

using Mode = InterDefence::DefenceType;

// Null both when the handle has no object and when the object carries no T, so callers need a
// single check.
template <class T>
T* componentAt(const engine::ObjectHandle& h) {
  engine::Object* o = h.get();
  return o ? o->getComponent<T>() : nullptr;
}

// True gives base1, the player's side, and false base2, the enemy's. The result is null while that
// side does not exist, so each use checks it.
DMBase* side(bool left) {
  return (left ? DefenceMain::base1 : DefenceMain::base2).get();
}

}  // namespace

// Registers the types first, then fills the slots. The lambdas must go on capturing nothing from
// here: a side or component fetched at install time would be out of date in the next battle.
void BattleUiModule::install() {
  SlotAudit::markInstalled("battle_ui");
  DefenceUI::registerType();
  DefenceCardObject::registerType();
  DefenceMoneyBar::registerType();
  DefencePlayerHpBar::registerType();
  PvpSkillSlot::registerType();
  DTowerEnemySlot::registerType();
  DefenceCutScene::registerType();
  DBossCutScene::registerType();
  DCameraControl::registerType();
  NumObject::registerType();
  CardGetInDefencePopup::registerType();
  AttackPrePopup::registerType();
  DefenceBGControl::install();
  DefenceRewardSlot::registerType();
  DRouletteItemSlot::registerType();
  RouletteManager::registerType();
  PopupPause::registerType();
  DTutorialControl::registerType();
  DCombinationBuffList::install();
  PopupDefenceOver::registerType();

  BattleUiHooks& ui = BattleUiHooks::get();
  ui.showSubmissionText = &DefenceUI::showSubmissionText;
  ui.setTextWave = &DefenceUI::setTextWave;
  ui.prepareInterface = [] {
    DefenceUI::prepare();
    DefenceUI::setPvpSkillSlot(InterDefence::playerCardList);
    DefenceCutScene::prepare();
    PopupDefenceOver::prepare();
  };
  ui.showDefenceStart = &PopupDefenceOver::showDefenceStart;
  ui.setStageText = &PopupDefenceOver::setStageText;
  ui.initGameOver = &PopupDefenceOver::InitGameOver;
  ui.setCardRewards = &PopupDefenceOver::setCardRewards;
  ui.setReward = &PopupDefenceOver::setReward;
  ui.setWarReward = &PopupDefenceOver::setWarReward;
  ui.setTowerReward = &PopupDefenceOver::setTowerReward;
  ui.showGameOver = &PopupDefenceOver::showGameOver;
  ui.duplicateCardRewardAmount = &PopupDefenceOver::getDuplicateCardRewardAmount;
  // Each bar is set up on its own, so a missing bar or side skips that bar and not the rest. The
  // money bar receives the battle mode as a plain number along with the current and the highest
  // money.
  ui.initBars = [](int playerFace, int enemyFace) {
    DMBase* left = side(true);
    if (auto* money = componentAt<DefenceMoneyBar>(DefenceUI::playerMoneyBar); money && left)
      money->init(static_cast<int>(InterDefence::type), left->money, left->getMaxMoney());
    if (auto* bar = componentAt<DefencePlayerHpBar>(DefenceUI::playerBar); bar && left)
      bar->init(*left, playerFace);
    if (auto* bar = componentAt<DefencePlayerHpBar>(DefenceUI::enemyBar); bar && side(false))
      bar->init(*side(false), enemyFace);
  };
  ui.initTowerEnemySlots = [](const std::vector<GenGroup*>& groups) {
    // Groups and slots are paired by index up to the shorter list: with five groups and three
    // slots, groups 0 to 2 are shown and the other two have no slot. Slots beyond the last group
    // are left as they were.
    for (std::size_t i = 0; i < groups.size() && i < DefenceUI::enemySlots.size(); ++i)
      if (auto* slot = componentAt<DTowerEnemySlot>(DefenceUI::enemySlots[i]))
        slot->initEnemySlot(groups[i]);
  };
  ui.updateEnemyCount = [](const GenGroup* group) {
    // Slots are matched by the group's address, so the pointer has to be the one given to
    // initEnemySlot. The check on group keeps a null from matching slots that have no group. The
    // loop does not stop at the first match.
    for (const auto& h : DefenceUI::enemySlots)
      if (auto* slot = componentAt<DTowerEnemySlot>(h); slot && group && slot->genGroup == group)
        slot->updateEnemyCount();
  };
  ui.setTextUnitCount = &DefenceUI::setTextUnitCount;
  ui.refreshUpgradeTexts = [] {
    if (const DMBase* left = side(true)) {
      DefenceUI::updateUpgradeCost(*left);
      DefenceUI::updateLevelText(*left);
    }
  };
  ui.updateTime = &DefenceUI::updateTime;
  ui.updateMoney = &DefenceUI::updateMoney;
  ui.checkCastleButtons = [] {
    if (const DMBase* left = side(true)) {
      DefenceUI::checkUpgrade(*left);
      DefenceUI::checkCastleAttack(*left);
    }
  };
  ui.keyBoost = &DefenceUI::KeyBoostBtn;
  ui.updateCastleHp = [](bool left, float hp, float maxHp) {
    auto* bar = componentAt<DefencePlayerHpBar>(left ? DefenceUI::playerBar : DefenceUI::enemyBar);
    if (bar) bar->updateHp(hp, maxHp);
  };
  // The two figures in the call are ignored: the bar is handed the side and takes what it needs
  // from there.
  ui.updatePvpHp = [](bool left, float, float) {
    auto* bar = componentAt<DefencePlayerHpBar>(left ? DefenceUI::playerBar : DefenceUI::enemyBar);
    if (DMBase* s = side(left); bar && s) bar->updatePvpHp(*s);
  };
  ui.showUnitCutScene = [](bool left, int armyId) {
    // An id without an army model shows no cut scene.
    if (const auto army = CardData::getArmyModel(armyId))
      DefenceCutScene::showCutScene(left, *army);
  };
  ui.showBossCutScene = [](int armyId) {
    // Unlike the unit cut scene, the look-up's result is passed on as it is, even when empty, so
    // showCutScene has to cope with an unknown id.
    if (DBossCutScene* boss = DBossCutScene::instance.get())
      boss->showCutScene(CardData::getArmyModel(armyId));
  };
  ui.startCameraMove = [] {
    DCameraControl* cam = DCameraControl::current();
    if (!cam) return;
    switch (InterDefence::type) {
      // Normal and infinite defence share one opening move. A mode not listed here leaves the
      // camera where it is, so a new mode needs its own case to get a move.
      case Mode::DEFENCE:
      case Mode::INFINITE:
        cam->initDefenceCameraMove();
        break;
      case Mode::PVP:
        cam->initPvpCamMove();
        break;
      case Mode::TOWER:
        cam->initTowerCamMove();
        break;
      default:
        break;
    }
  };
  ui.cameraShake = &DefenceMain::cameraShake;
  ui.castleAttackReady = [](bool ready) {
    const engine::Object* marker = DefenceUI::eff_ReadyArrow.get();
    // Read before the marker is switched below, because the answer is true only on the change from
    // hidden to shown. Starting hidden, calls with true, true, false, true answer true, false,
    // false, true, so the caller can react once each time the attack becomes ready. Without a
    // marker the answer is false.
    const bool was = marker && marker->activeSelf();
    uiparts::show(DefenceUI::eff_ReadyArrow, ready);
    uiparts::show(DefenceUI::castleAtkPrepareText, !ready);
    return ready && marker && !was;
  };
  ui.cameraToBase = [](bool left, float time) {
    if (DCameraControl* cam = DCameraControl::current()) cam->cameraToBase(left, time);
  };
  ui.cameraToEnemyBase = [] {
    // The same move as cameraToBase, fixed to the enemy's side and a time of 1.
    if (DCameraControl* cam = DCameraControl::current()) cam->cameraToBase(false, 1.0f);
  };
  ui.autoCameraZoomOutMid = [](float duration) {
    if (DCameraControl* cam = DCameraControl::current()) cam->autoCameraZoomOutMid(duration);
  };
  ui.isCameraLocked = &DCameraControl::isLock;
  ui.registerCard = &DefenceUI::registerCard;
  ui.initCard = &DefenceUI::initCard;
  ui.fillHand = &DefenceUI::fillHand;
  ui.isCardLocked = [](const engine::ObjectHandle& go) {
    // An object without a card view counts as not locked.
    const DefenceCardObject* view = DefenceUI::cardView(go);
    return view && view->isLock;
  };
  ui.fadePlayedCard = [](const engine::ObjectHandle& go) {
    if (DefenceCardObject* view = DefenceUI::cardView(go)) view->fadeChild(0, 0.2f);
  };
  ui.refreshCardCooltime = [](const engine::ObjectHandle& go) {
    if (DefenceCardObject* view = DefenceUI::cardView(go)) view->checkCooltime();
  };
  ui.initNumObject = [](engine::Object* number, int value, int look) {
    // The look arrives as a plain int, which spares the battle the NumType enum; it must be the
    // value of one of its enumerators.
    if (auto* num = number ? number->getComponent<NumObject>() : nullptr)
      num->Init(value, static_cast<NumObject::NumType>(look));
  };
  ui.replayUpgradeEffect = [] {
    if (engine::Object* effect = DefenceUI::upgradeEffObject.get()) {
      // Switching an object on that is already on changes nothing, so it goes off first to make
      // the effect start over.
      effect->setActive(false);
      effect->setActive(true);
    }
  };
  ui.showCastleUpgradeMax = [] {
    if (engine::Object* mark = DefenceUI::castleUpgradeMax.get()) mark->setActive(true);
  };
  ui.isCastleUpgradeMaxShown = [] {
    const engine::Object* mark = DefenceUI::castleUpgradeMax.get();
    return mark && mark->activeSelf();
  };
  using Tutorial = DTutorialControl;
  ui.initTutorial = [] {
    if (auto* tutorial = componentAt<Tutorial>(DefenceUI::tutorialObject))
      tutorial->initTutorial();
    else
      Log::w("battle interface: no tutorial control on the tutorial window");
  };
  ui.updateTutorial = &Tutorial::UpdateTutorial;
  // The sense is turned round here: the tutorial answers whether the card may be used, the slot
  // whether it is forbidden.
  ui.tutorialForbidsCard = [](int cardId) { return !Tutorial::checkNewTutorialUseCard(cardId); };
  ui.tutorialCardUsed = [](int cardId) {
    Tutorial::tutorialAction(Tutorial::ActionType::UseCard, cardId);
  };
  // Upgrade and arrow rain concern no card, so they pass 0 where a used card passes its id.
  ui.tutorialUpgrade = [] { Tutorial::tutorialAction(Tutorial::ActionType::Upgrade, 0); };
  ui.tutorialArrowRain = [] { Tutorial::tutorialAction(Tutorial::ActionType::ArrowRain, 0); };
  ui.initPause = [] {
    if (PopupPause* menu = PopupPause::instance.get()) menu->initPause();
  };
  ui.togglePause = [] {
    if (PopupPause* menu = PopupPause::instance.get()) menu->togglePause();
  };
  // Has to come after the assignment above, since it copies what the slot holds at this moment;
  // filling ui.togglePause anew later would not reach GameFocus.
  GameFocus::hooks.toggleBattlePause = ui.togglePause;
  ui.clearUI = &DefenceUI::clearUI;
  ui.castleAttackDisabled = [] {
    // The button counts as disabled while its cover is active, and as enabled when there is no
    // cover at all.
    const engine::Object* cover = DefenceUI::castleAttackDisable.get();
    return cover && cover->activeSelf();
  };
  ui.castleUpgradeDisabled = [] {
    const engine::Object* cover = DefenceUI::castleUpgradeDisable.get();
    return cover && cover->activeSelf();
  };
  ui.hideCastleAttackEffect = [] {
    if (engine::Object* effect = DefenceUI::castleAtkEffObject.get()) effect->setActive(false);
  };
  ui.shakeUpgradeButton = [] {
    if (engine::Object* button = DefenceUI::btnCastleUpgrade.get())
      engine::Tween::shakePosition(button, { 5, 0, 0 }, { .duration = 0.5f });
  };
}

// These statics outlive a battle, so without this the next one would begin with the last one's
// time and cut scene counts.
void BattleUiModule::reset() {
  DefenceUI::curTime = -1;
  DefenceCutScene::playerCutCount = 0;
  DefenceCutScene::enemyCutCount = 0;
  DBossCutScene::cutCount = 0;
  // Empties the camera's own slots as well, so their owner has to fill them again after a reset.
  DCameraControl::hooks = {};
  DefenceBGControl::reset();
  DTutorialControl::reset();
  // Forgets the menu without destroying it; initPause and togglePause then do nothing until an
  // instance is set again.
  PopupPause::instance = nullptr;
  PopupDefenceOver::reset();
}
