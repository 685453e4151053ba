/*
 * Turns the allow-list's text into entries and answers which entry, if any, covers a finding.
 * Reading a file hands its whole text to the parser, which puts each line that is not blank or a
 * comment into either the entries or the problems. Bad input never throws away the good lines; the
 * caller decides, and runCrawl stops on any problem before it plays.
 */
#include "CrawlAllowList.h"

#include <fnmatch.h>

#include <fstream>
#include <sstream>

namespace {

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// "*" stands for any run of characters, "/" among them.
bool matches(const std::string& pattern, const std::string& value) {
  // Without FNM_PATHNAME "*" crosses "/"; FNM_NOESCAPE keeps a backslash literal. "?" and "[...]"
  // still work as patterns.
  return ::fnmatch(pattern.c_str(), value.c_str(), FNM_NOESCAPE) == 0;
}

}  // namespace

CrawlAllowList CrawlAllowList::read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    CrawlAllowList list;
    list.m_problems.push_back(file.string() + ": cannot be read");
    return list;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str());
}

CrawlAllowList CrawlAllowList::parse(const std::string& text) {
  CrawlAllowList list;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string body = trimmed(line);
    if (body.empty() || body.front() == '#') continue;
    std::vector<std::string> fields;
    // The rest after the last bar is a field too, even when empty: "a | b" gives "a" and "b", "a|"
    // gives "a" and "". So a line ending in its fourth bar has five fields and fails below for its
    // reason, not its count.
    for (std::size_t at = 0;;) {
      const auto bar = body.find('|', at);
      fields.push_back(trimmed(body.substr(at, bar == std::string::npos ? bar : bar - at)));
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    const std::string where = "line " + std::to_string(number) + ": ";
    if (fields.size() != 5) {
      list.m_problems.push_back(where + "not KIND | FINDING | SCREEN | CONTROL | REASON");
      continue;
    }
    if (fields[0] != "allowed" && fields[0] != "pending" && fields[0] != "open") {
      list.m_problems.push_back(where + "the kind is \"allowed\", \"pending\" or \"open\", not \"" +
                                fields[0] + "\"");
      continue;
    }
    if (fields[4].empty()) {
      list.m_problems.push_back(where + "no reason");
      continue;
    }
    list.m_entries.push_back({ fields[0], fields[1], fields[2], fields[3], fields[4], number });
  }
  return list;
}

const CrawlAllowList::Entry* CrawlAllowList::match(const std::string& finding,
                                                   const std::string& screen,
                                                   const std::string& control,
                                                   const std::string& seen) const {
  // The first entry in file order wins. An empty `seen` is not tried, or an entry with an empty
  // CONTROL would match every finding without one. The pointer lasts only as long as this list.
  for (const Entry& e : m_entries)
    if (e.finding == finding && matches(e.screen, screen) &&
        (matches(e.control, control) || (!seen.empty() && matches(e.control, seen))))
      return &e;
  return nullptr;
}
