#pragma once
// What a control without a picture or a text of its own reads as while a
// screen runs without art: a key of the text table (looked up through the
// lookup the game installs) or a plain symbol ("+", "×", "?"). The renderer
// writes it inside the control's box; it is never an object's name.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Caption final : public Component {
public:
  using Lookup = std::function<std::optional<std::string>(std::string_view key)>;

  static void registerType();
  // The text table's lookup; none leaves keys unread.
  static void setLookup(Lookup lookup);

  const std::string& key() const { return m_key; }
  void setKey(std::string key) { m_key = std::move(key); }
  const std::string& symbol() const { return m_symbol; }
  void setSymbol(std::string symbol) { m_symbol = std::move(symbol); }

  // The symbol, else the key's text; "" when neither reads.
  std::string shown() const;

private:
  std::string m_key;
  std::string m_symbol;
};

}  // namespace engine
