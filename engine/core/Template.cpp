/*
 * Keeps a fragment as parsed JSON and turns it into objects on demand. parse accepts the text,
 * build makes a fresh detached tree through SceneLoader, and instantiate prefers a recycled copy
 * from the bin before it builds one, then places it. The compiled form and the bin are made on
 * first use and kept in mutable members, so const calls change them without a lock.
 */
#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {

Template::Template(std::string name, std::shared_ptr<const nlohmann::json> root)
    : Asset(std::move(name)), m_root(std::move(root)) {}

std::shared_ptr<Template> Template::parse(std::string name, std::string_view text,
                                          std::string* error) {
  auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  auto fail = [&](const char* why) -> std::shared_ptr<Template> {
    if (error) *error = why;
    return nullptr;
  };
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("a fragment is a JSON object");
  // Both layouts end up the same: m_root is the object description itself, whether it stood under
  // "root" or was the whole document.
  if (auto it = doc.find("root"); it != doc.end()) {
    if (!it->is_object()) return fail("a fragment's \"root\" is not a JSON object");
    nlohmann::json root = std::move(*it);
    return std::make_shared<Template>(std::move(name),
                                      std::make_shared<const nlohmann::json>(std::move(root)));
  }
  return std::make_shared<Template>(std::move(name),
                                    std::make_shared<const nlohmann::json>(std::move(doc)));
}

void Template::registerDecoder() {
  AssetDecoders::set(
      AssetKind::Template, [](std::string_view name, std::span<const std::uint8_t> bytes) {
        std::string error;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        auto t = parse(std::string(name), text, &error);
        if (!t) Console::error("template '" + std::string(name) + "': " + error);
        return std::shared_ptr<Asset>(std::move(t));
      });
}

Object* Template::build(std::string* error) const {
  if (!m_compileTried) {
    // Set before compiling, so a fragment that cannot be compiled is tried once and then built
    // from JSON each time.
    m_compileTried = true;
    m_compiled = SceneData::compile(*m_root);
  }
  return m_compiled ? SceneLoader::buildTreeData(*m_compiled, error)
                    : SceneLoader::buildTree(*m_root, error);
}

Object* Template::instantiate(Object* parent, CopyPlacement placement) const {
  auto& w = detail::world();
  if (!m_bin) {
    m_bin = std::make_shared<detail::RecycleBin>();
    // The first call builds one extra tree, kept in the bin as the pristine model. Its error is
    // not asked for here; the build below reports its own.
    m_bin->pristine = build(nullptr);
  }
  Object* copy = w.revive(*m_bin);
  if (!copy) {
    std::string error;
    copy = build(&error);
    if (!copy) {
      Console::error("template '" + name() + "': " + error);
      return nullptr;
    }
    // Ties a fresh copy to this bin, so it can come back for a later call.
    detail::World::tagCopy(*copy, m_bin);
  }
  // A fragment has no parent of its own: its local placement is its world one.
  detail::placeCopy(*copy, parent, placement, copy->localPosition(), copy->localRotation(),
                    copy->localScale());
  return copy;
}

}  // namespace engine
