/*
 * Turns the test tool's comma-separated text into integer columns and back, and reads and writes
 * the files that hold it. Parsed data is kept by column, one vector per field, since each screen
 * input shows one field with a line per card. Functions return a ToolResult that is empty on
 * success or carries the file, line, column and reason; lines and columns count from 1, and 0
 * means not applicable. The splitters return views into their argument, which must outlive them.
 */
#include "tools/DefenceTestFiles.h"

#include "engine/io/Files.h"
#include "engine/io/Numbers.h"

namespace toolfiles {

// The position is the column in a unit file. The names serve as labels in error messages, and the
// array's size sets how many columns parseCardFile produces.
const std::array<std::string_view, kUnitColumns> kUnitFields {
  "card id",     "card level",  "reinforcement",     "trait 1",           "trait 2",
  "trait 3",     "equipment 1", "equipment 2",       "equipment 3",       "equipment level 1",
  "equipment level 2", "equipment level 3"
};
const std::array<std::string_view, kPlayerColumns> kPlayerFields {
  "card id",     "card level",  "trait 1",           "trait 2",           "trait 3",
  "equipment 1", "equipment 2", "equipment 3",       "equipment level 1", "equipment level 2",
  "equipment level 3"
};
// Entry i labels the map input with number i + 1, so "enemy castle" at index 3 belongs to
// mapData_4.
const std::array<std::string_view, kMapDataNum> kMapFields {
  "objective", "background key", "lane length", "enemy castle", "clear condition", "time limit"
};

// Accepts both line endings: "a\r\nb\n" gives "a" and "b". Empty text gives no lines.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos
                                                                             : end - start);
    // The '\r' is dropped only in front of a '\n'; a last line that ends without a newline keeps
    // its own.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Only one closing newline is absorbed: "a\n\n" still gives "a" and an empty line, and "\n"
  // gives a single empty line.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// There is no quoting, so each comma separates. "1,,2" gives three fields, "1," gives two, and an
// empty line gives one empty field.
std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(',', start);
    fields.push_back(line.substr(start, end == line.npos ? line.npos : end - start));
    if (end == line.npos) break;
    start = end + 1;
  }
  return fields;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

// On failure text keeps its old content. The path is passed as both file and text, which lets
// describe print it once.
ToolResult readFile(const std::filesystem::path& path, std::string& text) {
  std::optional<std::string> read = engine::files::readText(path);
  if (!read)
    return ToolFileError { path.string(), 0, 0, {}, path.string(), "no readable file" };
  text = std::move(*read);
  return std::nullopt;
}

ToolResult writeFile(const std::filesystem::path& path, std::string_view text) {
  if (path.empty()) return ToolFileError { {}, 0, 0, {}, {}, "no export path" };
  if (!engine::files::writeAtomic(path, text))
    return ToolFileError { path.string(), 0, 0, {}, path.string(), "the file cannot be written" };
  return std::nullopt;
}

// out is set only on success, so a caller's default survives a failed parse.
ToolResult parseIntField(std::string_view file, int line, int column, std::string_view field,
                         std::string_view text, int& out) {
  const std::optional<std::int32_t> v = engine::numbers::parseInt(text);
  if (!v)
    return ToolFileError { std::string(file), line, column, std::string(field), std::string(text),
                           "not an integer" };
  out = *v;
  return std::nullopt;
}

namespace {

// Fields past the last column are ignored, and optional ones left off the end of a line count as
// 0, which keeps the columns equally long. minFields must not exceed the number of names, since a
// missing field is looked up there. After an error columns holds a partial result.
ToolResult parseCardFile(std::string_view file, std::string_view text, Columns& columns,
                         std::span<const std::string_view> fields, std::size_t minFields) {
  const std::size_t width = fields.size();
  columns.assign(width, {});
  const std::vector<std::string_view> lines = splitLines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int lineNo = static_cast<int>(n) + 1;
    const std::vector<std::string_view> parts = splitFields(lines[n]);
    if (parts.size() < minFields) {
      // Points at the first missing field: for "101,5" with three needed, that is column 3,
      // "reinforcement". A blank line splits into one empty field, which is counted as none, so
      // column 1 is reported.
      const std::size_t missing = parts.size() == 1 && parts[0].empty() ? 0 : parts.size();
      return ToolFileError { std::string(file), lineNo, static_cast<int>(missing) + 1,
                             std::string(fields[missing]), std::string(lines[n]),
                             "a line needs " + std::to_string(minFields) + " fields" };
    }
    for (std::size_t c = 0; c < width; ++c) {
      int v = 0;
      if (c < parts.size())
        if (ToolResult e = parseIntField(file, lineNo, static_cast<int>(c) + 1, fields[c],
                                         parts[c], v))
          return e;
      columns[c].push_back(v);
    }
  }
  return std::nullopt;
}

}  // namespace

// Card id, level and reinforcement are required; "101,5,2" gets 0 for its traits and equipment.
// Player files below must have each column.
ToolResult parseUnitFile(std::string_view file, std::string_view text, Columns& columns) {
  return parseCardFile(file, text, columns, kUnitFields, 3);
}

ToolResult parsePlayerFile(std::string_view file, std::string_view text, Columns& columns) {
  return parseCardFile(file, text, columns, kPlayerFields, kPlayerColumns);
}

// Line n goes to input n, and a nullopt input still uses up its line. An empty file sets the
// present inputs to "0", while a file with fewer lines leaves the remaining inputs unchanged.
ToolResult loadLines(std::string_view file, std::string_view text,
                     std::vector<std::optional<std::string>>& inputs) {
  const std::vector<std::string_view> lines = splitLines(text);
  if (lines.empty() || (lines.size() == 1 && lines[0].empty())) {
    for (auto& input : inputs)
      if (input) *input = "0";
    return std::nullopt;
  }
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // This is found only on reaching the extra line, so the inputs before it are already filled
    // when the error returns.
    if (n >= inputs.size())
      return ToolFileError { std::string(file), static_cast<int>(n) + 1, 0, {},
                             std::string(lines[n]),
                             "more lines than the " + std::to_string(inputs.size()) + " inputs" };
    if (inputs[n]) *inputs[n] = std::string(lines[n]);
  }
  return std::nullopt;
}

std::vector<std::string> columnTexts(const Columns& columns) {
  std::vector<std::string> out;
  out.reserve(columns.size());
  for (const std::vector<int>& column : columns) {
    std::string text;
    for (std::size_t i = 0; i < column.size(); ++i) {
      if (i) text += '\n';
      text += std::to_string(column[i]);
    }
    out.push_back(std::move(text));
  }
  return out;
}

// The first list sets the number of rows; surplus lines in the others are ignored. "101\n102" and
// "5\n6" become "101,5\n102,6", with no newline at the end.
ToolResult joinColumns(std::string_view file, const std::vector<std::string>& lists,
                       std::span<const std::string_view> fields, std::string& out) {
  out.clear();
  if (lists.empty()) return std::nullopt;
  std::vector<std::vector<std::string_view>> split;
  split.reserve(lists.size());
  for (const std::string& list : lists) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Unlike splitLines, this keeps a trailing empty line, so "1\n2\n" counts as three lines, and
    // an empty list as one.
    while (true) {
      const std::size_t end = list.find('\n', start);
      lines.push_back(std::string_view(list).substr(start, end == list.npos ? list.npos
                                                                            : end - start));
      if (end == list.npos) break;
      start = end + 1;
    }
    split.push_back(std::move(lines));
  }
  const std::size_t n = split[0].size();
  for (std::size_t c = 1; c < split.size(); ++c)
    if (split[c].size() < n)
      return ToolFileError { std::string(file), static_cast<int>(split[c].size()) + 1,
                             static_cast<int>(c) + 1,
                             c < fields.size() ? std::string(fields[c]) : std::string(), {},
                             "the list has fewer lines than the card ids" };
  for (std::size_t i = 0; i < n; ++i) {
    if (i) out += '\n';
    for (std::size_t c = 0; c < split.size(); ++c) {
      if (c) out += ',';
      out += split[c][i];
    }
  }
  return std::nullopt;
}

}  // namespace toolfiles

// Builds for example: units.csv:2: column 3 (reinforcement): not an integer: "x". Parts that are 0
// or empty are left out.
std::string ToolFileError::describe() const {
  std::string out = file.empty() ? std::string("(no path)") : file;
  if (line > 0) out += ":" + std::to_string(line);
  out += ": ";
  if (column > 0) {
    out += "column " + std::to_string(column);
    if (!field.empty()) out += " (" + field + ")";
    out += ": ";
  } else if (!field.empty()) {
    out += field + ": ";
  }
  out += message;
  if (!text.empty() && text != file) out += ": \"" + text + "\"";
  return out;
}
