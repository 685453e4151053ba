/*
 * Sorts raw header lines by what they begin with: a status line resets the state, an empty line
 * ends the block, and others become fields or continuations. Two flags tell apart text before an
 * answer, lines within its block and lines after it. Lines must arrive in wire order, since a
 * continuation joins the last field stored.
 */
#include "engine/io/HttpHeaderCollector.h"

#include "engine/io/Http.h"

namespace engine {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view withoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

}  // namespace

void HttpHeaderCollector::addLine(std::string_view rawLine) {
  const std::string_view line = withoutLineEnd(rawLine);
  if (line.starts_with("HTTP/")) {
    m_headers.clear();
    m_headers["STATUS"] = std::string(trim(line));
    m_statusCode = statusCodeOfLine(line);
    m_inBlock = true;
    m_blockEnded = false;
    m_lastName.clear();
    return;
  }
  if (line.empty()) {
    // An empty line before any status line leaves this flag false, so complete() stays false. Once
    // true, it also lets fields that follow the block be merged in.
    if (m_inBlock) m_blockEnded = true;
    m_inBlock = false;
    m_lastName.clear();
    return;
  }
  // Text before any status line is not a header of an answer.
  if (!m_inBlock && !m_blockEnded) return;
  if (isBlank(line.front())) {
    // An obsolete folded continuation of the previous field.
    auto it = m_headers.find(m_lastName);
    // With no field stored yet the name is empty, a key addField() refuses, so the line is
    // dropped.
    if (it != m_headers.end()) it->second += " " + std::string(trim(line));
    return;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  addField(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
}

void HttpHeaderCollector::addField(std::string_view name, std::string_view value) {
  std::string key = upperHeaderName(name);
  // The status line is the only source of "STATUS"; a field of that name
  // (as CGI scripts send) must not corrupt it.
  if (key.empty() || key == "STATUS") return;
  auto [it, inserted] = m_headers.try_emplace(key, value);
  if (!inserted) {
    it->second += ',';
    it->second += value;
  }
  m_lastName = std::move(key);
}

std::map<std::string, std::string> HttpHeaderCollector::takeHeaders() {
  auto headers = std::move(m_headers);
  // Also resets the status code, so statusCode() must be read before the headers are taken.
  clear();
  return headers;
}

void HttpHeaderCollector::clear() {
  m_headers.clear();
  m_lastName.clear();
  m_statusCode = 0;
  m_inBlock = false;
  m_blockEnded = false;
}

int statusCodeOfLine(std::string_view statusLine) {
  const auto space = statusLine.find(' ');
  if (space == std::string_view::npos) return 0;
  std::string_view rest = statusLine.substr(space);
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
  const auto end = rest.find_first_of(" \t\r\n");
  const std::string_view word = rest.substr(0, end);
  // Three digits bound the result: "503" goes 5, 50, 503, while "20" or "2000" gives 0.
  if (word.size() != 3) return 0;
  int code = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return 0;
    code = code * 10 + (c - '0');
  }
  return code;
}

}  // namespace engine
