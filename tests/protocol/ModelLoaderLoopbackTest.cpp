// The master-data loader over real HTTP against the sample world: a fresh
// store downloads every table, a warm one downloads none, and a table the
// server cannot give keeps the old pair.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ProtocolTestSupport.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/KeyValueStore.h"
#include "protocol/ModelLoader.h"
#include "protocol/PlayerData.h"
#include "protocol/TableDispatch.h"
#include "shell/NoticeData.h"
#include "testing/MasterTables.h"
#include "testing/StandInServer.h"

namespace {

// Runs the loader through the real curl transport against a local server that serves the master
// tables. loginPass() does what a login does, fetching the table list and then loading from it,
// while pump() turns the frames until the answers are in. The store lives in memory and lasts for
// the whole test, so a second pass sees what the first one saved.
class ModelLoaderLoopbackTest : public prototest::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    ASSERT_TRUE(server.start());
    testkit::serveMasterTables(server);
    // The base's fake transport is taken out, so the requests travel over curl alone.
    engine::Engine::get().removePoller(fake.get());
    Web::setTransport(&curl);
    engine::Engine::get().addPoller(&curl);
    Comm::initUrl(server.gameUrl());
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    GameData::reset();
    TableDispatch::reset();
    NoticeData::reset();
    ModelLoader::reset();
    NoticeData::installStartupHooks();
    ModelLoader::installStartupHooks();
    // The registration has to be in place before GameData::init() below.
    GameData::addRegistration("player", [] {
      V::init();
      TipModel::init();
      PlayerLevelNum::init();
    });
    GameData::init();
    ModelLoader::init(*host);
  }
  void TearDown() override {
    // The engine and Web hold plain pointers to curl, a member of this fixture, so both must let
    // go before it is destroyed.
    engine::Engine::get().removePoller(&curl);
    Web::setTransport(nullptr);
    server.stop();
    ModelLoader::reset();
    TableDispatch::reset();
    NoticeData::reset();
    ProtocolTest::TearDown();
  }

  // Checks before each frame and once more after the last. With up to 5 ms of waiting a frame,
  // 2000 frames wait about 10 seconds at most.
  bool pump(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      curl.waitForActivity(std::chrono::milliseconds(5));
      step();
    }
    return done();
  }

  // "model/List" through the queue, then one loader pass over its list.
  bool loginPass() {
    // Stays empty unless the list is answered, so a failed request lets pump() run out and the
    // pass gives false.
    std::optional<std::vector<std::shared_ptr<V>>> list;
    Comm::request(
        "model/List", std::nullopt,
        [&](Response& res) {
          if (res.status == Response::kAnswered) list = res.data->getList<V>("v_list");
        },
        1, true);
    if (!pump([&] { return list.has_value(); })) return false;
    // True means that the pass ended, not that it succeeded: a failed load ends it too, so tests
    // check isLoadFailed themselves.
    return ModelLoader::startLoad(*list) &&
           pump([] { return ModelLoader::isAllLoaded() || ModelLoader::isLoadFailed; });
  }

  testkit::StandInServer server;
  engine::CurlTransport curl;
};

TEST_F(ModelLoaderLoopbackTest, FreshStoreDownloadsEveryTableAndAWarmOneNone) {
  ASSERT_TRUE(loginPass());
  EXPECT_TRUE(ModelLoader::isAllLoaded());
  EXPECT_EQ(server.requestsTo("model/Detail").size(), TableDispatch::table().size());
  EXPECT_EQ(NoticeData::getNoticeList().size(), 2u);
  ASSERT_TRUE(NoticeData::getLastNotice());
  EXPECT_EQ(NoticeData::getLastNotice()->title, "점검 안내");
  ASSERT_TRUE(NoticeData::tipList);
  EXPECT_EQ(NoticeData::tipList->size(), 2u);
  EXPECT_EQ(PlayerData::getPlayerLevelNum(2)->next_exp, 200);
  for (const auto& row : TableDispatch::table()) {
    EXPECT_FALSE(engine::KeyValueStore::current().getString(row.key).empty()) << row.key;
    // Each table is saved as a pair: its text under the key and its checksum under the key with
    // "_c".
    EXPECT_FALSE(engine::KeyValueStore::current().getString(std::string(row.key) + "_c").empty());
  }

  server.clearRequests();
  // Emptied so that the two notices found after the second pass can only come from the store.
  NoticeData::reset();
  ASSERT_TRUE(loginPass());
  EXPECT_TRUE(server.requestsTo("model/Detail").empty()) << "every checksum matched";
  EXPECT_EQ(NoticeData::getNoticeList().size(), 2u) << "fed again from the cache";
}

TEST_F(ModelLoaderLoopbackTest, TableTheServerCannotGiveFailsThePassAndKeepsTheOldPair) {
  ASSERT_TRUE(loginPass());
  auto& store = engine::KeyValueStore::current();
  // Spoils one checksum only, so "notice" is the one table asked for again, and the request count
  // below is the attempts for that table alone.
  store.setString("notice_c", "stale");
  const std::string savedText = store.getString("notice");
  server.injectFault("model/Detail", testkit::StandInFault::httpError(503));
  server.clearRequests();

  ASSERT_TRUE(loginPass());
  EXPECT_TRUE(ModelLoader::isLoadFailed);
  EXPECT_EQ(server.requestsTo("model/Detail").size(),
            static_cast<std::size_t>(ModelLoader::kDownloadAttempts));
  EXPECT_EQ(store.getString("notice_c"), "stale");
  EXPECT_EQ(store.getString("notice"), savedText);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].text, "serverRequestError");
}

}  // namespace
