#include "engine/io/BundleCache.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>

#include "engine/core/Ascii.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

BundleCache* g_current = nullptr;

std::string sha256Hex(std::span<const std::uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr)) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

std::optional<std::int64_t> parseLength(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// "<digits>.bundle": anything else in a key folder is a leftover temporary.
bool isBundleFileName(const std::string& name) {
  constexpr std::string_view kSuffix = ".bundle";
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return false;
  return std::all_of(name.begin(), name.end() - kSuffix.size(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The length a Content-Length header promises, when it describes the body as
// the transport hands it over (not a compressed form of it).
std::optional<std::int64_t> promisedLength(const HttpRequest& http) {
  auto encoding = http.header("Content-Encoding");
  if (encoding && toLowerAscii(*encoding) != "identity") return std::nullopt;
  auto length = http.header("Content-Length");
  return length ? parseLength(*length) : std::nullopt;
}

}  // namespace

BundleCache::BundleCache(HttpTransport& transport, fs::path root)
    : m_transport(transport),
      m_root(root.empty() ? files::dataFolder() / "AssetBundleCache" : std::move(root)) {}

BundleCache::~BundleCache() {
  if (g_current == this) g_current = nullptr;
}

BundleCache* BundleCache::current() {
  return g_current;
}
void BundleCache::setCurrent(BundleCache* cache) {
  g_current = cache;
}

std::string BundleCache::keyFromUrl(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  if (auto scheme = url.find("://"); scheme != std::string_view::npos) {
    auto path = url.find('/', scheme + 3);
    url = path == std::string_view::npos ? std::string_view() : url.substr(path);
  }
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  auto slash = url.rfind('/');
  std::string key = toLowerAscii(slash == std::string_view::npos ? url : url.substr(slash + 1));
  if (key == "." || key == ".." || key.find('\0') != std::string::npos) return {};
  return key;
}

std::shared_ptr<BundleRequest> BundleCache::request(std::string url, int version,
                                                    std::optional<std::int64_t> expectedSize,
                                                    std::optional<std::string> sha256) {
  auto request = std::make_shared<BundleRequest>();
  request->m_key = keyFromUrl(url);
  request->m_url = std::move(url);
  request->m_version = version;
  request->m_expectedSize = expectedSize;
  if (sha256) request->m_sha256 = toLowerAscii(*sha256);
  m_requests.push_back(request);
  return request;
}

bool BundleCache::isVersionCached(std::string_view keyOrUrl, int version) const {
  std::string key = keyFromUrl(keyOrUrl);
  return !key.empty() && version >= 0 && files::exists(fileFor(key, version));
}

bool BundleCache::clear() {
  std::error_code ec;
  if (!fs::exists(m_root, ec)) return true;
  bool ok = true;
  for (const auto& entry : fs::directory_iterator(m_root, ec)) {
    fs::remove_all(entry.path(), ec);
    ok = ok && !ec;
  }
  return ok && !ec;
}

fs::path BundleCache::fileFor(const std::string& key, int version) const {
  return m_root / key / (std::to_string(version) + ".bundle");
}

void BundleCache::prepare() {
  if (!files::createFolders(m_root)) return;
  std::error_code ec;
  for (const auto& folder : fs::directory_iterator(m_root, ec)) {
    if (!folder.is_directory(ec)) continue;
    for (const auto& file : fs::directory_iterator(folder.path(), ec))
      if (!isBundleFileName(file.path().filename().string())) fs::remove_all(file.path(), ec);
  }
  m_ready = true;
}

void BundleCache::poll() {
  if (!m_ready) prepare();
  // Requests made by completion callbacks wait for the next poll.
  auto active = m_requests;
  for (auto& request : active) {
    if (!m_ready) {
      fail(*request, "bundle cache folder " + m_root.string() + " is not usable");
    } else if (request->m_stage == BundleRequest::Stage::Waiting) {
      start(*request);
    } else if (request->m_stage == BundleRequest::Stage::Downloading) {
      request->m_progress = std::min(request->m_http->progress(), 0.99f);
      if (request->m_http->isDone()) finishDownload(*request);
    }
  }
  std::erase_if(m_requests, [](const auto& r) { return r->isDone(); });
}

void BundleCache::start(BundleRequest& request) {
  if (request.m_key.empty()) return fail(request, "no bundle name in '" + request.m_url + "'");
  if (request.m_version < 0)
    return fail(request, "bad version " + std::to_string(request.m_version));
  if (files::exists(fileFor(request.m_key, request.m_version))) return loadCached(request);
  request.m_http = m_transport.send({ .method = HttpMethod::Get, .url = request.m_url });
  request.m_stage = BundleRequest::Stage::Downloading;
}

void BundleCache::loadCached(BundleRequest& request) {
  fs::path file = fileFor(request.m_key, request.m_version);
  bool hashOk = true;
  if (!request.m_sha256.empty()) {
    auto bytes = files::readBytes(file);
    hashOk = bytes && sha256Hex(*bytes) == request.m_sha256;
  }
  if (hashOk) {
    auto opened = AssetBundle::openFile(file, request.m_key);
    if (opened.bundle) return succeed(request, std::move(opened.bundle), true);
    Console::warning("bundle cache: dropping unreadable " + file.string() + ": " + opened.error);
    files::remove(file);
  }
  // The copy on disk is not the one asked for; it is replaced only once a good
  // download is in place.
  request.m_http = m_transport.send({ .method = HttpMethod::Get, .url = request.m_url });
  request.m_stage = BundleRequest::Stage::Downloading;
}

void BundleCache::finishDownload(BundleRequest& request) {
  const HttpRequest& http = *request.m_http;
  if (!http.ok() || http.statusCode() >= 400) {
    std::string why =
        http.error().empty() ? "status " + std::to_string(http.statusCode()) : http.error();
    return fail(request, "download of " + request.m_url + " failed: " + why);
  }
  auto body = http.bytes();
  const auto size = std::int64_t(body.size());
  if (auto promised = promisedLength(http); promised && *promised != size)
    return fail(request, "download of " + request.m_url + " was cut off: " + std::to_string(size) +
                             " of " + std::to_string(*promised) + " bytes");
  if (request.m_expectedSize && *request.m_expectedSize != size)
    return fail(request, "download of " + request.m_url + " has " + std::to_string(size) +
                             " bytes, expected " + std::to_string(*request.m_expectedSize));
  if (!request.m_sha256.empty() && sha256Hex(body) != request.m_sha256)
    return fail(request, "download of " + request.m_url + " does not match its SHA-256");

  fs::path final = fileFor(request.m_key, request.m_version);
  fs::path temp = final;
  temp += ".part" + std::to_string(m_tempCounter++);
  if (!files::writeAtomic(temp, body)) {
    files::remove(temp);
    return fail(request, "cannot write " + temp.string());
  }
  auto check = AssetBundle::openFile(temp, request.m_key);
  if (!check.bundle) {
    files::remove(temp);
    return fail(request, "download of " + request.m_url + " is not a bundle: " + check.error);
  }
  check.bundle->unload();
  std::error_code ec;
  fs::rename(temp, final, ec);
  if (ec) {
    files::remove(temp);
    return fail(request, "cannot move " + temp.string() + " into place: " + ec.message());
  }
  removeOtherVersions(request.m_key, request.m_version);
  auto opened = AssetBundle::openFile(final, request.m_key);
  if (!opened.bundle) return fail(request, opened.error);
  succeed(request, std::move(opened.bundle), false);
}

void BundleCache::removeOtherVersions(const std::string& key, int keep) {
  const std::string kept = std::to_string(keep) + ".bundle";
  std::error_code ec;
  for (const auto& file : fs::directory_iterator(m_root / key, ec)) {
    auto name = file.path().filename().string();
    if (isBundleFileName(name) && name != kept) fs::remove(file.path(), ec);
  }
}

void BundleCache::fail(BundleRequest& request, std::string error) {
  Console::warning("bundle cache: " + error);
  request.m_error = std::move(error);
  request.m_http.reset();
  request.m_stage = BundleRequest::Stage::Done;
  if (request.onCompleted) request.onCompleted(request);
}

void BundleCache::succeed(BundleRequest& request, std::shared_ptr<AssetBundle> bundle,
                          bool fromCache) {
  std::erase_if(m_delivered, [](const auto& w) { return w.expired(); });
  m_delivered.push_back(bundle);
  request.m_bundle = std::move(bundle);
  request.m_fromCache = fromCache;
  request.m_http.reset();
  request.m_stage = BundleRequest::Stage::Done;
  if (request.onCompleted) request.onCompleted(request);
}

std::vector<std::shared_ptr<AssetBundle>> BundleCache::deliveredBundles() const {
  std::vector<std::shared_ptr<AssetBundle>> out;
  for (auto it = m_delivered.rbegin(); it != m_delivered.rend(); ++it)
    if (auto b = it->lock(); b && b->isLoaded()) out.push_back(std::move(b));
  return out;
}

}  // namespace engine
