#pragma once
// Scene files as a scene load takes them: each file read and compiled once
// per run (again only when its size or time changes), and, with a cache
// folder set, its compiled form kept there between runs, so a later run
// reads that form instead of parsing the text.
//
// A kept form is used only when it is whole and was made from a text of the
// same size and hash as the file now; anything else (a truncated, damaged,
// stale or foreign file) is parsed again and the kept form rewritten (to a
// temporary name, then renamed over the old one). A form that cannot be
// written costs only the parse of the next run.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SceneData;

class SceneFileCache {
public:
  // A scene file loaded: its compiled form, or, for a file nested too deeply
  // to compile, its parsed form.
  struct Loaded {
    std::shared_ptr<const SceneData> data;
    std::shared_ptr<const nlohmann::json> doc;
    bool ok() const { return data || doc; }
  };
  // What the loads did, for tests and benchmarks.
  struct Counts {
    int parsed { 0 };    // texts parsed
    int readKept { 0 };  // compiled forms taken from the folder
    int written { 0 };   // compiled forms written to the folder
  };

  // Empty (the default): nothing kept between runs.
  void setFolder(std::filesystem::path folder) { m_folder = std::move(folder); }
  const std::filesystem::path& folder() const { return m_folder; }
  // Where the form of `sceneFile` is kept (under the folder).
  std::filesystem::path keptFile(const std::filesystem::path& sceneFile) const;

  // Not ok, with the reason, when the file cannot be read or is not JSON.
  Loaded load(const std::filesystem::path& file, std::string& error);
  const Counts& counts() const { return m_counts; }

private:
  struct Kept {
    std::uintmax_t size { 0 };
    std::filesystem::file_time_type written;
    Loaded loaded;
  };

  std::filesystem::path m_folder;
  std::map<std::filesystem::path, Kept> m_kept;
  Counts m_counts;
};

}  // namespace engine
