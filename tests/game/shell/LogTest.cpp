/*
 * Checks Log by reading back what its static calls leave in the engine console, in a callback or
 * in a file. A call's level is held against a threshold, its values are joined with tabs, and the
 * output setting picks the console, the callback or nowhere. These settings outlive a test, so the
 * fixture puts level and output back each time.
 */
#include "shell/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

namespace {

std::vector<std::string> consoleTexts() {
  std::vector<std::string> out;
  for (const auto& l : engine::Console::lines()) out.push_back(l.text);
  return out;
}

class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Console::clear();
    Log::setLogLevel(1);
    Log::setLogOutput(0);
  }
  // Later tests read the console.
  void TearDown() override {
    Log::setLogLevel(1);
    Log::setLogOutput(0);
  }
};

TEST_F(LogTest, EachLevelReachesTheConsoleAsItself) {
  Log::d("d");
  Log::i("i");
  Log::w("w");
  Log::e("e");
  std::vector<engine::LogLevel> levels;
  for (const auto& l : engine::Console::lines()) levels.push_back(l.level);
  EXPECT_EQ(levels,
            (std::vector<engine::LogLevel> { engine::LogLevel::Debug, engine::LogLevel::Info,
                                             engine::LogLevel::Warning, engine::LogLevel::Error }));
}

TEST_F(LogTest, JoinsValuesWithTabsAndNoTag) {
  Log::i("word", 5, "other");
  Log::e("[Comm #", 3, " request] ", std::string("auth/Login"));
  // The empty optional and the null pointer become empty text but keep their places, which is why
  // three tabs stand between True and x.
  Log::i(1.5f, true, std::optional<int>(), static_cast<const char*>(nullptr), 'x');
  EXPECT_EQ(consoleTexts(),
            (std::vector<std::string> { "word\t5\tother", "[Comm #\t3\t request] \tauth/Login",
                                        "1.5\tTrue\t\t\tx" }));
}

TEST_F(LogTest, EmptyListIsAnEmptyLineAndAbsentListIsNull) {
  Log::i();
  EXPECT_EQ(consoleTexts(), std::vector<std::string> { "" });
  EXPECT_EQ(Log::joinValues(nullptr), "NULL");
}

TEST_F(LogTest, ThresholdDecidesWhichLevelsAreWritten) {
  struct Case {
    int level;
    std::vector<std::string> written;
  };
  // The threshold is the lowest level written, with d as 1, i as 2, w as 3 and e as 4. Beyond the
  // ends, 0 behaves like 1 and 9 like 4, so errors are still written.
  const Case cases[] = {
    { 0, { "d", "i", "w", "e" } },
    { 1, { "d", "i", "w", "e" } },
    { 2, { "i", "w", "e" } },
    { 3, { "w", "e" } },
    { 4, { "e" } },
    { 9, { "e" } },
  };
  for (const auto& c : cases) {
    engine::Console::clear();
    Log::setLogLevel(c.level);
    Log::d("d");
    Log::i("i");
    Log::w("w");
    Log::e("e");
    EXPECT_EQ(consoleTexts(), c.written) << "level " << c.level;
  }
}

TEST_F(LogTest, OutputOneGoesToTheCallbackAndOthersNowhere) {
  std::vector<std::string> got;
  Log::setLogOutput(1);
  // This line is lost, not held back: it does not turn up in `got` once a callback is set.
  Log::i("dropped while no callback");
  Log::callback = [&](const std::string& line) { got.push_back(line); };
  Log::i("a", "b");
  Log::setLogOutput(2);
  Log::e("nowhere");
  // The static callback refers to the local `got`, so it has to be cleared before the test
  // returns.
  Log::callback = nullptr;
  EXPECT_EQ(got, std::vector<std::string> { "a\tb" });
  EXPECT_TRUE(consoleTexts().empty());
}

TEST(LogFileTest, TwoWritesGiveOneByteOrderMarkAndTwoStampedLines) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "log_file_test";
  // Writes are appended, so a file left by an earlier run would add its lines to the expected two.
  std::filesystem::remove_all(folder);
  engine::files::setDataFolder(folder);
  engine::Clock::setLocalOffset(std::chrono::hours(0));
  engine::Clock::freeze(engine::Clock::fromCivil(2024, 3, 9, 7, 5, 4));

  ASSERT_TRUE(Log::WriteLogFile("first"));
  ASSERT_TRUE(Log::WriteLogFile("두번째"));
  engine::Clock::reset();

  auto bytes = engine::files::readBytes(folder / "ERROR_LOG.txt");
  ASSERT_TRUE(bytes);
  ASSERT_GE(bytes->size(), 2u);
  EXPECT_EQ((*bytes)[0], 0xFF);
  EXPECT_EQ((*bytes)[1], 0xFE);
  std::u16string text;
  // Each pair is joined low byte first, so 0x66 0x00 becomes 'f'. A second byte order mark would
  // appear here as an extra character and fail the comparison.
  for (std::size_t i = 2; i + 1 < bytes->size(); i += 2)
    text.push_back(char16_t((*bytes)[i] | ((*bytes)[i + 1] << 8)));
  EXPECT_EQ(text, engine::files::utf8ToUtf16("2024-03-09 07:05:04 first\n"
                                             "2024-03-09 07:05:04 두번째\n"));
}

}  // namespace
