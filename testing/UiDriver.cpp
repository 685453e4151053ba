/*
 * Finds scene objects by path, then acts on their components or reads them for a test. click() and
 * tap() send a pointer press through Input at a screen position and step the engine, so what lies
 * on top matters; invokeClick(), type(), setInputText() and submit() call the component directly
 * and run no steps themselves. Failed actions return false and failed reads nullopt, with the
 * reason passed through fail().
 */
#include "testing/UiDriver.h"

#include <utility>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace testkit {

using engine::Object;

// Holds one reason at a time: a second failure overwrites the first, though both reach the
// console.
void UiDriver::fail(std::string why) {
  m_error = std::move(why);
  engine::Console::warning("UiDriver: " + m_error);
}

Object* UiDriver::find(std::string_view path) {
  Object* base = m_base.get();
  Object* o = nullptr;
  // A relative path is looked up under the base only, with no second try from the engine's root. A
  // leading '/', an empty path or a base that is gone goes to the engine.
  if (!path.empty() && path.front() != '/' && base)
    o = base->tryFind(path);
  else
    o = engine::Engine::get().tryFind(path);
  if (!o) fail("nothing at '" + std::string(path) + "'");
  return o;
}

engine::Button* UiDriver::button(std::string_view path) {
  return get<engine::Button>(path);
}

engine::InputField* UiDriver::input(std::string_view path) {
  return get<engine::InputField>(path);
}

// Success is judged by the button's own counter, not by the press being sent: with 3 clicks
// before, it must read 4 or more afterwards.
bool UiDriver::click(std::string_view path) {
  engine::Button* b = button(path);
  if (!b) return false;
  const Object& o = *b->object();
  const auto centre = o.hasRect() ? engine::HitTest::screenCenter(o) : std::nullopt;
  if (!centre || o.width() <= 0 || o.height() <= 0) {
    fail(std::string(path) + ": the button has no place on a canvas; use invokeClick");
    return false;
  }
  const int before = b->clickCount();
  // The steps run by clickAt() may destroy the button, so it is reached again through a handle,
  // not through `b`.
  const engine::Handle<engine::Button> handle = b;
  clickAt(*centre);
  engine::Button* after = handle.get();
  if (after && after->clickCount() > before) return true;
  fail(std::string(path) + ": the click did not reach the button");
  return false;
}

void UiDriver::clickAt(engine::Vec2 screen) {
  pressAt(screen);
  m_stepper.step(2);
}

// Only queues the press and release; the caller must step the engine before looking for an effect,
// as clickAt() does.
void UiDriver::pressAt(engine::Vec2 screen) {
  auto& input = engine::Input::current();
  input.pointerDown(screen.x, screen.y);
  input.pointerUp(screen.x, screen.y);
}

namespace {

// The centre of the object's rectangle on the screen, when it has one.
std::optional<engine::Vec2> centreOf(const Object& target) {
  if (!target.hasRect() || target.width() <= 0 || target.height() <= 0) return std::nullopt;
  return engine::HitTest::screenCenter(target);
}

}  // namespace

// Returns why a tap at the target's centre would miss it, or an empty string when it would land.
// The order of the checks decides which reason is reported when several apply.
std::string UiDriver::refusal(const Object& target) {
  const std::string name = target.path();
  if (!target.activeInHierarchy()) return name + ": inactive";
  // An object without a Selectable passes, so plain objects can be tapped too.
  if (const auto* s = target.getComponent<engine::Selectable>();
      s && (!s->isActiveAndEnabled() || !s->isInteractable()))
    return name + ": not interactable";
  const auto centre = centreOf(target);
  if (!centre) return name + ": no place on a canvas";
  // A list row scrolled out of view is clipped first (it may lie off the
  // screen too): a drag of its list brings it back.
  for (const Object* o = target.parent(); o; o = o->parent())
    if (const auto* scroll = o->getComponent<engine::ScrollRect>())
      if (const Object* mask = scroll->viewport();
          mask && !engine::HitTest::contains(*mask, *centre))
        return name + ": clipped by the mask " + mask->path();
  // The edges count as on screen: at a width of 1280, x = 1280 passes and x = 1281 is refused.
  const engine::Vec2 screen = engine::Screen::size();
  if (centre->x < 0 || centre->y < 0 || centre->x > screen.x || centre->y > screen.y)
    return name + ": off screen";
  const auto hits = engine::HitTest::raycastAll(*centre);
  if (hits.empty()) return name + ": nothing to tap at its centre";
  // A hit on a descendant counts as the target, such as a label inside a button; a front hit
  // outside its subtree means that something covers it.
  for (const Object* o = hits.front().object; o; o = o->parent())
    if (o == &target) return {};
  return name + ": under " + hits.front().object->path();
}

// `why` may be null and is written only on refusal. An empty refusal means that refusal() already
// found a centre.
std::optional<engine::Vec2> UiDriver::tapPoint(const Object& target, std::string* why) {
  std::string refused = refusal(target);
  if (refused.empty()) return centreOf(target);
  if (why) *why = std::move(refused);
  return std::nullopt;
}

bool UiDriver::tap(const Object& target) {
  std::string why;
  const auto at = tapPoint(target, &why);
  if (!at) {
    fail(why);
    return false;
  }
  clickAt(*at);
  return true;
}

bool UiDriver::invokeClick(std::string_view path) {
  engine::Button* b = button(path);
  if (!b) return false;
  if (b->click()) return true;
  fail(std::string(path) + ": the button does not take clicks now");
  return false;
}

bool UiDriver::type(std::string_view path, std::string_view text) {
  engine::InputField* f = input(path);
  if (!f) return false;
  if (f->typeText(text)) return true;
  fail(std::string(path) + ": the field does not take input now");
  return false;
}

// Unlike type(), true means only that the field was found.
bool UiDriver::setInputText(std::string_view path, std::string text) {
  engine::InputField* f = input(path);
  if (!f) return false;
  f->setText(std::move(text));
  return true;
}

bool UiDriver::submit(std::string_view path) {
  engine::InputField* f = input(path);
  if (!f) return false;
  if (f->submit()) return true;
  fail(std::string(path) + ": the field does not take input now");
  return false;
}

std::optional<std::string> UiDriver::text(std::string_view path) {
  Object* o = find(path);
  if (!o) return std::nullopt;
  // The first component found wins, so an object with both a Text and an InputField gives the
  // Text's string.
  if (auto* t = o->getComponent<engine::Text>()) return t->text();
  if (auto* t = o->getComponent<engine::TextMesh>()) return t->text();
  if (auto* f = o->getComponent<engine::InputField>()) return f->text();
  fail(std::string(path) + ": no text there");
  return std::nullopt;
}

std::optional<std::string> UiDriver::spriteName(std::string_view path) {
  Object* o = find(path);
  if (!o) return std::nullopt;
  if (auto* i = o->getComponent<engine::Image>()) {
    // The active sprite's name goes first; the image's own sprite name is used only when there is
    // none.
    if (auto s = i->activeSprite()) return s->name();
    return i->spriteName();
  }
  if (auto* r = o->getComponent<engine::SpriteRenderer>()) return r->spriteName();
  fail(std::string(path) + ": no image there");
  return std::nullopt;
}

std::optional<engine::Color> UiDriver::color(std::string_view path) {
  Object* o = find(path);
  if (!o) return std::nullopt;
  if (auto* g = o->getComponent<engine::Graphic>()) return g->color();
  if (auto* t = o->getComponent<engine::TextMesh>()) return t->color();
  if (auto* r = o->getComponent<engine::SpriteRenderer>()) return r->color();
  fail(std::string(path) + ": nothing coloured there");
  return std::nullopt;
}

std::optional<bool> UiDriver::isActive(std::string_view path) {
  Object* o = find(path);
  if (!o) return std::nullopt;
  return o->activeInHierarchy();
}

// Ignores the parents: an object switched on under an inactive parent gives true here and false
// from isActive().
std::optional<bool> UiDriver::isActiveSelf(std::string_view path) {
  Object* o = find(path);
  if (!o) return std::nullopt;
  return o->activeSelf();
}

std::optional<bool> UiDriver::isInteractable(std::string_view path) {
  Object* o = find(path);
  if (!o) return std::nullopt;
  // Narrower than the test in refusal(), which also needs the component active and enabled, so
  // true here doesn't promise that a tap will work.
  if (auto* s = o->getComponent<engine::Selectable>()) return s->isInteractable();
  fail(std::string(path) + ": nothing interactable there");
  return std::nullopt;
}

}  // namespace testkit
