#pragma once
// Component types by name, for scene files. A registration names the type,
// lists the fields a scene may set (name and member) and the child objects
// the type expects:
//
//   ComponentRegistry::add<ResultPopup>("ResultPopup")
//       .field("title", &ResultPopup::title)          // int, float, text...
//       .field("icons", &ResultPopup::icons)          // std::vector<AssetRef<Sprite>>
//       .child("okButton", &ResultPopup::okButton, "bottom/ok")  // Handle<Button>
//       .expect("scroll/mask/content")
//       .executionOrder(-100);
//
// Supported field types: bool, integers, floats, std::string, enums (as
// integers), Vec2, Vec3, Quat (Euler degrees), Color, ObjectHandle and
// Handle<SomeComponent> (a path inside the scene), AssetRef<T> (an asset
// reference, resolved through the loader's resolver), and std::vector of any
// of these. Register at start-up, before scenes load; registering a name
// again replaces the earlier record's name binding.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// Turns an asset reference text from a scene file into the asset (engine/io
// provides one). Null when it cannot.
using AssetResolver =
    std::function<std::shared_ptr<Asset>(AssetKind kind, std::string_view reference)>;

// The asset kind a C++ asset type is decoded as; modules owning further asset
// types add specialisations.
template <class T>
struct AssetKindOf;
template <>
struct AssetKindOf<Texture> {
  static constexpr AssetKind value = AssetKind::Texture;
};
template <>
struct AssetKindOf<Sprite> {
  static constexpr AssetKind value = AssetKind::Sprite;
};
template <>
struct AssetKindOf<TextAsset> {
  static constexpr AssetKind value = AssetKind::Text;
};
template <>
struct AssetKindOf<AudioClip> {
  static constexpr AssetKind value = AssetKind::AudioClip;
};
template <>
struct AssetKindOf<Material> {
  static constexpr AssetKind value = AssetKind::Material;
};
template <>
struct AssetKindOf<Font> {
  static constexpr AssetKind value = AssetKind::Font;
};

// A reference to an asset from a scene file: the text as written, and the
// asset when a resolver found it.
template <class T>
struct AssetRef {
  std::string reference;
  std::shared_ptr<const T> asset;

  const T* get() const { return asset.get(); }
  const T* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
  bool operator==(const AssetRef& o) const = default;
};

// What a field reader may use.
struct FieldContext {
  // The object of the component being read.
  Object* self { nullptr };
  // Finds an object by a path inside the scene or fragment being loaded;
  // null when nothing is there.
  std::function<Object*(std::string_view path)> lookup;
  // Null when no resolver is set; references then keep only their text.
  const AssetResolver* resolver { nullptr };
  // Why the last read failed.
  std::string error;
};

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static bool read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
    if (j.is_boolean()) return out = j.get<bool>(), true;
    if (j.is_number_integer()) return out = j.get<std::int64_t>() != 0, true;
    ctx.error = "expected true or false";
    return false;
  }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static bool read(const nlohmann::json& j, T& out, FieldContext& ctx) {
    bool fits = false;
    T value {};
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      fits = std::in_range<T>(v);
      value = static_cast<T>(v);
    } else if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      fits = std::in_range<T>(v);
      value = static_cast<T>(v);
    } else if (j.is_number_float()) {
      // 3.0 is a fine 3; 1.5 is not a whole number.
      const double v = j.get<double>();
      fits = v == std::floor(v) && v >= static_cast<double>(std::numeric_limits<T>::min()) &&
             v <= static_cast<double>(std::numeric_limits<T>::max());
      if (fits) value = static_cast<T>(v);
    } else {
      ctx.error = "expected a whole number";
      return false;
    }
    if (!fits) {
      ctx.error = "not a whole number in range";
      return false;
    }
    out = value;
    return true;
  }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
  static bool read(const nlohmann::json& j, T& out, FieldContext& ctx) {
    if (!j.is_number()) {
      ctx.error = "expected a number";
      return false;
    }
    out = static_cast<T>(j.get<double>());
    return true;
  }
};

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
  static bool read(const nlohmann::json& j, T& out, FieldContext& ctx) {
    std::underlying_type_t<T> v {};
    if (!FieldCodec<std::underlying_type_t<T>>::read(j, v, ctx)) return false;
    out = static_cast<T>(v);
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
    if (!j.is_string()) {
      ctx.error = "expected a text";
      return false;
    }
    out = j.get<std::string>();
    return true;
  }
};

namespace detail {
// Reads [a, b, ...] or {"x": a, ...} into up to four floats; `names` gives
// the object keys. Missing trailing entries keep their value.
bool readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount,
                const char* const* names, FieldContext& ctx);
bool readColor(const nlohmann::json& j, Color& out, FieldContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static bool read(const nlohmann::json& j, Vec2& out, FieldContext& ctx) {
    static const char* const names[] = { "x", "y" };
    float v[2] = { out.x, out.y };
    if (!detail::readFloats(j, v, 2, 2, names, ctx)) return false;
    out = { v[0], v[1] };
    return true;
  }
};

template <>
struct FieldCodec<Vec3> {
  static bool read(const nlohmann::json& j, Vec3& out, FieldContext& ctx) {
    static const char* const names[] = { "x", "y", "z" };
    float v[3] = { out.x, out.y, 0 };
    if (!detail::readFloats(j, v, 2, 3, names, ctx)) return false;
    out = { v[0], v[1], v[2] };
    return true;
  }
};

template <>
struct FieldCodec<Quat> {
  static bool read(const nlohmann::json& j, Quat& out, FieldContext& ctx) {
    Vec3 e;
    if (!FieldCodec<Vec3>::read(j, e, ctx)) return false;
    out = Quat::euler(e);
    return true;
  }
};

template <>
struct FieldCodec<Color> {
  static bool read(const nlohmann::json& j, Color& out, FieldContext& ctx) {
    return detail::readColor(j, out, ctx);
  }
};

template <>
struct FieldCodec<ObjectHandle> {
  static bool read(const nlohmann::json& j, ObjectHandle& out, FieldContext& ctx) {
    if (j.is_null()) return out = {}, true;
    if (!j.is_string() || !ctx.lookup) {
      ctx.error = "expected an object path";
      return false;
    }
    Object* o = ctx.lookup(j.get_ref<const std::string&>());
    if (!o) {
      ctx.error = "no object at '" + j.get<std::string>() + "'";
      return false;
    }
    out = o;
    return true;
  }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Handle<C>> {
  static bool read(const nlohmann::json& j, Handle<C>& out, FieldContext& ctx) {
    if (j.is_null()) return out = {}, true;
    ObjectHandle o;
    if (!FieldCodec<ObjectHandle>::read(j, o, ctx)) return false;
    C* c = o->getComponent<C>();
    if (!c) {
      ctx.error = "no " + componentTypeOf<C>().name + " on '" + j.get<std::string>() + "'";
      return false;
    }
    out = c;
    return true;
  }
};

template <class A>
struct FieldCodec<AssetRef<A>> {
  static bool read(const nlohmann::json& j, AssetRef<A>& out, FieldContext& ctx) {
    if (j.is_null()) return out = {}, true;
    if (!j.is_string()) {
      ctx.error = "expected an asset reference";
      return false;
    }
    out.reference = j.get<std::string>();
    out.asset = nullptr;
    if (ctx.resolver && *ctx.resolver) {
      auto asset = (*ctx.resolver)(AssetKindOf<A>::value, out.reference);
      out.asset = std::dynamic_pointer_cast<const A>(asset);
      if (!out.asset) {
        ctx.error = "asset '" + out.reference + "' not found";
        return false;
      }
    }
    return true;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
    if (!j.is_array()) {
      ctx.error = "expected a list";
      return false;
    }
    std::vector<T> items;
    std::string failure;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      T item {};
      FieldContext itemCtx = ctx;
      itemCtx.error.clear();
      // A failed item stays in its place with its default, so one missing
      // picture neither empties a sprite array nor shifts its indices.
      if (!FieldCodec<T>::read(j[i], item, itemCtx) && failure.empty())
        failure = "item " + std::to_string(i) + ": " + itemCtx.error;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    if (failure.empty()) return true;
    ctx.error = std::move(failure);
    return false;
  }
};

// Reads a value of a scene file's compiled form straight into a field, for
// the shapes scene files mostly hold, with the codec's result: Read, or
// Failed with the codec's error and effect. Skipped, leaving `out` as it
// was, for any other shape, which then takes the codec's road, so the
// results and the warnings stay the codec's. Saves making a parsed value of
// each field of every component a scene builds.
template <class T>
struct FieldQuick {
  static constexpr bool known = false;
  static QuickRead read(const SceneData::Value&, T&, FieldContext&) { return QuickRead::Skipped; }
};

template <>
struct FieldQuick<bool> {
  static constexpr bool known = true;
  static QuickRead read(const SceneData::Value& v, bool& out, FieldContext&) {
    if (v.kind() != SceneData::Kind::True && v.kind() != SceneData::Kind::False)
      return QuickRead::Skipped;
    out = v.kind() == SceneData::Kind::True;
    return QuickRead::Read;
  }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldQuick<T> {
  static constexpr bool known = true;
  static QuickRead read(const SceneData::Value& v, T& out, FieldContext&) {
    if (v.kind() == SceneData::Kind::Integer && std::in_range<T>(v.integer())) {
      out = static_cast<T>(v.integer());
      return QuickRead::Read;
    }
    if (v.kind() == SceneData::Kind::Unsigned && std::in_range<T>(v.unsignedInteger())) {
      out = static_cast<T>(v.unsignedInteger());
      return QuickRead::Read;
    }
    return QuickRead::Skipped;
  }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldQuick<T> {
  static constexpr bool known = true;
  // As the codec: the number as a double, then as T.
  static QuickRead read(const SceneData::Value& v, T& out, FieldContext&) {
    switch (v.kind()) {
      case SceneData::Kind::Integer:
        out = static_cast<T>(static_cast<double>(v.integer()));
        return QuickRead::Read;
      case SceneData::Kind::Unsigned:
        out = static_cast<T>(static_cast<double>(v.unsignedInteger()));
        return QuickRead::Read;
      case SceneData::Kind::Float:
        out = static_cast<T>(v.floating());
        return QuickRead::Read;
      default:
        return QuickRead::Skipped;
    }
  }
};

template <>
struct FieldQuick<std::string> {
  static constexpr bool known = true;
  static QuickRead read(const SceneData::Value& v, std::string& out, FieldContext&) {
    if (!v.isString()) return QuickRead::Skipped;
    out = v.string();
    return QuickRead::Read;
  }
};

namespace detail {
// Lists of numbers only, of minCount to maxCount of them: out takes them
// and 0 for the rest up to maxCount.
inline bool quickFloats(const SceneData::Value& v, float* out, std::uint32_t minCount,
                        std::uint32_t maxCount) {
  if (!v.isArray() || v.size() < minCount || v.size() > maxCount) return false;
  float got[4] { 0, 0, 0, 0 };
  std::uint32_t i = 0;
  bool numbers = true;
  v.forEachElement([&](const SceneData::Value& e) {
    const auto f = e.number();
    if (!f) numbers = false;
    got[i++] = f.value_or(0);
  });
  if (!numbers) return false;
  for (std::uint32_t k = 0; k < maxCount; ++k) out[k] = got[k];
  return true;
}
}  // namespace detail

// [x, y] only.
template <>
struct FieldQuick<Vec2> {
  static constexpr bool known = true;
  static QuickRead read(const SceneData::Value& v, Vec2& out, FieldContext&) {
    float f[2];
    if (!detail::quickFloats(v, f, 2, 2)) return QuickRead::Skipped;
    out = { f[0], f[1] };
    return QuickRead::Read;
  }
};

// [x, y] or [x, y, z]; a missing z is 0, as the codec has it.
template <>
struct FieldQuick<Vec3> {
  static constexpr bool known = true;
  static QuickRead read(const SceneData::Value& v, Vec3& out, FieldContext&) {
    float f[3];
    if (!detail::quickFloats(v, f, 2, 3)) return QuickRead::Skipped;
    out = { f[0], f[1], f[2] };
    return QuickRead::Read;
  }
};

// Finding an object by path has no side effects: a miss takes the codec's
// road for its error.
template <>
struct FieldQuick<ObjectHandle> {
  static constexpr bool known = true;
  static QuickRead read(const SceneData::Value& v, ObjectHandle& out, FieldContext& ctx) {
    if (v.kind() == SceneData::Kind::Null) {
      out = {};
      return QuickRead::Read;
    }
    if (!v.isString() || !ctx.lookup) return QuickRead::Skipped;
    Object* o = ctx.lookup(v.string());
    if (!o) return QuickRead::Skipped;
    out = o;
    return QuickRead::Read;
  }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldQuick<Handle<C>> {
  static constexpr bool known = true;
  static QuickRead read(const SceneData::Value& v, Handle<C>& out, FieldContext& ctx) {
    if (v.kind() == SceneData::Kind::Null) {
      out = {};
      return QuickRead::Read;
    }
    ObjectHandle o;
    if (FieldQuick<ObjectHandle>::read(v, o, ctx) != QuickRead::Read || !o)
      return QuickRead::Skipped;
    C* c = o->getComponent<C>();
    if (!c) return QuickRead::Skipped;
    out = c;
    return QuickRead::Read;
  }
};

// A resolver may report a miss, so a reference it is asked for is never
// asked for again: a miss is the codec's failure, made here.
template <class A>
struct FieldQuick<AssetRef<A>> {
  static constexpr bool known = true;
  static QuickRead read(const SceneData::Value& v, AssetRef<A>& out, FieldContext& ctx) {
    if (v.kind() == SceneData::Kind::Null) {
      out = {};
      return QuickRead::Read;
    }
    if (!v.isString()) return QuickRead::Skipped;
    out.reference = v.string();
    out.asset = nullptr;
    if (ctx.resolver && *ctx.resolver) {
      out.asset = std::dynamic_pointer_cast<const A>(
          (*ctx.resolver)(AssetKindOf<A>::value, out.reference));
      if (!out.asset) {
        ctx.error = "asset '" + out.reference + "' not found";
        return QuickRead::Failed;
      }
    }
    return QuickRead::Read;
  }
};

// A list, item by item as the codec reads it: an item of a shape the quick
// road does not know takes the item codec.
template <class T>
struct FieldQuick<std::vector<T>> {
  static constexpr bool known = FieldQuick<T>::known;
  static QuickRead read(const SceneData::Value& v, std::vector<T>& out, FieldContext& ctx) {
    if (!v.isArray()) return QuickRead::Skipped;
    std::vector<T> items;
    std::string failure;
    items.reserve(v.size());
    std::size_t i = 0;
    v.forEachElement([&](const SceneData::Value& e) {
      T item {};
      ctx.error.clear();
      QuickRead r = FieldQuick<T>::read(e, item, ctx);
      if (r == QuickRead::Skipped)
        r = FieldCodec<T>::read(e.toJson(), item, ctx) ? QuickRead::Read : QuickRead::Failed;
      if (r == QuickRead::Failed && failure.empty())
        failure = "item " + std::to_string(i) + ": " + ctx.error;
      items.push_back(std::move(item));
      ++i;
    });
    out = std::move(items);
    ctx.error = std::move(failure);
    return ctx.error.empty() ? QuickRead::Read : QuickRead::Failed;
  }
};

template <class T>
class ComponentTypeBuilder {
public:
  explicit ComponentTypeBuilder(ComponentType& type) : m_type(type) {}

  template <class M, class B>
  requires std::is_base_of_v<B, T> ComponentTypeBuilder& field(std::string name, M B::*member) {
    FieldInfo f;
    f.name = std::move(name);
    // Codecs leave the member alone when the value does not fit, except that
    // a list keeps the items it could read and an asset reference its text.
    f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      return FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx);
    };
    if constexpr (FieldQuick<M>::known)
      f.quick = [member](Component& c, const SceneData::Value& v, FieldContext& ctx) {
        return FieldQuick<M>::read(v, static_cast<T&>(c).*member, ctx);
      };
    replaceField(std::move(f));
    return *this;
  }

  // A child the type expects, by path below its object, with a component of
  // the registered type `componentType` on it ("" for a plain object).
  ComponentTypeBuilder& expect(std::string path, std::string componentType = {}) {
    ExpectedChild e;
    e.path = std::move(path);
    e.componentType = std::move(componentType);
    m_type.expected.push_back(std::move(e));
    return *this;
  }

  // A reference field that a scene may set; when it does not, it points at
  // the expected child at `path` (made if missing), or the C on it.
  template <class C, class B>
  requires std::is_base_of_v<B, T> ComponentTypeBuilder& child(std::string fieldName,
                                                               Handle<C> B::*member,
                                                               std::string path) {
    field(fieldName, member);
    ExpectedChild e;
    e.path = std::move(path);
    e.field = std::move(fieldName);
    if constexpr (!std::is_same_v<C, Object>) e.component = &componentTypeOf<C>();
    e.bind = [member](Component& owner, Object& childObject) {
      if constexpr (std::is_same_v<C, Object>)
        static_cast<T&>(owner).*member = &childObject;
      else
        static_cast<T&>(owner).*member = childObject.getComponent<C>();
    };
    m_type.expected.push_back(std::move(e));
    return *this;
  }

  // Set before any instance exists.
  ComponentTypeBuilder& executionOrder(int order) {
    m_type.executionOrder = order;
    return *this;
  }

  ComponentType& type() { return m_type; }

private:
  void replaceField(FieldInfo f) {
    for (auto& existing : m_type.fields)
      if (existing.name == f.name) {
        existing = std::move(f);
        return;
      }
    m_type.fields.push_back(std::move(f));
  }

  ComponentType& m_type;
};

class ComponentRegistry {
public:
  template <class T>
  static ComponentTypeBuilder<T> add(std::string name) {
    ComponentType& t = componentTypeOf<T>();
    t.name = std::move(name);
    enroll(t);
    return ComponentTypeBuilder<T>(t);
  }

  static const ComponentType* find(std::string_view name);
  static std::vector<std::string> names();

private:
  static void enroll(ComponentType& type);
};

}  // namespace engine
