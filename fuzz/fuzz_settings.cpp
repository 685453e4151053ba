// Reads outside text as the game's settings file and as the platform
// settings file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/PlatformSettings.h"
#include "protocol/Setting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Setting::reset();
  (void)Setting::loadSettingsText(text);
  (void)engine::parsePlatformSettings(text);
  return 0;
}
