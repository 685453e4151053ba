/*
 * Moves the test tool's input texts between a sheet and its files. A load reads a whole file
 * through toolfiles, parses it and stores the result as text in the sheet, so numbers become
 * battle data only at a test start. Exports run the other way, joining the inputs into one text
 * and writing it to the path the sheet holds. Steps are chained by returning the first
 * ToolFileError, which makes their order part of the behaviour.
 */
#include "tools/DefenceTestSheet.h"

#include "protocol/ModelLoader.h"

namespace {

using toolfiles::Columns;

std::string lineOf(const std::vector<std::optional<std::string>>& entries, bool absentMark) {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += '\n';
    out += entries[i] ? *entries[i] : std::string(absentMark ? "n" : "");
  }
  return out;
}

// A column that the parsed file did not deliver becomes an empty list, so no text of an earlier
// load survives in it.
template <std::size_t N>
void setLists(std::array<std::string, N>& lists, const Columns& columns) {
  const std::vector<std::string> texts = toolfiles::columnTexts(columns);
  for (std::size_t c = 0; c < N; ++c) lists[c] = c < texts.size() ? texts[c] : std::string();
}

ToolResult readLines(const std::string& path, std::vector<std::optional<std::string>>& inputs) {
  std::string text;
  if (ToolResult e = toolfiles::readFile(path, text)) return e;
  return toolfiles::loadLines(path, text, inputs);
}

}  // namespace

// The lists are emptied before anything is read, so a failure at the spawn script already leaves
// them blank.
ToolResult DefenceTestSheet::fileLoad() {
  Defence& d = defence;
  for (std::string& list : d.lists) list.clear();
  if (ToolResult e = toolfiles::readFile(d.genPath, d.genText)) return e;
  std::string text;
  if (ToolResult e = toolfiles::readFile(d.unitPath, text)) return e;
  Columns columns;
  ToolResult unitError = toolfiles::parseUnitFile(d.unitPath, text, columns);
  // The lines read before a bad one are in the inputs, as a load that
  // stops there leaves them.
  setLists(d.lists, columns);
  if (unitError) return unitError;
  if (ToolResult e = readLines(d.researchLevelPath, d.upgradeLevel)) return e;
  if (ToolResult e = readLines(d.cgDataPath, d.cg)) return e;
  if (ToolResult e = mapDataLoad()) return e;
  return setModelData();
}

ToolResult DefenceTestSheet::mapDataLoad() {
  return readLines(defence.mapDataLoadPath, defence.mapData);
}

// The clearing and the late return of a parse error follow fileLoad; research and puzzles are read
// only after the card file parsed in full.
ToolResult DefenceTestSheet::playerLoad(int idx) {
  if (idx != 1 && idx != 2) return std::nullopt;
  Player& p = players[static_cast<std::size_t>(idx - 1)];
  for (std::string& list : p.lists) list.clear();
  std::string text;
  if (ToolResult e = toolfiles::readFile(p.path, text)) return e;
  Columns columns;
  ToolResult playerError = toolfiles::parsePlayerFile(p.path, text, columns);
  setLists(p.lists, columns);
  if (playerError) return playerError;
  if (ToolResult e = readLines(p.researchPath, p.research)) return e;
  return readLines(p.cgPath, p.puzzle);
}

ToolResult DefenceTestSheet::loadModels(const ModelPaths& paths) {
  std::array<std::string, 9> texts;
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (ToolResult e = toolfiles::readFile(paths[i], texts[i])) return e;
  // Tables are handed over in kModelKeys order, and a refused one ends the loop: the tables before
  // it have been passed on, those after it have not.
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (!ModelLoader::procModel(std::string(kModelKeys[i]), texts[i]))
      return ToolFileError { paths[i], 0, 0, kModelKeys[i], {},
                             "not a readable master-data table" };
  return std::nullopt;
}

ToolResult DefenceTestSheet::genScriptExport() const {
  return toolfiles::writeFile(defence.genExportPath, defence.genText);
}

// The join comes before the write, so a list that is too short returns its rejection while the
// target file is still untouched.
ToolResult DefenceTestSheet::cardListExport() const {
  std::string out;
  if (ToolResult e = toolfiles::joinColumns(
          defence.unitExportPath, std::vector<std::string>(defence.lists.begin(), defence.lists.end()),
          toolfiles::kUnitFields, out))
    return e;
  return toolfiles::writeFile(defence.unitExportPath, out);
}

ToolResult DefenceTestSheet::researchLevelExport() const {
  return toolfiles::writeFile(defence.researchExportPath, lineOf(defence.upgradeLevel, false));
}

ToolResult DefenceTestSheet::mapDataExport() const {
  return toolfiles::writeFile(defence.mapDataPath, lineOf(defence.mapData, false));
}

ToolResult DefenceTestSheet::cgDataExport() const {
  return toolfiles::writeFile(defence.cgDataExportPath, lineOf(defence.cg, true));
}

// Writes to the same path playerLoad reads, whereas the defence layout keeps separate export
// paths.
ToolResult DefenceTestSheet::pvpCardListExport(int idx) const {
  if (idx != 1 && idx != 2) return std::nullopt;
  const Player& p = players[static_cast<std::size_t>(idx - 1)];
  std::string out;
  if (ToolResult e = toolfiles::joinColumns(
          p.path, std::vector<std::string>(p.lists.begin(), p.lists.end()),
          toolfiles::kPlayerFields, out))
    return e;
  return toolfiles::writeFile(p.path, out);
}

ToolResult DefenceTestSheet::pvpResearchLevelExport(int idx) const {
  if (idx != 1 && idx != 2) return std::nullopt;
  const Player& p = players[static_cast<std::size_t>(idx - 1)];
  return toolfiles::writeFile(p.researchPath, lineOf(p.research, false));
}

ToolResult DefenceTestSheet::pvpCgDataExport(int idx) const {
  if (idx != 1 && idx != 2) return std::nullopt;
  const Player& p = players[static_cast<std::size_t>(idx - 1)];
  return toolfiles::writeFile(p.cgPath, lineOf(p.puzzle, true));
}
