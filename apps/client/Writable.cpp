#include "Writable.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace {

std::string octal(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode & 07777);
  return text;
}

// Made when missing (private to the user, as every folder the client makes).
std::optional<std::string> madeFolderProblem(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status) && !fs::is_directory(status)) return name + " is not a folder";
  if (!fs::exists(status) && !engine::files::createFolders(folder))
    return name + " cannot be made: " + std::strerror(errno);
  return std::nullopt;
}

// A probe file made new under a name nobody can guess, written and removed.
std::optional<std::string> probeProblem(const fs::path& folder, const std::string& name) {
  fs::path probe = folder / ".write-probe-";
  const int fd = engine::files::createUnique(probe);
  if (fd < 0) return name + " cannot be written: " + std::strerror(errno);
  static constexpr char kProbe[] = "probe";
  const bool written = ::write(fd, kProbe, sizeof kProbe - 1) == ssize_t(sizeof kProbe - 1);
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  const int closeError = errno;
  ::unlink(probe.c_str());
  if (!written || !closed)
    return name + " cannot be written: " + std::strerror(written ? closeError : writeError);
  return std::nullopt;
}

// The user's own group: the primary group of the user, listing no other
// member (a user private group, as a umask of 002 expects), so that its
// write bit lets nobody else in.
bool usersOwnGroup(gid_t gid) {
  const passwd* user = ::getpwuid(::geteuid());
  if (!user || user->pw_gid != gid) return false;
  const std::string name = user->pw_name;
  const group* entry = ::getgrgid(gid);
  if (!entry) return false;
  for (char** member = entry->gr_mem; member && *member; ++member)
    if (name != *member) return false;
  return true;
}

}  // namespace

std::optional<std::string> privateFolderProblem(int folder, const std::string& name) {
  struct stat info {};
  if (::fstat(folder, &info) != 0) return name + " cannot be read: " + std::strerror(errno);
  if (info.st_uid != ::geteuid())
    return name + " belongs to another user (uid " + std::to_string(info.st_uid) +
           "); give a folder of your own with --data";
  const bool othersWrite = (info.st_mode & S_IWOTH) != 0 ||
                           ((info.st_mode & S_IWGRP) != 0 && !usersOwnGroup(info.st_gid));
  if (othersWrite)
    return name + " can be written by other users (mode " + octal(info.st_mode) +
           "); make it private (chmod 700) or give another --data";
  if ((info.st_mode & 077) != 0 && ::fchmod(folder, info.st_mode & engine::files::kFolderMode) != 0)
    return name + " cannot be made private: " + std::strerror(errno);
  return std::nullopt;
}

std::optional<std::string> dataFolderProblem(const fs::path& folder) {
  const std::string name = "the data folder " + folder.string();
  if (auto problem = madeFolderProblem(folder, name)) return problem;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return name + " cannot be opened: " + std::strerror(errno);
  std::optional<std::string> problem = privateFolderProblem(fd, name);
  ::close(fd);
  if (problem) return problem;
  return probeProblem(folder, name);
}

std::optional<std::string> folderProblem(const fs::path& folder, const std::string& what) {
  const std::string name = what + " " + folder.string();
  if (auto problem = madeFolderProblem(folder, name)) return problem;
  return probeProblem(folder, name);
}

std::optional<std::string> fileProblem(const fs::path& file, const std::string& what) {
  const std::string name = what + " " + file.string();
  std::error_code ec;
  if (fs::is_directory(file, ec)) return name + " is a folder";
  if (const fs::path folder = file.parent_path(); !folder.empty() && !fs::exists(folder, ec))
    if (!engine::files::createFolders(folder))
      return name + " cannot be written: its folder cannot be made: " + std::strerror(errno);
  // Opened as the run will write it: a link at the name is not followed,
  // and a file that was not there before is not left behind.
  const int fresh = engine::files::createNew(file);
  const int fd = fresh >= 0 || errno != EEXIST
                     ? fresh
                     : ::open(file.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return name + " cannot be written: " + std::strerror(errno);
  ::close(fd);
  if (fresh >= 0) ::unlink(file.c_str());
  return std::nullopt;
}
