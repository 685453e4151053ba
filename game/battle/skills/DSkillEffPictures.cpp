// The stand-alone pictures of DSkillEff: the castle volley's arrows and
// their damage, the ghost of a fallen unit, the broken castle and the
// one-shot attack particles. These are copies of templates loaded by path;
// the ghosts, one for each fallen unit, come from the pool's copies.

#include <set>
#include <string>

#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/Defence.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DEffectCatalogue.h"
#include "battle/skills/DParticleEffect.h"
#include "battle/skills/DSkillEff.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "campaign/MapData.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "shell/Log.h"

namespace {

constexpr std::string_view kArrow = "Defence/Object/ArrowObject";
constexpr std::string_view kGhost = "Defence/Object/GhostObject";
constexpr std::string_view kNpcGhost = "Defence/Object/NpcGhostObject";

using EventFn = engine::Delegate<void(const engine::TrackEntry&, const std::string&)>;
using CompleteFn = engine::Delegate<void(const engine::TrackEntry&)>;

void warnOnce(const std::string& what) {
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(what).second) Log::w("DSkillEff: " + what);
}

// The skeleton of a fresh or parked copy of the template at path, initialised
// afresh (with the data beside the template when the template names none);
// null, and the copy given back by `discard`, when the copy has none.
template <class Discard>
engine::SkeletonAnimation* readySkeleton(engine::Object* obj, std::string_view path,
                                         Discard discard) {
  if (!obj) {
    warnOnce("no template " + std::string(path));
    return nullptr;
  }
  auto* skel = obj->getComponent<engine::SkeletonAnimation>();
  if (!skel) {
    warnOnce(std::string(path) + " has no skeleton");
    discard(obj);
    return nullptr;
  }
  if (!skel->skeletonData())
    if (auto data = std::dynamic_pointer_cast<const engine::SkeletonData>(
            engine::Resources::load(path, engine::AssetKind::SkeletonData)))
      skel->setSkeletonData(data);
  skel->initialize();
  return skel;
}

// A new copy of the skeleton object at path.
engine::Object* skeletonCopy(std::string_view path, engine::Object* parent,
                             engine::SkeletonAnimation*& skel) {
  auto tmpl = std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(path, engine::AssetKind::Template));
  engine::Object* obj = tmpl ? tmpl->instantiate(parent) : nullptr;
  skel = readySkeleton(obj, path, [](engine::Object* o) { engine::destroy(o); });
  return skel ? obj : nullptr;
}

// A ghost's skeleton object: a parked copy when the battle's pool has one,
// else a new copy.
engine::Object* ghostCopy(std::string_view path, engine::Object* parent,
                          engine::SkeletonAnimation*& skel) {
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  if (!pools) return skeletonCopy(path, parent, skel);
  engine::Object* obj = pools->GetCopy(path, parent);
  skel = readySkeleton(obj, path, [pools, path](engine::Object* o) { pools->FreeCopy(path, o); });
  return skel ? obj : nullptr;
}

bool tutorialStage() {
  return InterDefence::isTutorial && InterDefence::sectionId == MapData::tutorialSectionId;
}

}  // namespace

// --- The castle volley ---

void DSkillEff::playCastleAttackWithDelay(float delay) {
  delayTime = delay;
  Defence::startDelayed("delayCastleAttack", delayTime,
                        [self = shared_from_this()] { self->playCastleAttack(); });
}

void DSkillEff::playCastleAttack() {
  playCastleArrowSpine();
}

void DSkillEff::playCastleArrowSpine() {
  const DMBase* player = DefenceMain::base1.get();
  if (!player || !player->castle) return;
  engine::SkeletonAnimation* skel = nullptr;
  engine::Object* obj = skeletonCopy(kArrow, layer(), skel);
  if (!obj) return;
  skillObject = obj;
  sa = skel;
  const std::shared_ptr<DSkillEff> self = shared_from_this();
  skel->state().onEvent.add(
      EventFn(this, [self](const engine::TrackEntry& e, const std::string& n) {
        self->castleAttackEvent(e, n);
      }));
  skel->state().onComplete.add(
      CompleteFn(this, [self](const engine::TrackEntry& e) { self->spineComplete(e); }));
  // Where an arrow falls only changes the picture.
  engine::Random& look = BattleRandom::cosmetic();
  const float x =
      look.range(player->genPoint, player->castlePoint + player->castle->stat[DUnit::Stat::Range]);
  const float y = look.range(minY, maxY);
  if (!ally || !ally->isLeft) skel->setMirrorX(true);
  skel->state().setAnimation(1, "attack", false);
  obj->setPosition({ x, y, depth(y) });
}

void DSkillEff::castleAttackEvent(const engine::TrackEntry&, const std::string& event) {
  if (event == "hit") {
    // One arrow of a volley deals the damage, and only a volley of 21 or
    // more arrows has it.
    if (effectNum != 20) return;
    const DMBase* player = DefenceMain::base1.get();
    const DMBase* enemy = DefenceMain::base2.get();
    if (!player || !enemy || !player->castle) return;
    const DUnit& castle = *player->castle;
    const float cx = castle.x();
    const float range = castle.stat[DUnit::Stat::Range];
    const float damage = tutorialStage() ? 3000.0f : castle.stat[DUnit::Stat::Attack];
    std::vector<std::shared_ptr<DUnit>> struck;
    for (DUnit* u = enemy->headUnit.get(); u && u->nextUnit; u = u->nextUnit.get()) {
      const float ux = u->x();
      if (cx < ux && ux < cx + range) struck.push_back(u->shared_from_this());
    }
    for (const auto& u : struck) u->attackBySkill(damage, "", 0);
    return;
  }
  if (event != "end") return;
  if (engine::SkeletonAnimation* skel = sa.get()) {
    skel->state().onEvent.remove(
        EventFn(this, [](const engine::TrackEntry&, const std::string&) {}));
    skel->state().onComplete.remove(CompleteFn(this, [](const engine::TrackEntry&) {}));
  }
  if (engine::Object* obj = skillObject.get()) engine::destroy(obj);
}

// --- Ghosts ---

void DSkillEff::playGhostSpine(const DUnit& unit, float x, float y, float z) {
  const bool left = unit.isLeft;
  engine::SkeletonAnimation* skel = nullptr;
  ghostPath = left ? kGhost : kNpcGhost;
  engine::Object* obj = ghostCopy(ghostPath, layer(), skel);
  if (!obj) return;
  skillObject = obj;
  sa = skel;
  // A ghost ends itself at its "end" event. The handler belongs to the copy,
  // added once and kept while the copy waits in the pool: it holds nothing
  // of this effect, which may be gone by then.
  if (skel->state().onEvent.empty()) {
    const std::string_view path = ghostPath;
    skel->state().onEvent.add(
        EventFn(skel, [skel, path](const engine::TrackEntry& e, const std::string& n) {
          ghostEvent(*skel, path, e, n);
        }));
  }
  // A parked ghost keeps the facing of its last use.
  skel->setMirrorX(!ally || !ally->isLeft);
  const float a = unit.isBoss ? 1.3f : 1.0f - BattleRandom::cosmetic().range(0.1f, 0.5f);
  const engine::Vec3 s = obj->localScale();
  obj->setLocalScale({ s.x * a, s.y * a, s.z * a });
  skel->state().setDefaultMix(0);
  // Smaller ghosts rise faster.
  if (auto entry = skel->state().setAnimation(1, "hit", false)) entry->setTimeScale(2 - a);
  obj->setPosition({ left ? x - 1 : x + 1, y, z });
}

void DSkillEff::ghostEvent(engine::SkeletonAnimation& skel, std::string_view path,
                           const engine::TrackEntry&, const std::string& event) {
  if (event != "end") return;
  engine::Object* obj = skel.object();
  if (!obj) return;
  if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance())
    pools->FreeCopy(path, obj);
  else
    engine::destroy(obj);
}

// --- Breaks and particles ---

engine::Object* DSkillEff::placePicture(std::string_view name, float x, float y, float z) {
  engine::Object* obj = effectCopy(name);
  if (!obj) {
    warnOnce("no effect template \"" + std::string(name) + "\"");
    return nullptr;
  }
  skillObject = obj;
  obj->setPosition({ x, y, z });
  if (auto* pe = obj->getComponent<DParticleEffect>()) DEffectCatalogue::drive(*pe, name);
  return obj;
}

void DSkillEff::playCastleBreak(float x, float y, float z) {
  placePicture("Castle_Broke", x, y, z);
}

void DSkillEff::playAttackParticle(float x, float y, float z, std::string_view name) {
  placePicture(name, x, y, z);
}

void DSkillEff::playAttackParticleEnemy(float x, float y, float z, std::string_view name) {
  engine::Object* obj = placePicture(name, x, y, z);
  if (!obj) return;
  engine::Vec3 r = obj->localEulerAngles();
  r.y = 180;
  obj->setLocalEulerAngles(r);
  Log::i("##22 : (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
         std::to_string(r.z) + ")");
}

void DSkillEff::playInstantParticle(std::string_view effName, float x, float y, float z) {
  if (findEffectTemplate(effName))
    placePicture(effName, x, y, z);
  else
    placePicture("car_attack", x, y, z);
}
