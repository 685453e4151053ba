#pragma once
// The one builder of request parameter texts: key=value pairs joined by
// "&". Values are form-URL-escaped (UTF-8, unreserved kept, blank "+",
// other bytes %XX) unless they are marked raw, which is for values that are
// already escaped (the stored sign-in user_data) or are parameter texts of
// their own (the quest parameter). Keys are code constants and are sent as
// written.
//
//   makeParam({ "id", card_id, "name", name })           "id=12&name=%EA%B0%80"
//   makeParam({ "user_data", ParamValue::raw(stored) })  sent as stored

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class ParamValue {
public:
  ParamValue(std::string_view text) : m_text(text) {}
  ParamValue(const char* text) : m_text(text ? text : "") {}
  ParamValue(const std::string& text) : m_text(text) {}
  ParamValue(bool value) : m_text(value ? "True" : "False") {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) ParamValue(T value)
      : m_text(std::to_string(value)) {}
  // The default float text ("12.5", "3").
  ParamValue(float value);
  ParamValue(double value);

  // A value sent exactly as given.
  static ParamValue raw(std::string_view alreadyEscaped);

  const std::string& text() const { return m_text; }
  bool escaped() const { return m_escape; }
  // The text as it goes on the wire.
  std::string wire() const;

private:
  std::string m_text;
  bool m_escape { true };
};

// Alternating keys and values; a key without a value gives "key=". An empty
// list gives "".
std::string makeParam(std::initializer_list<ParamValue> pairs);

// Builds a parameter text piece by piece.
class ParamBuilder {
public:
  ParamBuilder& add(std::string_view key, const ParamValue& value);
  ParamBuilder& addRaw(std::string_view key, std::string_view alreadyEscaped) {
    return add(key, ParamValue::raw(alreadyEscaped));
  }
  // Appends a ready parameter text ("a=1&b=2"); nothing when it is empty.
  ParamBuilder& append(std::string_view paramText);
  const std::string& str() const { return m_text; }

private:
  std::string m_text;
};
