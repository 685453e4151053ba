/*
 * Runs a write-and-read round trip on the version list when the component starts. A default list
 * is built from private records, turned into JSON and written, then parsed through
 * AssetbundlesVersion, a different type. The JSON names of the private records therefore have to
 * match what that reader expects.
 */
#include "protocol/JsonUtil.h"

#include <tuple>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "shell/Log.h"
#include "title/AssetbundlesVersion.h"
#include "title/BUNDLE_KEY.h"

namespace {

// The written form of the version list, as the title reads it.
struct VersionEntry {
  std::string key;
  std::int32_t version { 0 };
  static auto jsonFields() {
    return std::tuple { engine::jsonField("key", &VersionEntry::key),
                        engine::jsonField("version", &VersionEntry::version) };
  }
};

struct VersionList {
  std::vector<VersionEntry> bundles;
  static auto jsonFields() {
    return std::tuple { engine::jsonField("bundles", &VersionList::bundles) };
  }
};

// The suffix is appended as text, so a name with a dot stays whole: "a.b" becomes "a.b.json".
std::filesystem::path jsonPath(const std::filesystem::path& folder, const std::string& name) {
  return folder / (name + ".json");
}

}  // namespace

void JsonUtil::registerType() {
  engine::ComponentRegistry::add<JsonUtil>("JsonUtil");
}

void JsonUtil::start() {
  makeAndCheckVersionList();
}

bool JsonUtil::CreateJsonFile(const std::filesystem::path& folder, const std::string& name,
                              std::string_view text) {
  return engine::files::writeAtomic(jsonPath(folder, name), text);
}

std::optional<std::string> JsonUtil::LoadJsonText(const std::filesystem::path& folder,
                                                  const std::string& name) {
  return engine::files::readText(jsonPath(folder, name));
}

bool JsonUtil::makeAndCheckVersionList() {
  const std::filesystem::path folder = dataPath / kInputFolder;
  const std::string name(kFileName);
  // An existing file is left as it is, so versions edited by hand survive; only the read below
  // runs then.
  if (!engine::files::exists(jsonPath(folder, name))) {
    VersionList list;
    // The index doubles as the enum value, which needs BUNDLE_KEY to count from 0 in the order of
    // kBundleKeyNames.
    for (std::size_t i = 0; i < kBundleKeyNames.size(); ++i)
      list.bundles.push_back({ bundleName(static_cast<BUNDLE_KEY>(i)), 1 });
    if (!CreateJsonFile(folder, name, ObjectToJson(list))) {
      Log::e("JsonUtil: cannot write " + jsonPath(folder, name).string());
      return false;
    }
  }
  // A list written just above is read back too, so it passes the same check as an older file.
  const auto text = LoadJsonText(folder, name);
  if (!text) {
    Log::e("JsonUtil: cannot read " + jsonPath(folder, name).string());
    return false;
  }
  std::string error;
  const auto versions = AssetbundlesVersion::fromJson(*text, &error);
  if (!versions) {
    Log::e("JsonUtil: " + error);
    return false;
  }
  for (const AssetBundleOne& one : versions->bundles)
    Log::d(one.key + "/" + std::to_string(one.version));
  return true;
}
