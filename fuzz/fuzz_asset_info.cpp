// Reads outside text as the asset-info answer, whose first line is the
// address every bundle is downloaded from.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/Game.h"
#include "shell/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game* game = [] {
    Log::setLogOutput(0);
    return new Game();
  }();
  game->processLock = true;
  if (game->initAssetDict(std::string_view(reinterpret_cast<const char*>(data), size)) &&
      Game::AssetBundlePath.find_first_of("\r\n") != std::string::npos)
    __builtin_trap();
  return 0;
}
