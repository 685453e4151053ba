// The sample world's text table holds every text key the client's code and
// its shipped scenes name, so that no screen of the sample world shows a raw
// key or an empty label where a text belongs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kTesting = fs::path(CLIENT_TESTING_DIR);
const fs::path kRoot = kTesting.parent_path();

std::string readWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folders that hold the client's code and data; tests, fixtures, tools
// of the build and documents name keys only as examples.
bool shipped(const fs::path& relative) {
  static const std::set<std::string> skipped { "build", "tests", "testing", "fuzz",
                                               "bench", "docs",  "scripts", "cmake" };
  const std::string top = relative.begin()->string();
  return !top.empty() && top[0] != '.' && !skipped.contains(top);
}

// Whole keys named in one file: a key that code extends ("ID_X_" + n, a
// text that ends in "_") is a prefix, not a key.
void collectKeys(const std::string& text, const fs::path& file, std::set<std::string>& keys,
                 std::map<std::string, std::string>& where) {
  auto isKeyChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  auto take = [&](std::string key) {
    if (keys.insert(key).second) where[key] = file.string();
  };
  for (std::size_t at = text.find("\"ID_"); at != std::string::npos;
       at = text.find("\"ID_", at + 1)) {
    std::size_t end = at + 1;
    while (end < text.size() && isKeyChar(text[end])) ++end;
    if (end >= text.size() || text[end] != '"') continue;
    const std::string key = text.substr(at + 1, end - at - 1);
    std::size_t next = end + 1;
    if (next < text.size() && text[next] == ')') ++next;
    while (next < text.size() && (text[next] == ' ' || text[next] == '\n')) ++next;
    if (key.back() == '_' || (next < text.size() && text[next] == '+')) continue;
    take(key);
  }
  if (text.find("\"ui_notice\"") != std::string::npos) take("ui_notice");
}

// Keys as data names them: a whole word ID_... (no quotes around it in XML).
void collectNames(const std::string& text, const fs::path& file, std::set<std::string>& keys,
                  std::map<std::string, std::string>& where) {
  auto isKeyChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  for (std::size_t at = text.find("ID_"); at != std::string::npos; at = text.find("ID_", at + 1)) {
    if (at > 0 && isKeyChar(text[at - 1])) continue;
    std::size_t end = at;
    while (end < text.size() && isKeyChar(text[end])) ++end;
    const std::string key = text.substr(at, end - at);
    // A prefix code extends ("ID_X_" + n) is not a key.
    if (key.back() == '_' || text.compare(end, 3, "\" +") == 0) continue;
    if (keys.insert(key).second) where[key] = file.string();
  }
}

std::set<std::string> tableKeys() {
  std::set<std::string> keys;
  std::istringstream table(
      readWhole(kTesting / "fixtures/server/titlebundles/src/locale_ko/L_KO.txt"));
  for (std::string line; std::getline(table, line);) {
    const auto comma = line.find(',');
    if (comma == std::string::npos || comma == 0) continue;
    EXPECT_LT(comma + 1, line.size()) << "a key without its text: " << line;
    keys.insert(line.substr(0, comma));
  }
  return keys;
}

}  // namespace

TEST(SampleTextsTest, TheTableHoldsEveryKeyTheCodeAndTheScenesName) {
  std::set<std::string> used;
  std::map<std::string, std::string> where;
  for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path relative = fs::relative(it->path(), kRoot);
    if (!shipped(relative)) {
      it.disable_recursion_pending();
      continue;
    }
    const fs::directory_entry& entry = *it;
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h" && ext != ".json") continue;
    collectKeys(readWhole(entry.path()), relative, used, where);
  }
  EXPECT_GT(used.size(), 100u) << "the code was not found under " << kRoot;

  const std::set<std::string> table = tableKeys();
  std::string missing;
  for (const std::string& key : used)
    if (!table.contains(key)) missing += "\n  " + key + " (" + where[key] + ")";
  EXPECT_EQ(missing, "") << "keys missing from the sample world's text table";
}

TEST(SampleTextsTest, TheTableNamesEveryKeyOfTheSampleWorldsOwnData) {
  // Master data rows and the stand-in server's messages name their texts
  // by key too (card, stage and quest names...).
  std::set<std::string> used;
  std::map<std::string, std::string> where;
  for (const auto& entry : fs::recursive_directory_iterator(kTesting / "fixtures/server/game"))
    if (entry.is_regular_file() && entry.path().extension() == ".xml")
      collectNames(readWhole(entry.path()), fs::relative(entry.path(), kRoot), used, where);
  for (const auto& entry : fs::directory_iterator(kTesting))
    if (entry.is_regular_file() && entry.path().extension() == ".cpp")
      collectNames(readWhole(entry.path()), fs::relative(entry.path(), kRoot), used, where);
  EXPECT_GT(used.size(), 50u);

  const std::set<std::string> table = tableKeys();
  std::string missing;
  for (const std::string& key : used)
    if (!table.contains(key)) missing += "\n  " + key + " (" + where[key] + ")";
  EXPECT_EQ(missing, "") << "keys missing from the sample world's text table";
}
