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

// Shows or hides the object; one already shown or hidden as asked (in the
// hierarchy as well) is left alone, as the per-frame callers mostly ask
// for what is there.
inline void show(engine::Object* o, bool on) {
  if (o && (o->activeSelf() != on || o->activeInHierarchy() != on)) o->setActive(on);
}
void show(const engine::ObjectHandle& o, bool on);
bool shown(const engine::ObjectHandle& o);

engine::Text* textOf(engine::Object* o);
void setText(engine::Object* o, const std::string& text);
inline void setText(const engine::ObjectHandle& o, const std::string& text) {
  setText(o.get(), text);
}

// The first component T of the object a handle names, kept from one call
// to the next: looked up again only when the handle names another object
// or the component kept is gone. For what a frame reads again and again.
template <class T>
class ComponentOf {
public:
  T* get(const engine::ObjectHandle& h) {
    engine::Object* o = h.get();
    if (!o) return nullptr;
    if (!(m_of == h) || !m_component.alive()) {
      m_of = h;
      m_component = o->getComponent<T>();
    }
    return m_component.get();
  }

private:
  engine::ObjectHandle m_of;
  engine::Handle<T> m_component;
};

// The localised text of the key, "" when the table lacks it.
std::string tr(std::string_view key, const std::vector<std::string>& args = {});

}  // namespace uiparts
