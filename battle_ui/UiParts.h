#pragma once
// Small steps the battle interface repeats: finding its scene objects by
// path (a miss is logged and skipped, never dereferenced), showing and
// hiding them, writing texts and texts by key.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
class Scene;
class Text;
}  // namespace engine

namespace uiparts {

// The object at the path inside the scene (from its roots; a leading "/"
// is allowed), or in every loaded scene without one; a miss logs one line
// naming the path and gives null.
engine::Object* find(std::string_view path, const engine::Scene* in = nullptr);
// The scene of the component's object; null without one.
const engine::Scene* sceneOf(const engine::Component* c);
// A child below the object; a miss (or no object) logs and gives null.
engine::Object* child(engine::Object* parent, std::string_view path);

void show(const engine::ObjectHandle& o, bool on);
inline void show(engine::Object* o, bool on) {
  if (o) o->setActive(on);
}
bool shown(const engine::ObjectHandle& o);

engine::Text* textOf(engine::Object* o);
void setText(engine::Object* o, const std::string& text);
inline void setText(const engine::ObjectHandle& o, const std::string& text) {
  setText(o.get(), text);
}

// The localised text of the key, "" when the table lacks it.
std::string tr(std::string_view key, const std::vector<std::string>& args = {});

}  // namespace uiparts
