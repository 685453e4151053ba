#pragma once
// The static controller of the one battle the battle scene runs: its state
// and result, both sides, the clock, the kill objectives, the end counters
// and the bonus values the player's progress gives the battle: its set-up
// routine, its clock, income and game over.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/sides/DCombinationBuff.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/ui/Camera.h"
#include "title/ImageLoader.h"

class Card;
class CombinationModel;
class DefenceCard;
class DMBase;
class DUnit;
class GenGroup;
class SkillModel;
namespace engine {
class SkeletonData;
class Sprite;
}  // namespace engine

class DefenceMain {
public:
  enum class DefenceState : int {
    None = 0,
    Prepare = 1,
    Play = 2,
    Pause = 3,
    TutorialPause = 4,
    Result = 5
  };
  enum class DefenceResult : int { None = 0, Win = 1, Lose = 2 };
  enum class DefenceBaseID : int {
    NONE = 0,
    CASTLE_HP = 1,
    ARROW_DMG = 2,
    ARROW_COOLTIME = 3,
    ARROW_RANGE = 4,
    UPGRADE_COST = 5,
    MAX_LEVEL = 6,
    BASE_MAX_MONEY = 7,
    MAX_MONEY_LIMIT = 8,
    BASE_MPS = 9,
    MIN_MPS = 10,
    MPS_MINUS_PER_CARD = 11,
    ADDED_MPS = 12,
    MONEY_PER_KILL = 13,
    KILL_BONUS_COUNT = 14,
    MONEY_PER_BLOCK = 15
  };

  static constexpr std::array<std::string_view, 13> DEFENCE_EFFECT {
    "bow_hit",  "magic_electric_hit", "magic_normal_hit", "magic_ice_hit", "pierce",
    "pierce_5", "pierce_boss",        "slash_down",       "slash_down_5",  "slash_down_boss",
    "slash_up", "slash_up_5",         "slash_up_boss"
  };
  static constexpr int DEFENCE_RESEARCH_COUNT = 24;
  static constexpr int UNIT_ATK_FIX_ID = 1;
  static constexpr int UNIT_ATK_RATIO_ID = 2;
  static constexpr int SWORD_ATK_FIX_ID = 3;
  static constexpr int BOW_ATK_FIX_ID = 4;
  static constexpr int MAGIC_ATK_FIX_ID = 5;
  static constexpr int HORSE_ATK_FIX_ID = 6;
  static constexpr int UNIT_DEF_FIX_ID = 7;
  static constexpr int UNIT_HP_FIX_ID = 8;
  static constexpr int UNIT_DEF_RATIO_ID = 9;
  static constexpr int UNIT_HP_RATIO_ID = 10;
  static constexpr int SWORD_DEF_FIX_ID = 11;
  static constexpr int BOW_HP_FIX_ID = 12;
  static constexpr int MAGIC_HP_FIX_ID = 13;
  static constexpr int SHIELD_DEF_FIX_ID = 14;
  static constexpr int SHIELD_HP_FIX_ID = 15;
  static constexpr int HORSE_DEF_FIX_ID = 16;
  static constexpr int CAR_DEF_FIX_ID = 17;
  static constexpr int CAR_HP_FIX_ID = 18;
  static constexpr int CASTLE_HP_FIX_ID = 19;
  static constexpr int START_MONEY_ID = 20;
  static constexpr int MAX_MONEY_ID = 21;
  static constexpr int CASTLE_ATK_RATIO_ID = 22;
  static constexpr int CASTLE_ATK_COOL_ID = 23;
  static constexpr int CASTLE_ATK_RANGE_ID = 24;
  static constexpr float DEFAULT_TIME = 180.0f;

  static inline int MAX_OBJECT_NUM = 500;
  static inline bool isMoneyLock = false;
  static inline DefenceState state = DefenceState::None;
  static inline DefenceResult result = DefenceResult::None;
  static inline std::shared_ptr<DMBase> base1;
  static inline std::shared_ptr<DMBase> base2;
  static inline float maxTime = 0;
  static inline float curTime = 0;
  static inline float castleBaseHp = 200;
  static inline float castleBaseAtk = 80;
  static inline float castleBaseRange = 12;
  static inline int reqKillCount = 100;
  static inline std::map<int, int> reqKillTarget;

  // --- Bonus stats: the player's side ---
  static inline float castleHpRatioBonus = 0;
  static inline float castleHpFixedBonus = 0;
  static inline float castleAtkRatioBonus = 0;
  static inline float castleCoolRatioBonus = 0;
  static inline float castleRangeRatioBonus = 0;
  static inline float castleRangeFixedBonus = 0;
  static inline float makeMoneyRatioBonus = 0;
  static inline float moneyStartBonus = 0;
  static inline float moneyMaxBonus = 0;
  static inline float fireballAtkRatioBonus = 0;
  static inline float lightningAtkRatioBonus = 0;
  static inline float fallrockAtkRatioBonus = 0;
  static inline float blizzardAtkRatioBonus = 0;
  static inline float scarecrowHpRatioBonus = 0;
  static inline int scarecrowMaxBonus = 0;
  static inline float healRatioBonus = 0;
  static inline int dollbombMaxBonus = 0;
  static inline float buffDurationBonus = 0;
  static inline float debuffDurationBonus = 0;
  static inline float barrierDurationBonus = 0;
  // --- Bonus stats: the PvP opponent (read only in PvP) ---
  static inline float pvpEnemyUnitAtkRatioBonus = 0;
  static inline float pvpEnemyUnitAtkFixedBonus = 0;
  static inline float pvpEnemyUnitHpRatioBonus = 0;
  static inline float pvpEnemyUnitHpFixedBonus = 0;
  static inline float pvpEnemyUnitDefRatioBonus = 0;
  static inline float pvpEnemyUnitDefFixedBonus = 0;
  static inline float pvpEnemySwordAtkRatioBonus = 0;
  static inline float pvpEnemySwordAtkFixBonus = 0;
  static inline float pvpEnemySwordDefRationBonus = 0;
  static inline float pvpEnemySwordDefFixBonus = 0;
  static inline float pvpEnemyBowAtkRatioBonus = 0;
  static inline float pvpEnemyBowAtkFixBonus = 0;
  static inline float pvpEnemyBowHpRationBonus = 0;
  static inline float pvpEnemyMagicAtkRatioBonus = 0;
  static inline float pvpEnemyMagicAtkFixBonus = 0;
  static inline float pvpEnemyMagicHpRatioBonus = 0;
  static inline float pvpEnemyHorseAtkRatioBonus = 0;
  static inline float pvpEnemyHorseAtkFixBonus = 0;
  static inline float pvpEnemyHorseDefRatioBonus = 0;
  static inline float pvpEnemyHorseDefFixBonus = 0;
  static inline float pvpEnemyShieldDefRatioBonus = 0;
  static inline float pvpEnemyShieldDefFixBonus = 0;
  static inline float pvpEnemyShieldHpRatioBonus = 0;
  static inline float pvpEnemyCarDefRatioBonus = 0;
  static inline float pvpEnemyCarDefFixBonus = 0;
  static inline float pvpEnemyCarHpRatioBonus = 0;
  static inline float pvpEnemySpearAtkRatioBonus = 0;
  static inline float pvpEnemySpearAtkFixBonus = 0;
  static inline float pvpEnemySpearHpRatioBonus = 0;
  static inline float pvpEnemyFireballAtkRatioBonus = 0;
  static inline float pvpEnemyLightningAtkRatioBonus = 0;
  static inline float pvpEnemyFallrockAtkRatioBonus = 0;
  static inline float pvpEnemyBlizzardAtkRatioBonus = 0;
  static inline float pvpEnemyScarecrowHpRatioBonus = 0;
  static inline int pvpEnemyScarecrowMaxBonus = 0;
  static inline float pvpEnemyHealRatioBonus = 0;
  static inline int pvpEnemyDollbombMaxBonus = 0;
  static inline float pvpEnemyBuffDurationBonus = 0;
  static inline float pvpEnemyDebuffDurationBonus = 0;
  static inline float pvpEnemyBarrierDurationBonus = 0;

  // The player's castle range marker, made with the castle and shown by the
  // interface while the castle attack is ready.
  static inline engine::ObjectHandle castleRange;
  // Combination icons by CombinationModel::getImageName.
  static inline engine::OrderedMap<std::string, std::shared_ptr<const engine::Sprite>>
      combinationIconSpriteDict;
  // The player's combinations of this battle and the PvP opponent's, by
  // combination id in the order they were added; entries stay for the
  // whole battle.
  static inline engine::OrderedMap<int, DCombinationBuff> defence_combination_buff_dict;
  static inline engine::OrderedMap<int, DCombinationBuff> pvp_defence_combination_buff_dict;
  static inline std::vector<int> listRebirthCount;
  static inline int cnt_castle_attack = 0;
  static inline int cnt_defence_money = 0;
  static inline int cnt_use_skill = 0;
  static inline bool is_kill_boss = false;
  static inline bool is_kill_castle = false;
  static inline bool open_inf_stop_popup = false;
  static inline int generate_index = 0;
  static inline bool processLock = false;
  static inline std::map<int, int> waveTotalEnemycount;
  static inline std::map<int, int> waveCurEnemyCount;
  static inline bool upgradeKey = false;
  static inline float TOUCH_TIME = 1.0f;
  static inline float touchTime = 0;

  static bool checkDefenceState(DefenceState s) { return state == s; }
  static void setDefenceState(DefenceState s) { state = s; }

  static int getGenerateIndex() { return generate_index; }
  static void setGenerateIndex(int i) { generate_index = i; }
  static void addGenerateIndex(int n) { generate_index += n; }
  // Lane objects of both sides together, buildings included.
  static int getTotalObjectCount();
  // No card or enemy is produced at or above the cap.
  static bool isMaxObjectNum() { return getTotalObjectCount() >= MAX_OBJECT_NUM; }
  // Every kill target of objectives 4 and 5 is done (also when there is
  // none).
  static bool checkReqKillTarget();

  // The controller's state, sides, objectives, counters and caches back to
  // the process defaults, with every value that outlives a battle in play
  // (touchTime, DefenceDeck::timer, DefenceStage::realIdx, reqKillCount,
  // isMoneyLock, upgradeKey, MAX_OBJECT_NUM): the one reset of tests,
  // batches (BattleRunner) and the test tool. The bonus stats are
  // initBonusStat's.
  static void reset();

  // --- Set-up ---
  // Resets the controller for a new battle and seeds the battle's random
  // streams (BattleRandom::seedBattle). `root` runs the battle's routines.
  static void init(engine::Component* root, engine::Object* stageObject);
  // state = Prepare; starts prepareCoroutin on the scene root.
  static void prepare();
  // Builds the sides, castles, spawn script and hand of the battle's mode
  // over several frames, then shows the start banner.
  static engine::Routine prepareCoroutin();
  // The completion callback of the background and script preparation.
  static void unlock() { processLock = false; }

  // --- Clock, income and game over ---
  // After the start banner: play begins.
  static void start();
  // One frame of play (scaled seconds); the frame driver calls it in Play.
  static void update(float dt);
  static void updateTime(float dt);
  static void updateMoney(float dt);
  // Ends the battle once: a result given after the end is ignored.
  static void setGameover(DefenceResult r);
  static void clearShotObject();

  // Turns the player's research and completed puzzles (and, in PvP, the
  // opponent's research) into the bonus values above; once per battle.
  static void initBonusStat();
  // Every bonus of both sides back to none (between battles).
  static void clearBonusStat();

  // --- Scene objects and caches of the set-up ---
  // "/스테이지" and its "유닛레이어", the parent of every lane object.
  static inline engine::ObjectHandle stage;
  static inline engine::ObjectHandle unitLayer;
  using SkeletonPtr = std::shared_ptr<const engine::SkeletonData>;
  // Skeletons by key, filled by the preloading; every lane object is made
  // from it.
  static inline std::map<std::string, SkeletonPtr, std::less<>> SpineDict;
  // Trait icons by name.
  static inline std::shared_ptr<ImageLoader::SpriteDict> TraitSpriteDict =
      std::make_shared<ImageLoader::SpriteDict>();

  // --- Preloading: every skeleton the battle can make, and one warm-up
  // instance of each skeleton object, hit effect, skill effect and text
  // template, parked in "스테이지/preload_layer". Skeletons come from the
  // "ArmyBase" folder (built in, else its bundle); the set-up waits while
  // TextureLoader::reqSpineCount is above 0. ---
  static void preloadDefenceResource();
  // By mode: the castles, the player's (and opponent's) cards, the script's
  // enemies and the enemy's tutorial cards.
  static void initDefenceDict();
  static void preloadBaseObject();
  static void preloadAttackEffect();
  // Requests the skeleton into SpineDict unless it is there.
  static void addSpineDict(const std::string& key);
  static void addSdaToDict(SkeletonPtr data, const std::string& key);
  static void preloadDefenceSpineObj(const SkeletonPtr& data);
  // Skeletons of cards (and their summons and summoning traits).
  static void initCardListSpine(const std::vector<std::shared_ptr<Card>>& cards);
  // Skeletons of every card of a stage spawn script; fills the wave counts.
  static void initNpcSpine(std::string_view script);
  static void initTutorialCardListSpine();
  // The infinite spawn script's skeletons; counts its waves as initNpcSpine.
  static void initInfiniteNpcSpine(int scriptId, int monsterTableId);
  // The summoned army of a "Summon" trait.
  static void initTraitSpine(int traitId);
  static void preloadDefenceSkillEffect(const SkillModel& row);
  static void preloadDefenceSkillEffect(std::string_view effectName);
  static void addTraitSprDict(const std::string& name);
  // The skeleton of a key; a key without data gets the built-in default
  // skeleton, with one warning per key.
  static SkeletonPtr getSpine(std::string_view key);

  // --- Units on and off the lane ---
  // The battle scene root's component: it runs the fade-out, the hit flash
  // and the delayed return of swing effects. Without it a dead unit is
  // removed at once and no flash plays.
  static inline engine::Handle<engine::Component> mb;
  // Plays a hand card for a side (a card with target id 0 does nothing).
  static void useCard(bool isLeft, DefenceCard card);
  // Takes the hand's card at the index and plays it for the player.
  static void playHand(int index);
  static void produceUnit(DUnit* barrack, int id, int level);
  // One enemy (or enemy skill) for a spawn group.
  static void npcGenerate(DefenceCard card, GenGroup* group);
  static void doUpgrade(bool isLeft);
  static void doUpgradeTutorial(bool isLeft);
  static void doUpgradeByInfBuf(bool isLeft, int level);
  // Starts the removal of a dead lane object (castles stay); a unit already
  // in removal is left alone.
  static void kill(DUnit* u);
  // A unit of army card unitId for a trait (summons, revivals): at pos when
  // immortal, else at the side's spawn point; an immortal one shows its
  // summon effect and, in PvP, joins the side's HP pool. Null without the
  // army row or a picture.
  static DUnit* makeUnit(DMBase& side, int unitId, int level, int rebirthId, bool isImmortal,
                         float pos);
  // The same, always at pos, without the immortal flag, effect or HP entry.
  static DUnit* makeSummonUnit(DMBase& side, int unitId, int level, int rebirthId, float pos);

  // --- Card combinations ---
  // Empties both combination maps (battle start and end, leaving by the
  // pause menu).
  static void combinationBuffDictClear();
  // The battle's combinations that the decks can complete, with their icons
  // requested (part of init).
  static void initCombinationBuffs();
  // PvP set-up: every deck card counts in at once; newly active
  // combinations cast their skills, the player's first.
  static void initPvpCombinations();
  // Requests the combination's icon ("Combination" folder) unless the icon
  // map has it.
  static void addCombinationSprDict(const CombinationModel& comb);
  static bool hasCombinationBuff(const CombinationModel& comb);
  static bool hasPvpCombinationBuff(const CombinationModel& comb);
  // The combination of the first active entry in map order, null when none
  // is active: the entry's own model, valid until the lists change. Every
  // unit asks once a frame, so the look is inline.
  static const std::shared_ptr<const CombinationModel>& getFirstCombinationModelInBuff() {
    return firstActiveCombination(defence_combination_buff_dict);
  }
  static const std::shared_ptr<const CombinationModel>& getFirstPvpCombinationModelInBuff() {
    return firstActiveCombination(pvp_defence_combination_buff_dict);
  }
  static const std::shared_ptr<const CombinationModel>& firstActiveCombination(
      const engine::OrderedMap<int, DCombinationBuff>& dict) {
    static const std::shared_ptr<const CombinationModel> none;
    for (const auto& [id, buff] : dict)
      if (buff.is_active) return buff.getModel();
    return none;
  }
  // Card use: the new player unit of card id c counts in; active "buff"
  // combinations cast on it, a newly complete one casts for the side.
  static void countCombinationUnit(int cardId, DUnit& unit);
  // Enemy generation: active "debuff" combinations cast on the new enemy.
  static void castCombinationDebuffs(DUnit& enemy);
  // Removal: a dead unit's card id counts out of its side's combinations.
  static void uncountCombinationUnit(const DUnit& unit);

  // The hit flash of a struck unit.
  static void hitEffect(DUnit* u, bool isCrit);
  // Returns a pooled object after `seconds` (scaled time).
  static void delayDeleteObject(engine::Object* object, float seconds);

  // --- The battle camera (orthographic; limits from the background) ---
  // The camera of "디펜스카메라", taken by the set-up.
  static inline engine::Handle<engine::Camera> camera;
  static engine::Camera* getCamera() { return camera.get(); }
  // Clamps the size into the background's limits (the widest wins when
  // they cross), applies it and returns it over the background's ratio.
  static float CalibrateCameraSize(float size);
  // Keeps the view inside the lane, sets its height and depth from the
  // size and lets the background follow.
  static void adjustCamera();
  // The player's pan and zoom (a positive d zooms in); nothing while a
  // scripted move owns the camera.
  static void translate(float dx);
  static void scale(float d);
  static void cameraShake();
  // Destroys every lane object and empties the skeleton, trait and
  // combination icon caches.
  static void clearUnitLayer();

  // Whether a name from the master data may become a skeleton key, a
  // template path or a pool key: not empty, and without "/", "\", ".." or
  // NUL. A refused name is logged with `what` and counts as missing.
  static bool checkBattleKey(std::string_view what, std::string_view name);
};
