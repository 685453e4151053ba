#pragma once
// Files under the application data folder and elsewhere. Every function
// reports failure as a value and never throws.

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

bool exists(const fs::path& path);
bool createFolders(const fs::path& folder);
bool remove(const fs::path& path);

std::optional<std::string> readText(const fs::path& path);
std::optional<std::vector<std::uint8_t>> readBytes(const fs::path& path);

// Replace the whole file: written to a temporary name beside it, flushed to
// disk, then renamed over the old one, so a crash leaves the old file or the
// new one, never half of either. Creates missing folders.
bool writeAtomic(const fs::path& path, std::span<const std::uint8_t> bytes);
bool writeAtomic(const fs::path& path, std::string_view text);

// Append and close.
bool append(const fs::path& path, std::string_view text);

// Append a line in UTF-16 LE; a new file starts with the byte-order mark.
// `utf8` is converted; invalid sequences become U+FFFD.
bool appendUtf16(const fs::path& path, std::string_view utf8);

// UTF-8 to UTF-16 code units (invalid sequences become U+FFFD).
std::u16string utf8ToUtf16(std::string_view utf8);

}  // namespace engine::files
