#include "Writable.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

std::optional<std::string> folderProblem(const fs::path& folder, const std::string& what) {
  const std::string name = what + " " + folder.string();
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status) && !fs::is_directory(status)) return name + " is not a folder";
  if (!fs::exists(status) && !fs::create_directories(folder, ec) && ec)
    return name + " cannot be made: " + ec.message();
  const fs::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
  std::FILE* file = std::fopen(probe.c_str(), "wb");
  if (!file) return name + " cannot be written: " + std::strerror(errno);
  const bool written = std::fputs("probe", file) >= 0 && std::fflush(file) == 0;
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  const int closeError = errno;
  fs::remove(probe, ec);
  if (!written || !closed)
    return name + " cannot be written: " + std::strerror(written ? closeError : writeError);
  return std::nullopt;
}

std::optional<std::string> fileProblem(const fs::path& file, const std::string& what) {
  const std::string name = what + " " + file.string();
  std::error_code ec;
  if (fs::is_directory(file, ec)) return name + " is a folder";
  if (const fs::path folder = file.parent_path(); !folder.empty() && !fs::exists(folder, ec))
    if (!fs::create_directories(folder, ec) && ec)
      return name + " cannot be written: its folder cannot be made: " + ec.message();
  const bool existed = fs::exists(file, ec);
  std::FILE* out = std::fopen(file.c_str(), "ab");
  if (!out) return name + " cannot be written: " + std::strerror(errno);
  std::fclose(out);
  if (!existed) fs::remove(file, ec);
  return std::nullopt;
}
