#pragma once
// A parsed scene fragment: an object tree kept as data, copied into the
// scene on demand (list cells, effects). Decoded from bytes by the asset
// decoder for AssetKind::Template, registered when the engine starts.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {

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
  Object* instantiate(Object* parent, CopyPlacement placement = {}) const;

  const nlohmann::json& root() const { return *m_root; }

private:
  std::shared_ptr<const nlohmann::json> m_root;
};

template <>
struct AssetKindOf<Template> {
  static constexpr AssetKind value = AssetKind::Template;
};

}  // namespace engine
