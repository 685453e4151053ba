/*
 * Keeps the first result a request is given, ignoring later ones, and upper-cases a looked-up
 * header name to match the stored keys.
 */
#include "engine/io/Http.h"

#include "engine/core/Ascii.h"

namespace engine {

std::string upperHeaderName(std::string_view name) {
  return toUpperAscii(name);
}

std::optional<std::string> HttpRequest::header(std::string_view name) const {
  auto it = m_result.headers.find(upperHeaderName(name));
  if (it == m_result.headers.end()) return std::nullopt;
  return it->second;
}

void HttpRequest::complete(HttpResult result) {
  if (m_done) return;
  m_result = std::move(result);
  m_done = true;
}

}  // namespace engine
