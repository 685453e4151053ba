/*
 * Covers two separate parts of DataDic: flags kept in the current key-value store, and text
 * encryption that works from its arguments alone. The flag tests compare the raw stored numbers
 * with what the checks report, since those numbers are the saved format. The cipher tests cover
 * round trips, repeatable output and failure results.
 */
#include "protocol/DataDic.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/KeyValueStore.h"

namespace {

class DataDicTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A new in-memory store for each test keeps one test's flags out of the next.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  }
  static engine::KeyValueStore& store() { return engine::KeyValueStore::current(); }
};

TEST_F(DataDicTest, FreshInstallDefaults) {
  EXPECT_TRUE(DataDic::chkPushState());
  EXPECT_FALSE(DataDic::chkStorySkip());
  EXPECT_FALSE(DataDic::chkFirstStory("OP"));
  EXPECT_FALSE(DataDic::chkAgree1());
  EXPECT_FALSE(DataDic::chkAgree2());
}

TEST_F(DataDicTest, SettersStoreTheirValuesAndChecksReadThemBack) {
  struct Case {
    void (*set)(bool);
    bool (*check)();
    std::string_view key;
    bool on;
    int stored;
    bool reads;
  };
  // The push flag is stored the other way round from the rest: 10 means off and 0 means on, which
  // is why an empty store reads as push enabled.
  const Case cases[] = {
    { DataDic::setPushState, DataDic::chkPushState, "internal_push_new", false, 10, false },
    { DataDic::setPushState, DataDic::chkPushState, "internal_push_new", true, 0, true },
    { DataDic::setStorySkip, DataDic::chkStorySkip, "story_skip", true, 10, true },
    { DataDic::setStorySkip, DataDic::chkStorySkip, "story_skip", false, 0, false },
    { DataDic::setAgree1, DataDic::chkAgree1, "agree1_key", true, 10, true },
    { DataDic::setAgree2, DataDic::chkAgree2, "agree2_key", true, 10, true },
    { DataDic::setAgree2, DataDic::chkAgree2, "agree2_key", false, 0, false },
  };
  for (const auto& c : cases) {
    c.set(c.on);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store().getInt(c.key, -1), c.stored) << c.key << " " << c.on;
    EXPECT_EQ(c.check(), c.reads) << c.key << " " << c.on;
  }
}

// The checks fit a test for greater than zero, not for exactly 10: a stored 1 counts as set and -5
// as not set.
TEST_F(DataDicTest, ChecksReadWhateverTheStoreHolds) {
  store().setInt("internal_push_new", 1);
  EXPECT_FALSE(DataDic::chkPushState());
  store().setInt("internal_push_new", -5);
  EXPECT_TRUE(DataDic::chkPushState());
  store().setInt("story_skip", 1);
  EXPECT_TRUE(DataDic::chkStorySkip());
}

TEST_F(DataDicTest, FirstStoryIsMarkedOnceUnderTheStoredSpelling) {
  DataDic::setFirstStory("OP");
  // The key is this exact prefix plus the story name; another spelling would not find marks
  // already saved.
  EXPECT_EQ(store().getInt("srory_f_OP"), 10);
  EXPECT_TRUE(DataDic::chkFirstStory("OP"));
  // A 3 shows whether the second call writes at all, because a rewrite would leave 10.
  store().setInt("srory_f_OP", 3);
  DataDic::setFirstStory("OP");
  EXPECT_EQ(store().getInt("srory_f_OP"), 3) << "a positive mark is left alone";
  EXPECT_FALSE(DataDic::chkFirstStory("ED"));
}

TEST_F(DataDicTest, InitMakesOneInstance) {
  DataDic::init(nullptr);
  DataDic* first = DataDic::instance.get();
  DataDic::init(nullptr);
  EXPECT_EQ(DataDic::instance.get(), first);
}

TEST(DataDicCipherTest, RoundTripsAndIsDeterministic) {
  const std::string key = "0123456789abcdef0123456789ABCDEF";
  // The lengths matter for padding: 16 bytes fill a block exactly and so gain a whole padding
  // block, while 100 bytes are filled up to 112.
  const std::string texts[] = { "", "12345", "플레이어 7", std::string(16, 'a'),
                                std::string(100, 'z') };
  for (const std::string& text : texts) {
    auto sealed = DataDic::AES_encrypt(text, key);
    ASSERT_TRUE(sealed) << text;
    EXPECT_EQ(DataDic::AES_encrypt(text, key), sealed) << "fixed IV: same text, same output";
    EXPECT_EQ(DataDic::AES_decrypt(*sealed, key), text);
  }
  // The empty text enciphers to one padding block: 16 bytes, 24 Base64 characters.
  EXPECT_EQ(DataDic::AES_encrypt("", key)->size(), 24u);
}

TEST(DataDicCipherTest, UnusableKeysAndDamagedTextAreFailures) {
  const std::string key = "0123456789abcdef0123456789ABCDEF";
  EXPECT_FALSE(DataDic::AES_encrypt("x", ""));
  EXPECT_FALSE(DataDic::AES_encrypt("x", "too short"));
  EXPECT_FALSE(DataDic::AES_decrypt("not base64!", key));
  auto sealed = DataDic::AES_encrypt("12345", key);
  ASSERT_TRUE(sealed);
  // A wrong key of valid length may fail or may yield other text, so the test only rules out the
  // original.
  EXPECT_NE(DataDic::AES_decrypt(*sealed, "ffffffffffffffffffffffffffffffff"),
            std::optional<std::string>("12345"));
}

}  // namespace
