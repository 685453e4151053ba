// The master-data loader against the fake transport: cache hits and misses,
// one table per frame, downloads that fail, and broken texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "protocol/ModelLoader.h"
#include "protocol/TableDispatch.h"
#include "shell/GameView.h"
#include "tests/game/protocol/ProtocolTestSupport.h"

namespace {

using prototest::ProtocolTest;
using testkit::FakeAnswer;

// A row with a single id field, bound to the tag cardModel. SetUp runs init through a GameData
// registration, so the binding exists before a text is parsed.
class RowModel : public Bean {
public:
  std::int32_t id { 0 };
  static void init() {
    Bean::setBeanFieldData<RowModel>("cardModel", { Bean::field("id", &RowModel::id) });
  }
};

// The same shape under another tag, so that a second table can be told apart from the card table
// in the feed order.
class StageRow : public Bean {
public:
  std::int32_t id { 0 };
  static void init() {
    Bean::setBeanFieldData<StageRow>("stageModel", { Bean::field("id", &StageRow::id) });
  }
};

// The three empty lists matter: for the key card, a text with cardModel_list alone is rejected, as
// the "lacks a required list" case below shows. The id marks where a fed row came from: in the
// download tests 1 is the cached text and higher ids come from the server.
std::string cardText(int id) {
  return "<result><cardModel_list><cardModel><id>" + std::to_string(id) +
         "</id></cardModel></cardModel_list><cardLevel_list/><gradeModel_list/>"
         "<tutorialCardModel_list/></result>";
}
const std::string kStageText =
    "<result><stageModel_list><stageModel><id>7</id></stageModel></stageModel_list></result>";

std::shared_ptr<V> entry(std::string key, std::string checksum) {
  auto v = std::make_shared<V>();
  v->key = std::move(key);
  v->value = std::move(checksum);
  return v;
}

// Setters and the completion callback push into the one vector fed, so a single comparison checks
// both which tables were fed and when the list completed relative to them.
class ModelLoaderTest : public ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    // An empty in-memory store per test means that a cache hit can come only from what the test
    // itself put in.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    GameData::addRegistration("tables", [] {
      RowModel::init();
      StageRow::init();
    });
    GameData::init();
    // Dispatch and loader are reset before init and before the setters below are added, so each
    // test starts from this setup alone.
    TableDispatch::reset();
    ModelLoader::reset();
    GameView::isReloadFirstTitle = false;
    ModelLoader::init(*host);
    ModelLoader::onListComplete = [this] {
      ++listCompletes;
      fed.push_back("complete");
    };
    // rows.at(0) throws on an empty list, so a card text that reaches this setter needs at least
    // one row.
    TableDispatch::addSetter<RowModel>("card", "cardModel_list",
                                       [this](const std::vector<std::shared_ptr<RowModel>>& rows) {
                                         fed.push_back("card" + std::to_string(rows.at(0)->id));
                                       });
    TableDispatch::addSetter<StageRow>("stage", "stageModel_list",
                                       [this](const std::vector<std::shared_ptr<StageRow>>& rows) {
                                         fed.push_back("stage" + std::to_string(rows.at(0)->id));
                                       });
  }
  // The registered callbacks capture this fixture, so the loader and the dispatch are reset while
  // it still exists.
  void TearDown() override {
    ModelLoader::reset();
    TableDispatch::reset();
    ProtocolTest::TearDown();
  }

  static engine::KeyValueStore& store() { return engine::KeyValueStore::current(); }
  // A cached table is a pair: the text under its key and the checksum under the key plus "_c". For
  // "card" these are "card" and "card_c".
  static void cache(const std::string& key, const std::string& text, const std::string& sum) {
    store().setString(key, text);
    store().setString(key + "_c", sum);
  }
  static std::string detailUrl(const std::string& key) {
    return std::string(kBase) + "model/Detail?key=" + key;
  }

  int listCompletes { 0 };
  std::vector<std::string> fed;
};

// startLoad feeds the first key itself, the next frame feeds the second, and completion takes a
// further frame. Two tables therefore need two steps, and matching checksums send no request.
TEST_F(ModelLoaderTest, MatchingChecksumsLoadFromTheCacheOneTablePerFrame) {
  cache("card", cardText(1), "abc");
  cache("stage", kStageText, "s1");
  ASSERT_TRUE(ModelLoader::startLoad({ entry("card", "abc"), entry("stage", "s1") }));

  EXPECT_EQ(fed, (std::vector<std::string> { "card1" })) << "the first key at once";
  step();
  EXPECT_EQ(fed, (std::vector<std::string> { "card1", "stage7" }));
  step();
  EXPECT_EQ(fed, (std::vector<std::string> { "card1", "stage7", "complete" }));
  EXPECT_TRUE(ModelLoader::isAllLoaded());
  EXPECT_TRUE(fake->requests().empty());
}

// With no keys there is nothing to spread over frames, so completion is reported inside startLoad,
// without a step.
TEST_F(ModelLoaderTest, EmptyListCompletesAtOnce) {
  ASSERT_TRUE(ModelLoader::startLoad({}));
  EXPECT_EQ(listCompletes, 1);
  EXPECT_TRUE(ModelLoader::isAllLoaded());
}

// A checksum mismatch starts a download in the background while the list goes on. Completing the
// list and loading all tables are thus separate states: onListComplete fires first, and
// isAllLoaded waits for the download.
TEST_F(ModelLoaderTest, ChangedChecksumDownloadsWithoutHoldingUpTheList) {
  struct Case {
    const char* name;
    std::string savedSum;
    std::string listSum;
  };
  const std::vector<Case> cases = {
    { "changed", "abc", "abd" },
    { "letter case only", "abc", "ABC" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fed.clear();
    listCompletes = 0;
    // A new store per case keeps the pair downloaded by the previous case from being found here.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    cache("card", cardText(1), c.savedSum);
    // The held answer keeps the download open until releaseAll, which makes the state between list
    // completion and arrival observable.
    fake->answer(detailUrl("card"), FakeAnswer::ok(cardText(2)).held());

    ASSERT_TRUE(ModelLoader::startLoad({ entry("card", c.listSum) }));
    step(3);
    EXPECT_EQ(fed, (std::vector<std::string> { "complete" })) << "list complete before the table";
    EXPECT_FALSE(ModelLoader::isAllLoaded());
    // The old checksum has to stay until the new text is there. Writing it early would make an
    // interrupted download look like a cache hit on the next start.
    EXPECT_EQ(store().getString("card_c"), c.savedSum) << "nothing written before it arrives";

    fake->releaseAll();
    ASSERT_TRUE(stepUntil([] { return ModelLoader::isAllLoaded(); }));
    EXPECT_EQ(fed, (std::vector<std::string> { "complete", "card2" }));
    EXPECT_EQ(store().getString("card"), cardText(2));
    EXPECT_EQ(store().getString("card_c"), c.listSum);
    EXPECT_FALSE(store().hasPendingChanges()) << "the pair is saved together";
  }
  // The request log runs on across both cases, so two requests mean one download per case and no
  // retry.
  const auto sent = fake->requestsTo(detailUrl("card"));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(sent[0].headers.empty()) << "a plain GET: no cookie, no sequence";
}

// The saved checksum equals the listed one wherever text is saved, so the checksum gives no reason
// to download. The state of the saved text alone has to force it.
TEST_F(ModelLoaderTest, MissingOrUnusableSavedTextIsDownloadedAgain) {
  struct Case {
    const char* name;
    bool saveText;
    std::string savedText;
    std::string sum;
  };
  const std::vector<Case> cases = {
    { "never cached, empty checksum", false, "", "" },
    { "empty saved text", true, "", "abc" },
    { "not well-formed", true, "<result><cardModel_list>", "abc" },
    { "lacks a required list", true, "<result><cardModel_list/></result>", "abc" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fed.clear();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    if (c.saveText) cache("card", c.savedText, c.sum);
    fake->answer(detailUrl("card"), FakeAnswer::ok(cardText(3)));

    ASSERT_TRUE(ModelLoader::startLoad({ entry("card", c.sum) }));
    ASSERT_TRUE(stepUntil([] { return ModelLoader::isAllLoaded(); }));
    // One card3 plus one "complete" makes two entries. Their order is left open, and a further
    // entry would mean that the broken text had been fed as well.
    EXPECT_EQ(std::count(fed.begin(), fed.end(), "card3"), 1) << "only the downloaded text fed";
    EXPECT_EQ(fed.size(), 2u);
    EXPECT_EQ(store().getString("card"), cardText(3)) << "the broken text is replaced";
  }
}

// Each kind of failure runs with and without an older cached text. With one, loading ends
// successfully on the old rows; without one, it ends in isLoadFailed and a popup.
TEST_F(ModelLoaderTest, FailedDownloadIsRetriedThenServedFromTheOlderTextOrReported) {
  struct Case {
    const char* name;
    FakeAnswer answer;
  };
  const std::vector<Case> cases = {
    { "no connection", FakeAnswer::noHeaders() },
    { "server error", FakeAnswer::status(500, "oops") },
    { "broken text", FakeAnswer::ok("<result><cardModel_list>") },
  };
  for (const Case& c : cases) {
    for (const bool cachedBefore : { true, false }) {
      SCOPED_TRACE(std::string(c.name) + (cachedBefore ? ", cached before" : ", never cached"));
      fed.clear();
      popups.clear();
      GameView::isReloadFirstTitle = false;
      fake->clearRequests();
      engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
      if (cachedBefore) cache("card", cardText(1), "old");
      store().save();
      fake->answer(detailUrl("card"), c.answer);

      ASSERT_TRUE(ModelLoader::startLoad({ entry("card", "new") }));
      if (cachedBefore) {
        ASSERT_TRUE(stepUntil([] { return ModelLoader::isAllLoaded(); }, 600));
      } else {
        // Without an older text isAllLoaded stays false, so waiting for it would not end; the
        // failure flag is the end state here.
        ASSERT_TRUE(stepUntil([] { return ModelLoader::isLoadFailed; }, 600));
      }
      EXPECT_EQ(fake->requestsTo(detailUrl("card")).size(),
                static_cast<std::size_t>(ModelLoader::kDownloadAttempts));
      if (cachedBefore) {
        // The older text lets the player in; its old checksum asks again next time.
        EXPECT_EQ(store().getString("card"), cardText(1));
        EXPECT_EQ(store().getString("card_c"), "old");
        // The list completes while the attempts are still running, and the older text is fed after
        // the last of them has failed.
        EXPECT_EQ(fed, (std::vector<std::string> { "complete", "card1" }));
        EXPECT_FALSE(ModelLoader::isLoadFailed);
        EXPECT_TRUE(popups.empty());
        continue;
      }
      EXPECT_TRUE(store().getString("card").empty());
      EXPECT_EQ(fed, (std::vector<std::string> { "complete" })) << "no store fed";
      EXPECT_FALSE(ModelLoader::isAllLoaded());
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].title, "noticePopupTitle");
      EXPECT_EQ(popups[0].text, "serverRequestError");
      EXPECT_FALSE(GameView::isReloadFirstTitle);
      // The flag is still false while the popup is open. Confirming it is what asks for the return
      // to the title.
      popups[0].onConfirm();
      EXPECT_TRUE(GameView::isReloadFirstTitle);
    }
  }
}

// The enqueued answer serves the first request and the standing answer the second, so the download
// fails once and then succeeds. The new checksum is saved and no popup appears.
TEST_F(ModelLoaderTest, DownloadThatRecoversOnARetryIsKept) {
  fake->enqueue(detailUrl("card"), FakeAnswer::noHeaders());
  fake->answer(detailUrl("card"), FakeAnswer::ok(cardText(4)));
  ASSERT_TRUE(ModelLoader::startLoad({ entry("card", "x") }));
  ASSERT_TRUE(stepUntil([] { return ModelLoader::isAllLoaded(); }, 600));
  EXPECT_EQ(fake->requestsTo(detailUrl("card")).size(), 2u);
  EXPECT_EQ(store().getString("card_c"), "x");
  EXPECT_TRUE(popups.empty());
}

// The key differs from the registered "card" in its first letter, so no setter matches. The text
// also lacks the lists required for card and is still stored with its checksum, since those
// requirements belong to the known key.
TEST_F(ModelLoaderTest, UnknownKeyIsCachedButFeedsNothing) {
  const std::string text =
      "<result><cardModel_list><cardModel><id>9</id></cardModel>"
      "</cardModel_list></result>";
  fake->answer(detailUrl("Card"), FakeAnswer::ok(text));
  ASSERT_TRUE(ModelLoader::startLoad({ entry("Card", "k") }));
  ASSERT_TRUE(stepUntil([] { return ModelLoader::isAllLoaded(); }));
  EXPECT_EQ(fed, (std::vector<std::string> { "complete" })) << "keys are exact";
  EXPECT_EQ(store().getString("Card"), text);
  EXPECT_EQ(store().getString("Card_c"), "k");
}

TEST_F(ModelLoaderTest, DownloadsLogTheirOutcome) {
  fake->answer(detailUrl("card"), FakeAnswer::ok(cardText(1)));
  ASSERT_TRUE(ModelLoader::startLoad({ entry("card", "x") }));
  ASSERT_TRUE(stepUntil([] { return ModelLoader::isAllLoaded(); }));
  ASSERT_GE(logLines.size(), 2u);
  EXPECT_NE(std::find(logLines.begin(), logLines.end(), "[request Model card request]"),
            logLines.end());
  // The elapsed time in the middle of the line varies from run to run, so only its beginning and
  // end are compared.
  EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
    return l.starts_with("[request Model card ok ") && l.ends_with("ms]");
  }));
}

}  // namespace
