#include "engine/core/SceneFileCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/SceneData.h"

namespace engine {
namespace {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff length = in.tellg();
  in.seekg(0);
  std::string text(length > 0 ? std::size_t(length) : 0, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(std::size_t(in.gcount()));
  if (in.bad()) return std::nullopt;
  // A file that grew since its size was taken is read to its end.
  if (!in.eof() && in.peek() != std::ifstream::traits_type::eof()) {
    std::ostringstream rest;
    rest << in.rdbuf();
    text += rest.str();
  }
  return text;
}

// The file's size and hash, read in pieces into one small buffer.
std::optional<std::pair<std::uint64_t, std::uint64_t>> hashFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  constexpr std::size_t kPiece = 64 * 1024;
  const auto buffer = std::make_unique<char[]>(kPiece);
  SceneData::Hasher hasher;
  std::uint64_t size = 0;
  while (in) {
    in.read(buffer.get(), std::streamsize(kPiece));
    const auto got = static_cast<std::size_t>(in.gcount());
    hasher.update(std::string_view(buffer.get(), got));
    size += got;
  }
  if (in.bad()) return std::nullopt;
  return std::pair { size, hasher.finish() };
}

bool writeReplacing(const std::filesystem::path& file, const std::string& bytes) {
  // The cache lives in the data folder: private to the user, as the rest.
  std::filesystem::path made;
  for (const std::filesystem::path& part : file.parent_path()) {
    made /= part;
    ::mkdir(made.c_str(), 0700);
  }
  // A name of its own per writer, made new and unguessable, so two runs
  // writing at once never mix and a planted link is never written through.
  std::string temp = file.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += std::size_t(n);
  }
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, file, ec);
  if (!ok || ec) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path SceneFileCache::keptFile(const std::filesystem::path& sceneFile) const {
  std::filesystem::path kept = m_folder / sceneFile.filename();
  kept += ".bin";
  return kept;
}

SceneFileCache::Loaded SceneFileCache::load(const std::filesystem::path& file, std::string& error) {
  std::error_code sizeError;
  std::error_code timeError;
  const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
  const auto written = std::filesystem::last_write_time(file, timeError);
  const bool stamped = !sizeError && !timeError;
  if (stamped)
    if (auto it = m_kept.find(file);
        it != m_kept.end() && it->second.size == size && it->second.written == written)
      return it->second.loaded;
  Loaded loaded;
  const bool keep = !m_folder.empty();
  // With a kept form the text itself is only hashed, a piece at a time, so
  // a warm load never holds the file's bytes.
  if (keep)
    if (const auto stamp = hashFile(file)) {
      const std::filesystem::path kept = keptFile(file);
      std::error_code keptError;
      const std::uintmax_t keptSize = std::filesystem::file_size(kept, keptError);
      std::ifstream in(kept, std::ios::binary);
      if (!keptError && in)
        if (auto data = SceneData::readFrom(in, keptSize, stamp->first, stamp->second)) {
          loaded.data = std::make_shared<const SceneData>(std::move(*data));
          ++m_counts.readKept;
        }
    }
  if (!loaded.ok()) {
    const auto text = readWholeFile(file);
    if (!text) {
      error = "cannot read " + file.string();
      return {};
    }
    auto doc = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
    ++m_counts.parsed;
    if (doc.is_discarded()) {
      error = "not valid JSON";
      return {};
    }
    if (auto data = SceneData::compile(doc)) {
      loaded.data = std::make_shared<const SceneData>(std::move(*data));
      if (keep) {
        // Stamped with the text as parsed (the file may have changed since it was hashed).
        const std::string bytes = loaded.data->bytes(text->size(), SceneData::hash(*text));
        if (writeReplacing(keptFile(file), bytes))
          ++m_counts.written;
        else
          Console::warning("scene cache: cannot write " + keptFile(file).string());
      }
    } else {
      loaded.doc = std::make_shared<const nlohmann::json>(std::move(doc));
    }
  }
  if (stamped) m_kept[file] = { size, written, loaded };
  return loaded;
}

}  // namespace engine
