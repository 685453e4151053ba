#pragma once
// Files under the application data folder and elsewhere. Every function
// reports failure as a value and never throws.
//
// What is made here is private to the user: folders 0700, files 0600. A
// file is made new (O_EXCL, under a name nobody can guess where it is a
// temporary), and a link at a name written to is never followed, so a
// link planted where the client writes cannot turn a write elsewhere.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

namespace fs = std::filesystem;

// The application data folder. Set once at start-up (the runner's --data
// option, a test's temporary folder); created on first use.
fs::path dataFolder();
void setDataFolder(const fs::path& folder);

inline constexpr unsigned kFolderMode = 0700;
inline constexpr unsigned kFileMode = 0600;

bool exists(const fs::path& path);
// Makes each missing folder (kFolderMode); true when the folder is there.
bool createFolders(const fs::path& folder);
bool remove(const fs::path& path);

// A descriptor open for writing on a file made new at `path` (kFileMode);
// -1 with errno set when anything is there already, a link included.
int createNew(const fs::path& path);
// A descriptor open for writing on the file at `path`, made new when
// missing, appended to or emptied when there; -1 when the name is a link.
int openForWriting(const fs::path& path, bool append);
// A file made new under `path` followed by six random characters
// (mkostemp); `path` becomes its name. -1 when none can be made.
int createUnique(fs::path& path);

std::optional<std::string> readText(const fs::path& path);
std::optional<std::vector<std::uint8_t>> readBytes(const fs::path& path);

// Replace the whole file: written to a temporary beside it (made new under
// an unguessable name), flushed to disk, then renamed over the old one, so a
// crash leaves the old file or the new one, never half of either. Creates
// missing folders. The file ends kFileMode whatever the old one's mode.
bool writeAtomic(const fs::path& path, std::span<const std::uint8_t> bytes);
bool writeAtomic(const fs::path& path, std::string_view text);

// Append and close; a file made here is kFileMode; a link is not followed.
bool append(const fs::path& path, std::string_view text);

// Append a line in UTF-16 LE; a new file starts with the byte-order mark.
// `utf8` is converted; invalid sequences become U+FFFD.
bool appendUtf16(const fs::path& path, std::string_view utf8);

// UTF-8 to UTF-16 code units (invalid sequences become U+FFFD).
std::u16string utf8ToUtf16(std::string_view utf8);

}  // namespace engine::files
