// The floating texts and the attack and hit effects of a lane unit.

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/skills/DShot.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DTextObject.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "battle/units/FloatingNumbers.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "cards/TraitModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CurveAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "shell/L.h"

namespace {

using C = DUnit::UnitClass;

engine::Object* fromPool(std::string_view name) {
  if (name.empty()) return nullptr;
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  return pools ? pools->Get(name) : nullptr;
}

engine::Object* hpBarAnchor(const DUnit& u) {
  return u.hpBarObj.get();
}

std::string graded(std::string_view name, int grade) {
  std::string s(name);
  if (grade > 4) s += "_" + std::to_string(grade);
  return s;
}

// A one-shot effect that has played out: every timed part it has is done
// (a clip in "end", particles that do not loop stopped, a curve stopped)
// and it has at least one. A clip whose controller was never resolved, as
// the shipped templates' are, has no end of its own and leaves the call to
// the particles. Looping marks never play out.
bool playedOut(const engine::Object& effect) {
  bool timed = false;
  for (const auto& c : effect.components()) {
    if (const auto* a = dynamic_cast<const engine::Animator*>(c.get())) {
      if (!a->controller()) continue;
      if (!a->isInState("end")) return false;
      timed = true;
    } else if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(c.get())) {
      if (p->loop() || p->isPlaying()) return false;
      timed = true;
    } else if (const auto* k = dynamic_cast<const engine::CurveAnimation*>(c.get())) {
      if (k->isPlaying()) return false;
      timed = true;
    }
  }
  return timed;
}

// A hit effect whose particles loop never plays out; it stays with the
// unit's marks instead of holding up the hits queued behind it.
bool loops(const engine::Object& effect) {
  const auto* p = effect.getComponent<engine::ParticleSystem>();
  return p && p->loop();
}

// Hands the played-out hit effects of a unit back to their pools, so that a
// unit hit for the whole battle (a castle above all) holds only the hits
// still showing instead of one live object per hit taken. Hits end in the
// order they were shown, so only the front of the queue is looked at.
void releasePlayedOutHits(DUnit& u) {
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  auto& queue = u.hitEffList;
  std::size_t& head = u.hitEffHead;
  while (head < queue.size()) {
    engine::Object* e = queue[head].get();
    if (e && !playedOut(*e)) break;
    queue[head] = nullptr;
    ++head;
    if (!e) continue;
    if (pools)
      pools->Free(e);
    else
      engine::destroy(e);
  }
  if (head == queue.size()) {
    queue.clear();
    head = 0;
  } else if (head > 32 && head * 2 > queue.size()) {
    // The ended front is dropped in one move; the buffer keeps its size.
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(head));
    head = 0;
  }
}

// Every hit effect's pool key names it a hit ("hit_basic", "bow_hit_5");
// marks and summon effects stay with the unit until it goes.
void keepEffect(DUnit& u, engine::Object* eff, std::string_view key) {
  releasePlayedOutHits(u);
  if (key.find("hit") == std::string_view::npos || loops(*eff))
    u.effList.emplace_back(eff);
  else
    u.hitEffList.emplace_back(eff);
}

// Destroys the effect once its animator reaches the state "end"; an
// animator without a controller never does, so then once it has played
// out (a critical mark would otherwise stay, polled, for the battle).
constexpr std::string_view kCriticalMark = "Defence/Effect/Action/critical_hit";
// The floating number's template; the number gives itself back at its end.
constexpr std::string_view kNumberResource = FloatingNumbers::kResource;

// A copy of a built-in template from the battle's pools, or a plain copy
// when no pool manager is loaded.
engine::Object* copyOf(std::string_view resource, engine::Object* parent) {
  if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance())
    return pools->GetCopy(resource, parent);
  static std::shared_ptr<const engine::Template> tmpl;
  static std::string loaded;
  if (loaded != resource) {
    loaded = std::string(resource);
    tmpl = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(resource, engine::AssetKind::Template));
  }
  return tmpl ? tmpl->instantiate(parent) : nullptr;
}

void giveBack(std::string_view resource, engine::Object* copy) {
  if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance())
    pools->FreeCopy(resource, copy);
  else
    engine::destroy(copy);
}

// Gives the effect back once its animator reaches the state "end"; an
// animator without a controller never does, so then once it has played
// out (a critical mark would otherwise stay, polled, for the battle). It
// stays in place through the frame it was made in, as a destroyed copy
// would until the frame's end.
engine::Routine playEffect(engine::ObjectHandle effect) {
  engine::Object* e = effect.get();
  if (!e) co_return;
  const engine::Handle<engine::Animator> anim(e->getComponent<engine::Animator>());
  while (true) {
    co_await engine::wait::nextFrame();
    e = effect.get();
    if (!e) co_return;
    const engine::Animator* a = anim.get();
    if (!a || (a->controller() ? a->isInState("end") : playedOut(*e))) {
      giveBack(kCriticalMark, e);
      co_return;
    }
  }
}

}  // namespace

// --- Floating texts ---

void DUnit::setDmgText(int value, NumType type) {
  engine::Object* o = spineObject.get();
  if (!o || DefenceObjectPoolManager::skipVisuals) return;
  engine::Object* n = FloatingNumbers::take(
      o->parent(), [](engine::Object* parent) { return copyOf(kNumberResource, parent); });
  if (!n) return;
  const engine::Object* bar = hpBarAnchor(*this);
  const engine::Vec3 at = bar ? bar->position() : o->position();
  n->setPosition({ x(), at.y + 0.1f, at.z });
  const auto& init = BattleUiHooks::get().initNumObject;
  if (init) init(n, value < 0 ? 0 : value, static_cast<int>(type));
}

void DUnit::setCondTextObject(UnitCond cond) {
  engine::Object* o = spineObject.get();
  if (!o) return;
  engine::Object* text = fromPool("TextObject");
  if (!text) return;
  text->setParent(o->parent(), true);
  const engine::Object* bar = hpBarAnchor(*this);
  const engine::Vec3 at = bar ? bar->position() : o->position();
  text->setPosition({ x(), at.y + 0.1f, at.z });
  if (auto* t = text->getComponent<DTextObject>()) t->initCondText(cond);
}

namespace {

// A trait or evade text: the unit's entry reused, or a new one stacked.
DTextObject* placeLine(DUnit& u, const std::string& key, bool hpBarDepth) {
  engine::Object* o = u.getSpineObject();
  if (!o) return nullptr;
  auto it = u.skillTextList.find(key);
  if (it != u.skillTextList.end() && it->second) {
    engine::Object* text = it->second.get();
    const engine::Vec3 p = text->position();
    text->setPosition({ u.x(), p.y, hpBarDepth ? p.z : -4.0f });
    return text->getComponent<DTextObject>();
  }
  engine::Object* text = fromPool("TextObject");
  if (!text) return nullptr;
  u.skillTextList[key] = text;
  u.traitTextNum = static_cast<int>(u.skillTextList.size());
  const engine::Object* bar = u.hpBarObj.get();
  const engine::Vec3 at = bar ? bar->position() : o->position();
  text->setParent(o->parent(), true);
  text->setPosition({ u.x(), at.y + (static_cast<float>(u.traitTextNum) * 6 + 1) * 0.1f,
                      hpBarDepth ? at.z : -4.0f });
  text->setLocalScale({ 1, 1, 1 });
  return text->getComponent<DTextObject>();
}

}  // namespace

void DUnit::setTraitTextObject(const DTrait& trait) {
  if (trait.traitType == DTrait::TraitType::NONE || !trait.trait) return;
  if (DTextObject* t = placeLine(*this, trait.trait->GetName(), false))
    t->initTraitText(trait, this);
}

void DUnit::setEvadeTextObject() {
  const std::string line =
      L::get("ID_OBJECT_TRAIT_MSG_EVADE_ACTIVE").value_or("ID_OBJECT_TRAIT_MSG_EVADE_ACTIVE");
  if (DTextObject* t = placeLine(*this, line, true)) t->initUIText(line, this);
}

// --- Effects ---

std::string DUnit::attackEffectName(int strike) const {
  if (!model) return {};
  const std::string& k1 = model->action_type;
  const std::string& k2 = model->action_type2;
  const bool car = unitClass == C::Car;
  if (strike == 1) {
    if (k1 == "none") {
      if (!car) return {};
      const std::string costume = costumeImage();
      return costume.empty() ? "car_attack" : costume + "_attack";
    }
    if (k1 == "slash_up" || k1 == "slash_down" || k1 == "pierce" || k1 == "slash_down_ice" ||
        k1 == "pierce_fire")
      return graded(k1, grade);
    if (k1 == "attack1" || k1 == "attack2") return model->image + "_" + k1;
    if (k1 == "bomb" || car) return "car_attack";
    if (k1 == "darkwave" || k1 == "golem_attack") return k1;
    return {};
  }
  if (k2 == "none") return car ? "car_attack" : std::string();
  if (k2 == "slash_up" || k2 == "slash_down" || k2 == "pierce" || k1 == "slash_down_ice" ||
      k1 == "pierce_fire")
    return graded(k2, grade);
  if (k1 == "attack1" || k1 == "attack2") return model->image + "_" + k2;
  if (k2 == "bomb" || car) return "car_attack";
  if (k2 == "gangsi_slash" || k2 == "golem_charge") return k2;
  return {};
}

void DUnit::playAttackEffect(int strike) {
  engine::Object* o = spineObject.get();
  if (!o || !model) return;
  engine::Object* eff = fromPool(attackEffectName(strike));
  if (!eff) return;
  const bool first = strike == 1;
  const float px = first ? model->effect_pos1_x : model->effect_pos2_x;
  const float py = first ? model->effect_pos1_y : model->effect_pos2_y;
  const float scale = first ? model->effect_pos1_scale : model->effect_pos2_scale;
  const float rotZ = first ? model->effect_rot1_z : model->effect_rot2_z;
  eff->setLocalEulerAngles({ 0, 0, rotZ });
  if (engine::Object* inner = eff->findChild("effect")) {
    const float k = CardData::getArmyScale(model->card_id, grade) * scale;
    inner->setLocalScale({ k, k, k });
  }
  eff->setParent(o, false);
  const engine::Vec3 p = getEffectPosNew(px, py);
  eff->setLocalPosition({ p.x, p.y, 0 });
  // The right side's swing is turned half about the vertical axis.
  if (!isLeft) eff->setLocalEulerAngles({ 0, 180, rotZ });
  DefenceMain::delayDeleteObject(eff, 2);
}

void DUnit::initIdleAura() {
  if (set_aura) return;
  set_aura = true;
  engine::Object* o = spineObject.get();
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  const std::string costume = costumeImage();
  if (!o || !pools || costume.empty()) return;
  const std::string name = costume + "_idle";
  if (!pools->isPool(name)) return;
  engine::Object* aura = eff_aura_idle.get();
  if (!aura) aura = pools->Get(name);
  if (!aura) return;
  eff_aura_idle = aura;
  aura->setActive(false);
  // Facing set from the side, not flipped: a pooled aura may come back from
  // a right-side unit already mirrored.
  engine::Vec3 scale = aura->localScale();
  scale.x = isLeft ? std::fabs(scale.x) : -std::fabs(scale.x);
  aura->setLocalScale(scale);
  aura->setParent(o, false);
}

void DUnit::showHitEffect(DUnit* a, bool isCrit, DShot* shot) {
  DefenceMain::hitEffect(this, isCrit);
  engine::Object* o = spineObject.get();
  if (isCrit && unitType != UnitType::Castle && o && !DefenceObjectPoolManager::skipVisuals) {
    if (engine::Object* m = copyOf(kCriticalMark, o->parent())) {
      const engine::Vec3 p = o->position();
      m->setPosition({ p.x, p.y + height, p.z - 0.02f });
      if (engine::Component* root = DefenceMain::mb.get();
          root && root->object() && root->object()->activeInHierarchy())
        root->startRoutine(playEffect(engine::ObjectHandle(m)));
    }
  }
  if (!a) return;
  const int boss = a->model ? a->model->boss_type : 0;
  if (boss == 1) {
    setUnitEffect("hit_basic");
    return;
  }
  if (boss == 2) {
    if (a->inf_boss_phase == 3)
      setUnitEffect("hit_basic");
    else if (a->inf_boss_phase == 2 && a->model)
      setUnitHitEffect(a->model->action_type, shot, a);
    return;
  }
  switch (a->unitClass) {
    case C::Bow:
      setUnitHitEffect("bow", shot, a);
      break;
    case C::Horse:
    case C::Spear:
    case C::Sword:
      setUnitEffect("hit_basic");
      break;
    case C::Magic:
      setUnitHitEffect(a->model ? std::string_view(a->model->action_type) : "", shot, a);
      break;
    default:
      break;
  }
}

void DUnit::setUnitEffect(std::string_view name) {
  engine::Object* o = spineObject.get();
  if (!o) return;
  if (name == "slash" && model && model->action_type == "pierce") return;
  engine::Object* eff = fromPool(name);
  if (!eff) return;
  eff->setParent(o, true);
  float s = 0;
  if (name == "slash" || name == "slash_hit" || name == "bow_hit" || name == "magic_normal_hit")
    s = 0.5f;
  else if (name == "spear" || name == "spear_hit")
    s = 1;
  if (s > 0) eff->setLocalScale({ isLeft ? -s : s, s, s });
  const float z = o->position().z - 0.01f;
  eff->setLocalPosition({ isLeft ? 3.325f : -3.325f, 0.8f, z });
  if (name == "slash_hit" || name == "bow_hit" || name == "spear_hit" || name == "hit_basic" ||
      name == "magic_normal_hit") {
    eff->setParent(o->parent(), true);
    const engine::Vec3 p = o->position();
    eff->setPosition({ p.x, p.y + height, p.z - 0.01f });
  }
  if (unitType == UnitType::Castle) eff->setLocalScale({ 0, 0, 0 });
  keepEffect(*this, eff, name);
}

void DUnit::setUnitHitEffect(std::string_view kind, DShot* shot, DUnit* a) {
  engine::Object* o = spineObject.get();
  if (!o) return;
  std::string name;
  if (std::shared_ptr<DUnit> shooter = shot ? shot->shotUnit.lock() : nullptr) {
    const std::string costume = shooter->costumeImage();
    if (!costume.empty()) name = costume + "_shot";
  }
  if (name.empty()) name = kind.empty() || kind == "none" ? "magic_normal" : std::string(kind);
  const bool centred = name == "magic_ice" || name == "magic_ice_17winter" || name == "gangsi_fire";
  const int g = a ? a->grade : 0;
  auto keyOf = [g](std::string base) {
    base += "_hit";
    if ((base == "bow_hit" || base == "magic_electric_hit") && g > 4)
      base += "_" + std::to_string(g);
    return base;
  };
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  std::string key = keyOf(name);
  if (!pools || !pools->isPool(key)) key = keyOf(std::string(kind));
  engine::Object* eff = fromPool(key);
  if (!eff) return;
  eff->setParent(o, true);
  keepEffect(*this, eff, key);
  if (centred) {
    eff->setLocalPosition({ 0, 0, 0 });
    return;
  }
  const float z = o->position().z - 0.01f;
  eff->setLocalPosition({ isLeft ? 3.325f : -3.325f, 0.8f, z });
  if (shot) {
    eff->setParent(o->parent(), true);
    eff->setPosition({ shot->x(), shot->y(), o->position().z - 0.01f });
  }
}
