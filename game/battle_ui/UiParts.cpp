/*
 * Helpers that take null objects and pass the miss on as null, false or no action, so that calls
 * can be chained without checks between them.
 */
#include "battle_ui/UiParts.h"

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "shell/L.h"

namespace uiparts {

engine::Object* find(std::string_view path, const engine::Scene* in) {
  engine::Object* o = in ? in->tryFind(path) : engine::Engine::get().tryFind(path);
  if (!o) engine::Console::info("battle interface: nothing at " + std::string(path));
  return o;
}

// The log line includes the parent's name: "gold" under "Top" is reported as "Top/gold", and
// without a parent just as "gold".
engine::Object* child(engine::Object* parent, std::string_view path) {
  engine::Object* o = parent ? parent->tryFind(path) : nullptr;
  if (!o)
    engine::Console::info("battle interface: nothing at " +
                          (parent ? parent->name() + "/" : std::string()) + std::string(path));
  return o;
}

// A null result handed on to find() widens its search from one scene to the whole engine.
const engine::Scene* sceneOf(const engine::Component* c) {
  return c && c->object() ? c->object()->scene() : nullptr;
}

void show(const engine::ObjectHandle& o, bool on) {
  show(o.get(), on);
}

// Reads the object's own flag only, so an object under a hidden parent still counts as shown.
bool shown(const engine::ObjectHandle& o) {
  const engine::Object* obj = o.get();
  return obj && obj->activeSelf();
}

engine::Text* textOf(engine::Object* o) {
  return o ? o->getComponent<engine::Text>() : nullptr;
}

// An object without a Text is skipped silently, unlike a miss in find().
void setText(engine::Object* o, const std::string& text) {
  if (engine::Text* t = textOf(o)) t->setText(text);
}

std::string tr(std::string_view key, const std::vector<std::string>& args) {
  return (args.empty() ? L::get(key) : L::get(key, args)).value_or(std::string());
}

}  // namespace uiparts
