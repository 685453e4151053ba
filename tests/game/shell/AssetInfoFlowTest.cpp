// The first run against the stand-in server over real HTTP: the asset-info
// request, its failure road through the "Base" popup, and the hand-over to
// the title.

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "testing/StandInServer.h"

namespace {

// Runs the loading scene from its load to the opening of the title, with the asset-info request
// going out through curl to a server the fixture starts. Hooks write "view start" and "title" into
// events, which gives the tests their order, and "Base" popups are collected in popups, where
// calling onClose plays the player's confirmation. The tests wait with frameUntil, because the
// answer takes an unknown number of frames. A good answer ends up in Game::AssetBundlePath.
class AssetInfoFlowTest : public LoadingSceneTest {
protected:
  void SetUp() override {
    LoadingSceneTest::SetUp();
    // The server has to run before its address is handed to the game, and the hooks below have to
    // be set before a test loads the scene.
    ASSERT_TRUE(server.start());
    serversAt(server.baseUrl());
    useCurl();
    recordBasePopups();
    hooks().loadTitle = [this] { events.push_back("title"); };
    hooks().gameViewStart = [this] { events.push_back("view start"); };
  }
  void TearDown() override {
    // The reverse of SetUp: the scene goes down while the server is still running.
    LoadingSceneTest::TearDown();
    server.stop();
  }
  // Counts requests as they reach the server, so one that was dropped or answered with an error
  // counts too.
  std::size_t assetInfoRequests() const { return server.requestsTo("dl/Top").size(); }

  testkit::StandInServer server;
  std::vector<std::string> events;
};

TEST_F(AssetInfoFlowTest, SeveralLineAnswerGivesTheBundlePathAndOpensTheTitle) {
  loadLoadingScene();
  // The wait ends at the first event, yet both are expected next, so the view start and the title
  // must come in the same frame.
  ASSERT_TRUE(frameUntil([&] { return !events.empty(); }));
  EXPECT_EQ(events, (std::vector<std::string> { "view start", "title" }));
  EXPECT_EQ(Game::AssetBundlePath, server.baseUrl() + "/bundles");
  EXPECT_TRUE(popups.empty());

  ASSERT_EQ(assetInfoRequests(), 1u);
  const testkit::StandInRequest request = server.requestsTo("dl/Top")[0];
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.target, "/game/dl/Top?locale=ko&atype=0&platform=android_ko&ab_version=live");
  EXPECT_FALSE(request.seq);
  EXPECT_TRUE(request.cookies.empty());
}

TEST_F(AssetInfoFlowTest, TheTitleWaitsForTheLocaleCallback) {
  std::function<void()> ready;
  std::string locale;
  // Keeps the callback instead of calling it, which holds the start at this point until the test
  // calls ready().
  hooks().localeInit = [&](const std::string& l, Game&, std::function<void()> onReady) {
    locale = l;
    ready = std::move(onReady);
  };
  loadLoadingScene();
  ASSERT_TRUE(frameUntil([&] { return static_cast<bool>(ready); }));
  EXPECT_EQ(locale, "KO");
  frame(10);
  // Even "view start" is held back, not just the title.
  EXPECT_TRUE(events.empty());
  ready();
  frame(2);
  EXPECT_EQ(events, (std::vector<std::string> { "view start", "title" }));
}

TEST_F(AssetInfoFlowTest, FailedAnswerShowsOneBasePopupAndEachConfirmationRetries) {
  // Every key but the title's comes back as "text:" and the key, so the popup's text tells which
  // key was asked for.
  hooks().constLocale = [](std::string_view key) {
    return key == "noticePopupTitle" ? std::string("알림") : "text:" + std::string(key);
  };
  // Each fault is good for one request and they are used up in order: the first request is
  // dropped, the second gets a 503, and the third gets the normal answer.
  server.injectFault("dl/Top", testkit::StandInFault::drop(), 1);
  server.injectFault("dl/Top", testkit::StandInFault::httpError(503), 1);
  loadLoadingScene();

  ASSERT_TRUE(frameUntil([&] { return popups.size() == 1; }));
  EXPECT_EQ(popups[0].title, "알림");
  EXPECT_EQ(popups[0].text, "text:serverRequestError");
  frame(120);
  EXPECT_EQ(popups.size(), 1u) << "one popup per failure, no retry until confirmed";
  EXPECT_EQ(assetInfoRequests(), 1u);
  EXPECT_TRUE(events.empty()) << "the title does not open before an answer";
  EXPECT_TRUE(Game::instance->processLock);

  popups[0].onClose();
  ASSERT_TRUE(frameUntil([&] { return popups.size() == 2; }));
  EXPECT_EQ(assetInfoRequests(), 2u);
  EXPECT_TRUE(events.empty());

  popups[1].onClose();
  ASSERT_TRUE(frameUntil([&] { return !events.empty(); }));
  EXPECT_EQ(assetInfoRequests(), 3u);
  EXPECT_EQ(popups.size(), 2u);
  EXPECT_EQ(Game::AssetBundlePath, server.baseUrl() + "/bundles");
  EXPECT_EQ(events, (std::vector<std::string> { "view start", "title" }));
}

TEST_F(AssetInfoFlowTest, AnAnswerThatIsNoWebAddressTakesTheRetryRoad) {
  // This answer does arrive, but its first line is no web address. The https line after it does
  // not save it, and the path stays empty.
  server.setAnswer("dl/Top", testkit::StandInAnswer::text("javascript:alert(1)\nhttps://x\n"));
  loadLoadingScene();
  ASSERT_TRUE(frameUntil([&] { return popups.size() == 1; }));
  EXPECT_TRUE(Game::AssetBundlePath.empty());
  EXPECT_TRUE(engine::Console::contains("not http or https"));

  // Cleared before the confirmation, because onClose sends the next request and it would meet the
  // same answer again.
  server.clearAnswer("dl/Top");
  popups[0].onClose();
  ASSERT_TRUE(frameUntil([&] { return !events.empty(); }));
  EXPECT_EQ(Game::AssetBundlePath, server.baseUrl() + "/bundles");
}

}  // namespace
