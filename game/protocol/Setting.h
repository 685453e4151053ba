#pragma once
// The settings of the build (server mode, server addresses, store switches,
// the reference canvas), the values worked out once at start-up (language,
// device identity, version, the addresses of the chosen mode) and the
// sign-in values the title fills in later.
//
// Build settings come from a JSON settings file (loadSettings), read before
// the root object starts; members the file leaves out keep the defaults
// below. The server addresses have no defaults in code: a build without
// them cannot reach a server. Secrets from the file are never logged.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Setting {
public:
  // --- Build settings ---
  static std::int32_t streamAssetVersion;
  static std::string server_mode;
  static bool isOneStore;
  static bool useAssetbundleResource;
  static std::int32_t canvasWidth;
  static std::int32_t canvasHeight;
  // Scheme, host and port of the two servers of each mode, without a
  // trailing "/".
  static std::string devLoginServer;
  static std::string devGameServer;
  static std::string liveLoginServer;
  static std::string liveGameServer;
  // "allowPlainHttp": a plain http server address to a host other than this
  // machine is taken only when this is true (false by default).
  static bool allowPlainHttp;

  // --- Worked out by init ---
  static std::string locale;
  static std::string locale_image;
  static std::string uid1;
  static std::string uid2;
  static std::string version;
  static std::string platform;
  static std::string provider;
  static std::string baseGameUrl;
  static std::string requestAbUrl;
  static std::string requestLoginUrl;

  // --- Sign-in and server choice, filled later ---
  static std::string userData;
  static std::string googleIdToken;
  static std::string appleToken;
  static std::string accessToken;
  static std::string quizUrl;
  // Deployment addresses from the settings file ("communityPageUrl",
  // "surveyUrl"), empty by default: the community page the options popup
  // opens when the server gives no address, and the survey form opened when
  // the server gives no survey link.
  static std::string communityPageUrl;
  static std::string surveyUrl;
  // The web shop's purchase page ("webShopUrl", empty by default) that a
  // dia shortage opens on the webNHN flavour.
  static std::string webShopUrl;
  // The older OneStore payment bridge's application id and payment code
  // ("oneStoreAppId", "oneStorePaymentCode"; the code defaults to the one
  // the store issued the game).
  static std::string oneStoreAppId;
  static std::string oneStorePaymentCode;
  static std::int32_t curServerNum;

  // --- Local-store keys ---
  static const std::string loginProcKey;
  static const std::string savedPlayerNameKey;
  static const std::string savedSelectServerKey;
  static const std::string savedSelectServerNameKey;

  // --- Settings file ---
  // Reads the build settings (and the cipher key of DataDic). A missing or
  // unreadable file, or a member of the wrong kind, is a problem line
  // (logged); the defaults stay where the file gives nothing usable.
  // "stallTimeoutMs" (a positive number) sets the stall limit of web
  // transports made afterwards (default 60 s; reset() restores it).
  struct LoadResult {
    bool fileRead { false };
    std::vector<std::string> problems;
  };
  static LoadResult loadSettings(const std::filesystem::path& file);
  static LoadResult loadSettingsText(std::string_view json);
  // The file ensureSettings reads; the runner and tests may point it
  // elsewhere. Default: assets/settings/settings.json.
  static std::filesystem::path settingsFile;
  // Loads settingsFile unless settings were loaded already.
  static void ensureSettings();
  static bool settingsLoaded;

  // --- Operations ---
  static void init();
  static void SetSystemLocale();
  static std::string getLoginParam();
  static std::string getUserLinkParam();
  static std::string getUserInfoParam();

  // Back to the defaults (tests).
  static void reset();
};
