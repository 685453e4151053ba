#include "engine/io/SceneAssets.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/Console.h"
#include "engine/io/BundleCache.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Answers every request at once with one body.
class OneAnswer : public HttpTransport {
public:
  explicit OneAnswer(std::string body) : m_body(std::move(body)) {}
  std::shared_ptr<HttpRequest> send(HttpRequestSpec ask) override {
    auto request = std::make_shared<HttpRequest>(std::move(ask));
    // Only queued here; the request is completed by the next poll, so a caller sees it pending
    // first.
    m_waiting.push_back(request);
    return request;
  }
  void poll() override {
    for (auto& r : m_waiting)
      r->complete({ .headersReceived = true,
                    .statusCode = 200,
                    .headers = { { "STATUS", "HTTP/1.1 200 OK" } },
                    .body = m_body });
    m_waiting.clear();
  }
  std::size_t pending() const override { return m_waiting.size(); }

private:
  std::string m_body;
  std::vector<std::shared_ptr<HttpRequest>> m_waiting;
};

class SceneAssetsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Must be read before the next line replaces the root.
    m_defaultRoot = Resources::root();
    Resources::setRoot(fs::path(CLIENT_TESTING_DIR) / "fixtures" / "resources");
    SceneAssets::reset();
    Console::clear();
  }
  void TearDown() override {
    // The cache is a local of the test body and is already destroyed when TearDown runs, so the
    // global pointer to it must go, even after an early ASSERT return.
    BundleCache::setCurrent(nullptr);
    Resources::setRoot(m_defaultRoot);
    SceneAssets::reset();
  }
  // Counts matching lines, not matches: each comparison adds 0 or 1, so a line that holds the text
  // twice counts once.
  int linesNaming(const std::string& what) const {
    int n = 0;
    for (const auto& l : Console::lines()) n += l.text.find(what) != std::string::npos;
    return n;
  }
  fs::path m_defaultRoot;
};

TEST_F(SceneAssetsTest, BuiltInResourcesAndAtlasEntriesResolve) {
  const auto texture = SceneAssets::resolve(AssetKind::Texture, "Textures/rgba");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->kind(), AssetKind::Texture);
  // The cast gives null both for no asset and for an asset of another type, so the check below
  // covers both. The reference is the atlas path "UI/atlas/icons" followed by the entry name
  // "car".
  const auto car = std::dynamic_pointer_cast<const Sprite>(
      SceneAssets::resolve(AssetKind::Sprite, "UI/atlas/icons/car"));
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->pixelsPerUnit(), 32);
  const auto glow = std::dynamic_pointer_cast<const Material>(
      SceneAssets::resolve(AssetKind::Material, "Materials/Glow"));
  ASSERT_NE(glow, nullptr);
  EXPECT_NE(glow->shader(), "UI/Default");
  EXPECT_EQ(linesNaming("scene asset"), 0);
}

TEST_F(SceneAssetsTest, BundlesTheCacheDeliveredResolveByNameWhileHeld) {
  const auto bytes = files::readBytes(fs::path(CLIENT_TESTING_DIR) / "fixtures" / "bundles" /
                                      "common.bundle");
  ASSERT_TRUE(bytes);
  OneAnswer transport(std::string(bytes->begin(), bytes->end()));
  // The process id keeps test processes running at the same time out of each other's cache folder.
  const fs::path root = files::dataFolder() / ("scene_assets_" + std::to_string(::getpid()));
  BundleCache cache(transport, root);
  BundleCache::setCurrent(&cache);
  EXPECT_EQ(SceneAssets::resolve(AssetKind::Text, "bundle/notice")->name(), "bundle/notice");
  auto request = cache.request("http://cdn.test/bundles/common", 1);
  // Each round lets the cache advance and then the transport answer. The limit of ten makes a
  // stuck request fail at the next check instead of hanging.
  for (int i = 0; i < 10 && !request->isDone(); ++i) cache.poll(), transport.poll();
  ASSERT_TRUE(request->bundle()) << request->error();
  const auto notice =
      std::dynamic_pointer_cast<const TextAsset>(SceneAssets::resolve(AssetKind::Text, "x/notice"));
  // Found through the last part, "notice", although "x" is not the name in the requested address.
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->text().empty());
  request->bundle()->unload();
  // Unloading takes the bundle off the cache's delivered list at once.
  EXPECT_EQ(cache.deliveredBundles().size(), 0u);
  fs::remove_all(root);
}

TEST_F(SceneAssetsTest, AMissingReferenceIsLoggedOnceAndGetsTheDefaultOfItsKind) {
  for (int i = 0; i < 3; ++i) {
    const auto sprite = std::dynamic_pointer_cast<const Sprite>(
        SceneAssets::resolve(AssetKind::Sprite, "UI/atlas/none/gone"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "UI/atlas/none/gone");
    EXPECT_TRUE(sprite->texture()->pixels().empty());
  }
  EXPECT_EQ(linesNaming("'UI/atlas/none/gone'"), 1);
  // Another kind under the same reference is its own key.
  const auto material = SceneAssets::resolve(AssetKind::Material, "UI/atlas/none/gone");
  ASSERT_NE(material, nullptr);
  // The count rises from 1 to 2 because the kind is part of what is remembered as logged.
  EXPECT_EQ(linesNaming("'UI/atlas/none/gone'"), 2);
  // Kinds without a sensible default give none.
  EXPECT_EQ(SceneAssets::resolve(AssetKind::SkeletonData, "Skeletons/none"), nullptr);
  EXPECT_EQ(SceneAssets::resolve(AssetKind::Sprite, ""), nullptr);
}

}  // namespace
