#include "engine/core/SceneLoader.h"

#include <deque>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper object nesting than any screen needs; bounds the recursion on
// hostile input.
constexpr int kMaxDepth = 128;

AssetResolver& resolverSlot() {
  static AssetResolver resolver;
  return resolver;
}

const json* member(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

class Builder {
public:
  explicit Builder(std::string where) : m_where(std::move(where)) {}

  // Under `parent`, else as a root of `scene`, else detached.
  Object* build(const json& j, Object* parent, Scene* scene, int depth) {
    if (!j.is_object()) {
      warn("", "an object entry is not a JSON object");
      return nullptr;
    }
    if (depth > kMaxDepth) {
      warn("", "objects nested too deeply; the rest is skipped");
      return nullptr;
    }
    std::string name = "Object";
    if (const json* n = member(j, "name")) {
      if (n->is_string())
        name = n->get<std::string>();
      else
        warn("", "\"name\" is not a text");
    }
    auto& w = detail::world();
    Object* o = parent  ? w.newObject(std::move(name), parent, nullptr)
                : scene ? w.newObject(std::move(name), nullptr, scene)
                        : w.newDetached(std::move(name));
    readObject(j, *o);
    if (const json* comps = member(j, "components")) {
      if (comps->is_array())
        for (const json& c : *comps) readComponent(c, *o);
      else
        warn(o->path(), "\"components\" is not a list");
    }
    if (const json* kids = member(j, "children")) {
      if (kids->is_array())
        for (const json& k : *kids) build(k, o, nullptr, depth + 1);
      else
        warn(o->path(), "\"children\" is not a list");
    }
    return o;
  }

  // Expected children, then the file's field values (which win over the
  // expected-child bindings).
  void finish(std::vector<Object*> roots, const std::function<Object*(std::string_view)>& lookup) {
    for (Object* r : roots) SceneLoader::createExpected(*r);
    FieldContext ctx;
    ctx.lookup = lookup;
    const AssetResolver& resolver = SceneLoader::assetResolver();
    ctx.resolver = resolver ? &resolver : nullptr;
    for (const Pending& p : m_pending) {
      Component* c = p.component.get();
      if (!c) continue;
      ctx.self = c->object();
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const FieldInfo* f = c->type().field(it.key());
        if (!f) {
          warn(c->object()->path(), c->type().name + " has no field \"" + it.key() + "\"");
          continue;
        }
        ctx.error.clear();
        bool ok = false;
        try {
          ok = f->read(*c, it.value(), ctx);
        } catch (const std::exception& e) {
          ctx.error = e.what();
        }
        if (!ok) warn(c->object()->path(), c->type().name + "." + it.key() + ": " + ctx.error);
      }
    }
  }

private:
  struct Pending {
    Handle<Component> component;
    const json* fields { nullptr };
  };

  void warn(const std::string& path, const std::string& what) {
    Console::warning(m_where + (path.empty() ? "" : " " + path) + ": " + what);
  }

  template <class T>
  bool read(const json& j, const char* key, T& out, const Object& o) {
    const json* v = member(j, key);
    if (!v) return false;
    FieldContext ctx;
    if (FieldCodec<T>::read(*v, out, ctx)) return true;
    warn(o.path(), std::string("\"") + key + "\": " + ctx.error);
    return false;
  }

  void readObject(const json& j, Object& o) {
    bool active = true;
    if (read(j, "active", active, o)) o.setActive(active);
    std::string tag;
    if (read(j, "tag", tag, o)) o.setTag(std::move(tag));
    Vec3 v;
    if (read(j, "position", v, o)) o.setLocalPosition(v);
    if (read(j, "rotation", v, o)) o.setLocalEulerAngles(v);
    if (const json* q = member(j, "quaternion")) {
      static const char* const names[] = { "x", "y", "z", "w" };
      float f[4] = { 0, 0, 0, 1 };
      FieldContext ctx;
      if (detail::readFloats(*q, f, 4, 4, names, ctx))
        o.setLocalRotation({ f[0], f[1], f[2], f[3] });
      else
        warn(o.path(), "\"quaternion\": " + ctx.error);
    }
    Vec3 s { 1, 1, 1 };
    if (read(j, "scale", s, o)) o.setLocalScale(s);
    if (const json* r = member(j, "rect")) readRect(*r, o);
  }

  void readRect(const json& r, Object& o) {
    if (!r.is_object()) {
      warn(o.path(), "\"rect\" is not a JSON object");
      return;
    }
    o.makeRect();
    Vec2 v;
    if (read(r, "anchorMin", v, o)) o.setAnchorMin(v);
    if (read(r, "anchorMax", v, o)) o.setAnchorMax(v);
    if (read(r, "pivot", v, o)) o.setPivot(v);
    if (read(r, "sizeDelta", v, o)) o.setSizeDelta(v);
    if (read(r, "size", v, o)) o.setSize(v.x, v.y);
    Vec3 p = o.anchoredPosition3D();
    if (read(r, "anchoredPosition", p, o)) o.setAnchoredPosition3D(p);
  }

  void readComponent(const json& c, Object& o) {
    if (!c.is_object()) {
      warn(o.path(), "a component entry is not a JSON object");
      return;
    }
    const json* t = member(c, "type");
    if (!t || !t->is_string()) {
      warn(o.path(), "a component without a \"type\"");
      return;
    }
    const ComponentType* type = ComponentRegistry::find(t->get_ref<const std::string&>());
    if (!type) {
      warn(o.path(), "unknown component type \"" + t->get<std::string>() + "\"");
      return;
    }
    Component* made = o.addComponent(*type);
    if (!made) return;
    bool enabled = true;
    if (read(c, "enabled", enabled, o)) made->setEnabled(enabled);
    if (const json* f = member(c, "fields")) {
      if (f->is_object())
        m_pending.push_back({ Handle<Component>(made), f });
      else
        warn(o.path(), type->name + ": \"fields\" is not a JSON object");
    }
  }

  std::string m_where;
  std::vector<Pending> m_pending;
};

Object* makePath(Object& base, std::string_view path) {
  Object* cur = &base;
  for (std::string_view seg : detail::pathSegments(path)) {
    Object* next = cur->findChild(seg);
    if (!next) {
      next = detail::world().newObject(std::string(seg), cur, nullptr);
      if (cur->hasRect()) next->makeRect();
    }
    cur = next;
  }
  return cur;
}

}  // namespace

void SceneLoader::setAssetResolver(AssetResolver resolver) {
  resolverSlot() = std::move(resolver);
}

const AssetResolver& SceneLoader::assetResolver() {
  return resolverSlot();
}

bool SceneLoader::buildScene(std::string_view text, Scene& scene, std::string* error) {
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "not valid JSON";
    return false;
  }
  return buildParsedScene(doc, scene, error);
}

bool SceneLoader::buildParsedScene(const nlohmann::json& doc, Scene& scene, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!doc.is_object()) return fail("a scene file is a JSON object");
  const json* objects = member(doc, "objects");
  if (!objects || !objects->is_array()) return fail("a scene file needs an \"objects\" list");
  Builder b("scene '" + scene.name() + "'");
  std::vector<Object*> roots;
  for (const json& o : *objects)
    if (Object* r = b.build(o, nullptr, &scene, 0)) roots.push_back(r);
  b.finish(roots, [&scene](std::string_view path) { return scene.tryFind(path); });
  return true;
}

Object* SceneLoader::buildTree(const nlohmann::json& object, std::string* error) {
  if (!object.is_object()) {
    if (error) *error = "a fragment's root is not a JSON object";
    return nullptr;
  }
  Builder b("fragment");
  Object* root = b.build(object, nullptr, nullptr, 0);
  if (!root) {
    if (error) *error = "a fragment's root cannot be built";
    return nullptr;
  }
  b.finish({ root }, [root](std::string_view path) -> Object* {
    const auto segs = detail::pathSegments(path);
    if (segs.empty() || segs[0] != root->name()) return nullptr;
    return detail::descendPath(root, segs, 1);
  });
  return root;
}

void SceneLoader::createExpected(Object& root) {
  std::deque<Handle<Component>> work;
  root.visit(true, [&](Object& o) {
    for (const auto& c : o.components()) work.emplace_back(c.get());
  });
  while (!work.empty()) {
    Component* c = work.front().get();
    work.pop_front();
    if (!c || !c->object()) continue;
    for (const ExpectedChild& e : c->type().expected) {
      Object* target = makePath(*c->object(), e.path);
      const ComponentType* t = e.component;
      if (!t && !e.componentType.empty()) {
        t = ComponentRegistry::find(e.componentType);
        if (!t)
          Console::warning(c->type().name + " expects unknown component type \"" + e.componentType +
                           "\" at " + target->path());
      }
      if (t && !t->findOn(*target))
        if (Component* made = target->addComponent(*t)) work.emplace_back(made);
      if (e.bind) e.bind(*c, *target);
    }
  }
}

}  // namespace engine
