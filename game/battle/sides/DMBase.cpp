#include "battle/sides/DMBase.h"

#include "battle/scene/Defence.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleLog.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/Defence.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceScriptControl.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DBarrier.h"
#include "battle/skills/DSkill.h"
#include "battle/skills/DSkillEff.h"
#include "campaign/MapData.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/SkillModel.h"
#include "engine/core/Object.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "shell/SoundManager.h"

namespace {

using T = InterDefence::DefenceType;
using B = DefenceMain::DefenceBaseID;

float base(B id, int level) {
  return PlayerData::getDefenceBase(static_cast<int>(id), level);
}

bool modeIs(T t) {
  return InterDefence::type == t;
}

bool isTutorialStage() {
  return InterDefence::isTutorial && InterDefence::sectionId == MapData::tutorialSectionId;
}

float maxCameraX() {
  const auto& slot = BattleUiHooks::get().maxCameraX;
  return slot ? slot() : 0.0f;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Whether a comma-separated list of card ids holds the id; pieces that are
// not whole numbers match nothing.
bool listHasId(std::string_view list, int id) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view piece = trim(list.substr(0, comma));
    int v = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    if (ec == std::errc {} && end == piece.data() + piece.size() && !piece.empty() && v == id)
      return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// Asks the cache for a unit's block (with the shared count in front of it)
// and its picture's first lines. Only an address is used: a unit gone since
// costs a wasted fetch, never a read.
constexpr std::size_t kWarmAhead = 2;
constexpr std::ptrdiff_t kSharedCountSize = 16;
constexpr std::size_t kPictureWarmSize = 128;
// A shorter lane stays in the cache from frame to frame: warming it costs
// more than it saves.
constexpr std::size_t kWarmFrom = 100;

// How far into a unit's block its tick reads (the lane links and the
// tick's fields lead the unit), read off a unit in hand (the same for every
// unit).
std::size_t tickBytes(const DUnit& u) {
  const auto end = reinterpret_cast<const char*>(&u.buffStat + 1);
  return static_cast<std::size_t>(end - reinterpret_cast<const char*>(&u));
}

void warmBlock(const void* at, std::size_t size) {
  // A unit without a picture has nothing to warm, and a fetch of the null
  // page costs a long wait on some machines.
  if (!at) return;
  const auto from = reinterpret_cast<std::uintptr_t>(at);
  for (std::uintptr_t a = from; a < from + size; a += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(a));
}

}  // namespace

DMBase::~DMBase() {
  clearBarriers();
  // Drop the chain front to back, so a long lane does not unwind as one
  // deep recursion.
  while (headUnit) {
    std::shared_ptr<DUnit> next = std::move(headUnit->nextUnit);
    headUnit = std::move(next);
  }
}

void DMBase::prepare() {
  level = 1;
  initDefenceBase();
  unitDeadCount = 0;
  baseBuffList.clear();
  baseBuffStat.fill(0);
  pvpGenPoint.fill(0);

  const float m = maxCameraX();
  const bool spread = modeIs(T::TUTORIAL) || modeIs(T::PVP);
  if (isLeft) {
    castlePoint = 1.5f - m;
    genPoint = castlePoint + ADJUST_GENPOINT;
    if (spread) {
      for (int i = 0; i < 6; ++i)
        pvpGenPoint[static_cast<std::size_t>(i)] = castlePoint - 15 + ADJUST_PVP_GENPOINT * i;
      genPoint = pvpGenPoint[0];
      maxKnockbackPoint = castlePoint - 1;
    } else if (modeIs(T::DEFENCE) || modeIs(T::INFINITE)) {
      if (modeIs(T::INFINITE) && WaveLogic::getCurWave() >= 2)
        money = WaveLogic::getRemainMoney();
      else
        money += DefenceMain::moneyStartBonus;
      castleAtkCoolTime *= 1 + DefenceMain::castleCoolRatioBonus;
      curAtkCool = castleAtkCoolTime;
      moneyPerSecond = moneyPerSecondBase;
    } else if (modeIs(T::TOWER)) {
      if (InterDefence::isTestMode) {
        money = 1000;
      } else {
        const auto& slot = BattleHooks::get().towerProgress;
        const auto tower = slot ? slot() : std::nullopt;
        money = std::min(tower ? tower->money : 0.0f, getMaxMoney());
      }
    }
  } else {
    castlePoint = m - 1.5f;
    maxKnockbackPoint = castlePoint;
    genPoint = castlePoint - ADJUST_GENPOINT;
    if (spread) {
      for (int i = 0; i < 6; ++i)
        pvpGenPoint[static_cast<std::size_t>(i)] = castlePoint + 15 - ADJUST_PVP_GENPOINT * i;
      genPoint = pvpGenPoint[0];
    } else if (modeIs(T::TOWER)) {
      genPoint = castlePoint + ADJUST_TOWER_GENPOINT;
    }
  }
  pvpMaxHp = pvpHp = 0;
  towerEntryCount = 0;
  skillTime = 0;
  pvpSkillCardList.clear();
  isPlayFadeOut = false;
}

void DMBase::initDefenceBase() {
  level = 1;
  if (modeIs(T::INFINITE) && isLeft) {
    if (WaveLogic::getCurWave() >= 2)
      level = WaveLogic::getRemainCastleLevel();
    else
      WaveLogic::setIsMaxCastleLevel(false);
  }
  maxLevel = std::max(0, static_cast<int>(base(B::MAX_LEVEL, 1)));
  maxMoneyBase = static_cast<int>(base(B::BASE_MAX_MONEY, 1));
  maxMoneyLimit = static_cast<int>(base(B::MAX_MONEY_LIMIT, 1));
  moneyPerSecondBase = base(B::BASE_MPS, 1);
  mpsMinusDiff = base(B::MPS_MINUS_PER_CARD, 1);
  if (mpsMinusDiff == 0) mpsMinusDiff = DEFAULT_MINUS_MPS;
  mpsDiff.assign(static_cast<std::size_t>(maxLevel), 0.0f);
  upgradeCost.assign(static_cast<std::size_t>(maxLevel), 0);
  for (int l = 1; l <= maxLevel; ++l) {
    mpsDiff[static_cast<std::size_t>(l - 1)] = base(B::ADDED_MPS, l);
    upgradeCost[static_cast<std::size_t>(l - 1)] = static_cast<int>(base(B::UPGRADE_COST, l));
  }
  castleAtkCoolTime = base(B::ARROW_COOLTIME, 1);
  if (castleAtkCoolTime == 0) castleAtkCoolTime = DEFAULT_ARROW_COOLTIME;
  killBonusCount = static_cast<int>(base(B::KILL_BONUS_COUNT, 1));
  killBonusMoney = base(B::MONEY_PER_KILL, 1);
  // A carried-over level (or any other) stays within the table's levels;
  // without a level row the castle stands at 1, already at its top.
  level = std::clamp(level, 1, std::max(1, maxLevel));
  cnt_kill_unit = cnt_kill_boss = 0;
  cnt_fun3_unit1 = cnt_fun3_unit2 = cnt_fun3_unit3 = 0;
  cnt_event_unit = 0;
}

float DMBase::getMaxMoney() const {
  if (modeIs(T::TOWER)) return static_cast<float>(DEFAULT_MAX_TOWER_MONEY);
  if (modeIs(T::TUTORIAL)) return 0;
  const float m = static_cast<float>(maxMoneyBase) + (isLeft ? DefenceMain::moneyMaxBonus : 0.0f);
  return std::min(m, static_cast<float>(maxMoneyLimit));
}

void DMBase::initMPS(int cardCount, bool isTutorial) {
  if (!InterDefence::isTestMode) {
    const auto& slot = BattleHooks::get().vipDeployPenalty;
    const int penalty = slot ? slot() : 0;
    if (penalty == 1 || penalty == 2) cardCount += penalty;
  }
  if (isTutorial && InterDefence::sectionId == MapData::tutorialSectionId) {
    moneyPerSecond = 2.18f;
    return;
  }
  float r = moneyPerSecondBase - mpsMinusDiff * static_cast<float>(12 - std::min(cardCount, 12));
  if (r < 0.3f) r = 0.3f;
  moneyPerSecond = InterDefence::sectionId == 1 ? 0.6f : r;
}

float DMBase::getMPS() const {
  const std::size_t i = static_cast<std::size_t>(level - 1);
  const float diff = level >= 1 && i < mpsDiff.size() ? mpsDiff[i] : 0.0f;
  return (moneyPerSecond + diff) * (1 + DefenceMain::makeMoneyRatioBonus);
}

float DMBase::getUpgradeCost() const {
  const std::size_t i = static_cast<std::size_t>(level - 1);
  return level >= 1 && i < upgradeCost.size() ? static_cast<float>(upgradeCost[i]) : 0.0f;
}

void DMBase::setCastle(engine::Object* castleObject) {
  castle = DUnit::make(castleObject, this);
  setGenPoint();
  addUnit(castle);
}

void DMBase::setEnemyCastle(engine::Object* castleObject, const ArmyModel& castleRow,
                            int castleLevel, int rf) {
  castle = DUnit::make(castleRow, castleObject, this, castleLevel, rf);
  setGenPoint();
  addUnit(castle);
}

void DMBase::setGenPoint() {
  const float w = castle ? castle->width : 0.0f;
  genPoint = isLeft ? castlePoint + 2 * w : castlePoint - 2 * w;
}

// --- The ordered unit list ---

bool DMBase::sortByPos(const DUnit& a, const DUnit& b) const {
  return isLeft ? a.x() > b.x() : b.x() > a.x();
}

void DMBase::addUnit(const std::shared_ptr<DUnit>& u) {
  if (!u) return;
  // A new unit's entry traits run once it is shared, so the buffs they make
  // keep a link to their trait's unit.
  u->runEntryTraits();
  if (!headUnit) {
    u->prevUnit = nullptr;
    u->nextUnit.reset();
    headUnit = u;
    tailUnit = u.get();
    return;
  }
  linkAfter(u.get(), tailUnit, u);
  insertion(u.get());
}

void DMBase::insertion(DUnit* u) {
  DUnit* p = u->prevUnit;
  while (p && sortByPos(*u, *p)) p = p->prevUnit;
  if (p == u->prevUnit) return;  // already right after p (or already the head)
  std::shared_ptr<DUnit> keep = u->shared_from_this();
  unlink(u);
  linkAfter(u, p, keep);
}

namespace {

// The re-sort's scratch, kept between frames so a warm lane allocates
// nothing.
std::vector<std::shared_ptr<DUnit>>& relinked() {
  static std::vector<std::shared_ptr<DUnit>> v;
  return v;
}

}  // namespace

void DMBase::sortAll() {
  if (!headUnit || !headUnit->nextUnit) return;
  // Most frames leave the lane in order, and one look along it settles
  // that. A short lane is looked at along the links; a long one, and one
  // out of order, is read into places (nothing moves while the lane is
  // re-sorted), and sortByPos works on the places read.
  const auto before = [left = isLeft](float a, float b) { return left ? a > b : b > a; };
  if (laneLength < kWarmFrom) {
    std::size_t n = 0;
    bool ordered = true;
    float prevX = 0;
    for (const DUnit* u = headUnit.get(); u; u = u->nextUnit.get(), ++n) {
      const float x = u->x();
      if (n > 0 && before(x, prevX)) ordered = false;
      prevX = x;
    }
    laneLength = n;
    if (ordered) return;
  }
  // The walk goes from link to link, each waiting for the unit before; the
  // last re-sort's places say where the next ones are, so their memory is
  // asked for while this one is read (a stale place costs only that fetch).
  std::vector<Place>& last = lastPlaces;
  last.swap(lanePlaces);
  std::vector<Place>& at = lanePlaces;
  at.clear();
  bool ordered = true;
  const bool warm = laneLength >= kWarmFrom;
  for (DUnit* u = headUnit.get(); u; u = u->nextUnit.get()) {
    if (const std::size_t k = at.size() + kWarmAhead * 2; warm && k < last.size()) {
      warmBlock(reinterpret_cast<const char*>(last[k].unit), 256);
      warmBlock(last[k].picture, 64);
    }
    at.push_back({ u, u->x(), u->spineObject.address() });
    if (at.size() > 1) ordered = ordered && !before(at.back().x, at[at.size() - 2].x);
  }
  laneLength = at.size();
  if (ordered) return;
  // The passes of insertion() from the tail to the head, on the places: a
  // unit moves ahead past those it is ahead of, then the walk goes on with
  // the unit that was in front of it.
  bool moved = false;
  std::size_t i = at.size() - 1;
  for (;;) {
    std::size_t j = i;
    while (j > 0 && before(at[i].x, at[j - 1].x)) --j;
    if (j != i) {
      std::rotate(at.begin() + static_cast<std::ptrdiff_t>(j),
                  at.begin() + static_cast<std::ptrdiff_t>(i),
                  at.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      moved = true;
      // The unit in front of it now stands at i.
      continue;
    }
    if (i == 0) break;
    --i;
  }
  if (!moved) return;
  // Every unit is held while the links are rewritten: a side owns its chain
  // through the links themselves.
  std::vector<std::shared_ptr<DUnit>>& hold = relinked();
  hold.clear();
  for (const Place& p : at) hold.push_back(p.unit->shared_from_this());
  headUnit = hold.front();
  for (std::size_t k = 0; k < hold.size(); ++k) {
    DUnit* u = hold[k].get();
    u->prevUnit = k == 0 ? nullptr : hold[k - 1].get();
    u->nextUnit = k + 1 < hold.size() ? hold[k + 1] : nullptr;
  }
  tailUnit = hold.back().get();
  hold.clear();
}

void DMBase::unlink(DUnit* u) {
  // The walk holds no unit: one taken off while it runs stays until it is
  // done, so the walk can still stand on it and step back from it.
  if (walking) walkKept.push_back(u->shared_from_this());
  DUnit* prev = u->prevUnit;
  std::shared_ptr<DUnit> next = u->nextUnit;
  if (tailUnit == u) tailUnit = prev;
  if (headUnit.get() == u) headUnit = next;
  if (next) next->prevUnit = prev;
  if (prev) prev->nextUnit = next;
}

void DMBase::linkAfter(DUnit* u, DUnit* p, const std::shared_ptr<DUnit>& owner) {
  if (!p) {
    u->prevUnit = nullptr;
    u->nextUnit = headUnit;
    if (headUnit) headUnit->prevUnit = u;
    headUnit = owner;
    if (!tailUnit) tailUnit = u;
    return;
  }
  u->prevUnit = p;
  u->nextUnit = p->nextUnit;
  if (u->nextUnit)
    u->nextUnit->prevUnit = u;
  else
    tailUnit = u;
  p->nextUnit = owner;
}

int DMBase::getUnitCount() const {
  int n = 0;
  for (const DUnit* u = headUnit.get(); u; u = u->nextUnit.get()) ++n;
  return n;
}

int DMBase::getArmyCount() const {
  int n = 0;
  for (const DUnit* u = headUnit.get(); u; u = u->nextUnit.get())
    if (!u->isBuildingType()) ++n;
  return n;
}

int DMBase::getPvpDeployArmyCount() const {
  int n = 0;
  for (const DUnit* u = headUnit.get(); u; u = u->nextUnit.get())
    if (!u->isBuildingType() && u->unitType != DUnit::UnitType::ProdUnit) ++n;
  return n;
}

DUnit* DMBase::getArmyByNum(int n) const {
  int i = 0;
  for (DUnit* u = headUnit.get(); u; u = u->nextUnit.get()) {
    if (u->isBuildingType()) continue;
    if (i == n) return u;
    ++i;
  }
  return headUnit.get();
}

DUnit* DMBase::getUnitByNum(int n) const {
  DUnit* u = headUnit.get();
  for (int i = 0; u && i < n; ++i) u = u->nextUnit.get();
  return u;
}

// --- The frame step ---

void DMBase::update(float dt) {
  if (isLeft && (modeIs(T::DEFENCE) || modeIs(T::INFINITE))) updateCastleAttack(dt);
  updateUnit(dt);
  updateBaseBuff();
  updateBarrier(dt);
  if (modeIs(T::PVP)) updatePvpSkillTime(dt);
}

void DMBase::updateCastleAttack(float dt) {
  // The tutorial raises the marker with its own lesson.
  const auto& ready = BattleUiHooks::get().castleAttackReady;
  const bool marked = ready && !InterDefence::isTutorial;
  if (curAtkCool > 0) {
    if (marked) ready(false);
    curAtkCool -= dt;
    return;
  }
  if (marked && ready(true))
    SoundManager::playDefenceEffect(SoundManager::kEffect, "use_rainofarrow", "mp3");
}

void DMBase::updateUnit(float dt) {
  // Tail to head; a unit killed on the way keeps its links, so the walk
  // steps on from it, and it gets no tick of its own.
  // The walk takes no reference (each would cost a locked exchange): a unit
  // on the lane is owned by the chain, and unlink keeps every unit taken off
  // while the walk runs, the unit in hand and those its links lead to.
  walking = true;
  // The lane is a chain of separate blocks: each step would wait for the
  // next unit's memory. The last re-sort's order says which units come
  // next, so theirs is asked for while this one ticks.
  std::size_t ahead = laneLength >= kWarmFrom ? lanePlaces.size() : 0;
  for (DUnit* u = tailUnit; u;) {
    if (ahead > kWarmAhead) {
      const Place& next = lanePlaces[ahead - 1 - kWarmAhead];
      const char* block = reinterpret_cast<const char*>(next.unit);
      warmBlock(block - kSharedCountSize, kSharedCountSize + tickBytes(*u));
      warmBlock(next.picture, kPictureWarmSize);
    }
    if (ahead > 0) --ahead;
    u->update(dt);
    DUnit* prev = u->prevUnit;
    while (prev && prev->isRemoving()) prev = prev->prevUnit;
    u = prev;
  }
  walking = false;
  walkKept.clear();
  shotStep = true;
  for (auto it = shotList.begin(); it != shotList.end();) {
    const bool flying = it->update(dt);
    // A shot that decided the battle asked for every shot to go: the rest
    // are not stepped.
    if (shotClearPending) break;
    it = flying ? std::next(it) : shotList.erase(it);
  }
  shotStep = false;
  if (shotClearPending) {
    shotClearPending = false;
    shotList.clear();
  }
  sortAll();
}

void DMBase::updateBaseBuff() {
  for (auto it = baseBuffList.begin(); it != baseBuffList.end();) {
    if (!it->isBaseBuffEnd()) {
      ++it;
      continue;
    }
    removeBaseBuff(it->type, it->stat, it->eff);
    it = baseBuffList.erase(it);
  }
}

void DMBase::updateBarrier(float dt) {
  for (DBarrier* b = headBarrier; b;) {
    DBarrier* next = b->nextBarrier;
    b->update(dt, tailUnit);
    b = next;
  }
}

namespace {

// Fires the card once: cast for the caster, then the UseSkill traits of the
// side whose check found it.
void firePvpCard(Card& card, DMBase& caster, DMBase& traitSide, std::string_view by) {
  card.pvp_skill_end = true;
  BattleLog::pvpSkill(caster.isLeft, card.card_id, by);
  DSkill::castCard(caster, DefenceCard(card));
  DSkill::raiseTraits(traitSide, DTrait::CheckType::UseSkill);
}

// The side's unfired cards whose condition is of that type and holds.
template <class Holds>
void fireWhere(DMBase& owner, std::string_view type, Holds holds, DMBase& traitSide) {
  // Casting may change the list's owner side, not the list: a copy keeps
  // the walk safe all the same.
  const std::vector<std::shared_ptr<Card>> cards = owner.pvpSkillCardList;
  for (const auto& card : cards) {
    if (!card || card->pvp_skill_end) continue;
    const auto cond = CardData::getSkillCondModel(card->skill_cond_id);
    if (!cond || cond->type != type || !holds(*cond)) continue;
    firePvpCard(*card, owner, traitSide, type);
  }
}

}  // namespace

void DMBase::updatePvpSkillTime(float dt) {
  skillTime += dt;
  fireWhere(
      *this, "time", [this](const SkillCondModel& c) { return skillTime >= c.value; }, *this);
}

void DMBase::updatePvpKill() {
  if (!isLeft) {
    fireWhere(
        *this, "allyKill", [this](const SkillCondModel& c) { return unitDeadCount >= c.count; },
        *this);
    return;
  }
  DMBase* other = oppo.lock().get();
  if (!other) return;
  fireWhere(
      *other, "enemyKill", [this](const SkillCondModel& c) { return unitDeadCount >= c.count; },
      *this);
}

bool DMBase::checkDie(DUnit& u) const {
  u.checkTrait(DTrait::CheckType::OnDie);
  return u.hp <= 0;
}

void DMBase::installTraitChecks() {
  BattleHooks::get().checkAllTrait = [](DMBase& side, DTrait::CheckType check) {
    side.checkAllTrait(check);
  };
}

void DMBase::checkAllTrait(DTrait::CheckType type, DAtkResult* info) {
  for (DUnit* u = headUnit.get(); u;) {
    std::shared_ptr<DUnit> hold = u->shared_from_this();
    DUnit* next = u->nextUnit.get();
    if (!u->isBuildingType()) u->checkTrait(type, info);
    u = next;
  }
}

void DMBase::playUnitVictory() {
  for (DUnit* u = headUnit.get(); u; u = u->nextUnit.get()) {
    if (u->isBuildingType()) continue;
    if (u->model && u->model->boss_type >= 1 && modeIs(T::INFINITE))
      u->setStateInfBoss(DUnit::UnitState::Idle, u->model->boss_type);
    u->state = DUnit::UnitState::Idle;
    engine::SkeletonAnimation* sa = u->sa.get();
    if (!sa) continue;
    auto entry = sa->state().setAnimation(1, "victory", true);
    if (entry) entry->setTimeScale(BattleRandom::cosmetic().range(0.6f, 1.0f));
  }
}

// --- Kills ---

void DMBase::kill(DUnit* u) {
  // A unit is killed once: a second blow, pulse or callback finds it marked.
  if (!u || u->isRemoving() || u->isDestroyed()) return;
  u->markRemoving();
  std::shared_ptr<DUnit> keep = u->shared_from_this();
  if (!u->isBuildingType()) {
    ++unitDeadCount;
    if (!isLeft) {
      ++cnt_kill_unit;
      if (u->isBoss) ++cnt_kill_boss;
      countEventKills(*u);
      payKillBonus();
      checkKillTargets(*u);
    }
  }
  if (modeIs(T::PVP)) updatePvpKill();
  if (engine::Object* bar = u->hpBarObj.get()) bar->setActive(false);
  if (engine::Object* cond = u->condEffTransform.get()) cond->setActive(false);

  // The dead object leaves the list but keeps its own links, so a walk
  // that stands on it can still step on.
  DUnit* prev = u->prevUnit;
  std::shared_ptr<DUnit> next = u->nextUnit;
  unlink(u);
  u->prevUnit = prev;
  u->nextUnit = next;

  if (u == castle.get()) {
    castleFell();
    return;
  }
  if (modeIs(T::DEFENCE) || modeIs(T::TOWER) || modeIs(T::INFINITE)) {
    auto it = DefenceScriptControl::unitGroup.find(u);
    if (it != DefenceScriptControl::unitGroup.end()) {
      if (it->second && it->second->curNum >= 1) {
        --it->second->curNum;
        // The tower's enemy slots of that group count one down.
        if (const auto& count = BattleUiHooks::get().updateEnemyCount) count(it->second);
      }
      // A unit made later at this address (any side's) must not count
      // for the group.
      DefenceScriptControl::unitGroup.erase(it);
    }
  }
  if (u->unitType == DUnit::UnitType::Trap) {
    // Its blast and removal follow the events of its "die" animation.
    u->setState(DUnit::UnitState::Die);
    return;
  }
  u->enterState(DUnit::UnitState::Die);
  if (u->isBoss) DefenceMain::cameraShake();
  // A side's loss: the player's means Lose, the enemy's Win.
  const auto lost = isLeft ? DefenceMain::DefenceResult::Lose : DefenceMain::DefenceResult::Win;
  if (modeIs(T::TUTORIAL) && getUnitCount() == 0) DefenceMain::setGameover(lost);
  if (modeIs(T::PVP) && getPvpDeployArmyCount() <= 0) DefenceMain::setGameover(lost);
  if (modeIs(T::TOWER) && !isLeft && getUnitCount() == 0 && towerEntryCount <= 0)
    DefenceMain::setGameover(DefenceMain::DefenceResult::Win);
  if (modeIs(T::INFINITE) && !isLeft) {
    auto it = DefenceMain::waveCurEnemyCount.find(u->waveId);
    if (it != DefenceMain::waveCurEnemyCount.end()) {
      --it->second;
      const auto& setTextWave = BattleUiHooks::get().setTextWave;
      if (setTextWave) {
        auto total = DefenceMain::waveTotalEnemycount.find(u->waveId);
        setTextWave(it->second,
                    total != DefenceMain::waveTotalEnemycount.end() ? total->second : 0);
      }
      if (it->second == 0 && u->waveId == WaveLogic::getCurWave()) {
        if (WaveLogic::CheckWaveEnd()) {
          WaveLogic::setClearTime(DefenceMain::curTime);
          DefenceMain::setGameover(DefenceMain::DefenceResult::Win);
        } else
          WaveLogic::reduceWaveTime();
      }
    }
  }
  checkAllTrait(DTrait::CheckType::AllyDead);
  DefenceMain::kill(u);
}

void DMBase::countEventKills(const DUnit& u) {
  if (!u.model) return;
  const int id = u.model->card_id;
  const BattleHooks& hooks = BattleHooks::get();
  const bool fun3 = hooks.isEventActive && hooks.isEventActive("fun3", Setting::provider == "ios");
  if (fun3) {
    if (listHasId(Value::getValueString("ValueEventMonId1"), id)) ++cnt_fun3_unit1;
    if (listHasId(Value::getValueString("ValueEventMonId2"), id)) ++cnt_fun3_unit2;
    if (listHasId(Value::getValueString("ValueEventMonId3"), id)) ++cnt_fun3_unit3;
  }
  const bool ended = hooks.isEndEventStage ? hooks.isEndEventStage() : true;
  if (!ended && listHasId(Value::getValueString("ValueEventDefenceMonId"), id)) ++cnt_event_unit;
}

void DMBase::payKillBonus() {
  if (killBonusCount <= 0 || unitDeadCount % killBonusCount != 0) return;
  DMBase* player = DefenceMain::base1.get();
  if (!player) return;
  const float cap = player->getMaxMoney();
  if (player->money >= cap) return;
  player->money = std::min(player->money + killBonusMoney, cap);
}

void DMBase::checkKillTargets(const DUnit& u) {
  const int objective = InterDefence::defenceType;
  if (objective == 3) {
    if (unitDeadCount == DefenceMain::reqKillCount)
      DefenceMain::setGameover(DefenceMain::DefenceResult::Win);
    return;
  }
  if (objective != 4 && objective != 5) return;
  if (u.model) {
    auto it = DefenceMain::reqKillTarget.find(u.model->card_id);
    if (it != DefenceMain::reqKillTarget.end() && it->second >= 1) --it->second;
  }
  if (!DefenceMain::checkReqKillTarget()) return;
  if (objective == 4) {
    DefenceMain::setGameover(DefenceMain::DefenceResult::Win);
    return;
  }
  DefenceMain::is_kill_boss = true;
  if (DefenceMain::is_kill_castle) DefenceMain::setGameover(DefenceMain::DefenceResult::Win);
}

void DMBase::castleFell() {
  if (const auto& swing = BattleUiHooks::get().cameraToBase) swing(isLeft, 1.0f);
  SoundManager::playDefenceEffect(SoundManager::kEffect, "collapse", "mp3");
  if (engine::SkeletonAnimation* sa = castle->sa.get()) {
    sa->state().setAnimation(1, "die_idle", true);
    sa->state().setAnimation(2, "die", false);
  }
  if (const engine::Object* o = castle->getSpineObject()) {
    const engine::Vec3 p = o->position();
    DSkillEff::make(*this, 0)->playCastleBreak(p.x, p.y, p.z);
  }
  if (isLeft) {
    DefenceMain::setGameover(DefenceMain::DefenceResult::Lose);
    return;
  }
  if (InterDefence::defenceType == 5) {
    DefenceMain::is_kill_castle = true;
    if (DefenceMain::is_kill_boss) DefenceMain::setGameover(DefenceMain::DefenceResult::Win);
    return;
  }
  if (isTutorialStage()) {
    // The tutorial ends by its closing fade, never by an end request: the
    // first fall starts it, and a fall while it runs (the skip's) waits
    // for it.
    if (DMBase* player = DefenceMain::base1.get()) {
      if (!player->isPlayFadeOut) {
        player->isPlayFadeOut = true;
        Defence::startTutoFadeOut();
      }
      return;
    }
  }
  DefenceMain::setGameover(DefenceMain::DefenceResult::Win);
}

// --- Base buffs ---

void DMBase::setBaseBuffStat(std::string_view type, std::string_view statName, float duration,
                             float amount, DTrait* trait) {
  const DUnit::Stat stat = DUnit::getStatByString(statName);
  if (type == "BaseBuff")
    baseBuffStat[stat] += amount;
  else if (type == "BaseDebuff")
    baseBuffStat[stat] -= amount;
  else
    return;
  baseBuffList.emplace_back(type, stat, duration, amount, trait, std::string_view {}, nullptr,
                            true);
}

void DMBase::removeBaseBuff(std::string_view type, DUnit::Stat stat, float amount) {
  if (type == "BaseBuff")
    baseBuffStat[stat] -= amount;
  else if (type == "BaseDebuff")
    baseBuffStat[stat] += amount;
}

// --- Barriers ---

void DMBase::addBarrier(DBarrier* b) {
  if (!b) return;
  b->nextBarrier = nullptr;
  b->prevBarrier = tailBarrier;
  if (tailBarrier)
    tailBarrier->nextBarrier = b;
  else
    headBarrier = b;
  tailBarrier = b;
}

void DMBase::removeBarrier(DBarrier* b) {
  if (!b) return;
  if (b->prevBarrier)
    b->prevBarrier->nextBarrier = b->nextBarrier;
  else if (headBarrier == b)
    headBarrier = b->nextBarrier;
  if (b->nextBarrier)
    b->nextBarrier->prevBarrier = b->prevBarrier;
  else if (tailBarrier == b)
    tailBarrier = b->prevBarrier;
  b->DestorySo();
  delete b;
}

void DMBase::clearBarriers() {
  for (DBarrier* b = headBarrier; b;) {
    DBarrier* next = b->nextBarrier;
    delete b;
    b = next;
  }
  headBarrier = tailBarrier = nullptr;
}
