// A skill effect's sides, place, delay, picture and damage step; the kinds
// that finish inside playSkill are in DSkillEffKinds.cpp, the stand-alone
// pictures in DSkillEffPictures.cpp.

#include "battle/skills/DSkillEff.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/Defence.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DEffectCatalogue.h"
#include "battle/skills/DParticleEffect.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CombinationModel.h"
#include "cards/SkillModel.h"
#include "engine/anim/Tween.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"

namespace {

constexpr std::string_view kEffectFolder = "Defence/Effect/";

void sound(std::string_view name) {
  SoundManager::playDefenceEffect(SoundManager::kEffect, name, "mp3");
}

bool isOppoWord(std::string_view t) {
  return t == "OppoHead" || t == "OppoMid" || t == "OppoTail" || t == "OppoBase" || t == "OppoUnit";
}

// A side that no longer takes part in the battle (the battle ended and its
// sides were dropped) gets no more effects.
bool sideAlive(const DMBase* side) {
  // Compares addresses without reading through the pointer, so it can be asked about a side that
  // has already been deleted.
  return side && (side == DefenceMain::base1.get() || side == DefenceMain::base2.get());
}

const char* particleSound(std::string_view image) {
  static constexpr std::pair<std::string_view, const char*> table[] = {
    { "lightning", "thunder_m" },
    { "lightning_big", "thunder_l" },
    { "lightning_small", "thunder" },
    { "fireball_small", "fireball" },
    { "fireball", "fireball_m" },
    { "fireball_big", "fireball_l" },
    { "hurricane", "hurricane" },
    { "hurricane_big", "hurricane_l" },
    { "blizzard", nullptr },
    { "fallrock_small", "collapse_n" },
    { "fallrock_normal", "collapse_m" },
    { "fallrack_big", "collapse_l" },
    { "fallrock_big", "collapse_l" },
  };
  // A null clip and a missing name differ: "blizzard" is listed with null and stays silent here,
  // as the cast plays its own sound, while an unlisted image falls through to "fireball".
  for (const auto& [name, clip] : table)
    if (name == image) return clip;
  return "fireball";
}

bool isFireball(std::string_view i) {
  return i == "fireball" || i == "fireball_small" || i == "fireball_big";
}
// The big falling rock is spelled both ways in the master data.
bool isFallrock(std::string_view i) {
  return i == "fallrock_small" || i == "fallrock_normal" || i == "fallrack_big" ||
         i == "fallrock_big";
}
bool isLightning(std::string_view i) {
  return i == "lightning" || i == "lightning_big" || i == "lightning_small";
}

// Copies the list as owning pointers before units are hit. A hit may kill a unit and unlink it,
// and walking nextUnit during that could lose the rest of the list or read a freed unit.
DSkillEff::UnitList snapshot(const DMBase* side) {
  DSkillEff::UnitList out;
  if (!side) return out;
  for (DUnit* u = side->headUnit.get(); u; u = u->nextUnit.get())
    out.push_back(u->shared_from_this());
  return out;
}

}  // namespace

// --- Construction ---

DSkillEff::DSkillEff(DMBase& useBase, int num) : effectNum(num) {
  initSides(useBase);
}

// hasTarget records that a target was given. targetUnit does not own the unit and can expire
// during the delay, after which it no longer tells the two cases apart.
DSkillEff::DSkillEff(DMBase& useBase, SkillPtr s, const DefenceCard& c,
                     const std::shared_ptr<DUnit>& target)
    : skill(std::move(s)),
      hasCard(true),
      card(c),
      level(c.level),
      targetUnit(target),
      hasTarget(target != nullptr) {
  initSides(useBase);
  pickTargetBase();
}

DSkillEff::DSkillEff(DMBase& useBase, SkillPtr s, const DefenceCard& c, int num)
    : skill(std::move(s)), hasCard(true), card(c), level(c.level), effectNum(num) {
  initSides(useBase);
  pickTargetBase();
}

// Of the given position only x lasts: setPosition draws a new y and works out z from it when the
// picture is placed.
DSkillEff::DSkillEff(DMBase& useBase, SkillPtr s, const DefenceCard& c, float x, float y, float z)
    : skill(std::move(s)),
      hasCard(true),
      card(c),
      level(c.level),
      skillPos { x, y, z },
      isPlaced(true) {
  initSides(useBase);
  pickTargetBase();
}

DSkillEff::DSkillEff(DMBase& useBase, SkillPtr s, CombPtr comb,
                     const std::shared_ptr<DUnit>& target)
    : skill(std::move(s)),
      level(comb ? comb->getLevel(false) : 0),
      targetUnit(target),
      hasTarget(target != nullptr),
      comb_model(std::move(comb)),
      combBaseIsLeft(useBase.isLeft) {
  initSides(useBase);
  pickTargetBase();
}

// Must run before pickTargetBase, which copies one of these two pointers. Neither owns its side,
// so an effect that waits has to ask sideAlive before it uses them.
void DSkillEff::initSides(DMBase& useBase) {
  ally = &useBase;
  oppo = useBase.oppo.lock().get();
}

void DSkillEff::pickTargetBase() {
  // "OppoAll" is not an enemy word here: such an effect works on the
  // caster's side (the cast picks its random targets on the enemy's).
  targetBase = skill && isOppoWord(skill->target) ? oppo : ally;
}

// Picks the bonus by the caster's side: with 0.2 for the player and 0.1 for a PvP enemy, a left
// caster gets 0.2, a right one 0.1 in PvP and 0 in other battles.
float DSkillEff::sideBonus(float playerValue, float pvpEnemyValue) const {
  if (!ally) return 0;
  if (ally->isLeft) return playerValue;
  return InterDefence::type == InterDefence::DefenceType::PVP ? pvpEnemyValue : 0.0f;
}

// --- Playing ---

void DSkillEff::playSkill() {
  if (!skill) return;
  playSkill(1);
  // The second kind is started in the same call, so it does not wait for the impact of the first
  // one's picture.
  if (!skill->type2.empty()) playSkill(2);
}

void DSkillEff::playSkill(int typeNum) {
  // The sides are checked here, not when the cast is made, because a delayed effect can come due
  // after the battle has dropped them.
  if (!skill || (typeNum != 1 && typeNum != 2) || !sideAlive(ally)) return;
  const bool first = typeNum == 1;
  const std::string& kind = first ? skill->type : skill->type2;
  const std::string& word = first ? skill->effect : skill->effect2;
  const float amount = first ? skill->getEffectNum(level) : skill->getEffectNum2(level);
  if (kind == "attack" || kind == "attackAll") {
    // Only shows the picture; the damage comes later, when the picture's doEffect message calls
    // doSkillEffect.
    playSkillParticle();
  } else if (kind == "summon") {
    playSummon();
  } else if (kind == "buff" || kind == "debuff") {
    playBuff(kind, word, amount, first);
  } else if (kind == "heal") {
    playHeal(amount, first);
  } else if (kind == "heal_dot" || kind == "Stun" || kind == "Freeze" || kind == "Poison" ||
             kind == "Invincible" || kind == "Electric") {
    if (kind == "Invincible") sound("Invincibility");
    // For these kinds the type word itself names the condition, while for "cond" below the effect
    // word does.
    for (const auto& u : getTargetList(skill->target_sub))
      u->setUnitCond(kind, skill->getDuration(level), amount, nullptr, skill->getPerNum(level));
  } else if (kind == "cond") {
    for (const auto& u : getTargetList(skill->target_sub))
      u->setUnitCond(word, skill->getDuration(level), amount, nullptr, 0);
  } else if (kind == "dispel") {
    sound("dispell");
    playDispel(word);
  }
}

// The effect must already be owned by a shared_ptr, as shared_from_this throws otherwise; DSkill
// therefore builds effects through make.
void DSkillEff::playSkillWithDelay(float delay) {
  delayTime = delay;
  // The routine holds the effect until it plays.
  Defence::startDelayed("delaySkillTime", delayTime,
                        [self = shared_from_this()] { self->playSkill(); });
}

float DSkillEff::getBuffSkillDuration(float durBonus) const {
  const float d = skill ? skill->getDuration(level) : 0.0f;
  // A negative duration is returned untouched, so a bonus cannot turn it into a real time: 5 with
  // a bonus of 2 gives 7, but -1 stays -1 instead of becoming 1.
  return d >= 0 ? d + durBonus : d;
}

// Answers for "all" and the six class words; any other word gives an empty list, and the calling
// loops then do nothing. The result owns its units, so a condition that changes the side's list
// does not disturb the caller.
DSkillEff::UnitList DSkillEff::getTargetList(std::string_view sub) const {
  UnitList out;
  if (!targetBase) return out;
  using C = DUnit::UnitClass;
  static constexpr std::pair<std::string_view, C> classes[] = {
    { "unit_bow", C::Bow },       { "unit_horse", C::Horse }, { "unit_magic", C::Magic },
    { "unit_shield", C::Shield }, { "unit_spear", C::Spear }, { "unit_sword", C::Sword },
  };
  const bool all = sub == "all";
  bool byClass = false;
  C cls = C::Sword;
  for (const auto& [name, c] : classes)
    if (name == sub) {
      byClass = true;
      cls = c;
    }
  if (!all && !byClass) return out;
  for (DUnit* u = targetBase->headUnit.get(); u; u = u->nextUnit.get()) {
    // Buildings, the castle among them if it counts as one, are left out even for "all".
    if (u->isBuildingType()) continue;
    if (byClass && u->unitClass != cls) continue;
    out.push_back(u->shared_from_this());
  }
  return out;
}

// --- Place ---

engine::Vec3 DSkillEff::setPosition() {
  // Two generators are used on purpose: x decides which units the damage reaches, so its draws
  // come from gameplay, while y and z place the picture and draw from cosmetic.
  engine::Random& look = BattleRandom::cosmetic();
  engine::Random& play = BattleRandom::gameplay();
  if (isPlaced) {
    const float y = look.range(minY, maxY);
    skillPos = { skillPos.x, y, depth(y) };
    return skillPos;
  }
  float y = look.range(minY, maxY);
  float z = depth(y);
  float x = 0;
  const std::string word = skill ? skill->effect : std::string();
  const std::string target = skill ? skill->target : std::string();
  const std::string sub = skill ? skill->target_sub : std::string();
  const std::shared_ptr<DUnit> tu = targetUnit.lock();
  // An effect without a chosen side is placed as if it worked on the caster's.
  DMBase* tb = targetBase ? targetBase : ally;
  const float allyGen = ally ? ally->genPoint : 0.0f;
  const float oppoGen = oppo ? oppo->genPoint : 0.0f;
  bool anchored = false;
  // A target that is still alive outranks the target words. Its position is taken whole, though
  // the cases by effect word further down may still replace parts of it.
  if (tu) {
    if (const engine::Object* o = tu->getSpineObject()) {
      const engine::Vec3 p = o->position();
      x = p.x;
      y = p.y;
      z = p.z;
    }
  } else if (word == "AttackAll") {
    // AttackAll draws x and y again further down and the later values win. Both draws advance
    // their generators, so removing either pair would shift the draws that follow.
    x = play.range(allyGen, oppoGen);
    y = look.range(minY, maxY);
    z = depth(y);
  } else if (tb) {
    const DUnit* head = tb->headUnit.get();
    // An empty list counts as headed by the castle, which makes the cases below fall back on the
    // generation point.
    const bool headIsCastle = !head || head == tb->castle.get();
    const float headX = head ? head->x() : tb->genPoint;
    anchored = true;
    if (target == "OppoHead" || target == "AllyHead") {
      if (word == "KnockbackAttack")
        x = headIsCastle ? tb->genPoint : headX;
      else if (word == "SummonWall" && headIsCastle) {
        // With the castle in front the wall goes halfway between the caster's own head and the
        // target side's generation point: -4 and 10 give 3.
        const DUnit* allyHead = ally ? ally->headUnit.get() : nullptr;
        x = ((allyHead ? allyHead->x() : allyGen) + tb->genPoint) / 2;
      } else
        x = headX;
    } else if (target == "OppoMid" || target == "AllyMid") {
      // PvP puts the middle at the head itself. Elsewhere it is halfway from head to castle, so 2
      // and 10 give 6.
      if (InterDefence::type == InterDefence::DefenceType::PVP)
        x = headX;
      else if (headIsCastle)
        x = tb->genPoint;
      else
        x = (headX + (tb->castle ? tb->castle->x() : tb->genPoint)) / 2;
    } else if (target == "OppoTail" || target == "AllyTail") {
      x = tb->tailUnit ? tb->tailUnit->x() : tb->genPoint;
    } else if (target == "castle") {
      x = tb->genPoint;
    } else {
      // An unknown target word leaves the effect unanchored at zero, which also skips the front
      // and back shift.
      anchored = false;
      x = y = z = 0;
    }
    if (anchored && skill) {
      const DMBase* tbOppo = tb->oppo.lock().get();
      // Here target_num is a distance along the lane and not a number of targets.
      const float n = static_cast<float>(skill->target_num);
      if (sub == "front") {
        const float limit = tbOppo ? tbOppo->genPoint : x;
        // Front means towards the other side. For a left side at x = 4 with target_num 3 this
        // gives 7, but never beyond the opposing generation point.
        x = tb->isLeft ? std::min(x + n, limit) : std::max(x - n, limit);
      } else if (sub == "back") {
        x = tb->isLeft ? x - n : x + n;
        // A shift that goes behind the generation point is brought back to 2 units in front of it:
        // with the point at -10, x = -9 and a shift of 3 give -12, which becomes -8.
        if (tb->isLeft && x < tb->genPoint) x = tb->genPoint + 2;
        if (!tb->isLeft && x > tb->genPoint) x = tb->genPoint - 2;
      }
    }
  }
  // These cases run after the anchoring because they replace y and z, and for some words x,
  // whichever branch above set them.
  if (word == "AttackAll") {
    x = play.range(allyGen, oppoGen);
    y = look.range(minY, maxY);
    z = depth(y);
  } else if (word == "KnockbackAttack") {
    y = minY;
    z = -1;
  } else if (word == "SummonUnit") {
    // Spreads units summoned at the same point by up to 0.2 to either side.
    x += play.range(-0.2f, 0.2f);
    y = look.range(minY, maxY);
    z = depth(y);
  } else if (word == "SummonBarrack") {
    y = maxY - 0.001f;
    z = -0.001f;
  } else if (word == "SummonArea") {
    y = skill && skill->image.find("reform") != std::string::npos ? maxY - 0.001f
                                                                  : (maxY + minY) / 2;
    z = -0.001f;
  }
  // Keeps the place from falling behind the target side's generation point, which is the lower
  // bound of x for a left side and the upper bound for a right one.
  if (tb) x = tb->isLeft ? std::max(x, tb->genPoint) : std::min(x, tb->genPoint);
  skillPos = { x, y, z };
  return skillPos;
}

// --- Pictures ---

engine::Object* DSkillEff::layer() {
  // The first layer that exists wins, with the stage as the last resort, so the result can still
  // be null when none is set.
  if (engine::Object* l = DefenceMain::unitLayer.get()) return l;
  if (engine::Object* l = DefenceObject::unitLayer.get()) return l;
  return DefenceObject::getStage();
}

namespace {

// "Defence/Effect/<name>" when the catalogue has that template, else
// empty. The path is put together in `buffer`: asked for every cast and
// hit, a loaded template is found without a copy of its name.
std::string_view effectPath(std::string_view name, char (&buffer)[128], std::string& heap) {
  // The returned view points into buffer or heap, so both must outlive it; callers declare them
  // beside the path for that reason.
  if (name.empty() || !DefenceMain::checkBattleKey("effect catalogue", name)) return {};
  std::string_view path;
  // The folder takes 15 characters, so names of up to 113 fit in the 128 bytes; longer ones go
  // through the heap string. No terminator is written, since the view carries its length.
  if (kEffectFolder.size() + name.size() <= sizeof buffer) {
    std::memcpy(buffer, kEffectFolder.data(), kEffectFolder.size());
    std::memcpy(buffer + kEffectFolder.size(), name.data(), name.size());
    path = std::string_view(buffer, kEffectFolder.size() + name.size());
  } else {
    heap = std::string(kEffectFolder) + std::string(name);
    path = heap;
  }
  return engine::Resources::exists(path, engine::AssetKind::Template) ? path : std::string_view();
}

}  // namespace

std::shared_ptr<const engine::Template> DSkillEff::findEffectTemplate(std::string_view name) {
  char buffer[128];
  std::string heap;
  const std::string_view path = effectPath(name, buffer, heap);
  if (path.empty()) return nullptr;
  return std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(path, engine::AssetKind::Template));
}

namespace {

// A copy from the pool of `path`, its DParticleEffect told where it goes
// back to (a reused copy knows already, so this allocates nothing).
engine::Object* takeCopy(DefenceObjectPoolManager& pools, std::string_view path,
                         engine::Object* parent) {
  engine::Object* pic = pools.GetCopy(path, parent);
  // The comparison skips the assignment for a copy that already holds this path. Without the path
  // doEnd would return the copy through Free, as if it came from a named pool.
  if (auto* pe = pic ? pic->getComponent<DParticleEffect>() : nullptr; pe && pe->copyOf != path)
    pe->copyOf.assign(path);
  return pic;
}

// Fills the pool of `path` up to `count` idle copies, each used once, so
// that later casts take them as they are.
void fillCopies(DefenceObjectPoolManager& pools, std::string_view path, std::size_t count,
                engine::Object* parent) {
  std::vector<engine::Object*> taken;
  taken.reserve(count);
  // Holds all the copies before returning any. Returned one at a time, the same copy could be
  // handed out on every turn and the pool would not grow. A failed take ends the loop, and those
  // already taken still go back.
  while (taken.size() < count) {
    engine::Object* pic = takeCopy(pools, path, parent);
    if (!pic) break;
    taken.push_back(pic);
  }
  for (engine::Object* pic : taken) pools.FreeCopy(path, pic);
}

}  // namespace

engine::Object* DSkillEff::effectCopy(std::string_view name) {
  char buffer[128];
  std::string heap;
  const std::string_view path = effectPath(name, buffer, heap);
  if (path.empty()) return nullptr;
  engine::Object* pic = nullptr;
  if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance()) {
    // A dry pool grows by a batch at once: a burst of casts late in the
    // battle then finds its pictures made.
    if (pools->idleCopies(path) == 0) fillCopies(*pools, path, kPictureBatch, layer());
    pic = takeCopy(*pools, path, layer());
  } else if (auto t = std::dynamic_pointer_cast<const engine::Template>(
                 engine::Resources::load(path, engine::AssetKind::Template))) {
    // Without pools the picture is a plain instance whose copyOf is not set here; doEnd destroys
    // it if there are still no pools by then.
    pic = t->instantiate(layer());
  }
  return pic;
}

void DSkillEff::reservePictures() {
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  if (!pools) return;
  auto reserve = [pools](const std::vector<std::shared_ptr<Card>>& deck) {
    for (const auto& card : deck) {
      if (!card) continue;
      const auto row = CardData::getSkillModel(card->card_id, 0);
      // An image with a pool of its own is skipped, because playSkillParticle asks that pool
      // before it looks for a copy.
      if (!row || row->image.empty() || pools->isPool(row->image)) continue;
      char buffer[128];
      std::string heap;
      const std::string_view path = effectPath(row->image, buffer, heap);
      // Cards that share an image fill its pool once, since the later ones find enough idle
      // copies.
      if (!path.empty() && pools->idleCopies(path) < kPictureReserve)
        fillCopies(*pools, path, kPictureReserve, layer());
    }
  };
  reserve(InterDefence::playerCardList);
  reserve(InterDefence::oppoCardList);
}

namespace {
// A pooled object of that name; null without pools, pool or a plain key.
engine::Object* pooled(std::string_view name) {
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  // isPool is asked first, so a missing pool is answered with null and the caller can try a
  // template copy.
  if (!pools || name.empty() || !pools->isPool(name)) return nullptr;
  if (!DefenceMain::checkBattleKey("skill picture", name)) return nullptr;
  return pools->Get(name);
}
}  // namespace

void DSkillEff::playSkillParticle() {
  if (!skill) return;
  const std::string& image = skill->image;
  engine::Object* pic = pooled(image);
  if (!pic) pic = effectCopy(image);
  if (!pic) {
    static std::set<std::string, std::less<>> warned;
    // The set makes the warning appear once per image; a picture that is missing would otherwise
    // log on every cast.
    if (warned.emplace(image).second)
      Log::w("DSkillEff: no effect picture \"" + image + "\", the default is used");
    pic = effectCopy(DEffectCatalogue::defaultPicture());
  }
  if (!pic) return;
  skillObject = pic;
  pic->setParent(layer(), false);
  // Placed after setParent, which is told not to keep the world position. This call also fills
  // skillPos, which doSkillEffect measures its ranges from, so it has to come before the impact.
  pic->setPosition(setPosition());
  auto* pe = pic->getComponent<DParticleEffect>();
  if (engine::Object* ground = pic->findChild("ground")) {
    engine::Vec3 g = ground->localPosition();
    // A reused picture starts from the depth its template gave the ground.
    if (pe && !pe->groundZTaken) {
      pe->groundZ = g.z;
      pe->groundZTaken = true;
    }
    if (pe) g.z = pe->groundZ;
    // Adding to the stored depth keeps reuse from piling up: a template depth of 0.1 under a
    // picture at local z 0.5 gives 0.6001 each time, whereas reading the last value back would
    // start the next use from 0.6001.
    g.z += pic->localPosition().z + 0.0001f;
    ground->setLocalPosition(g);
  }
  if (const char* clip = particleSound(image)) sound(clip);
  if (image == "hurricane" || image == "hurricane_big")
    engine::Tween::moveBy(pic, { ally && ally->isLeft ? 3.0f : -3.0f, 0, 0 },
                          { .duration = 1, .ease = engine::Ease::Linear });
  // The picture faces by the side it works on, not by the caster; an effect without a side is
  // turned like one on the right.
  pic->setLocalEulerAngles(targetBase && targetBase->isLeft ? engine::Vec3 { 0, 0, 0 }
                                                            : engine::Vec3 { 0, 180, 0 });
  const BattleUiHooks& ui = BattleUiHooks::get();
  if (!pe) {
    // A picture that cannot say when its impact comes lands at once and
    // goes after a second, so the skill is never lost.
    static std::set<std::string, std::less<>> warned;
    if (warned.emplace(image).second)
      Log::w("DSkillEff: the picture \"" + image + "\" has no DParticleEffect");
    doSkillEffect();
    DefenceMain::delayDeleteObject(pic, 1);
    return;
  }
  // The action lets go of the effect once it has run, so an idle pooled
  // picture keeps nothing alive.
  pe->hold = shared_from_this();
  // Moving hold out leaves it empty, so a repeated doEffect does nothing, and keep holds the
  // effect until doSkillEffect has returned.
  pe->func = [pe] {
    const std::shared_ptr<void> keep = std::move(pe->hold);
    if (keep) static_cast<DSkillEff*>(keep.get())->doSkillEffect();
  };
  pe->coverShow = ui.coverShow;
  pe->coverHide = ui.coverHide;
  if (pe->coverShow) pe->coverShow();
  // Comes last, after the actions are in place, because it schedules the messages that run them.
  DEffectCatalogue::drive(*pe, image);
}

void DSkillEff::skillHit(DUnit& u, float bonus) const {
  // The bonus is a ratio applied before the fraction is cut off: an effect of 90 with a bonus of
  // 0.25 gives 112.5, so 112 is dealt.
  u.attackBySkill(std::trunc((bonus + 1) * skill->getEffectNum(level)), "",
                  skill->getPerNum(level));
}

void DSkillEff::doSkillEffect() {
  // Checked again because the impact comes some time after the cast, and the sides may have been
  // dropped while the picture played.
  if (!skill || skill->type != "attack" || !sideAlive(ally)) return;
  const std::string& word = skill->effect;
  const std::string& image = skill->image;
  const float dmg = std::trunc(skill->getEffectNum(level));
  const float per = skill->getPerNum(level);
  if (word == "AttackAll") {
    if (image == "blizzard") {
      const float b =
          sideBonus(DefenceMain::blizzardAtkRatioBonus, DefenceMain::pvpEnemyBlizzardAtkRatioBonus);
      // Of all the strikes only one deals the damage.
      if (effectNum == (skill->target_num / 4) * 3)
        for (const auto& u : snapshot(oppo)) {
          skillHit(*u, b);
          if (!skill->type2.empty())
            u->setUnitCond(skill->effect2, skill->getDuration(level), 0, nullptr, 0);
        }
    } else if (image == "acid_rain") {
      sound("acid_rain");
      for (const auto& u : snapshot(oppo))
        u->attackBySkill(u->isBuildingType() ? dmg * 2 : dmg, "", per);
    } else if (image == "fallrock_cave") {
      sound("collapse_l");
      for (const auto& u : snapshot(oppo)) u->attackBySkill(dmg, "", per);
    }
  } else if (word == "KnockbackAttack") {
    const bool left = ally->isLeft;
    const float r = skill->effect_range;
    for (const auto& u : snapshot(oppo)) {
      const float bound = u->getBound();
      float d = 0;
      if (left && bound < skillPos.x + r) {
        d = bound - skillPos.x;
        u->attackBySkill(dmg, "", per);
      } else if (!left && bound > skillPos.x - r) {
        d = skillPos.x - bound;
        u->attackBySkill(dmg, "", 0);
      } else {
        continue;
      }
      // The push shrinks with the distance from the effect: placed at 2 with the unit's bound at
      // 4, d is 2 and the push is 4. Buildings are hit but not moved.
      if (!u->isBuildingType()) u->checkKnockback(6 - d, 3, DUnit::knockbackType::Always);
    }
  } else if (skill->target_sub == "on" || skill->effect_range > 0) {
    float b = 0;
    if (isFireball(image))
      b = sideBonus(DefenceMain::fireballAtkRatioBonus, DefenceMain::pvpEnemyFireballAtkRatioBonus);
    else if (isFallrock(image))
      b = sideBonus(DefenceMain::fallrockAtkRatioBonus, DefenceMain::pvpEnemyFallrockAtkRatioBonus);
    const float r = skill->effect_range;
    for (const auto& u : snapshot(targetBase)) {
      const float bound = u->getBound();
      // Both ends are exclusive: at x = 5 with a range of 2 a unit whose bound is exactly 7 is
      // missed. With a range of 0 nothing qualifies.
      if (skillPos.x - r < bound && bound < skillPos.x + r && u->hp > 0) skillHit(*u, b);
    }
  } else if (const std::shared_ptr<DUnit> tu = targetUnit.lock()) {
    const float b = isLightning(image) ? sideBonus(DefenceMain::lightningAtkRatioBonus,
                                                   DefenceMain::pvpEnemyLightningAtkRatioBonus)
                                       : 0.0f;
    skillHit(*tu, b);
  }
  if (image != "hurricane")
    if (const auto& shake = BattleUiHooks::get().cameraShake) shake();
}

void DSkillEff::playEffectInstant(float x, float y, float, std::string_view effName) {
  engine::Object* pic = pooled(effName);
  if (!pic) pic = effectCopy(effName);
  if (!pic) return;
  skillObject = pic;
  pic->setParent(layer(), false);
  pic->setPosition({ x, y, 0.001f });
  if (auto* pe = pic->getComponent<DParticleEffect>()) {
    // A pooled picture still carries the actions of its last cast, which would run again for this
    // one if they were not cleared.
    pe->func = nullptr;
    pe->coverShow = nullptr;
    pe->coverHide = nullptr;
    DEffectCatalogue::drive(*pe, effName);
  }
}

void DSkillEff::playBuffEffect(DUnit& unit, std::string_view effName, std::string_view type, bool,
                               bool isTrait) {
  if (unit.unitType == DUnit::UnitType::Castle) return;
  std::string name;
  // Skill effects translate their word to a pool name, and an unlisted word is used as the name
  // itself. Traits share one mark per kind, apart from "MoneyUp".
  if (!isTrait) {
    if (effName == "AtkUp")
      name = "powerup";
    else if (effName == "DefUp")
      name = "defup";
    else if (effName == "Heal")
      name = "allheal";
    else
      name = std::string(effName);
  } else if (effName == "MoneyUp") {
    name = "Coin_UP";
  } else if (type == "buff" || type == "Buff") {
    name = "Buff_Bottom";
    unit.traitBuffEffectOn(effName);
  } else if (type == "debuff" || type == "Debuff") {
    name = "Debuff_Bottom";
  } else {
    return;
  }
  engine::Object* mark = pooled(name);
  engine::Object* pic = unit.getSpineObject();
  if (!mark) return;
  if (!pic) {
    // The mark has already left its pool, so it must be given back when the unit has no object to
    // carry it.
    if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance()) pools->Free(mark);
    return;
  }
  // As a child of the unit's object the mark moves with it; scale and position below are therefore
  // local to the unit.
  mark->setParent(pic, false);
  const float s = unit.model ? CardData::getArmyScale(unit.model->card_id, unit.grade) : 1.0f;
  mark->setLocalScale({ s, s, s });
  mark->setLocalPosition({ 0, 0, -0.001f });
  unit.effList.emplace_back(mark);
}

void DSkillEff::doSummonKnockback(float posX, float time) {
  if (!oppo || !ally) return;
  const bool left = ally->isLeft;
  // The loop stops before the last entry, so the end of the list is never pushed, and a list of
  // one is left alone.
  for (DUnit* u = oppo->headUnit.get(); u && u->nextUnit; u = u->nextUnit.get()) {
    if (u->isBuildingType()) continue;
    // Reaches 3 units past posX in the caster's direction: a left caster at 2 pushes units whose
    // bound is below 5.
    if (left ? u->getBound() < posX + 3 : u->getBound() > posX - 3)
      u->checkKnockback(6, time, DUnit::knockbackType::Always);
  }
}
