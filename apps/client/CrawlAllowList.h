#pragma once
// The crawler's allow-list: findings that are let pass, each entry naming
// the screen, the control and the reason. A file of one entry a line,
// fields parted by "|" (no field holds one):
//   KIND | FINDING | SCREEN | CONTROL | REASON
// KIND is "allowed" (the control is meant so: a control left without an
// action, a screen the player's state keeps out of reach), "pending"
// (mended on another branch; the entry goes once that branch is in) or
// "open" (found, not mended yet; listed in crawl-findings.md). FINDING is the
// finding's kind (dead, refused, loop, text...). SCREEN and CONTROL match
// whole (CONTROL the control's path, or what was seen: a refused request's
// address); a "*" in them stands for any run of characters. Blank lines and lines starting with
// "#" are comments. Every entry must carry a reason.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CrawlAllowList {
public:
  struct Entry {
    std::string kind;
    std::string finding;
    std::string screen;
    std::string control;
    std::string reason;
    int line { 0 };
  };

  // Reads the list; a line that is not an entry is a problem (its number
  // and why), the rest still read.
  static CrawlAllowList read(const std::filesystem::path& file);
  static CrawlAllowList parse(const std::string& text);

  const std::vector<Entry>& entries() const { return m_entries; }
  const std::vector<std::string>& problems() const { return m_problems; }

  // The entry a finding matches, or null: its CONTROL matches the
  // control's path or what was seen (a refused request's address).
  const Entry* match(const std::string& finding, const std::string& screen,
                     const std::string& control, const std::string& seen = {}) const;

private:
  std::vector<Entry> m_entries;
  std::vector<std::string> m_problems;
};
