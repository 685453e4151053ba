#pragma once
// One run per data folder: a run holds an exclusive lock on its data folder
// (flock on the folder itself, so no lock file is left behind) for as long
// as it plays. The sample world's kept player beside the folder is named
// after the folder, so the one lock covers both. The lock goes with the
// process: a run that is killed leaves nothing to clear. Only the owner
// can take it: the folder is private (0700), so nobody else can open it to
// lock it, and a folder that is not (another's, or writable by others) is
// refused.

#include <filesystem>
#include <optional>
#include <string>

class DataFolderLock {
public:
  // Takes the lock at once or not at all.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Why the lock was not taken (another run holds it); none once held.
  const std::optional<std::string>& problem() const { return m_problem; }

private:
  int m_fd { -1 };
  std::optional<std::string> m_problem;
};
