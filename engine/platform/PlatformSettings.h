#pragma once
// Everything that chooses how the local stand-ins behave, in one struct, and
// its JSON form (a settings file a runner or a flow test passes in). Reading
// never throws: a member of the wrong kind or an unknown member is reported
// as a problem and the default is kept.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CloudMessaging.h"
#include "engine/platform/DependencyCheck.h"
#include "engine/platform/Device.h"
#include "engine/platform/GameCenterSignIn.h"
#include "engine/platform/OneStoreBilling.h"
#include "engine/platform/PlayGamesSignIn.h"
#include "engine/platform/PlayStoreBilling.h"

namespace engine {

struct PlatformSettings {
  DeviceSettings device;
  DependencySettings dependencies;
  PlayGamesSettings playGames;
  GameCenterSettings gameCenter;
  PlayStoreSettings playStore;
  OneStoreSettings oneStore;
  MessagingSettings messaging;
  bool communityAvailable { true };
  bool alertAutoPress { false };
};

struct PlatformSettingsRead {
  PlatformSettings settings;
  // One line per member that was not taken ("device.screenWidth: expected an integer").
  std::vector<std::string> problems;
  // False when the text is not a JSON object at all; the settings are then the defaults.
  bool readable { true };
};

PlatformSettingsRead parsePlatformSettings(std::string_view json);
// A missing or unreadable file gives the defaults, with a problem line.
PlatformSettingsRead loadPlatformSettings(const std::filesystem::path& file);

}  // namespace engine
