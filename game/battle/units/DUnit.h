#pragma once
// A lane object of a battle: castle, soldier, produced unit, building or
// trap. A unit owns its rules state (stats in arrays by Stat, buffs,
// traits, barrier entries); its picture, HP bar and effects are pooled
// scene objects it hands back when it is destroyed. Units are held by
// shared pointer: the side's list owns them through its forward links, and
// a buff remembers the unit of its trait weakly. Main thread only.

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/BattleList.h"
#include "battle/skills/DTrait.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/SlabPool.h"

class ArmyModel;
class CombinationModel;
class DAtkResult;
class DBarrier;
class DBuff;
class DShot;
class DefenceCard;
class DMBase;
class DUnitHpBar;
class InfiniteBossModel;

namespace engine {
class Object;
}

class DUnit : public std::enable_shared_from_this<DUnit> {
public:
  enum class UnitType : int {
    Castle = 0,
    Unit = 1,
    Totem = 2,
    Barrack = 3,
    Wall = 4,
    ProdUnit = 5,
    Trap = 6
  };
  enum class UnitClass : int {
    Bow = 0,
    Horse = 1,
    Magic = 2,
    Shield = 3,
    Spear = 4,
    Sword = 5,
    Car = 6
  };
  enum class Stat : int {
    Speed = 0,
    Range = 1,
    AttackSpeed = 2,
    Attack = 3,
    Defence = 4,
    TOhit = 5,
    Crit = 6,
    CritPower = 7,
    Knockback = 8,
    ReduceTohit = 9,
    ReduceCrit = 10,
    ReduceCritPower = 11,
    ReduceKnockback = 12
  };
  static constexpr int kStatCount = 13;
  enum class UnitState : int {
    None = 0,
    Idle = 1,
    Move = 2,
    Attack = 3,
    Knockback = 4,
    Stun = 5,
    Freeze = 6,
    Die = 7,
    Stop = 8,
    ChargeReady = 9,
    ChargeRun = 10,
    ChargeEnd = 11,
    ChargeStun = 12,
    RageIdle = 13,
    RageRun = 14,
    RageHit = 15,
    RageAttack = 16,
    RageVictory = 17
  };

  enum class UnitCond : int {
    None = 0,
    Stun = 1,
    Freeze = 2,
    Electric = 3,
    Poison = 4,
    Heal_Dot = 5,
    Invincible = 6
  };
  enum class knockbackType : int { Attack = 0, Skill = 1, Trait = 2, Always = 3 };
  // The look of a floating number (the battle interface draws it).
  enum class NumType : int { Dmg = 0, CriDmg = 1, SkillDmg = 2, Heal = 3 };

  // One active condition: its kind, its end on the battle clock, its value
  // and the share of the unit's maximum HP a heal tick adds.
  struct DUnitCond {
    DUnitCond() = default;
    // Ends `duration` seconds from the battle clock's present, stretched by
    // perRatio (see isCondEnd); the causing trait's nest count rises.
    DUnitCond(UnitCond c, float duration, float eff, DTrait* trait, float perRatio);
    // True once the clock has passed the end; the trait's nest count falls.
    bool isCondEnd();

    UnitCond cond { UnitCond::None };
    float startTime { 0 };
    float duration { 0 };
    float effNum { 0 };
    DTrait* trait { nullptr };
    float perRatio { 0 };
  };

  // One float per stat, indexed by Stat.
  struct StatArray {
    std::array<float, kStatCount> v {};
    float& operator[](Stat s) { return v[static_cast<std::size_t>(s)]; }
    float operator[](Stat s) const { return v[static_cast<std::size_t>(s)]; }
    void fill(float x) { v.fill(x); }
  };

  // The card a unit is made from, as far as its stats read it.
  struct SourceCard {
    int targetId { 0 };
    int level { 1 };
    int reinforce { 0 };
    int grade { 0 };
    int relation_level { 0 };
  };

  // Full HP and the thirteen base stats of a new unit.
  struct BaseStats {
    float hp { 0 };
    float maxHp { 0 };
    StatArray stat;
  };

  // A barrier the unit stands in, under the barrier's kind.
  struct BarrierEntry {
    std::string type;
    DBarrier* barrier { nullptr };
  };

  // Unknown words (and none) give Sword.
  static UnitClass getClassByString(std::string_view word);
  static bool isBuildingType(UnitType t) {
    return t == UnitType::Castle || t == UnitType::Totem || t == UnitType::Barrack ||
           t == UnitType::Wall || t == UnitType::Trap;
  }
  static bool isSkillSummon(UnitType t) {
    return t == UnitType::Totem || t == UnitType::Barrack || t == UnitType::Wall ||
           t == UnitType::ProdUnit || t == UnitType::Trap;
  }

  // The stat block of the main constructor: the army row, the card, the
  // unit's grade, its side, type and revival flag, in the battle mode of
  // the battle inputs (InterDefence::type).
  static BaseStats computeBaseStats(const ArmyModel& model, const SourceCard& card, int grade,
                                    bool isLeft, UnitType type, bool isImmortal);

  // One bonus of a costume's master row: the value of the bonus slot named
  // idxBonus ("base_hp", "base_atk", "base_def"); 0 without the row or slot.
  static float getCostumeStat(int costume, const std::string& idxBonus);

  // Every soldier, produced unit, building and trap.
  DUnit(std::shared_ptr<const ArmyModel> model, engine::Object* spineObject, DMBase* allyBase,
        const DefenceCard& card, UnitType type, bool isImmortal);
  // The player's castle, from the controller's castle values.
  DUnit(engine::Object* spineObject, DMBase* allyBase);
  // An enemy castle from an army row, a level and a reinforcement.
  DUnit(const ArmyModel& castle, engine::Object* spineObject, DMBase* allyBase, int level, int rf);
  ~DUnit();
  // Units live in the engine's slab pool, beside each other: a side's walk
  // reads every one of them each frame.
  template <class... Args>
  static std::shared_ptr<DUnit> make(Args&&... args) {
    return std::allocate_shared<DUnit>(engine::PoolAllocator<DUnit> {},
                                       std::forward<Args>(args)...);
  }
  DUnit(const DUnit&) = delete;
  DUnit& operator=(const DUnit&) = delete;

  DMBase* getAlly() const { return ally; }
  DMBase* getBase() const { return ally; }
  DMBase* getOppo() const { return oppo ? oppo : sideOppo(); }
  UnitState getState() const { return state; }
  const std::shared_ptr<DefenceCard>& getCurDefenceCard() const { return cur_defence_card; }
  void setCurDefenceCard(std::shared_ptr<DefenceCard> card) { cur_defence_card = std::move(card); }
  engine::Object* getSpineObject() const { return spineObject.get(); }
  // The world x of the picture; 0 without one. Read many times a frame, so
  // made in place.
  [[gnu::always_inline]] float x() const {
    const engine::Object* o = spineObject.get();
    return o ? o->position().x : 0.0f;
  }
  // The front edge towards the enemy.
  [[gnu::always_inline]] float getBound() const {
    const float reach = (unitType == UnitType::Castle ? 1.5f : 0.5f) * width;
    return isLeft ? x() + reach : x() - reach;
  }
  bool isBuildingType() const { return isBuildingType(unitType); }
  // Places the unit on the lane depth (y and z); buildings keep their place
  // unless placed as a boss.
  void calcUnitPosition(bool isBoss);
  bool hasTraitEffect(std::string_view eff) const;
  bool hasTraitType(std::string_view type) const;
  bool hasTraitId(int id) const;
  // The OnInit and OnAlive traits of a unit made by the main constructor,
  // once (its side runs them when the unit joins its list).
  void runEntryTraits();
  // Tests the unit's traits of the check type (card and model traits, then
  // equipment traits), skipping those at their application or nest limit.
  // atkInfo is the attack being resolved, or null.
  void checkTrait(DTrait::CheckType type, DAtkResult* atkInfo = nullptr);
  // PvP: the side's HP pool gains what the unit can still take of num.
  void calcHpToPvp(float num);

  // --- Stats and buffs ---
  float getStat(Stat key) const;
  // A buff ("buff"/"Buff") or debuff ("debuff"/"Debuff") of the stat named
  // by eff; castles take none, an Immune-to-debuff trait drops debuffs.
  void setSkillStat(std::string_view type, std::string_view eff, float duration, float num,
                    DTrait* trait, std::string_view image,
                    std::shared_ptr<const CombinationModel> comb_model, bool combBaseIsLeft);
  void removeSkillStat(std::string_view type, Stat stat, float num);
  static Stat getStatByString(std::string_view eff);
  void traitBuffEffectOn(std::string_view effName);
  void traitBuffEffectOff(Stat stat);
  int getBuffCount() const;
  int getDebuffCount() const;
  int getBuffImageCount() const;
  int getDebuffImageCount() const;

  // --- HP bar and condition marks ---
  void setHpBarPosition();
  void updateHpBar();
  void setCondEffPosition();
  DUnitHpBar* getHpBar() const;

  // --- Barrier entries ---
  bool hasBarrier(std::string_view type) const;
  void addBarrierEntry(std::string_view type, DBarrier* barrier);
  void removeBarrierEntry(std::string_view type);

  // --- Frame step and states ---
  // One tick: checkAction, then buff and condition upkeep.
  void update(float time);
  void checkAction(float time);
  void unitAction(float time);
  void totemAction(float time);
  void barrackAction(float time);
  void wallAction(float time);
  void castleAction(float) {}
  void setState(UnitState s);
  // The infinite bosses' counterpart of setState (type: the boss type):
  // the state's animation, the boss skills cast on entering it, its timers
  // and effects.
  void setStateInfBoss(UnitState s, int type);
  // setState, or setStateInfBoss for a boss of the infinite dungeon.
  void enterState(UnitState s);
  // The boss row of an infinite boss; null for other units or without it.
  std::shared_ptr<const InfiniteBossModel> bossModel() const;
  // Reach by the boss row's sub_range (null: the opposing head).
  bool isRangeInKnockback(const DUnit* unit) const;
  // The HP bar's combination mark: the first active combination of the
  // unit's side, or none.
  void checkCombination();
  // The skeleton's event and completion callbacks (registered when the unit
  // binds its picture; tests call them directly).
  void spineEvent(std::string_view eventName);
  void spineComplete(int trackIndex);
  // Whether the unit (null: the opposing head) is within reach.
  bool isRangeIn(const DUnit* unit) const;
  bool isCarRangeIn(const DUnit* unit) const;
  void updateLifeTime(float time);
  void updateTraitTime(float time);
  void unitDieAction();
  void doTotemAttack();
  void produceBarrackUnit(int id);
  // Final clean-up: callbacks off, records dropped, pooled objects back.
  // Runs once; later calls (and callbacks) do nothing.
  void destroyUnit();
  void initAuraEffect(std::string_view) {}
  // A Shield unit's costume aura ("<cos_image>_idle" from the pools), set
  // up once in the unit's life, hidden until the unit is Idle.
  void initIdleAura();
  bool isDestroyed() const { return destroyed; }
  // Killed by its side (DMBase::kill): no more ticks, and a second kill
  // does nothing.
  bool isRemoving() const { return removing; }
  void markRemoving() { removing = true; }
  // Its removal (the fade-out) has started; a second hand-over does nothing.
  bool isFading() const { return fading; }
  void markFading() { fading = true; }
  // The costume's image prefix of the unit's card for its side; "" without.
  std::string costumeImage() const;

  // --- Strikes, damage, knockback and conditions ---
  DAtkResult attackBy(DUnit* attacker, DShot* shot);
  void attackBySkill(float damage, std::string_view type, float perRatio);
  void attackBySplash(DUnit* attacker, const DAtkResult& result, float ratio);
  void shotAttackResult(DAtkResult& result);
  // One strike of this unit on the target: attackBy, this unit's EndAtk
  // traits with the result, and the test tool's attack line.
  void strikeTarget(DUnit& target);
  // The test tool's attack (or skill) line of a result; nothing outside
  // test mode.
  static void toolLog(const DAtkResult& result, bool isSkill);
  void healBySkill(float amount, float perRatio);
  void calcHpWithText(float num, bool isText, NumType type);
  void calcHpWithTextBySkill(float num, bool isText, NumType type);
  void doHitAction(DUnit* attacker);
  void checkKnockback(float num, float time, knockbackType type);
  bool isEffPosIn(const DUnit* target, float bufValue) const;
  void setUnitCond(std::string_view word, float duration, float num, DTrait* trait, float perRatio);
  static UnitCond getCondByString(std::string_view word);
  static bool isHarmCond(UnitCond c) {
    return c != UnitCond::Invincible && c != UnitCond::Heal_Dot;
  }
  // 1: the first Stun or Freeze is a Stun; 2: a Freeze; -1: neither.
  int checkCondCC() const;
  void checkBuff(float time);
  // A floating number over the unit (the battle interface draws it).
  void setDmgText(int value, NumType type);
  int getImmovableCount() const { return immovableCount; }

  // --- Floating texts ---
  void setCondTextObject(UnitCond cond);
  void setTraitTextObject(const DTrait& trait);
  // The evade text of a missed strike.
  void setEvadeTextObject();
  void addTraitTextNum() { ++traitTextNum; }
  void minusTraitTextNum() { traitTextNum = traitTextNum > 0 ? traitTextNum - 1 : 0; }

  // --- Attack and hit effects ---
  // The swing effect of the unit's strike 1 or 2; its pool key ("" for
  // none) by the unit's row, class, grade and costume.
  void playAttackEffect(int strike);
  std::string attackEffectName(int strike) const;
  // On the unit struck: flash, critical mark, the attacker's hit effect.
  void showHitEffect(DUnit* attacker, bool isCrit, DShot* shot);
  void setUnitEffect(std::string_view name);
  void setUnitHitEffect(std::string_view kind, DShot* shot, DUnit* attacker);
  engine::Vec3 getEffectPosNew(float px, float py) const { return { isLeft ? px : -px, py, 0 }; }

  // The lane links first, then what every unit's tick reads: the side's
  // walk meets each unit once a frame, and most of a unit is read only when
  // something happens to it, so the walk brings in these few lines (and a
  // moving unit's speed one more, its stats under bound; drawn in here
  // too, they made the walk slower). A side owns its chain through
  // nextUnit, each unit on the lane owned by the one in front of it;
  // prevUnit points back without owning. A unit taken off the lane keeps
  // its last links for the side's walk alone, which keeps every unit taken
  // off while it runs.
  std::shared_ptr<DUnit> nextUnit;
  DUnit* prevUnit { nullptr };

private:
  UnitState state { UnitState::None };
  bool destroyed { false };
  bool removing { false };
  bool immovable { false };
  // What the held bar is known to show, so a frame that asks for what it
  // already shows does not reach for the bar; only this unit's checks
  // change it, and a new bar starts unknown. After the buff upkeep the mark
  // follows the side's first combination even if it showed another one:
  // markModel is the combination it was last set to and markDictSize the
  // icon dictionary's size then (null: not known), and barIcons whether
  // the bar may show buff icons.
  enum class MarkState : unsigned char { Unknown, Off, On };
  MarkState combinationMark { MarkState::Unknown };
  bool barIcons { true };
  bool markFollows { false };
  int immovableCount { 0 };
  DMBase* ally { nullptr };
  DMBase* oppo { nullptr };
  const CombinationModel* markModel { nullptr };
  std::size_t markDictSize { 0 };

public:
  UnitType unitType { UnitType::Unit };
  UnitClass unitClass { UnitClass::Bow };
  bool isLeft { false };
  // Whether some slot was given a period: most units have none, and their
  // tick skips the slots.
  bool timedTraits { false };
  float liveTimer { 0 };
  float lifeTime { -1 };
  float initTimer { 0 };
  // Time until the next attack may start.
  float attackCool { 0 };
  engine::ObjectHandle spineObject;
  engine::Handle<engine::SkeletonAnimation> sa;
  std::shared_ptr<const ArmyModel> model;
  BattleList<DBuff> buffList;
  BattleList<DUnitCond> condList;
  StatArray stat;
  StatArray buffStat;

  // What the rest of the battle reads.
  int level { 0 };
  int reinforce { 0 };
  float CRIT { 0.2f };
  float CRIT_POWER { 1 };
  float KNOCKBACK { 3 };
  float TOHIT { 0 };
  float REDUCE_CRIT { 0 };
  float REDUCE_CRIT_POWER { 0 };
  float REDUCE_TOHIT { 0.05f };
  int COUNT_KNOCKBACK { 0 };
  float poisonTimer { 0 };
  float healTimer { 0 };
  std::array<float, 4> traitTime {};
  // Period of the timed trait of slot 1..4; 0: none in that slot.
  std::array<float, 4> traitCheckTime {};
  bool isInvincible { false };
  std::string attackType;
  int grade { 0 };
  bool isBoss { false };
  float hp { 0 };
  float maxHp { 0 };
  int knockbackCount { 0 };
  int hitCount { 0 };
  int atkCount { 0 };
  StatArray statUnderBound;
  BattleList<DTrait> traitList;
  BattleList<DTrait> equipTraitList;
  float width { 0 };
  float height { 0 };
  engine::ObjectHandle condEffTransform;
  engine::ObjectHandle hpBarObj;
  // The bar's component, found once per bar object: every frame asks for it.
  mutable engine::Handle<engine::Component> hpBarComponent;
  // The bar object hpBarComponent was found on.
  mutable engine::ObjectHandle hpBarComponentOn;
  int traitTextNum { 0 };
  int waveId { 0 };
  int rebirthId { -1 };
  float perRatio { 0 };
  std::vector<BarrierEntry> DictBarrier;
  bool isDie { false };
  // The effect lists grow in the engine's slab pool, so a unit's first
  // hits late in a battle reuse the blocks others gave back instead of
  // asking the heap.
  using EffectList = std::vector<engine::ObjectHandle, engine::PoolAllocator<engine::ObjectHandle>>;
  EffectList effList;
  // Hit effects still showing, oldest first from hitEffHead: all of a
  // unit's hits play for the same time, so the front is the first to end
  // and a new hit looks at the front only.
  EffectList hitEffList;
  std::size_t hitEffHead { 0 };
  engine::ObjectHandle eff_aura_idle;
  std::vector<Stat> bufStatTraitList;
  engine::ObjectHandle traitBufEffect;
  int inf_boss_phase { 0 };
  bool can_boss_skill2 { false };
  bool can_boss_skill3 { false };
  int cnt_charge_remain { 3 };
  int cnt_rage_remain { 1 };
  float inf_boss_skill2_cool { 0 };
  float inf_boss_skill3_cool { 0 };
  float charge_cool { 0 };
  float charge_stun_cool { 0 };
  float stop_cool { 0 };
  float stop_delay { 0 };
  engine::ObjectHandle eff_golem_charge_ready;
  engine::ObjectHandle eff_golem_charge_run;
  engine::ObjectHandle eff_golem_fallrock;
  engine::ObjectHandle eff_gangsi_aura;
  engine::ObjectHandle eff_gangsi_aura_rage;
  engine::ObjectHandle eff_gangsi_push;
  // Trait names and the evade text floating over the unit, by line.
  std::map<std::string, engine::ObjectHandle, std::less<>> skillTextList;

private:
  friend class DMBase;

  // Binds the picture and the side; every constructor runs it first.
  void init(engine::Object* spineObject, DMBase* allyBase);
  // The card's (or the army row's) traits and the equipment traits.
  void attachTraits();
  void addTrait(BattleList<DTrait>& list, int traitId, int slot);
  void placeMark(std::string_view name, float dy);
  // The player castle's range marker under the unit layer, switched off.
  void placeRangeMarker(float range);
  // The boss machines: the tick after the common start, the animation
  // events and completions, and the HP thresholds.
  void bossAction(float time);
  void bossEvent(std::string_view eventName);
  void bossComplete(int trackIndex);
  void checkBossThresholds();
  void castBossSkill(bool ownSide, int skillId, int level);
  // getOppo() for a unit made before its side knew the other one.
  DMBase* sideOppo() const;

  std::shared_ptr<DefenceCard> cur_defence_card;

  // Moves the picture along x (walking, knockback clamps read x()).
  void moveX(float dx);
  void setCondMark(std::string_view name, bool on);
  void pushBack(float d, float seconds);
  void bindCallbacks();
  void unbindCallbacks();
  bool fading { false };
  bool callbacksBound { false };
  bool set_aura { false };
  bool inOnBuff { false };
  bool entryTraitsPending { false };
  // Brings the bar's mark to the side's first combination (see
  // checkCombination); apart, so that the look that finds nothing to do
  // stays short.
  [[gnu::noinline]] void setCombinationMark(const CombinationModel* comb, bool follow);
};
