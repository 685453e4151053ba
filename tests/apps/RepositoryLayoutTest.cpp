// The checkout's layout as its guides describe it: README.md's folder table
// lists the top-level folders, each folder of game/, engine/ and apps/ has a
// guide, the engine includes nothing of the game, and the guides read in a
// terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

// CLIENT_README is the path of a README file, so its parent is the folder that every path below is
// joined to, whatever directory the test is started from.
const fs::path kRoot = fs::path(CLIENT_README).parent_path();

// What a run or a build leaves in a checkout, which no guide lists.
bool leftBehind(const std::string& name) {
  // rfind with position 0 can match only at the start of the name: "build-debug" counts as left
  // behind, "rebuild" does not.
  return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 ||
         name.rfind("client-data", 0) == 0;
}

// The set drops a repeated row, and a README without the table gives an empty set, which then
// fails the comparison with the tree.
std::set<std::string> readmeFolders() {
  std::set<std::string> folders;
  std::istringstream text(readWhole(kRoot / "README.md"));
  bool inTable = false;
  // A row counts only when its first cell is a backquoted name with a closing slash: "| `game/` |
  // ..." gives "game". Capitals and digits do not match, so a folder named with them would be
  // missing from the set.
  const std::regex row(R"(^\| `([a-z_-]+)/` \|)");
  for (std::string line; std::getline(text, line);) {
    // Each "## " heading opens or closes the table, so rows in other sections are ignored. A "###
    // " heading does not begin with "## " and leaves the state as it was.
    if (line.rfind("## ", 0) == 0) inTable = line == "## Folders";
    std::smatch m;
    if (inTable && std::regex_search(line, m, row)) folders.insert(m[1].str());
  }
  return folders;
}

TEST(RepositoryLayoutTest, ReadmesFolderTableListsTheTopLevelFolders) {
  std::set<std::string> tree;
  for (const auto& entry : fs::directory_iterator(kRoot))
    if (entry.is_directory() && !leftBehind(entry.path().filename().string()))
      tree.insert(entry.path().filename().string());
  // Equality works both ways: a folder without a row fails, and so does a row whose folder is
  // gone.
  EXPECT_EQ(readmeFolders(), tree);
  EXPECT_LE(tree.size(), 12u) << "the top level shows the architecture at a glance";
}

TEST(RepositoryLayoutTest, EveryFolderOfGameEngineAndAppsHasItsGuide) {
  std::string missing;
  for (const char* top : { "game", "engine", "apps" }) {
    // Checks the top folder itself and then its direct subfolders; deeper folders need no guide.
    if (!fs::exists(kRoot / top / "README.md")) missing += std::string("\n  ") + top;
    for (const auto& entry : fs::directory_iterator(kRoot / top))
      if (entry.is_directory() && !fs::exists(entry.path() / "README.md"))
        missing += "\n  " + fs::relative(entry.path(), kRoot).string();
  }
  EXPECT_EQ(missing, "") << "folders without a README.md";
}

TEST(RepositoryLayoutTest, TheEngineIncludesNothingOfTheGame) {
  // Game headers are included by their path below game/, as in "cards/Card.h", so the names of its
  // subfolders are forbidden along with the three top-level ones.
  std::set<std::string> gameFolders { "game", "apps", "testing" };
  for (const auto& entry : fs::directory_iterator(kRoot / "game"))
    if (entry.is_directory()) gameFolders.insert(entry.path().filename().string());
  // Captures the first folder of a quoted include: "shell/Game.h" gives "shell". Angle brackets
  // and a bare file name without a slash do not match.
  const std::regex include(R"re(^\s*#\s*include\s*"([^/"]+)/)re");
  std::string found;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "engine")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::istringstream text(readWhole(entry.path()));
    int number = 0;
    for (std::string line; std::getline(text, line);) {
      ++number;
      std::smatch m;
      if (std::regex_search(line, m, include) && gameFolders.contains(m[1].str()))
        found += "\n  " + fs::relative(entry.path(), kRoot).string() + ":" +
                 std::to_string(number) + ": " + line;
    }
  }
  EXPECT_EQ(found, "") << "engine sources that include the game";
}

// Characters, not bytes: the guides hold Korean texts.
std::size_t characters(const std::string& line) {
  std::size_t n = 0;
  // In UTF-8 every byte after a character's first has the form 10xxxxxx, which the mask turns into
  // 0x80. Skipping those counts a three-byte Korean syllable once.
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(RepositoryLayoutTest, GuidesKeepTheirLinesShort) {
  std::vector<fs::path> guides;
  // Only files directly in docs/ are taken, while the READMEs below are gathered at any depth.
  for (const auto& entry : fs::directory_iterator(kRoot / "docs"))
    if (entry.path().extension() == ".md") guides.push_back(entry.path());
  for (const char* top : { "game", "engine", "apps" })
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / top))
      if (entry.path().filename() == "README.md") guides.push_back(entry.path());
  std::string longLines;
  for (const fs::path& guide : guides) {
    std::istringstream text(readWhole(guide));
    int number = 0;
    for (std::string line; std::getline(text, line);)
      if (++number; characters(line) > 200)
        longLines += "\n  " + fs::relative(guide, kRoot).string() + ":" + std::to_string(number);
  }
  EXPECT_EQ(longLines, "") << "lines over 200 characters";
  // These limits are in bytes, not characters: 40 * 1024 is 40960. file_size throws when the file
  // is missing, so a lost guide fails the test too.
  EXPECT_LT(fs::file_size(kRoot / "docs/game.md"), 40u * 1024) << "docs/game.md is the map";
  EXPECT_LT(fs::file_size(kRoot / "README.md"), 8u * 1024);
}

}  // namespace
