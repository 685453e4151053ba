/*
 * Joins the battle to the rest of the game by filling function slots that the cards, shell,
 * rewards and screens call, so that they can ask about or drive a battle through them. install
 * also registers the battle's object types and its table setter. The slots look up sides, castles
 * and flags at the moment of the call, not at install, so they may be called with no battle
 * running; those that need a side or castle test for it and fall back to a neutral answer or do
 * nothing. reset puts the battle's static state back between tests.
 */
#include "battle/BattleModule.h"

#include <cmath>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceBaseModel.h"
#include "battle/requests/DefenceCrypt.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/Defence.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceScriptControl.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DParticleEffect.h"
#include "battle/skills/DSkill.h"
#include "battle/skills/DSkillEff.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DTextObject.h"
#include "battle/units/FloatingNumbers.h"
#include "battle/units/DUnit.h"
#include "battle/units/DUnitHpBar.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "battle_ui/BattleScreenHooks.h"
#include "battle_ui/DCameraControl.h"
#include "campaign/MapData.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CombinationModel.h"
#include "cards/SkillModel.h"
#include "equipment/EquipmentRecords.h"
#include "growth/LordData.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/TableDispatch.h"
#include "rewards/RewardHooks.h"
#include "shell/GameFocus.h"
#include "shell/GameMain.h"
#include "shell/GameView.h"
#include "shell/LevelupEffectNew.h"
#include "shell/SceneControl.h"
#include "shell/SlotAudit.h"

void BattleModule::install() {
  SlotAudit::markInstalled("battle");
  // The two inits are handed over as a callback under the battle's name instead of being called
  // directly here.
  GameData::addRegistration("battle", [] {
    DefenceCrypt::init();
    DefenceBaseModel::init();
  });
  DUnitHpBar::registerType();
  DTextObject::registerType();
  DParticleEffect::registerType();
  DSkill::install();
  // Traits, combinations and bosses reach the casts and effect pictures
  // through the slot table, which lets their tests watch the calls.
  BattleHooks& hooks = BattleHooks::get();
  DMBase::installTraitChecks();
  hooks.castCombinationSkill = [](bool isLeft, const std::shared_ptr<const CombinationModel>& comb,
                                  DUnit* target) {
    // base1 is the left side and base2 the right one, here and in the slots below that choose
    // between player and enemy.
    DMBase* side = isLeft ? DefenceMain::base1.get() : DefenceMain::base2.get();
    const auto row = comb ? CardData::getSkillModel(comb->skill_id, 0) : nullptr;
    if (!side || !row) return;
    // Constructing the DSkill is the cast; the object itself is not used and goes at the end of
    // the call. The target must already be owned by a shared_ptr, or shared_from_this throws.
    [[maybe_unused]] const DSkill cast(*side, row, comb,
                                       target ? target->shared_from_this() : nullptr);
  };
  hooks.playBuffEffect = [](DUnit& unit, const std::string& effName, const std::string& type,
                            const DTrait*) {
    // The trait is not passed on, and an empty type also turns on the last argument.
    DSkillEff::playBuffEffect(unit, effName, type, unit.isLeft, type.empty());
  };
  hooks.playAttackParticle = [](const std::string& name, engine::Vec3 at, bool enemy) {
    DMBase* side = enemy ? DefenceMain::base2.get() : DefenceMain::base1.get();
    if (!side) return;
    const auto eff = DSkillEff::make(*side, 0);
    if (enemy)
      eff->playAttackParticleEnemy(at.x, at.y, at.z, name);
    else
      eff->playAttackParticle(at.x, at.y, at.z, name);
  };
  hooks.combinationBuffDictClear = &DefenceMain::combinationBuffDictClear;
  // A level-up shown between repeat battles closes itself.
  LevelupEffectNew::hooks.autoRepeatHasMore = &DefenceStage::isRepeatRunning;
  Defence::registerType();
  DefenceStage::registerType();
  DefenceObjectPoolManager::registerType();
  DefenceScriptControl::enemyCastlePercent = [] {
    const DMBase* enemy = DefenceMain::base2.get();
    const DUnit* castle = enemy ? enemy->castle.get() : nullptr;
    // With no castle, or no full HP to divide by, the castle counts as untouched.
    if (!castle || castle->maxHp <= 0) return 100;
    // Rounds down, so 100 means full HP: 299 of 300 gives 99. A castle still standing at 1 of 300
    // gives 0, so 0 does not prove that it has fallen.
    return static_cast<int>(std::floor(castle->hp / castle->maxHp * 100));
  };
  EquipmentRecords::install();
  TableDispatch::addSetter<DefenceBaseModel>(
      "defenceBase", "defenceBaseModel_list",
      [](const std::vector<std::shared_ptr<DefenceBaseModel>>& rows) {
        PlayerData::setDefenceBaseModel(rows);
      });

  CardHooks& cards = CardHooks::get();
  // The first entry with the id decides, and null entries are passed over. An empty optional tells
  // the caller that the opponent has no such card, which a grade of 0 could not.
  cards.oppoCardGrade = [](int cardId) -> std::optional<int> {
    for (const auto& c : InterDefence::oppoCardList)
      if (c && c->card_id == cardId) return c->grade;
    return std::nullopt;
  };
  // This slot and the next return the address of the battle's data, not a copy, so a caller sees
  // later changes to it.
  cards.infiniteBufModelList = [] { return &InterDefence::infiniteBufView(); };
  LordData::hooks.oppoPlayerLordList = [] { return &InterDefence::oppoPlayerLordList; };
  // Item cells open nothing while a battle runs.
  RewardHooks::get().onDefence = [] { return InterDefence::onDefence; };
  RewardHooks::get().defenceStateNone = [] {
    return DefenceMain::checkDefenceState(DefenceMain::DefenceState::None);
  };

  // Clears both the running mark and the instant guard, so neither is left holding after the shell
  // gives up on a request.
  GameMain::hooks.clearDefenceProcNow = [] {
    DefenceLogic::isProcNow = false;
    DefenceLogic::releaseInstantGuard();
  };
  GameMain::hooks.setDefenceStateNone = [] {
    DefenceMain::setDefenceState(DefenceMain::DefenceState::None);
  };
  // The battle's description goes into InterDefence first and defenceStart comes last, so the
  // start finds the new values and not those of an earlier battle.
  GameMain::hooks.startTutorialBattle = [](const GameMain::TutorialBattle& b) {
    InterDefence::onDefence = true;
    // A tutorial that names no section gets the map's tutorial section.
    InterDefence::sectionId = b.sectionId.value_or(MapData::tutorialSectionId);
    InterDefence::sectionIdx = b.sectionIdx;
    InterDefence::stageType = b.stageType;
    InterDefence::defenceType = b.defenceType;
    InterDefence::stageIdx = b.stageIdx;
    // Drops a retry mark left by an earlier battle.
    DefenceLogic::isRetry = false;
    // The mode passed here is the DefenceType enum as an int; it is separate from the defenceType
    // number stored above.
    DefenceLogic::defenceStart(static_cast<int>(InterDefence::DefenceType::DEFENCE), 0, 1);
  };
  SceneControl::hooks.battleTeardown = [] {
    // Cleared before the teardown, so whatever asks the onDefence slot during uninitDefence is
    // already told that no battle runs.
    InterDefence::onDefence = false;
    Defence::uninitDefence();
  };
  BattleScreenHooks& screens = BattleScreenHooks::get();
  screens.tutoFadeOut = &Defence::startTutoFadeOut;
  screens.showCastleRange = [](bool shown) {
    if (engine::Object* marker = DefenceMain::castleRange.get()) marker->setActive(shown);
  };
  DCameraControl::hooks.adjustCamera = &DefenceMain::adjustCamera;
  DCameraControl::hooks.calibrateCameraSize = &DefenceMain::CalibrateCameraSize;
  // Gives the origin when there is no player side, castle or spine object, so a caller cannot tell
  // that case from a castle standing at the origin.
  DCameraControl::hooks.playerCastlePosition = [] {
    const DMBase* player = DefenceMain::base1.get();
    const engine::Object* castle =
        player && player->castle ? player->castle->getSpineObject() : nullptr;
    return castle ? castle->position() : engine::Vec3 {};
  };
  ProtocolHooks::get().goStageBack = &DefenceLogic::goStageBack;
  GameFocus::hooks.battleIsPlaying = [] {
    return DefenceMain::checkDefenceState(DefenceMain::DefenceState::Play);
  };
  GameView::backKeyHooks.infiniteStopPopupOpen = [] { return DefenceMain::open_inf_stop_popup; };
}

// Covers state only and empties none of the slots that install filled, so a test need not install
// again. Besides calling each store's own reset, it drops the pointers to the stage, unit layer,
// camera, scene instance and pause popup, so that a later test does not reach objects of an
// earlier scene through them.
void BattleModule::reset() {
  InterDefence::reset();
  WaveLogic::reset();
  DefenceScriptControl::reset();
  DefenceDeck::reset();
  BattleRandom::reset();
  DefenceMain::SpineDict.clear();
  DefenceMain::stage = nullptr;
  DefenceMain::unitLayer = nullptr;
  DefenceObject::reset();
  FloatingNumbers::reset();
  DefenceLogic::reset();
  DefenceMain::reset();
  DefenceStage::reset();
  DefenceMain::camera = nullptr;
  Defence::instance = nullptr;
  Defence::pausePopup = nullptr;
}
