#pragma once
// The battle test tool's local files: reading them into the tool's input
// texts and writing the inputs back. One reader serves the test scene and
// the batch command, so a file the command accepts is a file the scene
// accepts, and a rejection reads the same in both.
//
// Files are plain UTF-8 text. Lines are split at a line feed; a carriage
// return before it is dropped, and an empty last line (a file ending in a
// line feed) is ignored. Fields are split at commas.
//
// 1. Unit file (defence layout): per card id, level, reinforcement, trait
//    ids 1-3, equipment ids 1-3, equipment levels 1-3. A line needs at least
//    three fields; missing later columns read "0"; past twelve fields the
//    first twelve are used.
// 2. Player file (PvP layout): the unit file's columns without the
//    reinforcement; eleven fields a line, further fields ignored.
// 3. Research level file: line n is the level of research id n.
// 4. Puzzle file: line n is puzzle input n; "n" marks an input the layout
//    lacks.
// 5. Map data file: objective, background key, lane length, enemy castle
//    (card id, optionally "*" and more), clear condition, time limit.
// 6. Generation script: the enemy spawn script, one text.
// 7. Master data: nine tables as the server's table text.

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where a file does not read: the file, its 1-based line (0: the file as a
// whole), the 1-based column and the field's name (0 and empty: the line as
// a whole), the offending text and what is wrong.
struct ToolFileError {
  std::string file;
  int line { 0 };
  int column { 0 };
  std::string field;
  std::string text;
  std::string message;

  // "file:line: column c (field): message: "text"".
  std::string describe() const;
  bool operator==(const ToolFileError&) const = default;
};

using ToolResult = std::optional<ToolFileError>;

namespace toolfiles {

inline constexpr int kUnitColumns = 12;
inline constexpr int kPlayerColumns = 11;
inline constexpr int kResearchNum = 24;
inline constexpr int kMapDataNum = 6;
inline constexpr int kCgNum = 20;
inline constexpr int kPvpPuzzleNum = 17;

// The names a rejection gives the columns.
extern const std::array<std::string_view, kUnitColumns> kUnitFields;
extern const std::array<std::string_view, kPlayerColumns> kPlayerFields;
extern const std::array<std::string_view, kMapDataNum> kMapFields;

// The lines of a text as the files mean them (see the file comment).
std::vector<std::string_view> splitLines(std::string_view text);
std::vector<std::string_view> splitFields(std::string_view line);
// Lines joined by line feeds, none after the last.
std::string joinLines(const std::vector<std::string>& lines);

// The whole file, or a rejection naming it.
ToolResult readFile(const std::filesystem::path& path, std::string& text);
// Creates or overwrites the file.
ToolResult writeFile(const std::filesystem::path& path, std::string_view text);

// One integer field; the rejection names file, line, column and field.
ToolResult parseIntField(std::string_view file, int line, int column, std::string_view field,
                         std::string_view text, int& out);

// A card-per-line file read into its columns: columns[c] holds one value a
// card, in decimal. Unit file: 12 columns, at least 3 fields; player file:
// 11 columns, all required.
using Columns = std::vector<std::vector<int>>;
ToolResult parseUnitFile(std::string_view file, std::string_view text, Columns& columns);
ToolResult parsePlayerFile(std::string_view file, std::string_view text, Columns& columns);

// A one-value-per-line file copied into `inputs` as text: line n into entry
// n-1. An absent entry (nullopt) passes its line over. A file of no lines
// sets every present entry to "0"; more lines than entries is a rejection
// at the first line too many (entries before it keep their new text).
ToolResult loadLines(std::string_view file, std::string_view text,
                     std::vector<std::optional<std::string>>& inputs);

// The column lists of a card-per-line file as the inputs show them, one
// text per column (values joined by line feeds).
std::vector<std::string> columnTexts(const Columns& columns);

// Joins the list inputs back into a card-per-line file: one line per line of
// the first input, the inputs' values at that line joined by commas. A
// list shorter than the first is a rejection naming its field; nothing is
// written then.
ToolResult joinColumns(std::string_view file, const std::vector<std::string>& lists,
                       std::span<const std::string_view> fields, std::string& out);

}  // namespace toolfiles
