/*
 * Shows a number as a row of digit pictures that rises, fades and then destroys its own object.
 * make instantiates the template, places the object and calls Init, which picks the variant laid
 * out for that digit count, fills it from the font of the number's kind and starts the effect.
 * awake has to run before Init, since it resolves the font pictures and collects the digit
 * renderers that Init writes to. From Init on, type and length steer both the animation and the
 * fade.
 */
#include "battle_ui/NumObject.h"

#include <memory>
#include <unordered_map>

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

// A failed load leaves tmpl null, so the next call tries again; only the warning is held to one.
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
// built-in pictures are looked up once each.
void resolve(std::vector<engine::AssetRef<engine::Sprite>>& font) {
  static std::unordered_map<std::string, std::shared_ptr<const engine::Sprite>> cache;
  for (auto& ref : font) {
    if (ref.asset || ref.reference.empty()) continue;
    auto [it, added] = cache.try_emplace(ref.reference);
    // A picture that was not found is cached as null too, so its name is not looked up again.
    if (added) it->second = engine::Resources::sprite(ref.reference);
    ref.asset = it->second;
  }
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
  auto tmpl = numTemplate();
  engine::Object* o = tmpl ? tmpl->instantiate(parent) : nullptr;
  NumObject* num = o ? o->getComponent<NumObject>() : nullptr;
  if (!num) return nullptr;
  // Placed before Init, because Init starts the rise, which moves relative to where the object
  // stands.
  num->object()->setPosition(position);
  num->Init(dmg, type);
  return num;
}

void NumObject::awake() {
  for (auto* font : { &dmgFont, &criFont, &skillFont, &healFont }) resolve(*font);
  for (int k = 0; k < kVariants && k < static_cast<int>(lengthType.size()); ++k) {
    engine::Object* variant = lengthType[k].get();
    if (!variant) continue;
    // Variant k holds k + 1 digits, num0 to numk. A missing child still takes a null entry, so
    // index d keeps meaning the same digit of the text.
    for (int d = 0; d <= k; ++d) {
      engine::Object* digit = variant->findChild("num" + std::to_string(d));
      m_digits[k].push_back(digit ? digit->getComponent<engine::SpriteRenderer>() : nullptr);
    }
  }
}

// At most six digits come out: -5 gives "0", 1234567 gives "999999".
std::string NumObject::digitsFor(int dmg) {
  if (dmg < 0) dmg = 0;
  if (dmg >= 1000000) return "999999";
  return std::to_string(dmg);
}

const std::vector<engine::AssetRef<engine::Sprite>>& NumObject::font() const {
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
  for (const auto& v : lengthType)
    if (engine::Object* o = v.get()) o->setActive(false);
  type = kind;
  const std::string digits = digitsFor(dmg);
  // One less than the digit count, as it indexes lengthType and m_digits: 250 gives 2, the variant
  // with num0 to num2.
  length = static_cast<int>(digits.size()) - 1;
  const auto& pictures = font();
  for (int d = 0; d <= length && d < static_cast<int>(m_digits[length].size()); ++d) {
    engine::SpriteRenderer* img = m_digits[length][d].get();
    const int digit = digits[d] - '0';
    if (!img || digit >= static_cast<int>(pictures.size())) continue;
    img->setSprite(pictures[digit].asset);
    img->setColor({ 1, 1, 1, 1 });
  }
  if (length < static_cast<int>(lengthType.size()))
    if (engine::Object* o = lengthType[length].get()) o->setActive(true);
  showEffect();
}

void NumObject::showEffect() {
  if (type == NumType::CriDmg) {
    engine::Object* o = object();
    engine::Tween::scaleTo(o, { 1.5f, 1.5f, 1.5f }, { .duration = 0.1f });
    engine::Tween::moveBy(o, { 0, 0.5f, 0 }, { .duration = 0.5f });
    // Waits out the 0.1 s growth, so that the shrink back to normal size starts from the full 1.5
    // scale.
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

// Alpha falls by 2 a second, so the fade lasts about 0.5 s; at 60 frames a second each frame takes
// off 1/30. The object goes once alpha reaches zero.
engine::Routine NumObject::dmgFadeOut() {
  engine::Color c { 1, 1, 1, 1 };
  while (c.a > 0) {
    for (const auto& h : m_digits[length])
      if (engine::SpriteRenderer* img = h.get()) img->setColor(c);
    c.a -= 2 * engine::Time::deltaTime();
    co_await engine::wait::nextFrame();
  }
  engine::destroy(object());
}
