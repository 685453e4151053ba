/*
 * Drives BundleCache through its download, disk and failure paths, with a scripted transport in
 * place of the network and a temporary folder as cache root. Work moves only when polled: a test
 * makes a request, then calls the cache's poll and the transport's poll in turn until the request
 * is done. Bundles are stored as <key>/<version>.bundle under the root, so the tests judge the
 * outcome by file names as well as by the request. The transport's count of sent requests shows
 * whether an answer came from disk.
 */
#include "engine/io/BundleCache.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Http.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kBundles = fs::path(CLIENT_TESTING_DIR) / "fixtures" / "bundles";

// Answers each request from a table by URL: the first poll reports half the
// transfer, the next completes it. A URL with no answer gets no connection.
class ScriptedTransport : public HttpTransport {
public:
  // Looked up when a request completes, not when it is sent, so an answer changed in between still
  // takes effect.
  std::map<std::string, HttpResult> answers;
  // Counts each send, whatever its outcome. A count that stays the same proves that the cache did
  // not turn to the network.
  int sent { 0 };

  std::shared_ptr<HttpRequest> send(HttpRequestSpec requestSpec) override {
    ++sent;
    auto request = std::make_shared<HttpRequest>(std::move(requestSpec));
    // Shared with the caller, so a finished request can still be read after it is dropped from
    // this list.
    m_inFlight.push_back(request);
    return request;
  }
  void poll() override {
    for (auto& request : m_inFlight) {
      // Zero progress marks a request not polled before. Stopping at 0.5 for one poll gives tests
      // a moment in which the transfer is under way.
      if (request->progress() == 0) {
        request->setProgress(0.5f);
        continue;
      }
      auto it = answers.find(request->requestSpec().url);
      request->complete(it != answers.end() ? it->second
                                            : HttpResult { .error = "could not connect" });
    }
    // Finished requests are removed after the loop, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(m_inFlight, [](const auto& r) { return r->isDone(); });
  }
  std::size_t pending() const override { return m_inFlight.size(); }

private:
  std::vector<std::shared_ptr<HttpRequest>> m_inFlight;
};

std::string fixture(const std::string& name) {
  return files::readText(kBundles / (name + ".bundle")).value();
}

// The length header is taken from the body passed in. A test that shortens the body afterwards
// therefore gets an answer whose stated length no longer fits.
HttpResult ok(const std::string& body) {
  return { .headersReceived = true,
           .statusCode = 200,
           .headers = { { "STATUS", "HTTP/1.1 200 OK" },
                        { "CONTENT-LENGTH", std::to_string(body.size()) } },
           .body = body };
}

// Gives the digest as lower-case hex, two characters a byte: 32 bytes become 64 characters.
std::string sha256(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  // Two hex digits and the terminating zero that snprintf writes.
  char pair[3];
  for (unsigned i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

constexpr const char* kUrl = "http://cdn.test/bundles/Common";

class BundleCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    m_root = fs::temp_directory_path() / ("bundle_cache_test_" + std::to_string(::getpid()));
    // A run that was killed may have left a folder under the same process id, so the root is
    // emptied before the test as well as after it.
    fs::remove_all(m_root);
    transport.answers[kUrl] = ok(fixture("common"));
  }
  void TearDown() override { fs::remove_all(m_root); }

  // Steps frames, cache then transport, until the request is done.
  void finish(BundleCache& cache, const std::shared_ptr<BundleRequest>& request) {
    // The limit of 20 frames turns a request that never ends into a failed test instead of a hang.
    // A scripted transfer needs only two transport polls.
    for (int frame = 0; frame < 20 && !request->isDone(); ++frame) {
      cache.poll();
      transport.poll();
    }
    // A fatal assertion leaves only this helper, not the test that called it, so the caller still
    // runs on with the unfinished request.
    ASSERT_TRUE(request->isDone());
  }

  // Leaving out size or sha means that the request states no expectation about it.
  std::shared_ptr<BundleRequest> fetch(BundleCache& cache, int version,
                                       std::optional<std::int64_t> size = std::nullopt,
                                       std::optional<std::string> sha = std::nullopt) {
    auto request = cache.request(kUrl, version, size, sha);
    finish(cache, request);
    return request;
  }

  std::set<std::string> filesIn(const std::string& key) const {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code a missing folder yields an empty set; without it the iterator would
    // throw.
    for (const auto& f : fs::directory_iterator(m_root / key, ec))
      names.insert(f.path().filename().string());
    return names;
  }

  // Lives in the fixture and so outlasts the caches, which are locals of the test bodies and are
  // given this transport.
  ScriptedTransport transport;
  fs::path m_root;
};

}  // namespace

TEST_F(BundleCacheTest, DownloadsOnceThenLoadsThatVersionFromDisk) {
  {
    // The inner scope ends this cache before the second one opens the same root, so the second can
    // know the bundle only from disk.
    BundleCache cache(transport, m_root);
    auto request = cache.request(kUrl, 1);
    std::vector<float> seen;
    while (!request->isDone()) {
      // Progress is noted before each frame. The scripted stop at one half must show up in the
      // list, and the values may never fall.
      seen.push_back(request->progress());
      cache.poll();
      transport.poll();
    }
    EXPECT_TRUE(request->error().empty()) << request->error();
    EXPECT_FALSE(request->fromCache());
    EXPECT_EQ(request->key(), "common");
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0.5f), seen.end());
    ASSERT_TRUE(request->bundle());
    EXPECT_TRUE(request->bundle()->contains("notice", AssetKind::Text));
    EXPECT_TRUE(cache.isVersionCached("common", 1));
    // The question may be put with the key or with the full URL; both lead to the same entry.
    EXPECT_TRUE(cache.isVersionCached(kUrl, 1));
    EXPECT_FALSE(cache.isVersionCached("common", 2));
  }
  // The next run of the program finds it on disk.
  BundleCache cache(transport, m_root);
  auto again = cache.request(kUrl, 1);
  // One poll of the cache is enough for a bundle on disk. The transport is not polled here, so a
  // download could not finish.
  cache.poll();
  ASSERT_TRUE(again->isDone());
  EXPECT_TRUE(again->fromCache());
  ASSERT_TRUE(again->bundle());
  EXPECT_TRUE(again->bundle()->loadAsset("notice", AssetKind::Text));
  EXPECT_EQ(transport.sent, 1);
}

TEST_F(BundleCacheTest, KeyIsTheLastPathSegmentLowerCased) {
  // The query and fragment are cut off, a slash at the end is ignored, and a bare name is its own
  // key. An address without a path gives an empty key. So does "..", which as a folder name would
  // lead out of the cache root.
  const std::pair<const char*, const char*> cases[] = {
    { "http://cdn.test/bundles/Equip", "equip" },
    { "http://cdn.test/bundles/CardGradeBG?v=3#top", "cardgradebg" },
    { "https://cdn.test/a/b/CardGradeBg/", "cardgradebg" },
    { "sound", "sound" },
    { "http://cdn.test", "" },
    { "http://cdn.test/", "" },
    { "http://cdn.test/bundles/..", "" },
  };
  for (const auto& [url, key] : cases) EXPECT_EQ(BundleCache::keyFromUrl(url), key) << url;
}

TEST_F(BundleCacheTest, RequestWithoutNameOrWithNegativeVersionFails) {
  BundleCache cache(transport, m_root);
  auto noName = cache.request("http://cdn.test/", 1);
  auto negative = cache.request(kUrl, -1);
  // Even a request that can't succeed stays open until the next poll, so the caller gets it back
  // first and sees the failure in the same way as a later one.
  EXPECT_FALSE(noName->isDone());
  cache.poll();
  EXPECT_FALSE(noName->error().empty());
  EXPECT_FALSE(negative->error().empty());
  EXPECT_EQ(transport.sent, 0);
}

TEST_F(BundleCacheTest, NewVersionReplacesTheOlderOnceInPlace) {
  BundleCache cache(transport, m_root);
  fetch(cache, 1);
  transport.answers[kUrl] = ok(fixture("sound"));
  auto request = cache.request(kUrl, 2);
  cache.poll();
  transport.poll();
  // After one frame the transfer is at most half done. The old file must still be there, because
  // it may go only once the new version is complete.
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(filesIn("common"), (std::set<std::string> { "1.bundle" }));

  finish(cache, request);
  ASSERT_TRUE(request->bundle()) << request->error();
  EXPECT_TRUE(request->bundle()->contains("click.wav", AssetKind::AudioClip));
  // Exactly one version remains for a key: finishing version 2 removed 1.bundle.
  EXPECT_EQ(filesIn("common"), (std::set<std::string> { "2.bundle" }));
}

TEST_F(BundleCacheTest, CutOffOrBadDownloadKeepsTheCachedVersionAndLeavesNoPartialFile) {
  const std::string good = fixture("sound");
  HttpResult truncated = ok(good);
  // Only the body is cut, so CONTENT-LENGTH still states the full size and the cut can be seen
  // from the two numbers.
  truncated.body.resize(good.size() / 2);
  HttpResult truncatedNoLength = truncated;
  // Without a stated length the cut can't be found by counting, so this answer has to be refused
  // for its content.
  truncatedNoLength.headers.erase("CONTENT-LENGTH");
  HttpResult unavailable { .headersReceived = true,
                           .statusCode = 503,
                           .headers = { { "STATUS", "HTTP/1.1 503 Service Unavailable" } },
                           .error = "HTTP 503" };
  struct Case {
    const char* what;
    std::optional<HttpResult> answer;  // none: no connection
    std::optional<std::int64_t> size;
    std::optional<std::string> sha;
    // Part of the error text that tells this cause from the others.
    const char* fragment;
  };
  // The last two rows send an intact bundle. It is refused only because the caller expected one
  // byte more, or the hash of other content.
  const Case cases[] = {
    { "body cut off half-way", truncated, {}, {}, "cut off" },
    { "cut off, length unknown", truncatedNoLength, {}, {}, "not a bundle" },
    { "connection lost", std::nullopt, {}, {}, "could not connect" },
    { "server error", unavailable, {}, {}, "503" },
    { "not a bundle", ok("<html>maintenance</html>"), {}, {}, "not a bundle" },
    { "size differs", ok(good), std::int64_t(good.size() + 1), {}, "expected" },
    { "hash differs", ok(good), {}, sha256("other"), "SHA-256" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with version 1 alone, since the retry at the end of the case before has
    // left version 2 in its place.
    fs::remove_all(m_root);
    transport.answers[kUrl] = ok(fixture("common"));
    BundleCache cache(transport, m_root);
    fetch(cache, 1);

    if (c.answer) {
      transport.answers[kUrl] = *c.answer;
    } else {
      transport.answers.erase(kUrl);
    }
    auto failed = fetch(cache, 2, c.size, c.sha);
    EXPECT_FALSE(failed->bundle());
    EXPECT_NE(failed->error().find(c.fragment), std::string::npos) << failed->error();
    EXPECT_EQ(filesIn("common"), (std::set<std::string> { "1.bundle" }));
    EXPECT_FALSE(cache.isVersionCached("common", 2));

    // The failed update must leave version 1 usable, not just present: it is opened from the cache
    // and an asset is loaded from it.
    auto older = fetch(cache, 1);
    EXPECT_TRUE(older->fromCache());
    ASSERT_TRUE(older->bundle());
    EXPECT_TRUE(older->bundle()->loadAsset("notice", AssetKind::Text));

    transport.answers[kUrl] = ok(good);
    // The retry states a correct size or hash only where the case stated one, so it takes the same
    // checks and now passes them. It also shows that a failure does not block later requests for
    // that version.
    auto retry = fetch(cache, 2, c.size ? std::optional<std::int64_t>(good.size()) : std::nullopt,
                       c.sha ? std::optional(sha256(good)) : std::nullopt);
    EXPECT_TRUE(retry->error().empty()) << retry->error();
    EXPECT_TRUE(retry->bundle());
    EXPECT_EQ(filesIn("common"), (std::set<std::string> { "2.bundle" }));
  }
}

TEST_F(BundleCacheTest, CachedCopyWithAnotherHashIsDownloadedAgain) {
  BundleCache cache(transport, m_root);
  const std::string common = fixture("common");
  std::string upper = sha256(common);
  // An expected hash in capitals must match too. The cast is needed because toupper is undefined
  // for negative char values.
  for (auto& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  auto first = fetch(cache, 1, std::int64_t(common.size()), upper);
  ASSERT_TRUE(first->bundle()) << first->error();

  // The same hash in lower case accepts the cached copy, so the count of sent requests stays at 1.
  EXPECT_TRUE(fetch(cache, 1, {}, sha256(common))->fromCache());
  EXPECT_EQ(transport.sent, 1);

  std::string sound = fixture("sound");
  transport.answers[kUrl] = ok(sound);
  // The version number is unchanged, so the hash alone reveals that the cached copy is a different
  // build. It is then replaced by a second download.
  auto rebuilt = fetch(cache, 1, {}, sha256(sound));
  EXPECT_FALSE(rebuilt->fromCache());
  ASSERT_TRUE(rebuilt->bundle()) << rebuilt->error();
  EXPECT_TRUE(rebuilt->bundle()->contains("click.wav", AssetKind::AudioClip));
  EXPECT_EQ(transport.sent, 2);
}

TEST_F(BundleCacheTest, UnreadableCachedCopyIsDownloadedAgain) {
  // Written before the cache exists, under the name of a finished version 1. The name alone must
  // not be enough to count as a hit.
  ASSERT_TRUE(files::writeAtomic(m_root / "common" / "1.bundle", std::string_view("junk")));
  BundleCache cache(transport, m_root);
  auto request = fetch(cache, 1);
  EXPECT_FALSE(request->fromCache());
  EXPECT_TRUE(request->bundle()) << request->error();
  EXPECT_EQ(transport.sent, 1);
}

TEST_F(BundleCacheTest, BecomesReadyOnFirstPollAfterSweepingLeftovers) {
  const std::string common = fixture("common");
  ASSERT_TRUE(files::writeAtomic(m_root / "common" / "1.bundle", common));
  // The two leftovers are an unfinished download and a temporary file of such a download. The
  // sweep has to tell both from 1.bundle, which must stay.
  ASSERT_TRUE(files::writeAtomic(m_root / "common" / "2.bundle.part0", common.substr(0, 100)));
  ASSERT_TRUE(
      files::writeAtomic(m_root / "common" / "2.bundle.part0.tmp77_0", std::string_view("x")));

  BundleCache cache(transport, m_root);
  // A request made before the cache is ready waits for the first poll, which sweeps the folder and
  // then answers it from disk.
  auto early = cache.request(kUrl, 1);
  EXPECT_FALSE(cache.isReady());
  cache.poll();
  EXPECT_TRUE(cache.isReady());
  EXPECT_EQ(filesIn("common"), (std::set<std::string> { "1.bundle" }));
  ASSERT_TRUE(early->isDone());
  EXPECT_TRUE(early->fromCache());
}

TEST_F(BundleCacheTest, ClearRemovesEveryCachedBundle) {
  BundleCache cache(transport, m_root);
  fetch(cache, 1);
  transport.answers["http://cdn.test/bundles/sound"] = ok(fixture("sound"));
  finish(cache, cache.request("http://cdn.test/bundles/sound", 4));
  ASSERT_TRUE(cache.isVersionCached("sound", 4));

  EXPECT_TRUE(cache.clear());
  EXPECT_FALSE(cache.isVersionCached("common", 1));
  EXPECT_FALSE(cache.isVersionCached("sound", 4));
  EXPECT_FALSE(fetch(cache, 1)->fromCache());
  // One download each for common and sound, and a third because common had to be fetched again
  // after the clearing.
  EXPECT_EQ(transport.sent, 3);
}
