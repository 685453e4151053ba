#pragma once
// What the battle reads from, and hands to, subsystems built after it: the
// tower and the infinite dungeon (modes), the war and guild stores
// (social), the event stores and the tutorial list (lobby), the pages that
// start battles, and analytics (shell). Their owners fill the slots; an
// empty slot reads as none, 0 or "", and an empty slot that would send a
// request sends nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "protocol/Response.h"

class DefenceCard;
class GenGroup;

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
  // --- campaign: the quest list ---
  // QuestLogic2::doGetQuest2List: reloads the quests, then runs the
  // callback once. Empty: nothing is sent and the callback never runs.
  std::function<void(std::function<void()> callback)> doGetQuest2List;
  // --- battle/skills: skill cards (the skills build fills it) ---
  // Casts a skill card's DSkill for the side.
  std::function<void(bool isLeft, const DefenceCard& card)> castSkillCard;
  // One arrow of the player's castle volley: DSkillEff(player side,
  // index).playCastleAttackWithDelay(delay), the delay run on the scene
  // root's "delayCastleAttack". Empty: the volley is counted and cools down,
  // no arrow flies.
  std::function<void(int index, float delay)> castleArrow;
  // --- shop: the lottery record ---
  std::function<void(const BeanPtr&)> setPlayerGacha;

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
  std::function<void()> keyBoost;
  std::function<void(bool shown)> setBoostAndAutoButtons;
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
  // DefenceBGControl::prepare: builds the battle background, then calls
  // done. Empty: there is no background to wait for, done runs at once.
  std::function<void(std::function<void()> done)> prepareBackground;
  // PopupDefenceOver::showDefenceStart: the start banner, which calls
  // DefenceMain::start when it has played. Empty: no banner, play starts at
  // once.
  std::function<void()> showDefenceStart;

  // --- The scene root and the camera ---
  // PopupDefenceOver::setStageText: the start banner's stage line.
  std::function<void(const std::string& text)> setStageText;
  // DefenceUI::clearUI, when the battle scene is left.
  std::function<void()> clearUI;
  // DefenceBGControl::init(root, stage) when the battle scene is made: the
  // background takes the scene root (its routines) and the stage object.
  std::function<void(engine::Component* root, engine::Object* stage)> initBackground;
  // DefenceBGControl's camera limits (the background): the lane's half
  // width, the closest and widest view, the size ratio the background
  // scales by, and the share of the view the interface covers. Empty: the
  // camera is not clamped (ratio 1, no cover).
  struct CameraLimits {
    float maxCameraX { 0 };
    float minCameraSize { 0 };
    float maxCameraSize { 0 };
    float tmpCameraRatio { 1 };
    float uiHeightRatio { 0 };
  };
  std::function<CameraLimits()> cameraLimits;
  // DefenceBGControl::bgAdjust(size, x): the layers follow the camera; and
  // getBgColor, the camera's background colour.
  std::function<void(float size, float x)> bgAdjust;
  std::function<engine::Color()> bgColor;
  // --- The keys ---
  // Whether DefenceUI::castleAttackDisable, castleUpgradeDisable show
  // (empty: not shown, the key acts); DefenceUI::castleAtkEffObject hidden
  // when the volley fires.
  std::function<bool()> castleAttackDisabled;
  std::function<bool()> castleUpgradeDisabled;
  std::function<void()> hideCastleAttackEffect;
  // DTutorialControl: UpdateTutorial(dt) each frame of a tutorial battle,
  // and tutorialAction(ArrowRain, 0) when the player asks for the volley.
  std::function<void(float dt)> updateTutorial;
  std::function<void()> tutorialArrowRain;

  static BattleUiHooks& get();
};
