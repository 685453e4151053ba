// The master-data loader over real HTTP against the sample world: a fresh
// store downloads every table, a warm one downloads none, and a table the
// server cannot give is read from its older saved text.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/PlayerData.h"
#include "shell/NoticeData.h"
#include "tests/game/protocol/LoopbackTestSupport.h"

namespace {

// Supplies the stores for the loopback login. The base SetUp calls resetStores, then
// registerStores, and only then GameData::init, so registrations made here are in place when init
// runs them.
class ModelLoaderLoopbackTest : public prototest::LoopbackTest {
protected:
  void registerStores() override {
    NoticeData::installStartupHooks();
    // The calls in the lambda do not run here but when GameData::init works through the
    // registrations.
    GameData::addRegistration("player", [] {
      V::init();
      TipModel::init();
      PlayerLevelNum::init();
    });
  }
  // Runs in both SetUp and TearDown, because the notice data is static and would otherwise carry
  // over between tests.
  void resetStores() override { NoticeData::reset(); }
};

TEST_F(ModelLoaderLoopbackTest, FreshStoreDownloadsEveryTableAndAWarmOneNone) {
  // A true result says only that the pass came to an end; a failed load ends it too, so success is
  // checked separately.
  ASSERT_TRUE(loginPass());
  EXPECT_TRUE(ModelLoader::isAllLoaded());
  EXPECT_EQ(server.requestsTo("model/Detail").size(), TableDispatch::table().size());
  EXPECT_EQ(NoticeData::getNoticeList().size(), 2u);
  ASSERT_TRUE(NoticeData::getLastNotice());
  EXPECT_EQ(NoticeData::getLastNotice()->title, "점검 안내");
  ASSERT_TRUE(NoticeData::tipList);
  EXPECT_EQ(NoticeData::tipList->size(), 2u);
  EXPECT_EQ(PlayerData::getPlayerLevelNum(2)->next_exp, 200);
  // Each table leaves two entries: its text under the key and its checksum under the key plus
  // "_c". The next pass needs both to skip the download.
  for (const auto& row : TableDispatch::table()) {
    EXPECT_FALSE(engine::KeyValueStore::current().getString(row.key).empty()) << row.key;
    EXPECT_FALSE(engine::KeyValueStore::current().getString(std::string(row.key) + "_c").empty());
  }

  server.clearRequests();
  // Clears the lists in memory but not the store, so the two notices found later can only come
  // from saved text.
  NoticeData::reset();
  ASSERT_TRUE(loginPass());
  EXPECT_TRUE(server.requestsTo("model/Detail").empty()) << "every checksum matched";
  EXPECT_EQ(NoticeData::getNoticeList().size(), 2u) << "fed again from the cache";
}

TEST_F(ModelLoaderLoopbackTest, TableWithOneUnparsableCellIsAcceptedAndLogged) {
  // Serves the same fixture files as before and changes a single cell of the notice table, so any
  // difference in the outcome comes from that cell.
  server.setRule("model/Detail",
                 [](const testkit::StandInRequest& req) -> std::optional<testkit::StandInAnswer> {
                   const std::string key = req.param("key").value_or("");
                   std::ifstream in(std::string(CLIENT_TESTING_DIR) +
                                        "/fixtures/server/game/model/Detail/" + key + ".xml",
                                    std::ios::binary);
                   if (!in) return testkit::StandInAnswer::text("no such table", 404);
                   std::ostringstream text;
                   text << in.rdbuf();
                   std::string body = text.str();
                   if (key == "notice") {
                     const std::string cell = "<order>2</order>";
                     // The fixture must contain this cell: otherwise find returns npos and replace
                     // throws std::out_of_range.
                     body.replace(body.find(cell), cell.size(), "<order>second</order>");
                   }
                   return testkit::StandInAnswer::xml(body);
                 });
  ASSERT_TRUE(loginPass());
  EXPECT_TRUE(ModelLoader::isAllLoaded());
  EXPECT_FALSE(ModelLoader::isLoadFailed);
  EXPECT_TRUE(popups.empty());
  ASSERT_EQ(NoticeData::getNoticeList().size(), 2u) << "both rows kept";
  EXPECT_NE(engine::KeyValueStore::current().getString("notice").find("second"), std::string::npos)
      << "saved as answered";
  // One log line has to hold both the field name and the rejected text; two separate lines would
  // not do.
  bool logged = false;
  for (const std::string& line : logLines)
    logged = logged ||
             (line.find(".order") != std::string::npos && line.find("second") != std::string::npos);
  EXPECT_TRUE(logged) << "record, field and text are logged";
}

TEST_F(ModelLoaderLoopbackTest, TableTheServerCannotGiveIsReadFromItsOlderTextOrBlocks) {
  ASSERT_TRUE(loginPass());
  auto& store = engine::KeyValueStore::current();
  // Only this table's checksum stops matching, so it is the only one the next pass asks for.
  store.setString("notice_c", "stale");
  const std::string savedText = store.getString("notice");
  server.injectFault("model/Detail", testkit::StandInFault::httpError(503));
  server.clearRequests();
  NoticeData::reset();

  ASSERT_TRUE(loginPass());
  EXPECT_TRUE(ModelLoader::isAllLoaded());
  // The count equals the attempts for a single table, which shows both that the download is
  // retried and that no other table was requested.
  EXPECT_EQ(server.requestsTo("model/Detail").size(),
            static_cast<std::size_t>(ModelLoader::kDownloadAttempts));
  EXPECT_EQ(NoticeData::getNoticeList().size(), 2u) << "fed from the older text";
  // The old checksum has to stay as it is. Storing the new one beside the old text would make the
  // next pass take that text as current.
  EXPECT_EQ(store.getString("notice_c"), "stale");
  EXPECT_EQ(store.getString("notice"), savedText);
  EXPECT_TRUE(popups.empty());

  // A key never cached has nothing to fall back to: the pass fails with the popup.
  store.deleteKey("notice");
  server.clearRequests();
  // The injected fault is still in force, and loginPass is true again because a failed load also
  // ends the pass.
  ASSERT_TRUE(loginPass());
  EXPECT_TRUE(ModelLoader::isLoadFailed);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].text, "serverRequestError");
}

}  // namespace
