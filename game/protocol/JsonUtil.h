#pragma once
// Developer tool around the JSON converter: writes the asset-bundle version
// list into the project's input folder when it is missing (every bundle key
// at version 1) and reads it back through the title's own reader, logging
// each entry. Not used by the game's own flows.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

class JsonUtil : public engine::Component {
public:
  static void registerType();

  void start() override;

  template <engine::JsonRecord T>
  static std::string ObjectToJson(const T& obj) {
    return engine::toJsonIndented(obj);
  }
  // The converter's reading; members it cannot read keep their defaults.
  template <engine::JsonRecord T>
  static T JsonToOject(std::string_view text) {
    return engine::fromJson<T>(text).value;
  }
  // Replaces "<folder>/<name>.json" with the text; false when it cannot.
  static bool CreateJsonFile(const std::filesystem::path& folder, const std::string& name,
                             std::string_view text);
  // The whole text of "<folder>/<name>.json"; none when it cannot be read.
  static std::optional<std::string> LoadJsonText(const std::filesystem::path& folder,
                                                 const std::string& name);
  template <engine::JsonRecord T>
  static std::optional<T> LoadJsonFile(const std::filesystem::path& folder,
                                       const std::string& name) {
    auto text = LoadJsonText(folder, name);
    if (!text) return std::nullopt;
    return JsonToOject<T>(*text);
  }

  // Makes the version list file when missing, then reads and logs it.
  // False (logged) when the file could not be written or read.
  bool makeAndCheckVersionList();

  // The application data path the input folder lies under.
  std::filesystem::path dataPath { engine::files::dataFolder() };
  static constexpr std::string_view kInputFolder = "AssetBundles/Input";
  static constexpr std::string_view kFileName = "AssetbundlesVersion";
};
