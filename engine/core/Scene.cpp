/*
 * Creates a scene's roots through the world and looks objects up by path from those roots.
 */
#include "engine/core/Scene.h"

#include "engine/core/Console.h"
#include "engine/core/World.h"

namespace engine {

Object* Scene::createRoot(std::string name) {
  return detail::world().newObject(std::move(name), nullptr, this);
}

Object* Scene::tryFind(std::string_view path) const {
  const auto segs = detail::pathSegments(path);
  if (segs.empty()) return nullptr;
  // Root names may repeat: for "a/b", if the first root "a" has no "b" below it, the next "a" is
  // tried.
  for (Object* r : m_roots)
    if (r->name() == segs[0])
      if (Object* found = detail::descendPath(r, segs, 1)) return found;
  return nullptr;
}

Object* Scene::find(std::string_view path) const {
  Object* o = tryFind(path);
  if (!o)
    Console::warning("find: nothing at '" + std::string(path) + "' in scene '" + m_name + "'");
  return o;
}

}  // namespace engine
