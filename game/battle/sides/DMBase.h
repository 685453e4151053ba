#pragma once
// One side of the lane: base1 is the player (left), base2 the computer
// enemy or the PvP opponent (right). A side owns its castle, its lane
// objects in one list ordered by lane x (head: nearest the enemy), its
// base buffs and its barriers; the player's side also the battle money,
// the castle level with its upgrade costs and the castle-attack cool-down.
// kill takes a dead object off the lane and keeps the kill counters and
// the kill objectives. Main thread only.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/BattleList.h"
#include "battle/sides/DBuff.h"
#include "battle/skills/DShot.h"
#include "battle/units/DUnit.h"

class ArmyModel;
class Card;
class DBarrier;
class DTrait;

namespace engine {
class Object;
}

class DMBase {
public:
  static constexpr float ADJUST_GENPOINT = 3.0f;
  static constexpr float ADJUST_PVP_GENPOINT = 5.0f;
  static constexpr float ADJUST_TOWER_GENPOINT = 5.0f;
  static constexpr float DEFAULT_MINUS_MPS = 0.05f;
  static constexpr float DEFAULT_ARROW_COOLTIME = 60.0f;
  static constexpr int DEFAULT_MAX_LEVEL = 8;
  static constexpr float DEFAULT_MPS_BASE = 0.6f;
  static constexpr int DEFAULT_MAX_MONEY = 10;
  static constexpr int DEFAULT_MAX_MONEY_LIMIT = 16;
  static constexpr int DEFAULT_MAX_TOWER_MONEY = 80;

  explicit DMBase(bool left) : isLeft(left) { walkKept.reserve(kWalkKeptRoom); }
  ~DMBase();
  DMBase(const DMBase&) = delete;
  DMBase& operator=(const DMBase&) = delete;

  // Per-battle set-up: tuning, counters, positions, start money.
  void prepare();
  // Reads the side's tuning from the castle parameter table.
  void initDefenceBase();
  float getMaxMoney() const;
  // Fixes the income for the battle from the deck size.
  void initMPS(int cardCount, bool isTutorial);
  float getMPS() const;
  // The price of the next castle upgrade; 0 at the top level or without
  // a cost row.
  float getUpgradeCost() const;
  // At the table's top level (also when the table has no level row).
  bool isMaxLevel() const { return level >= maxLevel; }

  void setCastle(engine::Object* castleObject);
  void setEnemyCastle(engine::Object* castleObject, const ArmyModel& castleRow, int castleLevel,
                      int rf);
  void setGenPoint();

  // --- The ordered unit list ---
  void addUnit(const std::shared_ptr<DUnit>& u);
  void insertion(DUnit* u);
  void sortAll();
  // Whether a belongs in front of b.
  bool sortByPos(const DUnit& a, const DUnit& b) const;
  void addSkill(std::shared_ptr<Card> card) { pvpSkillCardList.push_back(std::move(card)); }
  // The head's bound (the side's front line), -1 when the list is empty.
  float getBound() const { return headUnit ? headUnit->getBound() : -1.0f; }
  int getUnitCount() const;
  int getArmyCount() const;
  int getPvpDeployArmyCount() const;
  // The n-th non-building from the head (0-based); the head when there is
  // none, null when the list is empty.
  DUnit* getArmyByNum(int n) const;
  // The object n steps after the head; null past the tail.
  DUnit* getUnitByNum(int n) const;

  // --- The frame step ---
  void update(float dt);
  void updateCastleAttack(float dt);
  void updateUnit(float dt);
  void updateBaseBuff();
  void updateBarrier(float dt);
  // PvP skill cards whose condition came true fire once each: "time" here,
  // "allyKill" and "enemyKill" in updatePvpKill, run by kill on the side
  // that lost the unit.
  void updatePvpSkillTime(float dt);
  void updatePvpKill();

  // Runs the unit's OnDie traits (a revival, an HP change), then answers
  // whether its HP is 0 or below; callers kill only on true.
  bool checkDie(DUnit& u) const;
  // The traits of the check type on every non-building, head to tail.
  void checkAllTrait(DTrait::CheckType type, DAtkResult* info = nullptr);
  // Fills BattleHooks.checkAllTrait, through which casts raise the casting
  // side's traits (its tests watch that slot).
  static void installTraitChecks();
  // Takes a dead object of this side off the lane.
  void kill(DUnit* u);
  // Game over: every non-building stands and plays "victory" (track 1,
  // looping) at a speed of its own.
  void playUnitVictory();

  // --- Base buffs ---
  void setBaseBuffStat(std::string_view type, std::string_view statName, float duration,
                       float amount, DTrait* trait);
  void removeBaseBuff(std::string_view type, DUnit::Stat stat, float amount);
  float getBaseBuffStat(DUnit::Stat stat) const { return baseBuffStat[stat]; }

  // --- Barriers: the side owns its chain ---
  void addBarrier(DBarrier* barrier);
  // Unlinks the barrier, destroys its effect object and deletes it.
  void removeBarrier(DBarrier* barrier);

  bool isLeft { false };
  std::shared_ptr<DUnit> castle;
  int maxMoneyBase { DEFAULT_MAX_MONEY };
  float moneyPerSecondBase { DEFAULT_MPS_BASE };
  int maxMoneyLimit { DEFAULT_MAX_MONEY_LIMIT };
  std::vector<float> mpsDiff;
  float mpsMinusDiff { 0 };
  std::vector<int> upgradeCost;
  int killBonusCount { 0 };
  float killBonusMoney { 0 };
  float curAtkCool { 0 };
  float castleAtkCoolTime { DEFAULT_ARROW_COOLTIME };
  float genPoint { 0 };
  float castlePoint { 0 };
  float maxKnockbackPoint { 0 };
  std::array<float, 6> pvpGenPoint {};
  float money { 0 };
  int level { 1 };
  int maxLevel { DEFAULT_MAX_LEVEL };
  std::weak_ptr<DMBase> oppo;
  float pvpHp { 0 };
  float pvpMaxHp { 0 };
  int towerEntryCount { 0 };
  int unitDeadCount { 0 };
  std::vector<std::shared_ptr<Card>> pvpSkillCardList;
  float skillTime { 0 };
  DBarrier* headBarrier { nullptr };
  DBarrier* tailBarrier { nullptr };
  int cnt_kill_unit { 0 };
  int cnt_kill_boss { 0 };
  bool isPlayFadeOut { false };
  int cnt_fun3_unit1 { 0 };
  int cnt_fun3_unit2 { 0 };
  int cnt_fun3_unit3 { 0 };
  int cnt_event_unit { 0 };
  std::shared_ptr<DUnit> headUnit;
  DUnit* tailUnit { nullptr };
  BattleList<DBuff> baseBuffList;
  // Flying shots of this side's units.
  BattleList<DShot> shotList;
  // While shotList is stepped: a clear asked then (a shot that decides the
  // battle) waits until the stepping shot is done with itself.
  bool shotStep { false };
  bool shotClearPending { false };
  DUnit::StatArray baseBuffStat;
  float moneyPerSecond { 0 };

private:
  // A unit and its lane place as read at the start of a re-sort; the last
  // re-sort's order (head to tail) is what the next frame's walk expects to
  // meet, and the walk warms the memory of the units it is about to reach
  // from it. Addresses only: an entry may have gone since, and is never
  // read through.
  struct Place {
    DUnit* unit;
    float x;
    const void* picture;
  };
  std::vector<Place> lanePlaces;
  // The re-sort's places before its last run: where it asks for memory.
  std::vector<Place> lastPlaces;
  // Units on the lane at the last re-sort: a short lane is neither warmed
  // ahead nor read into places unless it is out of order.
  std::size_t laneLength { 0 };
  // While the walk of updateUnit runs: the units taken off the lane since it
  // began, kept until it is done (room for a few up front, so a warm battle
  // does not grow it).
  static constexpr std::size_t kWalkKeptRoom = 8;
  bool walking { false };
  std::vector<std::shared_ptr<DUnit>> walkKept;

  void unlink(DUnit* u);
  // After p, or at the head without one; owner is u's own pointer.
  void linkAfter(DUnit* u, DUnit* p, const std::shared_ptr<DUnit>& owner);
  void clearBarriers();
  void countEventKills(const DUnit& u);
  void checkKillTargets(const DUnit& u);
  void payKillBonus();
  void castleFell();
};
