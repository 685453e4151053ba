/*
 * Reads, writes and creates files over POSIX calls, giving failures as false, none or a negative
 * descriptor. Reads load a whole file; writeAtomic() fills a temporary file and renames it over
 * the target, while append() and appendUtf16() share appendBytes(). Both ways of writing first
 * make the parent folder through createFolders(). A descriptor returned by createNew(),
 * openForWriting() or createUnique() is the caller's to close. The data folder's path is the state
 * shared between calls, guarded by a mutex.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine::files {
namespace {

std::mutex g_folderMutex;
fs::path g_dataFolder;

// write() may take only part of the data: if 6 of 10 bytes go, the loop comes round for the other
// 4. A call interrupted by a signal is repeated.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    data += n;
    size -= std::size_t(n);
  }
  return true;
}

// The whole file in as few reads as its size allows: the buffer is sized
// once from the file's length (a file that grows meanwhile is still read to
// its end). False when it cannot be opened or read.
template <class Buffer>
bool readWhole(const fs::path& path, Buffer& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  std::size_t used = 0;
  out.resize(::fstat(fd, &info) == 0 && info.st_size > 0 ? std::size_t(info.st_size) : 0);
  bool ok = true;
  for (;;) {
    // A full buffer must grow before the next read, since a read of 0 bytes would look like the
    // end. A 10-byte file fills its buffer, which grows to 4106; the next read gives 0 and the
    // buffer is cut back to 10.
    if (used == out.size()) out.resize(used + (used < 4096 ? 4096 : used / 2));
    const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    used += std::size_t(n);
  }
  ::close(fd);
  out.resize(used);
  return ok;
}

}  // namespace

fs::path dataFolder() {
  std::lock_guard lock(g_folderMutex);
  if (g_dataFolder.empty()) {
    const char* home = std::getenv("HOME");
    g_dataFolder = fs::path(home ? home : ".") / ".local/share/client";
  }
  // Runs on every call, so a folder deleted meanwhile is made again. The lock is still held, which
  // works because createFolders() does not take it.
  createFolders(g_dataFolder);
  return g_dataFolder;
}

// An empty path brings back the default under HOME at the next dataFolder() call.
void setDataFolder(const fs::path& folder) {
  std::lock_guard lock(g_folderMutex);
  g_dataFolder = folder;
}

bool exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// "a/b/c" is made as "a", "a/b", "a/b/c". A part that exists is passed over even if it is a file;
// the last check then gives false. An empty path also gives false, so callers test
// has_parent_path() first.
bool createFolders(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  // Each missing folder from the top down, private to the user: made one by
  // one so that none takes the umask's looser mode.
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
  }
  return fs::is_directory(folder, ec);
}

int createNew(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
}

// O_EXCL tells a new file from an existing one; only a new one gets kFileMode, an existing one
// keeps its mode. If the name is a link, both opens fail.
int openForWriting(const fs::path& path, bool append) {
  const int fd = createNew(path);
  if (fd >= 0 || errno != EEXIST) return fd;
  return ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC));
}

// mkostemp writes the chosen letters over the six X's in `name`; `path` takes that name only on
// success.
int createUnique(fs::path& path) {
  std::string name = path.string() + "XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) path = name;
  return fd;
}

// False also when there was nothing to remove.
bool remove(const fs::path& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

std::optional<std::vector<std::uint8_t>> readBytes(const fs::path& path) {
  std::vector<std::uint8_t> out;
  if (!readWhole(path, out)) return std::nullopt;
  return out;
}

std::optional<std::string> readText(const fs::path& path) {
  std::string out;
  if (!readWhole(path, out)) return std::nullopt;
  return out;
}

bool writeAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
  if (path.has_parent_path() && !createFolders(path.parent_path())) return false;
  // The temporary file sits in the target's own folder, as rename() cannot cross file systems.
  fs::path temp = path;
  temp += ".tmp";
  const int fd = createUnique(temp);
  if (fd < 0) return false;
  // Synced before the rename, so the final name does not come to point at data that is not yet on
  // disk.
  bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  // A link at the file's name is replaced, never followed.
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool writeAtomic(const fs::path& path, std::string_view text) {
  return writeAtomic(path,
                     std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

namespace {

// Appends to the file through a descriptor that follows no link; `head`
// goes first when the file is empty.
bool appendBytes(const fs::path& path, std::string_view head, std::string_view text) {
  if (path.has_parent_path() && !createFolders(path.parent_path())) return false;
  const int fd = openForWriting(path, true);
  if (fd < 0) return false;
  struct stat info {};
  const bool empty = ::fstat(fd, &info) == 0 && info.st_size == 0;
  // Head and text are joined so that they normally go out in one write.
  std::string bytes = empty ? std::string(head) : std::string();
  bytes += text;
  bool ok = writeAll(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ok = (::close(fd) == 0) && ok;
  return ok;
}

}  // namespace

bool append(const fs::path& path, std::string_view text) {
  return appendBytes(path, {}, text);
}

// A byte that starts no valid sequence becomes U+FFFD and only that byte is skipped, so the text
// after it is still read. The continuation check also stops at the end of the text.
std::u16string utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  std::size_t i = 0;
  auto cont = [&](std::size_t k) {
    return i + k < s.size() && (std::uint8_t(s[i + k]) & 0xC0) == 0x80;
  };
  while (i < s.size()) {
    std::uint8_t c = std::uint8_t(s[i]);
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0 && cont(1)) {
      cp = char32_t(c & 0x1F) << 6 | (std::uint8_t(s[i + 1]) & 0x3F);
      len = 2;
      // An overlong form, such as C0 80 for NUL, becomes one U+FFFD for the whole sequence.
      if (cp < 0x80) cp = 0xFFFD;
    } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      cp = char32_t(c & 0x0F) << 12 | char32_t(std::uint8_t(s[i + 1]) & 0x3F) << 6 |
           (std::uint8_t(s[i + 2]) & 0x3F);
      len = 3;
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      cp = char32_t(c & 0x07) << 18 | char32_t(std::uint8_t(s[i + 1]) & 0x3F) << 12 |
           char32_t(std::uint8_t(s[i + 2]) & 0x3F) << 6 | (std::uint8_t(s[i + 3]) & 0x3F);
      len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    i += len;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here; its upper bits 0x3D give D83D and its lower ten bits 0x200
      // give DE00.
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

bool appendUtf16(const fs::path& path, std::string_view utf8) {
  std::u16string units = utf8ToUtf16(utf8);
  std::string bytes;
  bytes.reserve(units.size() * 2);
  // Low byte first, to match the FF FE mark that appendBytes() puts at the start of an empty file.
  for (char16_t u : units) {
    bytes.push_back(char(u & 0xFF));
    bytes.push_back(char(u >> 8));
  }
  return appendBytes(path, "\xFF\xFE", bytes);
}

}  // namespace engine::files
