/*
 * Opens zip archives of assets, from a path or from bytes in memory, and loads single assets out
 * of them by name and kind. Both ways of opening end in finishOpen, which checks the whole index
 * and hands out the bundle only if every entry passes. A load then finds the entry, unpacks its
 * file and passes the bytes to decodeAsset. Asynchronous loads go through one queue shared by all
 * bundles and do the same work when that queue is polled. After unload the entry list still
 * answers lookups, but loads return null.
 */
#include "engine/io/AssetBundle.h"

#include <zip.h>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/io/ResourcesDecoders.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kIndexFile = "index.json";
// 4,194,304 bytes, checked before the index is unpacked.
constexpr std::uint64_t kMaxIndexBytes = 4u << 20;

// Folds only ASCII A to Z; other bytes, such as those of accented UTF-8 letters, must match
// exactly.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The message belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Checks one index entry; empty when it is good.
std::string entryProblem(const json& item, zip_t* archive, BundleEntry& out) {
  if (!item.is_object()) return "not an object";
  // Gives null both for a missing key and for a value that is not a string, so the checks below
  // treat the two alike.
  auto text = [&](const char* key) -> const std::string* {
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
  };
  const std::string* name = text("name");
  const std::string* kind = text("kind");
  const std::string* file = text("file");
  if (!name || name->empty()) return "no name";
  if (!kind) return "no kind";
  auto parsed = assetKindFromString(*kind);
  if (!parsed) return "unknown kind '" + *kind + "'";
  if (!file || file->empty()) return "no file";
  if (zip_name_locate(archive, file->c_str(), 0) < 0)
    return "file '" + *file + "' is not in the archive";
  // Written only once every check has passed; on a problem the caller's entry is left as it was.
  out = {*name, *parsed, *file};
  return {};
}

}  // namespace

class AssetBundle::LoadQueue : public Poller {
 public:
  void add(std::shared_ptr<AssetLoadOperation> op) { m_pending.push_back(std::move(op)); }
  void poll() override {
    // The list is moved out first because a completion callback may ask for another load: that one
    // lands in m_pending and waits for the next poll, instead of growing the vector being walked.
    auto due = std::move(m_pending);
    m_pending.clear();
    for (auto& op : due) completeLoad(*op);
  }

 private:
  std::vector<std::shared_ptr<AssetLoadOperation>> m_pending;
};

AssetBundle::LoadQueue& AssetBundle::queue() {
  static LoadQueue instance;
  return instance;
}

AssetBundle::AssetBundle(Private, std::string name) : m_name(std::move(name)) {}

AssetBundle::~AssetBundle() {
  unload();
}

AssetBundle::OpenResult AssetBundle::openFile(const std::filesystem::path& file, std::string name) {
  // An unnamed bundle takes the file name without its extension: "packs/forest.zip" becomes
  // "forest".
  if (name.empty()) name = file.stem().string();
  auto bundle = std::make_shared<AssetBundle>(Private{}, std::move(name));
  int code = 0;
  bundle->m_archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!bundle->m_archive)
    return {nullptr, "cannot open " + file.string() + ": " + zipErrorText(code)};
  return finishOpen(std::move(bundle));
}

AssetBundle::OpenResult AssetBundle::openBytes(std::vector<std::uint8_t> bytes, std::string name) {
  auto bundle = std::make_shared<AssetBundle>(Private{}, std::move(name));
  bundle->m_bytes = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It reads straight from m_bytes, which must
  // therefore stay unchanged for as long as the archive is open.
  zip_source_t* source =
      zip_source_buffer_create(bundle->m_bytes.data(), bundle->m_bytes.size(), 0, &error);
  if (source) {
    bundle->m_archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // A successful open hands the source over to the archive; after a failed one it is still ours
    // to free.
    if (!bundle->m_archive) zip_source_free(source);
  }
  std::string why = zip_error_strerror(&error);
  zip_error_fini(&error);
  if (!bundle->m_archive) return {nullptr, "not a bundle archive: " + why};
  return finishOpen(std::move(bundle));
}

AssetBundle::OpenResult AssetBundle::openBytes(std::span<const std::uint8_t> bytes,
                                               std::string name) {
  return openBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), std::move(name));
}

AssetBundle::OpenResult AssetBundle::finishOpen(std::shared_ptr<AssetBundle> bundle) {
  auto fail = [&](std::string why) {
    return OpenResult{nullptr, "bad bundle '" + bundle->m_name + "': " + why};
  };
  std::vector<std::uint8_t> bytes;
  std::string error;
  zip_stat_t stat;
  if (zip_stat(bundle->m_archive, kIndexFile, 0, &stat) != 0) return fail("no index.json");
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > kMaxIndexBytes)
    return fail("index.json too large");
  if (!bundle->read(kIndexFile, bytes, error)) return fail(error);

  // With exceptions turned off, malformed text comes back as a discarded value.
  auto doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (doc.is_discarded()) return fail("index.json is not JSON");
  auto assets = doc.is_object() ? doc.find("assets") : doc.end();
  if (!doc.is_object() || assets == doc.end() || !assets->is_array())
    return fail("index.json has no \"assets\" list");

  // What loading every entry would unpack: a file counts once for each
  // entry that names it, so an index naming one large file many times is
  // refused here rather than read that many times.
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < assets->size(); ++i) {
    BundleEntry entry;
    std::string problem = entryProblem((*assets)[i], bundle->m_archive, entry);
    // Names are compared exactly here, so "Hero" and "hero" of one kind may both be listed, as may
    // one name under two kinds.
    for (const auto& e : bundle->m_entries)
      if (problem.empty() && e.name == entry.name && e.kind == entry.kind)
        problem = "'" + entry.name + "' is listed twice as " + toString(entry.kind);
    if (problem.empty()) {
      zip_stat_t entryStat;
      if (zip_stat(bundle->m_archive, entry.file.c_str(), 0, &entryStat) != 0 ||
          !(entryStat.valid & ZIP_STAT_SIZE))
        problem = "the size of '" + entry.file + "' is not known";
      else if (entryStat.size > kMaxEntryBytes)
        problem = "'" + entry.file + "' unpacks to " + std::to_string(entryStat.size) +
                  " bytes, more than " + std::to_string(kMaxEntryBytes);
      else if ((total += entryStat.size) > kMaxUnpackedBytes)
        problem = "the entries unpack to more than " + std::to_string(kMaxUnpackedBytes) +
                  " bytes in all";
    }
    if (!problem.empty()) return fail("index entry " + std::to_string(i) + ": " + problem);
    bundle->m_entries.push_back(std::move(entry));
  }
  return {std::move(bundle), {}};
}

// An exact match wins wherever it stands; otherwise the first match ignoring case is taken. With
// "Hero" listed before "hero", asking for "hero" gives the second and "HERO" the first. The
// pointer leads into m_entries.
const BundleEntry* AssetBundle::find(std::string_view name, AssetKind kind) const {
  const BundleEntry* loose = nullptr;
  for (const auto& e : m_entries) {
    if (e.kind != kind) continue;
    if (e.name == name) return &e;
    if (!loose && equalIgnoringCase(e.name, name)) loose = &e;
  }
  return loose;
}

bool AssetBundle::contains(std::string_view name, AssetKind kind) const {
  return find(name, kind) != nullptr;
}

bool AssetBundle::read(const std::string& file, std::vector<std::uint8_t>& out,
                       std::string& error) const {
  zip_stat_t stat;
  if (zip_stat(m_archive, file.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    error = "cannot find " + file;
    return false;
  }
  if (stat.size > kMaxEntryBytes) {
    error = file + " is too large";
    return false;
  }
  zip_file_t* in = zip_fopen(m_archive, file.c_str(), 0);
  if (!in) {
    error = "cannot open " + file + ": " + zip_strerror(m_archive);
    return false;
  }
  out.assign(std::size_t(stat.size), 0);
  std::size_t got = 0;
  // zip_fread may deliver less than asked for, so it is repeated until the buffer is full; an
  // error or an early end leaves `got` short and fails the check below.
  while (got < out.size()) {
    zip_int64_t n = zip_fread(in, out.data() + got, out.size() - got);
    if (n <= 0) break;
    got += std::size_t(n);
  }
  // Reading once more past the end is what makes libzip check the CRC.
  std::uint8_t extra = 0;
  zip_int64_t tail = got == out.size() ? zip_fread(in, &extra, 1) : -1;
  // Copied before zip_fclose, which frees the handle that holds the text.
  std::string why = zip_file_strerror(in);
  zip_fclose(in);
  if (got != out.size() || tail != 0) {
    error = "cannot read " + file + ": " + why;
    return false;
  }
  return true;
}

std::shared_ptr<Asset> AssetBundle::loadAsset(std::string_view name, AssetKind kind) {
  if (!m_archive) return nullptr;
  const BundleEntry* entry = find(name, kind);
  if (!entry) return nullptr;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!read(entry->file, bytes, error)) {
    Console::warning("bundle '" + m_name + "': " + error);
    return nullptr;
  }
  // The asset gets the name as the index spells it, which may differ in case from the one asked
  // for.
  return decodeAsset(kind, entry->name, bytes);
}

std::shared_ptr<AssetLoadOperation> AssetBundle::loadAssetAsync(std::string_view name,
                                                                AssetKind kind) {
  auto op = std::make_shared<AssetLoadOperation>();
  // The operation shares ownership, so the bundle outlives its queued loads even if the caller
  // lets go of it.
  op->m_bundle = shared_from_this();
  op->m_name = std::string(name);
  op->m_kind = kind;
  queue().add(op);
  return op;
}

void AssetBundle::unload() {
  // The archive goes before m_bytes, since it may still be reading from them. Discarding closes it
  // without writing anything, and the null pointer makes a second unload harmless.
  if (m_archive) zip_discard(m_archive);
  m_archive = nullptr;
  m_bytes.clear();
  m_bytes.shrink_to_fit();
}

Poller& AssetBundle::loadPoller() {
  return queue();
}

void AssetBundle::completeLoad(AssetLoadOperation& op) {
  // Taking the bundle out of the operation keeps a finished operation from holding it open; this
  // local reference lasts until the callback has returned.
  auto bundle = std::move(op.m_bundle);
  op.m_asset = bundle->loadAsset(op.m_name, op.m_kind);
  // Set even when the load gave null, so done means finished, not successful. Result and flag are
  // both in place before the callback sees the operation.
  op.m_done = true;
  if (op.onCompleted) op.onCompleted(op);
}

}  // namespace engine
