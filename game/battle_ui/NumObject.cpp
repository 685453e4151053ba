#include "battle_ui/NumObject.h"

#include <memory>
#include <unordered_map>

#include "battle/units/DefenceObjectPoolManager.h"
#include "battle/units/FloatingNumbers.h"
#include "engine/anim/DelayedCalls.h"
#include "engine/anim/Tween.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"

namespace {

// The number template, looked up once; its missing is logged once.
struct NumTemplate {
  std::shared_ptr<const engine::Template> tmpl;
  bool missingLogged { false };
};

NumTemplate& templateEntry() {
  static NumTemplate p;
  return p;
}

std::shared_ptr<const engine::Template> numTemplate() {
  NumTemplate& p = templateEntry();
  if (!p.tmpl) {
    p.tmpl = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(NumObject::kResource, engine::AssetKind::Template));
    if (!p.tmpl && !p.missingLogged) {
      engine::Console::warning(std::string("NumObject: no template ") + NumObject::kResource);
      p.missingLogged = true;
    }
  }
  return p.tmpl;
}

// The scene's references are texts until something resolves them; the
// built-in pictures are looked up once each, and a number resolves only the
// digits it shows.
void resolve(engine::AssetRef<engine::Sprite>& ref) {
  static std::unordered_map<std::string, std::shared_ptr<const engine::Sprite>> cache;
  if (ref.asset || ref.reference.empty()) return;
  auto [it, added] = cache.try_emplace(ref.reference);
  if (added) it->second = engine::Resources::sprite(ref.reference);
  ref.asset = it->second;
}

}  // namespace

void NumObject::registerType() {
  engine::ComponentRegistry::add<NumObject>("NumObject")
      .field("dmgFont", &NumObject::dmgFont)
      .field("criFont", &NumObject::criFont)
      .field("skillFont", &NumObject::skillFont)
      .field("healFont", &NumObject::healFont)
      .field("lengthType", &NumObject::lengthType);
}

NumObject* NumObject::make(engine::Object* parent, engine::Vec3 position, int dmg, NumType type) {
  // The battle's pool when one is loaded; numbers give themselves back to it.
  engine::Object* o = FloatingNumbers::take(parent, [](engine::Object* under) {
    DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
    engine::Object* copy = pools ? pools->GetCopy(kResource, under) : nullptr;
    if (!copy) {
      auto tmpl = numTemplate();
      copy = tmpl ? tmpl->instantiate(under) : nullptr;
    }
    return copy;
  });
  NumObject* num = o ? o->getComponent<NumObject>() : nullptr;
  if (!num) return nullptr;
  num->object()->setPosition(position);
  num->Init(dmg, type);
  return num;
}

void NumObject::awake() {
  // A recycled copy comes back with its fields as the template has them, so
  // whatever was found for its last amount is found again as needed.
  for (auto& digits : m_digits) digits = {};
}

std::span<const engine::Handle<engine::SpriteRenderer>> NumObject::digitImages(int k) {
  if (k < 0 || k >= kVariants) return {};
  Digits& digits = m_digits[k];
  if (digits.count > 0 || k >= static_cast<int>(lengthType.size()))
    return { digits.images.data(), static_cast<std::size_t>(digits.count) };
  engine::Object* variant = lengthType[k].get();
  if (!variant) return {};
  char name[] = "num0";
  for (int d = 0; d <= k; ++d) {
    name[3] = static_cast<char>('0' + d);
    engine::Object* digit = variant->findChild(name);
    digits.images[d] = digit ? digit->getComponent<engine::SpriteRenderer>() : nullptr;
  }
  digits.count = k + 1;
  return { digits.images.data(), static_cast<std::size_t>(digits.count) };
}

std::string NumObject::digitsFor(int dmg) {
  char digits[8];
  return std::string(digits, static_cast<std::size_t>(digitsFor(dmg, digits)));
}

int NumObject::digitsFor(int dmg, char (&out)[8]) {
  if (dmg < 0) dmg = 0;
  if (dmg >= 1000000) dmg = 999999;
  char reversed[8];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + dmg % 10);
    dmg /= 10;
  } while (dmg > 0);
  for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

std::vector<engine::AssetRef<engine::Sprite>>& NumObject::font() {
  switch (type) {
    case NumType::CriDmg:
      return criFont;
    case NumType::SkillDmg:
      return skillFont;
    case NumType::Heal:
      return healFont;
    default:
      return dmgFont;
  }
}

void NumObject::Init(int dmg, NumType kind) {
  // A number taken over while it still shows starts again from the top.
  engine::Tween::stopAll(object());
  engine::DelayedCalls::cancel(*this, "dmgEffect");
  stopRoutine("dmgFadeOut");
  object()->setLocalScale({ 1, 1, 1 });
  type = kind;
  char digits[8];
  const int count = digitsFor(dmg, digits);
  length = count - 1;
  // Only the group of the number's length shows. A group that shows
  // already (a reused number of the same length) stays on.
  for (std::size_t i = 0; i < lengthType.size(); ++i)
    if (engine::Object* o = lengthType[i].get()) o->setActive(static_cast<int>(i) == length);
  auto& pictures = font();
  const auto images = digitImages(length);
  for (int d = 0; d <= length && d < static_cast<int>(images.size()); ++d) {
    engine::SpriteRenderer* img = images[d].get();
    const int digit = digits[d] - '0';
    if (!img || digit >= static_cast<int>(pictures.size())) continue;
    resolve(pictures[digit]);
    img->setSprite(pictures[digit].asset);
    img->setColor({ 1, 1, 1, 1 });
  }
  showEffect();
}

void NumObject::showEffect() {
  if (type == NumType::CriDmg) {
    engine::Object* o = object();
    engine::Tween::scaleTo(o, { 1.5f, 1.5f, 1.5f }, { .duration = 0.1f });
    engine::Tween::moveBy(o, { 0, 0.5f, 0 }, { .duration = 0.5f });
    engine::DelayedCalls::invoke(*this, "dmgEffect", 0.1, [this] { dmgEffect(); });
    return;
  }
  dmgEffect();
}

void NumObject::dmgEffect() {
  if (type == NumType::CriDmg)
    engine::Tween::scaleTo(object(), { 1, 1, 1 }, { .duration = 0.2f });
  else
    engine::Tween::moveBy(object(), { 0, 0.5f, 0 }, { .duration = 0.5f });
  startRoutine("dmgFadeOut", dmgFadeOut());
}

engine::Routine NumObject::dmgFadeOut() {
  engine::Color c { 1, 1, 1, 1 };
  while (c.a > 0) {
    for (const auto& h : digitImages(length))
      if (engine::SpriteRenderer* img = h.get()) img->setColor(c);
    c.a -= 2 * engine::Time::deltaTime();
    co_await engine::wait::nextFrame();
  }
  // Back to the battle's pool of numbers, which the next hit takes from.
  if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance())
    pools->FreeCopy(kResource, object());
  else
    engine::destroy(object());
}
