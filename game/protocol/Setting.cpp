/*
 * Holds the client's settings as static values and fills them in two steps. First loadSettings or
 * ensureSettings reads the JSON file through Reader, which checks every member it takes and leaves
 * the old value where one is unusable. Then init picks the servers of the chosen mode and works
 * out device identity and request addresses, so it has to run after the file was read. The
 * get...Param methods join these values into request parameters and need init, and for the tokens
 * the sign-in, to have come first.
 */
#include "protocol/Setting.h"

#include <nlohmann/json.hpp>

#include "engine/io/CurlTransport.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/UrlEscape.h"
#include "engine/platform/Platform.h"
#include "protocol/DataDic.h"
#include "shell/Log.h"

#ifndef CLIENT_ASSETS_DIR
#define CLIENT_ASSETS_DIR "assets"
#endif

std::int32_t Setting::streamAssetVersion = 106;
std::string Setting::server_mode = "live";
bool Setting::isOneStore = false;
bool Setting::useAssetbundleResource = false;
std::int32_t Setting::canvasWidth = 1280;
std::int32_t Setting::canvasHeight = 720;
std::string Setting::devLoginServer;
std::string Setting::devGameServer;
std::string Setting::liveLoginServer;
std::string Setting::liveGameServer;
bool Setting::allowPlainHttp = false;

std::string Setting::locale = "KO";
std::string Setting::locale_image;
std::string Setting::uid1;
std::string Setting::uid2;
std::string Setting::version;
std::string Setting::platform;
std::string Setting::provider;
std::string Setting::baseGameUrl;
std::string Setting::requestAbUrl;
std::string Setting::requestLoginUrl;

std::string Setting::userData;
std::string Setting::googleIdToken;
std::string Setting::appleToken;
std::string Setting::accessToken;
std::string Setting::quizUrl;
std::string Setting::communityPageUrl;
std::string Setting::oneStoreAppId;
std::string Setting::oneStorePaymentCode { "UXUSNP_7457" };
std::string Setting::surveyUrl;
std::string Setting::webShopUrl;
std::int32_t Setting::curServerNum = 0;

const std::string Setting::loginProcKey = "loginProc";
const std::string Setting::savedPlayerNameKey = "savedPlayerName";
const std::string Setting::savedSelectServerKey = "savedSelectServer";
const std::string Setting::savedSelectServerNameKey = "savedSelectServerName";

std::filesystem::path Setting::settingsFile =
    std::filesystem::path(CLIENT_ASSETS_DIR) / "settings" / "settings.json";
bool Setting::settingsLoaded = false;

namespace {

using nlohmann::json;

// Reads single members of the JSON document into settings. An absent member is silent and changes
// nothing; one of the wrong kind also changes nothing but adds a line to the result, so one bad
// member does not stop the rest from being read.
struct Reader {
  Setting::LoadResult& result;

  void problem(std::string line) {
    Log::w("[Setting] " + line);
    result.problems.push_back(std::move(line));
  }

  void text(const json& o, const char* key, std::string& out, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return;
    // The line names the member and the expected kind, not the value found, which keeps the cipher
    // key out of the log.
    if (!it->is_string()) return problem(where + key + ": expected a text");
    out = it->get<std::string>();
  }
  void flag(const json& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_boolean()) return problem(std::string(key) + ": expected true or false");
    out = it->get<bool>();
  }
  void number(const json& o, const char* key, std::int32_t& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    // The value is compared as 64 bits before it is narrowed: 2147483648 is refused here instead
    // of wrapping to a negative number. A fraction such as 1.5 is refused as well.
    if (!it->is_number_integer() || it->get<std::int64_t>() < INT32_MIN ||
        it->get<std::int64_t>() > INT32_MAX)
      return problem(std::string(key) + ": expected a 32-bit integer");
    out = static_cast<std::int32_t>(it->get<std::int64_t>());
  }
  // A server's base address: http or https, kept without a trailing "/".
  void server(const json& o, const char* key, std::string& out, const std::string& where) {
    // Works on a copy that starts as the current address, so an absent member or a refused one
    // leaves the setting as it was. Trailing slashes go because init appends paths that begin with
    // "/".
    std::string value = out;
    text(o, key, value, where);
    while (!value.empty() && value.back() == '/') value.pop_back();
    if (!value.empty() && value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0)
      return problem(where + key + ": expected an http or https address");
    out = value;
  }
};

void readServers(Reader& r, const json& servers) {
  if (!servers.is_object()) return r.problem("servers: expected an object");
  // The references tie each mode's name to the two settings it fills, so the loop below writes
  // straight into Setting.
  struct Mode {
    const char* name;
    std::string& login;
    std::string& game;
  };
  Mode modes[] = { { "dev", Setting::devLoginServer, Setting::devGameServer },
                   { "live", Setting::liveLoginServer, Setting::liveGameServer } };
  for (auto& m : modes) {
    auto it = servers.find(m.name);
    if (it == servers.end()) continue;
    const std::string where = std::string("servers.") + m.name + ".";
    if (!it->is_object()) {
      // Cuts the final dot from the prefix: "servers.dev." is reported as "servers.dev".
      r.problem(where.substr(0, where.size() - 1) + ": expected an object");
      continue;
    }
    r.server(*it, "login", m.login, where);
    r.server(*it, "game", m.game, where);
  }
}

// Accepts exactly 32 bytes, each from blank (0x20) to tilde (0x7E). A letter outside ASCII takes
// several bytes in UTF-8, all above 0x7E, and is refused.
bool isAsciiKey(std::string_view key) {
  if (key.size() != 32) return false;
  for (unsigned char c : key)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

}  // namespace

Setting::LoadResult Setting::loadSettingsText(std::string_view text) {
  LoadResult result;
  Reader r { result };
  // Set before parsing, so a broken file also counts as loaded and ensureSettings does not read
  // and report it again.
  settingsLoaded = true;
  // The false turns exceptions off: malformed text gives a discarded document, which the next test
  // catches.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    r.problem("the settings file is not a JSON object");
    return result;
  }
  result.fileRead = true;
  r.text(doc, "server_mode", server_mode, "");
  r.number(doc, "streamAssetVersion", streamAssetVersion);
  r.flag(doc, "isOneStore", isOneStore);
  r.flag(doc, "useAssetbundleResource", useAssetbundleResource);
  r.flag(doc, "allowPlainHttp", allowPlainHttp);
  if (auto it = doc.find("servers"); it != doc.end()) readServers(r, *it);
  r.text(doc, "communityPageUrl", communityPageUrl, "");
  r.text(doc, "surveyUrl", surveyUrl, "");
  r.text(doc, "webShopUrl", webShopUrl, "");
  r.text(doc, "oneStoreAppId", oneStoreAppId, "");
  r.text(doc, "oneStorePaymentCode", oneStorePaymentCode, "");
  // The web transport's stall limit, read by transports made after this.
  if (doc.contains("stallTimeoutMs")) {
    std::int32_t stallMs = 0;
    // Tells a value of the wrong kind from one out of range. For a text, number has already added
    // its line and the count has grown, so nothing more is reported; for 0 or -5 the count is
    // unchanged and the line below is added.
    const std::size_t problemsBefore = result.problems.size();
    r.number(doc, "stallTimeoutMs", stallMs);
    if (stallMs > 0)
      engine::CurlTransportOptions::setDefaultStallTimeout(std::chrono::milliseconds(stallMs));
    else if (result.problems.size() == problemsBefore)
      r.problem("stallTimeoutMs: expected a positive number of milliseconds");
  }

  // Starts from the key in use, so a file without the member keeps it. A key of the wrong form is
  // reported and the former one stays.
  std::string key = DataDic::aesKey;
  r.text(doc, "aesKey", key, "");
  if (!key.empty() && !isAsciiKey(key))
    r.problem("aesKey: expected 32 ASCII characters");
  else
    DataDic::aesKey = key;
  return result;
}

Setting::LoadResult Setting::loadSettings(const std::filesystem::path& file) {
  auto text = engine::files::readText(file);
  if (!text) {
    settingsLoaded = true;
    LoadResult result;
    Reader { result }.problem("cannot read the settings file " + file.string());
    return result;
  }
  return loadSettingsText(*text);
}

// Can be called repeatedly: only the first call reads the file, and none does once loadSettings or
// loadSettingsText has run, whether that succeeded or not.
void Setting::ensureSettings() {
  if (!settingsLoaded) loadSettings(settingsFile);
}

// Japanese gives "JP", and every other system language gives "KO".
void Setting::SetSystemLocale() {
  locale = engine::Platform::instance().device().systemLanguage() == "Japanese" ? "JP" : "KO";
}

void Setting::init() {
  SetSystemLocale();

  engine::Device& device = engine::Platform::instance().device();
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  // The id is taken from the device once and then kept in the local store, so later starts send
  // the same id even if the device should report another.
  std::string uid = store.getString("system_uid");
  if (uid.empty()) {
    uid = device.uniqueDeviceId();
    store.setString("system_uid", uid);
    store.save();
  }

  version = device.appVersion();
  uid1 = uid;
  uid2 = uid1;

  // Only the exact text "dev" selects the dev servers; any other mode uses the live ones. A
  // missing address is logged but does not stop init, and the addresses below then begin with the
  // bare path.
  const bool dev = server_mode == "dev";
  const std::string& login = dev ? devLoginServer : liveLoginServer;
  const std::string& game = dev ? devGameServer : liveGameServer;
  if (login.empty() || game.empty())
    Log::w("[Setting] no server address for mode " + server_mode + " in the settings file");
  requestLoginUrl = login + "/game/login/Login";
  baseGameUrl = game + "/game/";
  requestAbUrl = login + "/game/dl/Top?locale=ko&atype=0&platform=";

  platform = "none";
  provider = isOneStore ? "onestore" : "googleplay";
}

// The tokens are escaped because a character such as "&" or "+" in them would otherwise change how
// the parameters are split or read.
std::string Setting::getLoginParam() {
  return "uid1=" + uid1 + "&uid2=" + uid2 + "&version=" + version + "&platform=" + platform +
         "&provider=" + provider + "&user_data=" + userData +
         "&google_id_token=" + engine::urlEscape(googleIdToken) +
         "&apple_id_token=" + engine::urlEscape(appleToken);
}

std::string Setting::getUserLinkParam() {
  return "platform=" + platform + "&google_id_token=" + engine::urlEscape(googleIdToken) +
         "&apple_id_token=" + engine::urlEscape(appleToken);
}

// Begins with "&", unlike the two methods above, so it can only follow other parameters.
std::string Setting::getUserInfoParam() {
  engine::Device& device = engine::Platform::instance().device();
  return "&extra_1=" + device.systemLanguage() + "&extra_2=" + engine::urlEscape(device.model()) +
         "&extra_3=" + engine::urlEscape(device.operatingSystem());
}

// Repeats the defaults of the definitions at the top, so a default changed there must be changed
// here too. It also undoes what loading sets outside this class, the cipher key and the stall
// limit. settingsFile is not touched: the next ensureSettings reads the same path again.
void Setting::reset() {
  streamAssetVersion = 106;
  server_mode = "live";
  isOneStore = false;
  useAssetbundleResource = false;
  allowPlainHttp = false;
  canvasWidth = 1280;
  canvasHeight = 720;
  devLoginServer.clear();
  devGameServer.clear();
  liveLoginServer.clear();
  liveGameServer.clear();
  locale = "KO";
  for (std::string* s : { &locale_image, &uid1, &uid2, &version, &platform, &provider, &baseGameUrl,
                          &requestAbUrl, &requestLoginUrl, &userData, &googleIdToken, &appleToken,
                          &accessToken, &quizUrl, &communityPageUrl, &surveyUrl, &webShopUrl })
    s->clear();
  oneStoreAppId.clear();
  oneStorePaymentCode = "UXUSNP_7457";
  curServerNum = 0;
  settingsLoaded = false;
  DataDic::aesKey.clear();
  engine::CurlTransportOptions::setDefaultStallTimeout(std::chrono::seconds(60));
}
