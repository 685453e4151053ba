/*
 * Checks how Setting turns a JSON text, the device data and the key-value store into addresses,
 * switches, a device identity and login parameters. The results sit in static members, so the
 * fixture resets them before and after each test. A test installs a device or loads a settings
 * text, and then calls Setting::init, which derives the addresses, the provider and the identity.
 * Values that init reads, such as server_mode, must be set before that call.
 */
#include "protocol/Setting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "protocol/DataDic.h"

namespace {

class SettingTest : public ::testing::Test {
protected:
  void SetUp() override {
    Setting::reset();
    // An in-memory store starts empty, so no system_uid saved by another test or on this machine
    // is picked up.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    device({});
  }
  void TearDown() override {
    engine::Platform::reset();
    Setting::reset();
  }
  // Replaces the installed platform. Calling it again within a test, followed by Setting::init,
  // stands for a new start of the game on the same store.
  static void device(engine::DeviceSettings d) {
    engine::PlatformSettings settings;
    settings.device = std::move(d);
    engine::Platform::install(std::make_unique<engine::Platform>(
        settings, std::filesystem::path(::testing::TempDir()) / "setting_platform"));
  }
  // The dev game address ends in a slash and the live one does not; both must come out with
  // exactly one slash before "game/".
  static constexpr const char* kServers = R"({
    "servers": {
      "dev":  { "login": "https://login.dev.test", "game": "https://game.dev.test/" },
      "live": { "login": "https://login.live.test:8443", "game": "https://game.live.test" }
    }})";
};

// Checks the values left by Setting::reset alone, before init or any settings text.
TEST_F(SettingTest, DefaultsBeforeAnySettingsFile) {
  EXPECT_EQ(Setting::server_mode, "live");
  EXPECT_EQ(Setting::streamAssetVersion, 106);
  EXPECT_EQ(Setting::canvasWidth, 1280);
  EXPECT_EQ(Setting::canvasHeight, 720);
  EXPECT_EQ(Setting::locale, "KO");
  EXPECT_FALSE(Setting::isOneStore);
  EXPECT_EQ(Setting::loginProcKey, "loginProc");
}

TEST_F(SettingTest, ModeChoosesTheAddressesAndOnlyDevIsDev) {
  struct Case {
    const char* mode;
    const char* login;
    const char* base;
    const char* assetInfo;
  };
  // The mode is compared exactly: "Dev" and "qa" both end up with the live addresses.
  const Case cases[] = {
    { "dev", "https://login.dev.test/game/login/Login", "https://game.dev.test/game/",
      "https://login.dev.test/game/dl/Top?locale=ko&atype=0&platform=" },
    { "live", "https://login.live.test:8443/game/login/Login", "https://game.live.test/game/",
      "https://login.live.test:8443/game/dl/Top?locale=ko&atype=0&platform=" },
    { "Dev", "https://login.live.test:8443/game/login/Login", "https://game.live.test/game/",
      "https://login.live.test:8443/game/dl/Top?locale=ko&atype=0&platform=" },
    { "qa", "https://login.live.test:8443/game/login/Login", "https://game.live.test/game/",
      "https://login.live.test:8443/game/dl/Top?locale=ko&atype=0&platform=" },
  };
  for (const auto& c : cases) {
    Setting::reset();
    auto result = Setting::loadSettingsText(kServers);
    EXPECT_TRUE(result.problems.empty());
    // Set after loading and before init, because init picks the addresses by this mode.
    Setting::server_mode = c.mode;
    Setting::init();
    EXPECT_EQ(Setting::requestLoginUrl, c.login) << c.mode;
    EXPECT_EQ(Setting::baseGameUrl, c.base) << c.mode;
    EXPECT_EQ(Setting::requestAbUrl, c.assetInfo) << c.mode;
  }
}

TEST_F(SettingTest, SettingsFileSetsBuildSwitchesAndReportsBadMembers) {
  // Good members are kept although others are rejected. The four problems are the text given for
  // useAssetbundleResource, the ftp address, the number given as an address and the unusable
  // aesKey.
  auto result = Setting::loadSettingsText(R"({
    "server_mode": "dev", "streamAssetVersion": -1, "isOneStore": true,
    "useAssetbundleResource": "yes",
    "servers": { "live": { "login": "ftp://nope", "game": 7 } },
    "aesKey": "short"
  })");
  EXPECT_TRUE(result.fileRead);
  EXPECT_EQ(Setting::server_mode, "dev");
  EXPECT_EQ(Setting::streamAssetVersion, -1);
  EXPECT_TRUE(Setting::isOneStore);
  EXPECT_FALSE(Setting::useAssetbundleResource);
  EXPECT_TRUE(Setting::liveLoginServer.empty());
  EXPECT_TRUE(DataDic::aesKey.empty());
  EXPECT_EQ(result.problems.size(), 4u);
  EXPECT_FALSE(engine::Console::contains("short")) << "the key is never logged";

  // The provider follows isOneStore only once init has run; without that switch it is
  // "googleplay", as the login test shows.
  Setting::init();
  EXPECT_EQ(Setting::provider, "onestore");
}

TEST_F(SettingTest, UnreadableSettingsKeepTheDefaults) {
  // Four ways to be unusable: empty, not JSON, JSON that is no object, and an object whose servers
  // member has the wrong type.
  for (const char* text : { "", "not json", "[1,2]", "{\"servers\": 3}" }) {
    Setting::reset();
    auto result = Setting::loadSettingsText(text);
    EXPECT_FALSE(result.problems.empty()) << text;
    EXPECT_EQ(Setting::server_mode, "live");
  }
  Setting::reset();
  auto missing = Setting::loadSettings("/nonexistent/settings.json");
  EXPECT_FALSE(missing.fileRead);
  // True even though the file was missing, so this flag says that loading was attempted, not that
  // it succeeded; fileRead tells the two apart.
  EXPECT_TRUE(Setting::settingsLoaded);
}

// The stall limit reaches the web transports made after the file is read;
// an unusable one keeps the limit in place.
TEST_F(SettingTest, StallLimitSetsTheTransportDefaultAndResetRestoresIt) {
  using std::chrono::milliseconds;
  struct Case {
    const char* text;
    milliseconds limit;
    std::size_t problems;
  };
  // Zero, a negative number and a text each count as one problem and leave the limit at 60 s. An
  // absent member also leaves it there but is no problem.
  const Case cases[] = {
    { R"({"stallTimeoutMs": 400})", milliseconds(400), 0 },
    { R"({"stallTimeoutMs": 0})", milliseconds(60'000), 1 },
    { R"({"stallTimeoutMs": -5})", milliseconds(60'000), 1 },
    { R"({"stallTimeoutMs": "fast"})", milliseconds(60'000), 1 },
    { R"({})", milliseconds(60'000), 0 },
  };
  for (const Case& c : cases) {
    Setting::reset();
    const auto result = Setting::loadSettingsText(c.text);
    EXPECT_EQ(result.problems.size(), c.problems) << c.text;
    // Checked both on default-made options and on a transport made without options, since both
    // must pick up the new default.
    EXPECT_EQ(engine::CurlTransportOptions {}.stallTimeout, c.limit) << c.text;
    EXPECT_EQ(engine::CurlTransport().options().stallTimeout, c.limit) << c.text;
  }
  // Without this last part the table would not show a good limit being undone directly by reset.
  Setting::loadSettingsText(R"({"stallTimeoutMs": 400})");
  Setting::reset();
  EXPECT_EQ(engine::CurlTransportOptions {}.stallTimeout, milliseconds(60'000));
}

TEST_F(SettingTest, ShippedSettingsFileUsesHttpsAndCarriesNoKey) {
  // Reads the real settings file, not a literal, so editing that file can fail this test.
  auto result = Setting::loadSettings(Setting::settingsFile);
  EXPECT_TRUE(result.fileRead);
  EXPECT_TRUE(result.problems.empty());
  // rfind with position 0 is a starts-with check. An empty address fails it too, so all four must
  // be filled in.
  for (const std::string* server : { &Setting::devLoginServer, &Setting::devGameServer,
                                     &Setting::liveLoginServer, &Setting::liveGameServer })
    EXPECT_EQ(server->rfind("https://", 0), 0u) << *server;
  EXPECT_EQ(Setting::server_mode, "live");
  EXPECT_TRUE(DataDic::aesKey.empty());
}

TEST_F(SettingTest, DeviceIdentityIsStoredOnceAndReused) {
  device({ .deviceId = "first-id" });
  Setting::init();
  EXPECT_EQ(Setting::uid1, "first-id");
  EXPECT_EQ(Setting::uid2, "first-id");
  EXPECT_EQ(engine::KeyValueStore::current().getString("system_uid"), "first-id");

  // The device now reports another id, but the stored one wins. The version has no such memory and
  // is taken from the device on each init.
  device({ .deviceId = "changed-id", .appVersion = "2.3.4" });
  Setting::init();
  EXPECT_EQ(Setting::uid1, "first-id");
  EXPECT_EQ(Setting::uid2, "first-id");
  EXPECT_EQ(Setting::version, "2.3.4");
}

// A device stand-in given no id makes one of its own from the system's
// random source: each fresh store keeps its own, so no two installs share
// one guest account.
TEST_F(SettingTest, EachFreshStoreKeepsARandomDeviceIdOfItsOwn) {
  std::vector<std::string> ids;
  for (int install = 0; install < 3; ++install) {
    // A new store stands for a new install; the second device call below keeps the store and so
    // stands for a restart.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    device({});
    Setting::init();
    EXPECT_EQ(Setting::uid1.size(), 32u) << Setting::uid1;
    // npos means that no character outside the set was found, so the id is 32 lowercase hex
    // digits.
    EXPECT_EQ(Setting::uid1.find_first_not_of("0123456789abcdef"), std::string::npos)
        << Setting::uid1;
    EXPECT_EQ(Setting::uid2, Setting::uid1);
    EXPECT_EQ(engine::KeyValueStore::current().getString("system_uid"), Setting::uid1);
    // The next start on this store keeps it, whatever the stand-in makes.
    const std::string kept = Setting::uid1;
    device({});
    Setting::init();
    EXPECT_EQ(Setting::uid1, kept);
    ids.push_back(kept);
  }
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
  EXPECT_NE(ids[0], ids[2]);
}

TEST_F(SettingTest, OnlyJapaneseGivesJp) {
  struct Case {
    const char* language;
    const char* locale;
  };
  // Both the language name "Japanese" and the code "ja" give JP; English falls to KO along with
  // Korean.
  for (const auto& c : { Case { "Japanese", "JP" }, Case { "Korean", "KO" },
                         Case { "English", "KO" }, Case { "ja", "JP" } }) {
    device({ .language = c.language });
    Setting::SetSystemLocale();
    EXPECT_EQ(Setting::locale, c.locale) << c.language;
  }
}

TEST_F(SettingTest, LoginParametersOfAGuestAndEscapedTokens) {
  device({ .deviceId = "dev-1", .appVersion = "1.0.3" });
  Setting::init();
  // Empty values are still sent with their names, so a guest's request has the same parameters as
  // a signed-in one.
  EXPECT_EQ(Setting::getLoginParam(),
            "uid1=dev-1&uid2=dev-1&version=1.0.3&platform=none&provider=googleplay"
            "&user_data=&google_id_token=&apple_id_token=");

  Setting::platform = "googlegames";
  // Already percent-encoded, and it goes out unchanged; escaping it again would turn %7B into
  // %257B. The two tokens below are raw and are escaped when the parameters are built, a space
  // becoming + and a slash %2F.
  Setting::userData = "%7B%22id%22%7D";
  Setting::googleIdToken = "a b/c";
  Setting::appleToken = "{\"x\":1}";
  EXPECT_EQ(Setting::getLoginParam(),
            "uid1=dev-1&uid2=dev-1&version=1.0.3&platform=googlegames&provider=googleplay"
            "&user_data=%7B%22id%22%7D&google_id_token=a+b%2Fc&apple_id_token=%7B%22x%22%3A1%7D");
  // Linking sends just the platform and the two tokens, escaped the same way as for the login.
  EXPECT_EQ(Setting::getUserLinkParam(),
            "platform=googlegames&google_id_token=a+b%2Fc&apple_id_token=%7B%22x%22%3A1%7D");
}

TEST_F(SettingTest, UserInfoParametersEscapeTheDeviceTexts) {
  device({ .language = "Korean", .model = "Pixel 8", .operatingSystem = "Android OS 14 / API-34" });
  // The text starts with &, so it can be put straight after other parameters. Spaces become + and
  // the slash %2F, while the hyphen in "API-34" stays.
  EXPECT_EQ(Setting::getUserInfoParam(),
            "&extra_1=Korean&extra_2=Pixel+8&extra_3=Android+OS+14+%2F+API-34");
}

}  // namespace
