#pragma once
// What the engine knows about one C++ component type: its name for scene
// files, its execution order, which per-frame hooks it overrides, how to make
// and copy one, its fields and the children it expects. One record per type,
// made on first use (componentTypeOf<T>(), defined in Object.h); the
// registry (ComponentRegistry.h) names them for scene files.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/SceneData.h"

namespace engine {

class Component;
class ComponentType;
class Object;
struct FieldContext;

enum HookMask : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookAppEvents = 1u << 3,
  // Not per-frame: whether activation and deactivation have a call to make.
  kHookOnEnable = 1u << 4,
  kHookOnDisable = 1u << 5,
};

// What a quick read of a field did (see FieldQuick in ComponentRegistry.h).
enum class QuickRead : std::uint8_t { Skipped, Read, Failed };

struct FieldInfo {
  std::string name;
  // Reads a scene file's value into the component. False, with the reason in
  // the context, when the value does not fit; the field then keeps its value.
  std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
  // The same straight from a scene file's compiled form, for the shapes of
  // value it knows (see FieldQuick); Skipped, leaving the field alone, for
  // the rest, which `read` then takes. Null for a field type it never knows.
  // Code that replaces `read` replaces or clears this too.
  std::function<QuickRead(Component&, const SceneData::Value&, FieldContext&)> quick;
};

// A child object (and optionally a component on it) that a component type
// relies on, by path relative to the component's object. The scene loader
// makes a plain one when the file leaves it out.
struct ExpectedChild {
  std::string path;
  // Registered type name of a component the child must carry; "" for none.
  std::string componentType;
  // The same by record, when the registration knew the C++ type.
  const ComponentType* component { nullptr };
  // The reference field this child fills when the file leaves it unset.
  std::string field;
  std::function<void(Component& owner, Object& child)> bind;
};

class ComponentType {
public:
  explicit ComponentType(std::type_index t) : type(t) {}

  std::string name;
  std::type_index type;
  // Lower runs first in every per-frame list. Ties: the order in which the
  // components were created (scene load order, then hierarchy order).
  int executionOrder { 0 };
  std::uint32_t hooks { 0 };
  // Null when the type cannot be made without arguments.
  std::function<std::unique_ptr<Component>()> create;
  // Null when the type cannot be copied: scenes and fragments holding one
  // are refused, and so is a copy of an object that carries one.
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  // Copies the fields of the second onto the first (copy assignment); null
  // when the type cannot be assigned. Template copies are recycled only
  // when every component type has it.
  std::function<void(Component&, const Component&)> assign;
  // The first component of this type (or a subtype) on the object.
  std::function<Component*(const Object&)> findOn;
  std::vector<FieldInfo> fields;
  std::vector<ExpectedChild> expected;
  bool registered { false };

  const FieldInfo* field(std::string_view fieldName) const {
    for (const auto& f : fields)
      if (f.name == fieldName) return &f;
    return nullptr;
  }
};

template <class T>
ComponentType& componentTypeOf();

}  // namespace engine
