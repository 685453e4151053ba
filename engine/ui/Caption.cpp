/*
 * Resolves a caption to its symbol or to looked-up text, using one lookup shared by every caption.
 */
#include "engine/ui/Caption.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
namespace {

Caption::Lookup& lookupSlot() {
  static Caption::Lookup lookup;
  return lookup;
}

}  // namespace

void Caption::registerType() {
  ComponentRegistry::add<Caption>("Caption")
      .field("key", &Caption::m_key)
      .field("symbol", &Caption::m_symbol);
}

void Caption::setLookup(Lookup lookup) {
  lookupSlot() = std::move(lookup);
}

std::string Caption::shown() const {
  if (!m_symbol.empty()) return m_symbol;
  // Calling an empty std::function throws, so a missing lookup is caught here; a key the lookup
  // does not know also reads as empty.
  if (m_key.empty() || !lookupSlot()) return {};
  return lookupSlot()(m_key).value_or(std::string());
}

}  // namespace engine
