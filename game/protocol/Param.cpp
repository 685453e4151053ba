/*
 * Turns values into text and joins them into request parameters. Each value carries its own escape
 * flag, which wire() applies at the moment of joining, so text() still returns the unescaped form.
 */
#include "protocol/Param.h"

#include "engine/io/Numbers.h"
#include "engine/io/UrlEscape.h"

ParamValue::ParamValue(float value) : m_text(engine::numbers::formatFloat(value)) {}

ParamValue::ParamValue(double value) : m_text(engine::numbers::formatDouble(value)) {}

ParamValue ParamValue::raw(std::string_view alreadyEscaped) {
  ParamValue v(alreadyEscaped);
  v.m_escape = false;
  return v;
}

std::string ParamValue::wire() const {
  return m_escape ? engine::urlEscape(m_text) : m_text;
}

std::string makeParam(std::initializer_list<ParamValue> pairs) {
  std::string out;
  bool key = true;
  for (const ParamValue& v : pairs) {
    // Positions alternate between key and value: "a", 1, "b" gives "a=1&b=". Keys skip the
    // escaping.
    if (key) {
      if (!out.empty()) out += '&';
      out += v.text();
      out += '=';
    } else {
      out += v.wire();
    }
    key = !key;
  }
  return out;
}

ParamBuilder& ParamBuilder::add(std::string_view key, const ParamValue& value) {
  if (!m_text.empty()) m_text += '&';
  m_text += key;
  m_text += '=';
  m_text += value.wire();
  return *this;
}

ParamBuilder& ParamBuilder::append(std::string_view paramText) {
  // Returning early avoids a stray "&" for an empty piece.
  if (paramText.empty()) return *this;
  if (!m_text.empty()) m_text += '&';
  m_text += paramText;
  return *this;
}
