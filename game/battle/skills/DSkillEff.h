#pragma once
// One skill effect: the part of a cast that lands on one target, one place
// or one side. playSkill applies the skill's first effect kind, then its
// second; attack kinds show a picture whose own animation calls the damage
// step (doSkillEffect) at its impact. The same class draws the battle's
// stand-alone pictures: the castle volley's arrows and their damage, the
// ghost of a fallen unit, the broken castle and one-shot attack particles.
//
// An effect is held by shared pointer and lives as long as something still
// refers to it: its delay routine on the scene root, its picture's
// DParticleEffect, or the animation subscriptions of an arrow or ghost.
// Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/scene/DefenceCard.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SlabPool.h"

class CombinationModel;
class DMBase;
class DUnit;
class SkillModel;
namespace engine {
class Template;
}

class DSkillEff : public std::enable_shared_from_this<DSkillEff> {
public:
  // Targets gathered for one step; their storage comes back to the
  // engine's pool, so a warm battle gathers without the heap.
  using UnitList =
      std::vector<std::shared_ptr<DUnit>, engine::PoolAllocator<std::shared_ptr<DUnit>>>;
  // Effects live in the engine's pool too: a battle makes one per cast,
  // hit picture and castle volley.
  template <class... Args>
  static std::shared_ptr<DSkillEff> make(Args&&... args) {
    return std::allocate_shared<DSkillEff>(engine::PoolAllocator<DSkillEff> {},
                                           std::forward<Args>(args)...);
  }

  using SkillPtr = std::shared_ptr<const SkillModel>;
  using CombPtr = std::shared_ptr<const CombinationModel>;

  // A picture-only effect (arrows, ghosts, breaks, particles).
  DSkillEff(DMBase& useBase, int num);
  // A card effect, with or without a target unit.
  DSkillEff(DMBase& useBase, SkillPtr skill, const DefenceCard& card,
            const std::shared_ptr<DUnit>& target);
  // A numbered card effect (blizzard strikes).
  DSkillEff(DMBase& useBase, SkillPtr skill, const DefenceCard& card, int num);
  // A card effect at a fixed lane place.
  DSkillEff(DMBase& useBase, SkillPtr skill, const DefenceCard& card, float x, float y, float z);
  // A combination effect, with or without a target unit; its level is the
  // combination's.
  DSkillEff(DMBase& useBase, SkillPtr skill, CombPtr comb_model,
            const std::shared_ptr<DUnit>& target);

  // --- Skill effects ---
  void playSkill();
  // One effect kind: 1 the first, 2 the second; any other does nothing.
  void playSkill(int typeNum);
  // Plays once the summed frame time reaches delay (0: at once), on the
  // scene root's "delaySkillTime".
  void playSkillWithDelay(float delay);
  // Where the effect lands; also stored in skillPos.
  engine::Vec3 setPosition();
  float getBuffSkillDuration(float durBonus) const;
  // Units of targetBase for the selector word, in list order.
  UnitList getTargetList(std::string_view target_sub) const;
  void playSkillParticle();
  // The damage step of an attack kind; the picture calls it at its impact.
  void doSkillEffect();
  // The pooled effect (or its catalogue template) placed at (x, y, 0.001).
  void playEffectInstant(float x, float y, float z, std::string_view effName);
  // The mark of a buff, debuff, heal or trait on a unit.
  static void playBuffEffect(DUnit& unit, std::string_view effName, std::string_view type,
                             bool isLeft, bool isTrait);
  // Pushes enemy units away from an object placed at posX.
  void doSummonKnockback(float posX, float time);

  // --- Stand-alone pictures ---
  void playCastleAttackWithDelay(float delay);
  void playCastleAttack();
  void playCastleArrowSpine();
  void castleAttackEvent(const engine::TrackEntry& entry, const std::string& event);
  void playGhostSpine(const DUnit& unit, float x, float y, float z);
  static void ghostEvent(engine::SkeletonAnimation& skel, std::string_view path,
                         const engine::TrackEntry& entry, const std::string& event);
  void spineComplete(const engine::TrackEntry&) {}
  void playCastleBreak(float x, float y, float z);
  void playAttackParticle(float x, float y, float z, std::string_view name);
  void playAttackParticleEnemy(float x, float y, float z, std::string_view name);
  void playInstantParticle(std::string_view effName, float x, float y, float z);

  // The template "Defence/Effect/<name>" of the effect catalogue when it
  // has one (null otherwise, silent; also for a name that is no plain key).
  static std::shared_ptr<const engine::Template> findEffectTemplate(std::string_view name);
  // A copy of that template under the effect layer, from the battle's copy
  // pools (a fresh copy when no pool manager is loaded): its
  // DParticleEffect parks it back there at its end, so a warm battle makes
  // no new pictures. Null when the catalogue has no such template.
  // A pool that runs dry grows by kPictureBatch copies at once.
  static engine::Object* effectCopy(std::string_view name);
  // Set-up with pictures: the copy pools of the skill pictures of both
  // decks' skill cards hold kPictureReserve copies each before the first
  // cast (on a boss floor the hand's and the boss's casts of one picture
  // keep a few batches of it in flight late in the battle).
  static void reservePictures();
  static constexpr std::size_t kPictureBatch = 12;
  static constexpr std::size_t kPictureReserve = 4 * kPictureBatch;

  // The side bonus of the caster: the player's value for the left side, the
  // opponent's in PvP for the right side, else 0.
  float sideBonus(float playerValue, float pvpEnemyValue) const;

  engine::ObjectHandle skillObject;
  // The pooled template a ghost was copied from, to park it back there.
  std::string_view ghostPath;
  engine::Handle<engine::SkeletonAnimation> sa;
  SkillPtr skill;
  bool hasCard { false };
  DefenceCard card;
  int level { 0 };
  DMBase* ally { nullptr };
  DMBase* oppo { nullptr };
  DMBase* targetBase { nullptr };
  std::weak_ptr<DUnit> targetUnit;
  // A target unit was given (it may be gone by the time the effect plays).
  bool hasTarget { false };
  float delayTime { 0 };
  int effectNum { 0 };
  engine::Vec3 skillPos { 0, 0, 0 };
  bool isPlaced { false };
  float maxY { 3.5f };
  float minY { 2.0f };
  CombPtr comb_model;
  bool combBaseIsLeft { true };

private:
  void initSides(DMBase& useBase);
  void pickTargetBase();
  float depth(float y) const { return -(maxY - y) / (maxY - minY); }
  // The parent of lane pictures (the unit layer; the stage without one).
  static engine::Object* layer();
  engine::Object* placePicture(std::string_view path, float x, float y, float z);

  // The kinds.
  void playSummon();
  void playBuff(std::string_view kind, std::string_view word, float amount, bool first);
  void applyBuff(DUnit& u, std::string_view kind, std::string_view word, float duration,
                 float amount, bool first);
  void playHeal(float amount, bool first);
  void playDispel(std::string_view word);
  void healUnit(DUnit& u, float amount, bool first);
  bool inCombination(const DUnit& u) const;
  void skillHit(DUnit& u, float bonus) const;
};
