/*
 * Builds live objects from a JSON value or from compiled SceneData, in two passes. Builder::build
 * walks the entries depth first, makes each object with its components and queues the components'
 * "fields"; finish then binds expected children and applies the queue, so a field may refer to an
 * object that stands later in the file. Builder is a template over the node type, so both forms
 * follow one set of rules. buildRoots puts the result in a scene, buildOneTree leaves it detached.
 * createExpected stands apart from this path: it makes missing children, where bindExpected only
 * reports them.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneFaults.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper object nesting than any screen needs; bounds the recursion on
// hostile input.
constexpr int kMaxDepth = 128;

// Holds the one resolver behind setAssetResolver and assetResolver. It starts empty, and finish
// then hands the codecs a null resolver.
AssetResolver& resolverSlot() {
  static AssetResolver resolver;
  return resolver;
}

// The two forms a description comes in, behind one face: a parsed JSON
// value (fragments, and scene texts built directly) and a scene file's
// compiled form. `toJson` hands a field value to the component's codec.
class JsonNode {
public:
  // Keeps only the address, so the JSON value must outlive the node and each copy of it, including
  // those queued until finish.
  explicit JsonNode(const json& j) : m_j(&j) {}
  bool isObject() const { return m_j->is_object(); }
  bool isArray() const { return m_j->is_array(); }
  bool isString() const { return m_j->is_string(); }
  // Check isString first: get_ref throws on any other kind. The view points into the JSON value's
  // own text.
  std::string_view string() const { return m_j->get_ref<const std::string&>(); }
  // On a value that is not an object the library's find gives end(), so this returns an empty
  // optional instead of failing.
  std::optional<JsonNode> find(const char* key) const {
    auto it = m_j->find(key);
    if (it == m_j->end()) return std::nullopt;
    return JsonNode(*it);
  }
  template <class F>
  void forEachElement(F&& f) const {
    for (const json& e : *m_j) f(JsonNode(e));
  }
  template <class F>
  void forEachMember(F&& f) const {
    // Only for objects: key() throws on the iterator of an array, so callers test isObject before
    // walking members.
    for (auto it = m_j->begin(); it != m_j->end(); ++it)
      f(std::string_view(it.key()), JsonNode(it.value()));
  }
  const json& toJson() const { return *m_j; }

private:
  const json* m_j;
};

// One builder serves one load: call build for each root, then finish once when all of them exist.
// Queued fields are not cleared by finish, so a second call would apply them again.
template <class Node>
class Builder {
public:
  explicit Builder(std::string where) : m_where(std::move(where)) {}

  // Under `parent`, else as a root of `scene`, else detached.
  Object* build(const Node& j, Object* parent, Scene* scene, int depth) {
    if (!j.isObject()) {
      warn("", "an object entry is not a JSON object");
      return nullptr;
    }
    // Roots come in at depth 0, so depths 0 to 128 are built and an entry at 129 is dropped with
    // all below it. Its parent and its siblings are still built.
    if (depth > kMaxDepth) {
      warn("", "objects nested too deeply; the rest is skipped");
      return nullptr;
    }
    const ObjectKeys keys = objectKeys(j);
    std::string name = "Object";
    // The name is settled before the object is made, because the constructor calls below take it.
    // That is also why a warning here has no object path. A missing or unusable name leaves
    // "Object".
    if (const auto& n = keys.name) {
      if (n->isString())
        name = std::string(n->string());
      else
        warn("", "\"name\" is not a text");
    }
    auto& w = detail::world();
    // A parent outranks the scene. Children are built with a null scene and a non-null parent, so
    // only the outermost call can reach the other two cases.
    Object* o = parent  ? w.newObject(std::move(name), parent, nullptr)
                : scene ? w.newObject(std::move(name), nullptr, scene)
                        : w.newDetached(std::move(name));
    // Runs before the components are added, so they join an object whose tag, placement and
    // rectangle are already set.
    readObject(keys, *o);
    if (const auto& comps = keys.components) {
      if (comps->isArray())
        comps->forEachElement([&](const Node& c) { readComponent(c, *o); });
      else
        warn(o->path(), "\"components\" is not a list");
    }
    // Children come after their parent's own components. A child that cannot be built returns
    // null, which is ignored here, since build has already reported it.
    if (const auto& kids = keys.children) {
      if (kids->isArray())
        kids->forEachElement([&](const Node& k) { build(k, o, nullptr, depth + 1); });
      else
        warn(o->path(), "\"children\" is not a list");
    }
    return o;
  }

  // The expected children the scene holds are bound, each one it lacks is
  // a fault (unless the file points the child's field elsewhere); then the
  // file's field values, which win over those bindings.
  void finish(std::vector<Object*> roots, const std::function<Object*(std::string_view)>& lookup) {
    // Records which field names the file lists for each component. A name counts even if its value
    // later proves unreadable, so such a field still silences the fault for a missing expected
    // child.
    std::unordered_map<const Component*, std::vector<std::string>> fileFields;
    for (const Pending& p : m_pending)
      if (const Component* c = p.component.get())
        p.fields.forEachMember([&](std::string_view key, const Node&) {
          fileFields[c].emplace_back(key);
        });
    const auto setByFile = [&fileFields](const Component& c, const std::string& field) {
      const auto it = fileFields.find(&c);
      return it != fileFields.end() &&
             std::find(it->second.begin(), it->second.end(), field) != it->second.end();
    };
    for (Object* r : roots) SceneLoader::bindExpected(*r, m_where, setByFile);
    FieldContext ctx;
    ctx.lookup = lookup;
    const AssetResolver& resolver = SceneLoader::assetResolver();
    // The context takes a pointer to the shared resolver, or null when none is set, so a codec can
    // tell the two cases apart.
    ctx.resolver = resolver ? &resolver : nullptr;
    for (const Pending& p : m_pending) {
      // The queue holds handles, not raw pointers, so a component destroyed since its entry was
      // read is skipped here.
      Component* c = p.component.get();
      if (!c) continue;
      ctx.self = c->object();
      p.fields.forEachMember([&](std::string_view key, const Node& value) {
        const FieldInfo* f = c->type().field(key);
        if (!f) {
          warn(c->object()->path(), c->type().name + " has no field \"" + std::string(key) + "\"");
          return;
        }
        // One context serves all fields. Without this reset a field that fails without a message
        // would be reported with the text of an earlier failure.
        ctx.error.clear();
        bool ok = false;
        // An exception from a codec costs only the field at hand: it becomes that field's warning
        // and the walk goes on to the next one.
        try {
          QuickRead quick = QuickRead::Skipped;
          if constexpr (std::is_same_v<Node, SceneData::Value>)
            if (f->quick) quick = f->quick(*c, value, ctx);
          // A quick reader has three outcomes: Read is success, Skipped falls back to the full
          // JSON codec, and anything else is a failure for which the codec is not tried. For
          // JsonNode the value stays Skipped, so the codec always runs.
          ok = quick == QuickRead::Skipped ? f->read(*c, value.toJson(), ctx)
                                           : quick == QuickRead::Read;
        } catch (const std::exception& e) {
          ctx.error = e.what();
        }
        if (!ok)
          warn(c->object()->path(), c->type().name + "." + std::string(key) + ": " + ctx.error);
      });
    }
  }

private:
  // A component whose field values wait for finish. The node is a view, not a copy of the data, at
  // least for JsonNode, so the document must stay alive until then.
  struct Pending {
    Handle<Component> component;
    Node fields;
  };

  // What the file holds that cannot be used is a fault of the scene.
  void warn(const std::string& path, const std::string& what) {
    // The text is built as where, path, what: "fragment Cell/Icon: ..." with a path, and
    // "fragment: ..." when the path is empty because no object exists yet.
    SceneFaults::report(SceneFault::BrokenField,
                        m_where + (path.empty() ? "" : " " + path) + ": " + what);
  }

  using Member = std::optional<Node>;

  // The members of an object entry, found in one walk over them: an entry
  // has a handful of members, looked for by a dozen names, in every object
  // of every scene a battle builds.
  struct ObjectKeys {
    Member name, active, tag, position, rotation, quaternion, scale, rect, components, children;
  };
  // Sorts members by key length first, so a key is compared with at most three names: "rotation"
  // has 8 letters and is tried only against the three names of that length. A key of 7 letters
  // matches nothing. Unknown keys are passed over without a warning. A new key needs its name
  // under the case for its exact length.
  static ObjectKeys objectKeys(const Node& j) {
    ObjectKeys k;
    j.forEachMember([&k](std::string_view key, const Node& v) {
      Member* slot = nullptr;
      switch (key.size()) {
        case 3: slot = key == "tag" ? &k.tag : nullptr; break;
        case 4: slot = key == "name" ? &k.name : key == "rect" ? &k.rect : nullptr; break;
        case 5: slot = key == "scale" ? &k.scale : nullptr; break;
        case 6: slot = key == "active" ? &k.active : nullptr; break;
        case 8:
          slot = key == "position"   ? &k.position
                 : key == "rotation" ? &k.rotation
                 : key == "children" ? &k.children
                                     : nullptr;
          break;
        case 10:
          slot = key == "components"   ? &k.components
                 : key == "quaternion" ? &k.quaternion
                                       : nullptr;
          break;
        default: break;
      }
      // If the walk meets the same key twice, the later value replaces the earlier one.
      if (slot) *slot = v;
    });
    return k;
  }
  struct RectKeys {
    Member anchorMin, anchorMax, pivot, sizeDelta, size, anchoredPosition;
  };
  // Gathers the members first so that readRect can apply them in its own fixed order, whatever
  // order the file has them in.
  static RectKeys rectKeys(const Node& r) {
    RectKeys k;
    r.forEachMember([&k](std::string_view key, const Node& v) {
      Member* slot = key == "anchorMin"          ? &k.anchorMin
                     : key == "anchorMax"        ? &k.anchorMax
                     : key == "pivot"            ? &k.pivot
                     : key == "sizeDelta"        ? &k.sizeDelta
                     : key == "size"             ? &k.size
                     : key == "anchoredPosition" ? &k.anchoredPosition
                                                 : nullptr;
      if (slot) *slot = v;
    });
    return k;
  }

  // Returns false both for an absent member and for an unreadable one, but warns only about the
  // latter. Callers use `out` only on true, so a value left half written by a failed read never
  // reaches the object.
  template <class T>
  bool read(const Member& v, const char* key, T& out, const Object& o) {
    if (!v) return false;
    FieldContext ctx;
    QuickRead quick = QuickRead::Skipped;
    if constexpr (std::is_same_v<Node, SceneData::Value>) quick = FieldQuick<T>::read(*v, out, ctx);
    if (quick == QuickRead::Read ||
        (quick == QuickRead::Skipped && FieldCodec<T>::read(v->toJson(), out, ctx)))
      return true;
    warn(o.path(), std::string("\"") + key + "\": " + ctx.error);
    return false;
  }
  // Looks the key up first, for entries that are not gathered into a key struct, such as a
  // component's "enabled".
  template <class T>
  bool read(const Node& j, const char* key, T& out, const Object& o) {
    return read(j.find(key), key, out, o);
  }

  // Each setter runs only for a member that is present and readable, so everything else keeps what
  // the new object started with.
  void readObject(const ObjectKeys& k, Object& o) {
    bool active = true;
    if (read(k.active, "active", active, o)) o.setActive(active);
    std::string tag;
    if (read(k.tag, "tag", tag, o)) o.setTag(std::move(tag));
    Vec3 v;
    if (read(k.position, "position", v, o)) o.setLocalPosition(v);
    if (read(k.rotation, "rotation", v, o)) o.setLocalEulerAngles(v);
    // Applied after "rotation", so when an entry has both, a readable quaternion replaces the
    // Euler angles. An unreadable one leaves them standing.
    if (const auto& q = k.quaternion) {
      static const char* const names[] = { "x", "y", "z", "w" };
      float f[4] = { 0, 0, 0, 1 };
      FieldContext ctx;
      if (detail::readFloats(q->toJson(), f, 4, 4, names, ctx))
        o.setLocalRotation({ f[0], f[1], f[2], f[3] });
      else
        warn(o.path(), "\"quaternion\": " + ctx.error);
    }
    Vec3 s { 1, 1, 1 };
    if (read(k.scale, "scale", s, o)) o.setLocalScale(s);
    // Comes after the position is set, because turning the object into a rectangle must start from
    // it. The last argument asks only whether "position" is present: an unreadable one still
    // counts and keeps the rectangle from being moved to its anchors.
    if (const auto& r = k.rect) readRect(*r, o, !k.position);
  }

  // Without a "position", a rectangle starts at its anchors: making it a
  // rectangle keeps its local position, which under a parent whose pivot is
  // off centre is not the anchored position 0.
  void readRect(const Node& r, Object& o, bool atAnchors) {
    if (!r.isObject()) {
      warn(o.path(), "\"rect\" is not a JSON object");
      return;
    }
    o.makeRect();
    // Must precede the reads below, so that an "anchoredPosition" in the file replaces this zero
    // and not the other way round.
    if (atAnchors) o.setAnchoredPosition3D({});
    const RectKeys k = rectKeys(r);
    Vec2 v;
    if (read(k.anchorMin, "anchorMin", v, o)) o.setAnchorMin(v);
    if (read(k.anchorMax, "anchorMax", v, o)) o.setAnchorMax(v);
    if (read(k.pivot, "pivot", v, o)) o.setPivot(v);
    if (read(k.sizeDelta, "sizeDelta", v, o)) o.setSizeDelta(v);
    // Follows "sizeDelta", so if a file gives both, "size" has the last word.
    if (read(k.size, "size", v, o)) o.setSize(v.x, v.y);
    // Starts from the present value instead of a fresh vector, so any part the codec leaves
    // untouched keeps its current number.
    Vec3 p = o.anchoredPosition3D();
    if (read(k.anchoredPosition, "anchoredPosition", p, o)) o.setAnchoredPosition3D(p);
  }

  // Adds the component at once but only queues its "fields": the objects they refer to may not be
  // built yet.
  void readComponent(const Node& c, Object& o) {
    if (!c.isObject()) {
      warn(o.path(), "a component entry is not a JSON object");
      return;
    }
    const auto t = c.find("type");
    if (!t || !t->isString()) {
      warn(o.path(), "a component without a \"type\"");
      return;
    }
    const ComponentType* type = ComponentRegistry::find(t->string());
    if (!type) {
      warn(o.path(), "unknown component type \"" + std::string(t->string()) + "\"");
      return;
    }
    Component* made = o.addComponent(*type);
    // Without a component there is nothing to enable or fill, so the rest of the entry is passed
    // over.
    if (!made) return;
    bool enabled = true;
    if (read(c, "enabled", enabled, o)) made->setEnabled(enabled);
    if (const auto f = c.find("fields")) {
      if (f->isObject())
        m_pending.push_back({ Handle<Component>(made), *f });
      else
        warn(o.path(), type->name + ": \"fields\" is not a JSON object");
    }
  }

  std::string m_where;
  // In build order: an object's components as listed, then those of its children. finish applies
  // fields in this same order.
  std::vector<Pending> m_pending;
};

// Every component of a scene or fragment must be copyable: list cells and
// effects are copies, and a copy made anew would show empty fields. Names
// each one that is not, with its object; empty when all are.
std::string uncopyable(const std::vector<Object*>& roots) {
  std::string found;
  for (Object* r : roots)
    r->visit(true, [&found](Object& o) {
      for (const auto& c : o.components())
        if (!c->type().clone)
          found += (found.empty() ? "" : ", ") + c->type().name + " on " + o.path();
    });
  if (found.empty()) return found;
  found = "cannot be copied: " + found;
  // Reports a single fault for the whole build, however many components are listed. The same text
  // goes back to the caller as its error, for example "cannot be copied: Foo on Root/Bar, Baz on
  // Root".
  SceneFaults::report(SceneFault::Uncopyable, found, LogLevel::Error);
  return found;
}

// Follows the path from `base` and makes only the segments that are missing: for "a/b" with "a"
// present, only "b" is new. A path without segments gives `base` itself.
Object* makePath(Object& base, std::string_view path) {
  Object* cur = &base;
  for (std::string_view seg : detail::pathSegments(path)) {
    Object* next = cur->findChild(seg);
    if (!next) {
      next = detail::world().newObject(std::string(seg), cur, nullptr);
      // A child made under a rectangle becomes one too. The next segment then sees a rectangle as
      // its parent, so a whole new chain follows suit.
      if (cur->hasRect()) next->makeRect();
    }
    cur = next;
  }
  return cur;
}

// The component type an expected child must carry; null for a plain one.
const ComponentType* expectedType(const Component& owner, const ExpectedChild& e,
                                  const Object& target) {
  // A type given directly wins over a type name, which is looked up only when the pointer is null.
  // An unknown name gives a warning and null, so the child is then treated as a plain one.
  if (e.component || e.componentType.empty()) return e.component;
  const ComponentType* t = ComponentRegistry::find(e.componentType);
  if (!t)
    Console::warning(owner.type().name + " expects unknown component type \"" + e.componentType +
                     "\" at " + target.path());
  return t;
}

}  // namespace

// Replaces the resolver for every later build. Passing an empty one turns asset lookup off again.
void SceneLoader::setAssetResolver(AssetResolver resolver) {
  resolverSlot() = std::move(resolver);
}

const AssetResolver& SceneLoader::assetResolver() {
  return resolverSlot();
}

bool SceneLoader::buildScene(std::string_view text, Scene& scene, std::string* error) {
  // The last argument turns exceptions off, so malformed text yields a discarded value to test
  // for. The document is local, yet it outlives the build, whose nodes point into it.
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "not valid JSON";
    return false;
  }
  return buildParsedScene(doc, scene, error);
}

namespace {

// Shared by both scene forms. Shape errors are found before anything is built; the copy check
// comes last, and a false from it does not take the objects back out of the scene.
template <class Node>
bool buildRoots(const Node& doc, bool isObject, Scene& scene, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!isObject) return fail("a scene file is a JSON object");
  const auto objects = doc.find("objects");
  if (!objects || !objects->isArray()) return fail("a scene file needs an \"objects\" list");
  Builder<Node> b("scene '" + scene.name() + "'");
  std::vector<Object*> roots;
  objects->forEachElement([&](const Node& o) {
    // A root that cannot be built is left out and the others go on. An empty list is valid and
    // builds nothing.
    if (Object* r = b.build(o, nullptr, &scene, 0)) roots.push_back(r);
  });
  // By now all roots are in the scene, so a path in any component's fields can name any of them.
  b.finish(roots, [&scene](std::string_view path) { return scene.tryFind(path); });
  if (std::string why = uncopyable(roots); !why.empty()) return fail(std::move(why));
  return true;
}

}  // namespace

bool SceneLoader::buildParsedScene(const nlohmann::json& doc, Scene& scene, std::string* error) {
  return buildRoots(JsonNode(doc), doc.is_object(), scene, error);
}

bool SceneLoader::buildSceneData(const SceneData& data, Scene& scene, std::string* error) {
  const SceneData::Value root = data.root();
  return buildRoots(root, root.isObject(), scene, error);
}

namespace {

// Builds with neither parent nor scene, so the tree is detached and the caller receives the only
// way to reach it.
template <class Node>
Object* buildOneTree(const Node& object, bool isObject, std::string* error) {
  if (!isObject) {
    if (error) *error = "a fragment's root is not a JSON object";
    return nullptr;
  }
  Builder<Node> b("fragment");
  Object* root = b.build(object, nullptr, nullptr, 0);
  if (!root) {
    if (error) *error = "a fragment's root cannot be built";
    return nullptr;
  }
  // There is no scene to search, so the path's first segment must be the root's own name and the
  // search goes on from the second. With a root "Cell", "Cell/Icon" looks for "Icon" below it,
  // while "Icon" alone finds nothing.
  b.finish({ root }, [root](std::string_view path) -> Object* {
    const auto segs = detail::pathSegments(path);
    if (segs.empty() || segs[0] != root->name()) return nullptr;
    return detail::descendPath(root, segs, 1);
  });
  if (std::string why = uncopyable({ root }); !why.empty()) {
    // No scene owns a detached tree, so it has to be dropped here before null is returned.
    detail::World::dropDetached(*root);
    if (error) *error = std::move(why);
    return nullptr;
  }
  return root;
}

}  // namespace

Object* SceneLoader::buildTree(const nlohmann::json& object, std::string* error) {
  return buildOneTree(JsonNode(object), object.is_object(), error);
}

Object* SceneLoader::buildTreeData(const SceneData& object, std::string* error) {
  const SceneData::Value root = object.root();
  return buildOneTree(root, root.isObject(), error);
}

// Works through a queue that starts with the components already in the tree. Each component it
// adds joins the end, so children expected by those are made as well; it ends once no added
// component expects a further component that is missing.
void SceneLoader::createExpected(Object& root) {
  std::deque<Handle<Component>> work;
  root.visit(true, [&](Object& o) {
    for (const auto& c : o.components()) work.emplace_back(c.get());
  });
  while (!work.empty()) {
    Component* c = work.front().get();
    work.pop_front();
    // Adding or binding can run other code, so a queued component may be gone by its turn; the
    // handle then reads as null.
    if (!c || !c->object()) continue;
    for (const ExpectedChild& e : c->type().expected) {
      Object* target = makePath(*c->object(), e.path);
      const ComponentType* t = expectedType(*c, e, *target);
      // An existing component that satisfies the type is kept, so running this again on a complete
      // tree adds nothing.
      if (t && !t->findOn(*target))
        if (Component* made = target->addComponent(*t)) work.emplace_back(made);
      if (e.bind) e.bind(*c, *target);
    }
  }
}

// Reports what is missing and binds what is there, without making anything. finish calls it before
// applying file fields, so a field set in both ways ends with the file's value.
void SceneLoader::bindExpected(Object& root, std::string_view where,
                               const std::function<bool(const Component&, const std::string&)>&
                                   setByFile) {
  const std::string prefix = where.empty() ? std::string() : std::string(where) + " ";
  root.visit(true, [&](Object& o) {
    for (const auto& owned : o.components()) {
      Component& c = *owned;
      for (const ExpectedChild& e : c.type().expected) {
        // True only if the expected child fills a named field and the callback says the file sets
        // it. Without a callback each gap is reported.
        const bool pointedElsewhere = !e.field.empty() && setByFile && setByFile(c, e.field);
        Object* target = detail::descendPath(&o, detail::pathSegments(e.path), 0);
        // The type is looked up even when the child is missing, so that the fault can name it. The
        // owner then stands in as the place for an unknown-type warning.
        const ComponentType* t = expectedType(c, e, target ? *target : o);
        if (!target) {
          if (!pointedElsewhere)
            SceneFaults::report(SceneFault::MissingObject,
                                prefix + o.path() + ": " + c.type().name + " expects '" + e.path +
                                    "'" + (t ? " (" + t->name + ")" : std::string()) +
                                    ", which is not there");
          continue;
        }
        if (t && !t->findOn(*target) && !pointedElsewhere)
          SceneFaults::report(SceneFault::MissingComponent, prefix + target->path() + " has no " +
                                                                t->name + ", which " +
                                                                c.type().name + " expects");
        // Runs for any child found, even if it lacks the expected component or the file sets the
        // field itself.
        if (e.bind) e.bind(c, *target);
      }
    }
  });
}

}  // namespace engine
