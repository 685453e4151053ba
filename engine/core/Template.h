#pragma once
// A parsed scene fragment: an object tree kept as data, copied into the
// scene on demand (list cells, effects). Decoded from bytes by the asset
// decoder for AssetKind::Template, registered when the engine starts.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneData.h"

namespace engine {
namespace detail {
struct RecycleBin;
}

class Template : public Asset {
public:
  // Null, with the reason, when the text is not a fragment.
  static std::shared_ptr<Template> parse(std::string name, std::string_view text,
                                         std::string* error = nullptr);
  static void registerDecoder();

  Template(std::string name, std::shared_ptr<const nlohmann::json> root);
  AssetKind kind() const override { return AssetKind::Template; }

  // Builds a copy under `parent` (null: the active scene's root), placed as
  // Object::instantiate places copies; the hooks of an active copy run
  // before it returns. Null when the fragment cannot be built.
  //
  // A copy whose root is destroyed is kept (up to RecycleBin::kMaxIdle per
  // template) and serves a later call: it starts exactly as a freshly built
  // copy, with the fragment's names, flags, placement, children and field
  // values and its awake/onEnable/start hooks run again, while handles to
  // its earlier life read as none. Children and components added to it
  // since are destroyed with it; a copy that lost one of the fragment's
  // children or components, or carries a component type that cannot be
  // assigned, is deleted instead. A warm template makes copies without heap
  // allocations beyond those of its components' own hooks.
  Object* instantiate(Object* parent, CopyPlacement placement = {}) const;

  const nlohmann::json& root() const { return *m_root; }

private:
  // Builds a fresh copy from the compiled form (made on first use; the
  // parsed text when it nests too deeply to compile).
  Object* build(std::string* error) const;

  std::shared_ptr<const nlohmann::json> m_root;
  mutable std::optional<SceneData> m_compiled;
  mutable bool m_compileTried { false };
  mutable std::shared_ptr<detail::RecycleBin> m_bin;
};

template <>
struct AssetKindOf<Template> {
  static constexpr AssetKind value = AssetKind::Template;
};

}  // namespace engine
