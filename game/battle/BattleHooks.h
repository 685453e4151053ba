#pragma once
// What the battle reads from, and hands to, subsystems built after it: the
// tower and the infinite dungeon (modes), the war and guild stores
// (social), the event stores and the tutorial list (lobby), the pages that
// start battles, and analytics (shell). Their owners fill the slots; an
// empty slot reads as none, 0 or "", and an empty slot that would send a
// request sends nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/skills/DTrait.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "protocol/Response.h"

class CombinationModel;
class DAtkResult;
class DefenceCard;
class DMBase;
class DTrait;
class DUnit;
class GameEvent;
class GenGroup;
class InfiniteBossModel;

struct BattleHooks {
  // --- modes: the tower ---
  // TowerLogic::GetTowerEnhancePowerRate of the player's last enhancement;
  // empty: 1.
  std::function<float()> towerEnhanceRate;
  // TowerLogic::getSeqNum: the tower floor being played.
  std::function<int()> towerSeqNum;
  // A tower floor row (TowerLogic::getTowerInfoModel(1, floor)).
  struct TowerFloor {
    int seq { 0 };
    std::string name;
    int map_length { 0 };
    std::string gen_script;
  };
  std::function<std::optional<TowerFloor>(int floor)> towerFloor;
  // The gen_script of the tower boss the player met on that floor; none
  // without the met-boss record or the boss row.
  std::function<std::optional<std::string>(int floor)> metTowerBossScript;
  // TowerLogic::setPlayerTower, setPlayerTowerBossOne, onUpdate.
  std::function<void(const BeanPtr&)> setPlayerTower;
  std::function<void(const BeanPtr&)> setPlayerTowerBossOne;
  std::function<void()> towerOnUpdate;
  // The player's tower record: last_enhance and cur_seq.
  struct TowerProgress {
    int last_enhance { 0 };
    int cur_seq { 0 };
    // The start money of a tower battle.
    float money { 0 };
  };
  std::function<std::optional<TowerProgress>()> towerProgress;
  // The tower win's analytics event (its enhancement value depends on the
  // tower table).
  std::function<void()> towerWinAnalytics;
  // Page_Tower::locked = false.
  std::function<void()> towerPageUnlock;
  // --- modes: the infinite dungeon ---
  // InfiniteLogic::doInfiniteEnd(r): r 1 on a win, else 0.
  std::function<void(int result)> infiniteEnd;
  // The gen_script of the infinite script row with that id
  // (InfiniteData::getInfiniteGenScriptModel); none without the row.
  std::function<std::optional<std::string>(int scriptId)> infiniteGenScript;
  // The card_id of the monster at that index of the infinite monster table
  // (InfiniteData::getInfiniteMonsterModel); none without the row.
  std::function<std::optional<int>(int tableId, int index)> infiniteMonsterCardId;
  // InfiniteLogic::doInfiniteExit: the action "infinite/doExit" with the
  // reward flag, the wave reached and the selected floor. Empty: nothing is
  // sent.
  std::function<void(int getReward, int numWave)> doInfiniteExit;
  // The boss row of an infinite-dungeon boss unit
  // (InfiniteData::getInfiniteBossModel(boss type, card id)); none without
  // the row.
  std::function<std::shared_ptr<const InfiniteBossModel>(int type, int cardId)> infiniteBossModel;
  // The result screen's other ways out of a floor: doInfiniteExitLose; the
  // next floor (InfiniteLogic::goNextFloor = true, then reqInfiniteStart(0)
  // after the wave has moved on); InfiniteRewardSlot::initRewardSlot on a
  // reward slot object, which shows it. Empty: nothing.
  std::function<void(int wave)> infiniteExitLose;
  std::function<void()> infiniteGoNextFloor;
  std::function<void(int type)> reqInfiniteStart;
  std::function<void(engine::Object* slot, const BeanPtr& item)> initInfiniteRewardSlot;
  // --- social: war and guild ---
  // PlayerWar::getRealRankPoint of the stored war record.
  std::function<int()> warHonor;
  std::function<void(const BeanPtr&)> setPlayerWar;
  std::function<void(const BeanList&)> setPlayerWarStatList;
  std::function<void()> clearWarStatList;
  std::function<void(const BeanList&)> setOppoRankPlayerList;
  std::function<void()> updateWarMain;
  std::function<void(const BeanPtr&)> setGuild;
  std::function<void(const BeanPtr&)> setPlayerGuild;
  // The war record (WarData::war and player_war): none without a war.
  struct WarStanding {
    int state { 0 };
    int grade1 { 0 }, point1 { 0 }, prev_point1 { 0 }, next_grade_point1 { 0 };
    int grade2 { 0 }, point2 { 0 }, prev_point2 { 0 }, next_grade_point2 { 0 };
  };
  std::function<std::optional<WarStanding>()> warStanding;
  // WarData::getPrevExp and getNextExp of a grade (-1: the top grade);
  // empty: 0.
  std::function<int(int grade)> warPrevExp;
  std::function<int(int grade)> warNextExp;
  // BattlePage::locked = false.
  std::function<void()> battlePageUnlock;
  // --- lobby: events and tutorials ---
  std::function<void(const BeanPtr&)> setFunevent;
  std::function<void(const BeanPtr&)> setFunevent2;
  std::function<void(const BeanList&)> setPlayerTutorialList;
  // EventMain::isEventActive(key), or isiOSEventActive(key) with ios set;
  // empty: false.
  std::function<bool(const std::string& key, bool ios)> isEventActive;
  // EventMain::isEndEventStage; empty: true (no event stage runs).
  std::function<bool()> isEndEventStage;
  // EventMain::dungeonExpList and dungeonPointList: the bonus events;
  // empty: none.
  std::function<std::vector<std::shared_ptr<GameEvent>>()> dungeonExpList;
  std::function<std::vector<std::shared_ptr<GameEvent>>()> dungeonPointList;
  // PlayerTutorialData::readyTutorial: a feature tutorial is pending;
  // empty: false.
  std::function<bool()> readyTutorial;
  // --- purchase: the VIP table ---
  // deploy_penalty of the VIP row of the player's vip level; empty: 0.
  std::function<int()> vipDeployPenalty;
  // --- equipment: the player's equipment store ---
  struct EquipTraits {
    int enhance { 0 };
    int trait { 0 };
    int trait2 { 0 };
  };
  // The player's piece of that id (EquipData::getEquip); none when absent.
  std::function<std::optional<EquipTraits>(int equipId)> playerEquip;
  // --- campaign: the stage page ---
  // Page_Stage::locked = false.
  std::function<void()> stagePageUnlock;
  // --- battle: the combinations ---
  // DefenceMain::combinationBuffDictClear: both sides' combination buffs
  // emptied (leaving a battle). Empty: there are none.
  std::function<void()> combinationBuffDictClear;
  // --- battle/skills: skill cards (the skills build fills it) ---
  // Casts a skill card's DSkill for the side.
  std::function<void(bool isLeft, const DefenceCard& card)> castSkillCard;
  // One arrow of the player's castle volley: DSkillEff(player side,
  // index).playCastleAttackWithDelay(delay), the delay run on the scene
  // root's "delayCastleAttack". Empty: the volley is counted and cools down,
  // no arrow flies.
  std::function<void(int index, float delay)> castleArrow;
  // --- battle: traits ---
  // DMBase::checkAllTrait: every unit of the side tests its traits of that
  // check moment (UseSkill after a cast, SummonObj before a summon); empty:
  // no trait is tested.
  std::function<void(DMBase& side, DTrait::CheckType check)> checkAllTrait;
  // A combination's skill (the skill row of its skill_id at awakening 0)
  // cast as a combination DSkill for the side, on the target unit or, with
  // none, as its targeting says; its effects take the combination's level.
  std::function<void(bool isLeft, const std::shared_ptr<const CombinationModel>& combination,
                     DUnit* target)>
      castCombinationSkill;
  // DSkillEff::playBuffEffect: the mark of a trait's buff, debuff or other
  // effect on the unit (type "" for the trait mark of effName).
  std::function<void(DUnit& unit, const std::string& effName, const std::string& type,
                     const DTrait* trait)>
      playBuffEffect;
  // DSkillEff::playAttackParticle (a left-side owner) or
  // playAttackParticleEnemy: the instant particle at the world position.
  std::function<void(const std::string& name, engine::Vec3 position, bool enemy)>
      playAttackParticle;
  // --- tools: the battle test tool's log writer
  // (DefenceToolLogController::Instance), empty outside the tool ---
  // One attack line (isSkill false: a strike) or skill line of the result.
  std::function<void(const DAtkResult& result, bool isSkill)> toolAttackLog;
  // One trait line: the trait's unit, its id and whether it is an equipment
  // trait (DefenceToolLog::makeTraitLog).
  std::function<void(const DTrait& trait)> toolTraitLog;
  // The wave count of the infinite test start (DefenceTest.waveCount): a
  // test infinite battle's wave time is its time limit over it.
  std::function<int()> toolWaveCount;
  // --- shop: the lottery record ---
  std::function<void(const BeanPtr&)> setPlayerGacha;
  // --- modes: the tower boss behind a "TowerPuzzle" reward ---
  // The card_id of the tower boss row (TowerLogic::getTowerBoss); none
  // without the row.
  std::function<std::optional<int>(int bossId)> towerBossCardId;
  // --- lobby: the PvP medal bonus event ---
  // The end_at (server Unix time) of each event of EventMain's
  // pvpMedalList; empty: no event.
  std::function<std::vector<std::int64_t>()> pvpMedalEventEnds;

  static BattleHooks& get();
};

// The result screen and the battle's wave texts, which battle_ui fills.
struct BattleUiHooks {
  using Rewards = std::vector<BeanPtr>;
  // PopupDefenceOver.
  std::function<void()> initGameOver;
  std::function<void(const Rewards& cards)> setCardRewards;
  std::function<void(const Rewards& rewards)> setReward;
  std::function<void(const BeanPtr& reward, int result)> setWarReward;
  std::function<void(const Rewards& rewards)> setTowerReward;
  std::function<void(int result)> showGameOver;
  // The battle's name into InterDefence::stageName and the start banner.
  std::function<void(const std::string& name)> setStageText;
  // DefenceUI: the objective text again and a wave's living against total
  // enemies.
  std::function<void()> showSubmissionText;
  std::function<void(int alive, int total)> setTextWave;
  // DefenceBGControl::maxCameraX: the lane's half width; empty: 0.
  std::function<float()> maxCameraX;
  // DefencePlayerHpBar::updateHp(castle) on the player's bar (left) or the
  // enemy's; and updatePvpHp(side) on the bar of the side.
  std::function<void(bool left, float hp, float maxHp)> updateCastleHp;
  std::function<void(bool left, float pvpHp, float pvpMaxHp)> updatePvpHp;
  // DefenceMain::cameraShake (DCameraControl's shake) after a skill's
  // damage lands. Empty: nothing.
  std::function<void()> cameraShake;
  // DBossCutScene::showCutScene for the army row, and
  // DCameraControl::cameraToBase: the camera to the enemy's end in 1 s.
  std::function<void(int armyId)> showBossCutScene;
  std::function<void()> cameraToEnemyBase;
  // The hand: DefenceCardObject::isLock of a card's hand object;
  // fadeChild(0, 0.2) after a play; checkCooltime; DefenceUI::fillHand of a
  // slot with a card from the queue.
  std::function<bool(const engine::ObjectHandle& cardObject)> isCardLocked;
  std::function<void(const engine::ObjectHandle& cardObject)> fadePlayedCard;
  std::function<void(const engine::ObjectHandle& cardObject)> refreshCardCooltime;
  std::function<void(int slot, const engine::ObjectHandle& cardObject)> fillHand;
  // The battle tutorial (DTutorialControl): whether the tutorial pause
  // forbids playing this card now (checkNewTutorialUseCard false), and the
  // UseCard action once it is played.
  std::function<bool(int cardId)> tutorialForbidsCard;
  std::function<void(int cardId)> tutorialCardUsed;
  // DTutorialControl on DefenceUI's tutorial window: its start while a
  // tutorial battle is prepared, its clock each frame of play (the scaled
  // time step), and the castle's arrow rain (ArrowRain) asked for in a
  // tutorial battle.
  std::function<void()> initTutorial;
  std::function<void(float dt)> updateTutorial;
  std::function<void()> tutorialArrowRain;
  // The HUD: set-up once per battle (DefenceUI::prepare and the unit
  // cut-ins' prepare), the clock each frame with the seconds left, the money
  // bar, the castle buttons' state from the player's side, the speed-up key,
  // and the start banner's end (speed-up and auto play shown or not).
  std::function<void()> prepareInterface;
  // The bars' set-up: the money bar with the mode, money and cap, and the
  // two castle bars with their face card ids (0: the default face).
  std::function<void(int playerFace, int enemyFace)> initBars;
  // Tower battles: one enemy slot per spawn group in order (at most four),
  // and a unit of a group died.
  std::function<void(const std::vector<GenGroup*>& groups)> initTowerEnemySlots;
  std::function<void(const GenGroup* group)> updateEnemyCount;
  // After each card use and enemy generation: units on the field; after
  // each upgrade: the next cost and the castle level caption.
  std::function<void(int units)> setTextUnitCount;
  std::function<void()> refreshUpgradeTexts;
  std::function<void(float remaining)> updateTime;
  std::function<void(float money, float cap)> updateMoney;
  std::function<void()> checkCastleButtons;
  // The volley's ready marker shown and its preparing caption hidden, or
  // the other way round; true when the marker has just come up.
  std::function<bool(bool ready)> castleAttackReady;
  std::function<void()> keyBoost;
  // DefenceCutScene::showCutScene for a unit of the army row entering on
  // the player's side (left) or the enemy's.
  std::function<void(bool left, int armyId)> showUnitCutScene;
  // DCameraControl: the opening move of the battle's mode, the swing to a
  // castle, the boss zoom-out, and whether a scripted move owns the camera
  // (no pan, zoom or card play then).
  std::function<void()> startCameraMove;
  std::function<void(bool left, float time)> cameraToBase;
  std::function<void(float duration)> autoCameraZoomOutMid;
  std::function<bool()> isCameraLocked;
  // The hand's views: one made for each deck card while the battle is
  // prepared (DefenceUI::registerCard sets its go), and the dealt hand and
  // the queue head placed (initCard).
  std::function<void(DefenceCard& card)> registerCard;
  std::function<void()> initCard;
  // NumObject::Init(value, look) on the "Defence/NumObject" copy that
  // DUnit::setDmgText placed over a unit (looks: 0 damage, 1 critical, 2
  // skill, 3 heal).
  std::function<void(engine::Object* numObject, int value, int look)> initNumObject;
  // The castle upgrade widgets beside refreshUpgradeTexts: the upgrade
  // effect replay, castleUpgradeMax shown, whether it shows, and the
  // btnCastleUpgrade shake.
  std::function<void()> replayUpgradeEffect;
  std::function<void()> showCastleUpgradeMax;
  std::function<bool()> isCastleUpgradeMaxShown;
  std::function<void()> shakeUpgradeButton;
  // DTutorialControl::tutorialAction(Upgrade, 0).
  std::function<void()> tutorialUpgrade;
  // DCombinationBuffList::Build of the player's list (left) or the
  // opponent's, after the side's combinations changed.
  std::function<void(bool left)> buildCombinationBuffList;
  // DefenceBGControl::prepare: builds the battle background, then calls
  // done. Empty: there is no background to wait for, done runs at once.
  std::function<void(std::function<void()> done)> prepareBackground;
  // The rest of the background (DefenceBGControl): the camera size limits,
  // the screen-shape factor and the camera's height share for the camera
  // fit; the camera's clear colour of the map; the parallax of the layers
  // after each camera fit; and the dark cover, one request opened by each
  // coverShow (skill effects, a boss's fade-out) and closed by each
  // coverHide (those, and the return of a swing effect). Empty: limits 0,
  // opaque black, nothing moves, no cover.
  struct CameraLimits {
    float maxCameraSize { 0 };
    float minCameraSize { 0 };
    float tmpCameraRatio { 1 };
    float uiHeightRatio { 0 };
  };
  std::function<CameraLimits()> cameraLimits;
  std::function<engine::Color()> getBgColor;
  std::function<void(float size, float cameraX)> bgAdjust;
  std::function<void()> coverShow;
  std::function<void()> coverHide;
  // PopupDefenceOver::showDefenceStart: the start banner, which calls
  // DefenceMain::start when it has played. Empty: no banner, play starts at
  // once.
  std::function<void()> showDefenceStart;

  // PopupPause on the battle scene's "캔버스/옵션창": its set-up while the
  // battle is prepared, and the pause toggle of the P and Escape keys.
  std::function<void()> initPause;
  std::function<void()> togglePause;
  // PopupDefenceOver::getDuplicateCardRewardAmount: how many items the
  // duplicate of a card won in this battle turned into; empty: 0.
  std::function<int(int cardId)> duplicateCardRewardAmount;
  // --- The scene root and the camera ---
  // DefenceUI::clearUI, when the battle scene is left.
  std::function<void()> clearUI;
  // --- The keys ---
  // Whether DefenceUI::castleAttackDisable, castleUpgradeDisable show
  // (empty: not shown, the key acts); DefenceUI::castleAtkEffObject hidden
  // when the volley fires.
  std::function<bool()> castleAttackDisabled;
  std::function<bool()> castleUpgradeDisabled;
  std::function<void()> hideCastleAttackEffect;

  static BattleUiHooks& get();
};
