/*
 * Spells a number with digit pictures, then lets it rise and fade. Build prepares the pictures
 * while the group is transparent, and EffectStart has to follow to make them visible and start
 * floatUp. Clear runs Init on first use and rewinds loopNumIdx, after which each show takes the
 * next picture through getCurNum.
 */
#include "shell/NumberEffect.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/io/Numbers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "title/ImageLoader.h"

namespace {

// Digits 0 to 9 are their own index into numSprite, so the sign and the point come after them.
constexpr int kSignSprite = 10;
constexpr int kPointSprite = 11;

// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match wins. The root's own name is not tested.
engine::Object* findDescendant(engine::Object& root, std::string_view name) {
  for (auto* child : root.children()) {
    if (child->name() == name) return child;
    if (auto* found = findDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void NumberEffect::registerType() {
  engine::ComponentRegistry::add<NumberEffect>("NumberEffect");
}

void NumberEffect::Init() {
  for (std::size_t i = 0; i < number.size(); ++i) {
    engine::Object* digit = findDescendant(*object(), "num" + std::to_string(i + 1));
    // A missing image leaves an empty handle; show then drops that character, yet its place is
    // used up.
    number[i] = digit ? digit->getComponent<engine::Image>() : nullptr;
  }
  curGroup = getComponent<engine::CanvasGroup>();
  curPos = object();
  // Clear and floatUp return to this position, so Init must run while the object is at rest.
  firstPos = object()->anchoredPosition();
}

void NumberEffect::Clear() {
  if (!isSet) {
    Init();
    isSet = true;
  }
  for (auto& digit : number)
    if (digit) digit->setEnabled(false);
  if (auto* rect = curPos.get()) rect->setAnchoredPosition(firstPos);
  loopNumIdx = 0;
  setAlpha(0);
}

void NumberEffect::Build(float num, int fl) {
  Clear();
  const float magnitude = std::fabs(num);
  const std::string text = fl == -1  ? engine::numbers::formatNumber(magnitude, 0)
                           : fl == 0 ? engine::numbers::formatFixed(magnitude, 1)
                                     : engine::numbers::formatNumber(magnitude, 1);
  // 12.5 with fl 0 uses five pictures: sign, 1, 2, point, 5.
  show(kSignSprite);
  for (char c : text) {
    // Group separators have no picture; callers stay below a thousand.
    if (c == '.')
      show(kPointSprite);
    else if (c >= '0' && c <= '9')
      show(c - '0');
  }
}

engine::Image* NumberEffect::getCurNum() {
  if (loopNumIdx >= static_cast<int>(number.size())) return nullptr;
  return number[loopNumIdx++].get();
}

void NumberEffect::EffectStart(const std::string* /*numberText*/, float /*prevValue*/,
                               float /*afterValue*/, float factorValue, float /*delay*/) {
  setAlpha(1);
  startRoutine(floatUp(factorValue));
}

void NumberEffect::show(int spriteIndex) {
  engine::Image* digit = getCurNum();
  if (!digit) return;
  digit->setSprite(ImageLoader::numSprite[static_cast<std::size_t>(spriteIndex)]);
  digit->setEnabled(true);
}

void NumberEffect::setAlpha(float alpha) {
  if (auto* group = curGroup.get()) group->setAlpha(alpha);
}

// factor must be above 0, or t never reaches 1 and the routine does not end.
engine::Routine NumberEffect::floatUp(float factor) {
  float t = 0;
  const engine::Vec2 start = object()->anchoredPosition();
  float y = start.y;
  while (t < 1) {
    const float dt = engine::Time::deltaTime();
    // With factor 2, t reaches 1 after half a second; y gains 40 times each step of t, so rise and
    // fade keep the same pace.
    t += dt * factor;
    float alpha = 1 - t;
    y += dt * kRise * factor;
    // The last pass has t at 1 or more, so even a long frame comes through here and leaves the
    // object hidden at its first height.
    if (t > 0.95f) {
      y = firstPos.y;
      alpha = 0;
    }
    setAlpha(alpha);
    object()->setAnchoredPosition({ start.x, y });
    co_await engine::wait::nextFrame();
  }
}
