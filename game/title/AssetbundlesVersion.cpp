/*
 * Turns the downloaded version list into checked entries, compares them with the versions
 * remembered locally, and adds up and shortens byte counts for display. fromJson refuses a text
 * whose overall shape is wrong but merely skips a bad entry, so one mistake does not cost the
 * whole list. staleKeys relies on that filtering: accepted versions are 0 or higher, which keeps
 * them above the -1 used for a bundle never loaded.
 */
#include "title/AssetbundlesVersion.h"

#include <algorithm>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Ascii.h"
#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"
#include "shell/Log.h"

namespace {

// Rejects names that could act as a path: separators, and ".." anywhere, so "a..b" fails too. The
// length limit is 200 bytes, not characters.
bool usableBundleName(std::string_view key) {
  if (key.empty() || key.size() > 200) return false;
  if (key.find("..") != std::string_view::npos) return false;
  return std::none_of(key.begin(), key.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters;
    // the cast lets UTF-8 names through.
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
  });
}

}  // namespace

std::optional<AssetbundlesVersion> AssetbundlesVersion::fromJson(std::string_view text,
                                                                 std::string* error) {
  auto fail = [error](std::string why) -> std::optional<AssetbundlesVersion> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Checked on the raw text before parsing, so no deeply nested document is ever built.
  if (!engine::jsonNestingWithin(text)) {
    Log::w("[AssetbundlesVersion] the version list nests deeper than " +
           std::to_string(engine::kMaxJsonNesting) + " levels; refused");
    return fail("the version list nests too deep");
  }
  // With exceptions switched off, a syntax error gives a discarded value, tested on the next line.
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return fail("the version list is not JSON");
  if (!doc.is_object()) return fail("the version list is not a JSON object");
  const auto bundles = doc.find("bundles");
  if (bundles == doc.end() || !bundles->is_array())
    return fail("the version list has no \"bundles\" array");

  AssetbundlesVersion list;
  std::size_t index = 0;
  for (const nlohmann::json& entry : *bundles) {
    // The position is taken before any check, so the logged number counts from 0 over all entries,
    // skipped ones included.
    const std::size_t at = index++;
    // An entry that is not an object gets its own end iterator for both lookups, so both checks
    // below fail without reading a member.
    const auto key = entry.is_object() ? entry.find("key") : entry.end();
    const auto version = entry.is_object() ? entry.find("version") : entry.end();
    const bool keyOk = key != entry.end() && key->is_string() &&
                       usableBundleName(key->get_ref<const std::string&>());
    // The range is tested at 64 bits before narrowing to 32. 2147483647 passes and 2147483648 is
    // refused, as is 3.0, which the parser holds as a floating-point number. An unsigned value too
    // large for 64 signed bits turns negative and fails the lower bound.
    const bool versionOk = version != entry.end() && version->is_number_integer() &&
                           version->get<std::int64_t>() >= 0 &&
                           version->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!keyOk || !versionOk) {
      // Named, not printed: printing a value recurses through all of it.
      Log::w("[AssetbundlesVersion] entry " + std::to_string(at) +
             " skipped: " + (!keyOk ? "no usable \"key\"" : "no usable \"version\"") + " (" +
             entry.type_name() + ")");
      continue;
    }
    list.addBundle(AssetBundleOne(engine::toLowerAscii(key->get<std::string>()),
                                  static_cast<std::int32_t>(version->get<std::int64_t>())));
  }
  return list;
}

std::vector<std::string> AssetbundlesVersion::staleKeys(const engine::KeyValueStore& store) const {
  std::vector<std::string> stale;
  std::set<std::string, std::less<>> seen;
  for (const AssetBundleOne& one : bundles) {
    // Duplicates are judged one by one. With 4 remembered and the key listed as 3 and then 5, the
    // first entry is passed over and the second makes the key stale; with 2 remembered both are
    // stale, but the set lets the key in once.
    if (store.getInt(storeKey(one.key), -1) >= one.version) continue;
    if (seen.insert(one.key).second) stale.push_back(one.key);
  }
  return stale;
}

std::int64_t AssetbundlesVersion::addSize(std::int64_t total, std::int64_t size,
                                          bool& overflowed) {
  std::int64_t sum = 0;
  // A negative size is handled like an overflow: the total jumps to the maximum. The caller must
  // pass the same flag for the whole sum, or the warning is logged again.
  if (size >= 0 && !__builtin_add_overflow(total, size, &sum)) return sum;
  if (!overflowed)
    Log::w("[TitleMain] the bundles' sizes add up past " +
           std::to_string(std::numeric_limits<std::int64_t>::max()) + " bytes; shown as that");
  overflowed = true;
  return std::numeric_limits<std::int64_t>::max();
}

AssetbundlesVersion::SizeText AssetbundlesVersion::scaleSize(std::int64_t bytes) {
  SizeText size { bytes, "" };
  // The comparison is strict and the division drops the remainder: 1000 stays 1000 without a unit,
  // 1999 becomes 1 K, 1000999 becomes 1000 K, and 1001000 becomes 1 M.
  if (size.amount > 1000) {
    size.amount /= 1000;
    size.unit = "K";
    if (size.amount > 1000) {
      size.amount /= 1000;
      size.unit = "M";
    }
  }
  return size;
}
