#include "engine/platform/Device.h"

#include <array>
#include <utility>

#include "engine/core/Ascii.h"
#include "engine/core/Console.h"

namespace engine {
namespace {

constexpr std::array<std::pair<const char*, const char*>, 44> kLanguages { {
    { "Afrikaans", "af" },
    { "Arabic", "ar" },
    { "Basque", "eu" },
    { "Belarusian", "be" },
    { "Bulgarian", "bg" },
    { "Catalan", "ca" },
    { "Chinese", "zh" },
    { "Czech", "cs" },
    { "Danish", "da" },
    { "Dutch", "nl" },
    { "English", "en" },
    { "Estonian", "et" },
    { "Faroese", "fo" },
    { "Finnish", "fi" },
    { "French", "fr" },
    { "German", "de" },
    { "Greek", "el" },
    { "Hebrew", "he" },
    { "Hindi", "hi" },
    { "Hungarian", "hu" },
    { "Icelandic", "is" },
    { "Indonesian", "id" },
    { "Italian", "it" },
    { "Japanese", "ja" },
    { "Korean", "ko" },
    { "Latvian", "lv" },
    { "Lithuanian", "lt" },
    { "Norwegian", "no" },
    { "Polish", "pl" },
    { "Portuguese", "pt" },
    { "Romanian", "ro" },
    { "Russian", "ru" },
    { "SerboCroatian", "sh" },
    { "Slovak", "sk" },
    { "Slovenian", "sl" },
    { "Spanish", "es" },
    { "Swedish", "sv" },
    { "Thai", "th" },
    { "Turkish", "tr" },
    { "Ukrainian", "uk" },
    { "Vietnamese", "vi" },
    { "ChineseSimplified", "zh-hans" },
    { "ChineseTraditional", "zh-hant" },
    { "Unknown", "" },
} };

}  // namespace

std::optional<std::string> languageName(std::string_view nameOrCode) {
  if (nameOrCode.empty()) return std::nullopt;
  for (const auto& [name, code] : kLanguages)
    if (equalsIgnoreCase(nameOrCode, name) || equalsIgnoreCase(nameOrCode, code))
      return std::string(name);
  return std::nullopt;
}

LocalDevice::LocalDevice(DeviceSettings settings) : m_settings(std::move(settings)) {
  if (auto name = languageName(m_settings.language)) {
    m_settings.language = *name;
  } else {
    Console::warning("[device] unknown language '" + m_settings.language + "'; using Unknown");
    m_settings.language = "Unknown";
  }
  if (m_settings.screenWidth <= 0 || m_settings.screenHeight <= 0) {
    Console::warning("[device] screen size must be positive; using 1920 by 1080");
    m_settings.screenWidth = 1920;
    m_settings.screenHeight = 1080;
  }
  m_width = m_settings.screenWidth;
  m_height = m_settings.screenHeight;
}

bool LocalDevice::setResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) {
    Console::warning("[device] refused resolution " + std::to_string(width) + " by " +
                     std::to_string(height));
    return false;
  }
  m_width = width;
  m_height = height;
  m_fullScreen = fullScreen;
  return true;
}

}  // namespace engine
