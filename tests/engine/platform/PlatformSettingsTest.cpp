#include "engine/platform/PlatformSettings.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/io/Files.h"

using namespace engine;

TEST(PlatformSettings, ReadsTheMembersOfEveryService) {
  auto read = parsePlatformSettings(R"({
    "device": {"screenWidth": 2960, "screenHeight": 1440, "language": "ja", "deviceId": "dev-1",
               "model": "Phone X", "operatingSystem": "Android OS 13", "appVersion": "1.0.6"},
    "dependencies": {"status": "UnavailableMissing", "workerThread": true},
    "playGames": {"account": {"id": "g-1", "name": "하늘", "idToken": "t", "serverAuthCode": "c"},
                  "failure": "", "signedInAtStart": true},
    "gameCenter": {"identity": {"timestamp": 9007199254740993, "playerId": "G:1"}, "signatureFailure": "no"},
    "playStore": {"catalogue": [{"id": "gem_100", "price": "$0.99"}], "purchaseFailure": "UserCancelled",
                  "initFailure": "AppNotKnown"},
    "oneStore": {"catalogue": ["gem_100"], "billingSupported": false, "purchaseFailure": "USER_CANCELED"},
    "messaging": {"token": "tok", "subscribe": "cancelled",
                  "permission": {"end": "faulted", "errors": [{"message": "denied", "code": "PermissionDenied"}]}},
    "community": {"available": false},
    "alert": {"autoPress": true}
  })");
  ASSERT_TRUE(read.readable);
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  const auto& s = read.settings;
  EXPECT_EQ(s.device.screenWidth, 2960);
  EXPECT_EQ(s.device.language, "ja");
  EXPECT_EQ(s.device.operatingSystem, "Android OS 13");
  EXPECT_EQ(s.dependencies.status, DependencyStatus::UnavailableMissing);
  EXPECT_TRUE(s.dependencies.completeOnWorkerThread);
  EXPECT_EQ(s.playGames.account.name, "하늘");
  EXPECT_TRUE(s.playGames.signedInAtStart);
  EXPECT_EQ(s.gameCenter.identity.timestamp, 9007199254740993);
  EXPECT_EQ(s.gameCenter.identity.playerId, "G:1");
  EXPECT_EQ(s.gameCenter.identity.bundleId, GameCenterSettings {}.identity.bundleId);
  ASSERT_EQ(s.playStore.catalogue.size(), 1u);
  EXPECT_EQ(s.playStore.catalogue[0].priceText, "$0.99");
  EXPECT_EQ(s.playStore.purchaseFailure, PurchaseFailure::UserCancelled);
  EXPECT_EQ(s.playStore.initFailure, InitFailure::AppNotKnown);
  EXPECT_FALSE(s.oneStore.billingSupported);
  EXPECT_EQ(s.messaging.subscribe.end, TaskState::Cancelled);
  EXPECT_EQ(s.messaging.permission.end, TaskState::Faulted);
  ASSERT_EQ(s.messaging.permission.errors.size(), 1u);
  EXPECT_EQ(s.messaging.permission.errors[0].errorCode, "PermissionDenied");
  EXPECT_FALSE(s.communityAvailable);
  EXPECT_TRUE(s.alertAutoPress);
}

TEST(PlatformSettings, AMemberThatCannotBeTakenIsNamedAndKeepsItsDefault) {
  struct Case {
    const char* json;
    const char* problem;
  };
  Case cases[] = {
    { R"({"device": {"screenWidth": "wide"}})", "device.screenWidth: expected a 32-bit integer" },
    { R"({"device": {"screenWidth": 4294967296}})",
      "device.screenWidth: expected a 32-bit integer" },
    { R"({"device": {"screenWidth": 1.5}})", "device.screenWidth: expected a 32-bit integer" },
    { R"({"device": []})", "device: expected an object" },
    { R"({"devise": {}})", "devise: unknown member" },
    { R"({"dependencies": {"status": "Maybe"}})", "dependencies.status: expected a known name" },
    { R"({"playStore": {"purchaseFailure": "Bored"}})",
      "playStore.purchaseFailure: expected a known name" },
    { R"({"playStore": {"catalogue": [{"price": "1"}]}})",
      "playStore.catalogue[0]: a product needs an id" },
    { R"({"playStore": {"catalogue": [{"id": "a", "cost": "1"}]}})",
      "playStore.catalogue[0].cost: unknown member" },
    { R"({"oneStore": {"catalogue": [7]}})", "oneStore.catalogue[0]: expected a product id" },
    { R"({"messaging": {"subscribe": "maybe"}})",
      "messaging.subscribe: expected completed, cancelled, faulted or running" },
    { R"({"messaging": {"permission": {"errors": [1]}}})",
      "messaging.permission.errors[0]: expected an object" },
    { R"({"gameCenter": {"identity": {"timestamp": 18446744073709551615}}})",
      "gameCenter.identity.timestamp: expected a 64-bit integer" },
    { R"({"alert": {"autoPress": 1}})", "alert.autoPress: expected true or false" },
  };
  const PlatformSettings defaults;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto read = parsePlatformSettings(c.json);
    EXPECT_TRUE(read.readable);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0], c.problem);
    EXPECT_EQ(read.settings.device.screenWidth, defaults.device.screenWidth);
    EXPECT_EQ(read.settings.dependencies.status, defaults.dependencies.status);
    EXPECT_FALSE(read.settings.playStore.purchaseFailure.has_value());
    EXPECT_TRUE(read.settings.oneStore.catalogue.empty());
    EXPECT_EQ(read.settings.gameCenter.identity.timestamp, defaults.gameCenter.identity.timestamp);
    EXPECT_FALSE(read.settings.alertAutoPress);
  }
}

TEST(PlatformSettings, TextThatIsNotAnObjectGivesTheDefaults) {
  for (const char* text : { "", "null", "[]", "\"device\"", "{\"device\": {", "\xFF\xFE{}" }) {
    SCOPED_TRACE(text);
    auto read = parsePlatformSettings(text);
    EXPECT_FALSE(read.readable);
    EXPECT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.settings.device.screenWidth, PlatformSettings {}.device.screenWidth);
  }
}

TEST(PlatformSettings, LoadsFromAFileAndReportsAMissingOne) {
  TempFolder folder;
  auto file = folder.path / "platform.json";
  ASSERT_TRUE(files::writeAtomic(file, std::string_view(R"({"device": {"appVersion": "2.3.4"}})")));
  auto read = loadPlatformSettings(file);
  EXPECT_TRUE(read.readable);
  EXPECT_EQ(read.settings.device.appVersion, "2.3.4");

  auto missing = loadPlatformSettings(folder.path / "absent.json");
  EXPECT_FALSE(missing.readable);
  ASSERT_EQ(missing.problems.size(), 1u);
}
