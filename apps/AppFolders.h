#pragma once
// Where the tools find their data. An installed binary (<prefix>/bin) takes
// <prefix>/share/client: assets/, testing/ (the sample world's fixtures and
// the tool's sample set) and the runner's settings.json. A binary in a
// build tree, which has no such folder beside it, takes the source tree's.

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace apps {

struct AppFolders {
  std::filesystem::path assets;
  std::filesystem::path testing;
  // The runner's own settings (no server named); empty in a build tree,
  // whose runner names the source tree's.
  std::filesystem::path runnerSettings;
  bool installed { false };
};

// `sourceAssets` and `sourceTesting`: the source tree's folders, for a
// binary that is not installed.
inline AppFolders appFolders(const std::filesystem::path& sourceAssets,
                             const std::filesystem::path& sourceTesting) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path share = self.parent_path().parent_path() / "share" / "client";
    if (std::filesystem::is_directory(share / "assets", ec))
      return { share / "assets", share / "testing", share / "settings.json", true };
  }
  return { sourceAssets, sourceTesting, {}, false };
}

}  // namespace apps
