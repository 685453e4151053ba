#include "engine/io/Http.h"

namespace engine {

std::string upperHeaderName(std::string_view name) {
  std::string out(name);
  for (auto& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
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
