/*
 * Supplies device facts from settings that the constructor puts in order once: it fills in a
 * missing id, turns the language into a table name and replaces an unusable screen size. The
 * current resolution is held apart from those settings, so setResolution() changes what the game
 * sees while settings() still shows the starting size.
 */
#include "engine/platform/Device.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <random>
#include <utility>

#include "engine/core/Ascii.h"
#include "engine/core/Console.h"

namespace engine {
namespace {

// Searched from the top by name or code, and the first match wins. The last entry has an empty
// code, which languageName() must keep from matching empty input.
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
  // Without this, empty input would match the empty code of "Unknown" and count as a known
  // language.
  if (nameOrCode.empty()) return std::nullopt;
  // Both "JA" and "japanese" give "Japanese"; "zh" gives "Chinese", while "zh-hans" gives
  // "ChineseSimplified".
  for (const auto& [name, code] : kLanguages)
    if (equalsIgnoreCase(nameOrCode, name) || equalsIgnoreCase(nameOrCode, code))
      return std::string(name);
  return std::nullopt;
}

std::string randomDeviceId() {
  std::array<std::uint8_t, 16> bytes {};
  std::size_t got = 0;
  // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
  // continues from where it got to and retries on EINTR. Any other failure leaves it short and
  // falls through to the other source.
  while (got < bytes.size()) {
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += std::size_t(n);
  }
  if (got < bytes.size()) {
    // No getrandom (an old kernel): the library's device, which reads the
    // system's random source too.
    std::random_device source;
    // Refills all 16 bytes, including those already read.
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(source());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (std::uint8_t b : bytes) {
    // High half first, and zeros are kept, so 16 bytes always give 32 digits: the byte 10 becomes
    // "0a".
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

LocalDevice::LocalDevice(DeviceSettings settings) : m_settings(std::move(settings)) {
  if (m_settings.deviceId.empty()) m_settings.deviceId = randomDeviceId();
  // A code is stored as its name, so "ko" is reported as "Korean".
  if (auto name = languageName(m_settings.language)) {
    m_settings.language = *name;
  } else {
    Console::warning("[device] unknown language '" + m_settings.language + "'; using Unknown");
    m_settings.language = "Unknown";
  }
  // One bad side replaces both, so 0 by 720 becomes 1920 by 1080 and not a mix of the two.
  if (m_settings.screenWidth <= 0 || m_settings.screenHeight <= 0) {
    Console::warning("[device] screen size must be positive; using 1920 by 1080");
    m_settings.screenWidth = 1920;
    m_settings.screenHeight = 1080;
  }
  m_width = m_settings.screenWidth;
  m_height = m_settings.screenHeight;
}

bool LocalDevice::setResolution(int width, int height, bool fullScreen) {
  // A refusal leaves the size and the full-screen flag unchanged.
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
