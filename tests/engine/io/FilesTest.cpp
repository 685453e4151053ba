#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace fs = std::filesystem;
using namespace engine;

namespace {
fs::path tempDir() {
  auto d = fs::temp_directory_path() / ("files_test_" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}
}  // namespace

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  auto dir = tempDir();
  auto p = dir / "sub" / "a.txt";
  ASSERT_TRUE(files::writeAtomic(p, std::string_view("first version, long")));
  ASSERT_TRUE(files::writeAtomic(p, std::string_view("second")));
  EXPECT_EQ(files::readText(p).value(), "second");
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir / "sub")) ++entries;
  EXPECT_EQ(entries, 1);
  fs::remove_all(dir);
}

unsigned modeOf(const fs::path& p) {
  struct stat info {};
  EXPECT_EQ(::lstat(p.c_str(), &info), 0) << p;
  return info.st_mode & 07777;
}

TEST(Files, WhatIsMadeIsPrivateWhateverTheUmask) {
  auto dir = tempDir();
  const mode_t before = ::umask(0);
  EXPECT_TRUE(files::createFolders(dir / "a" / "b"));
  EXPECT_TRUE(files::writeAtomic(dir / "a" / "b" / "store", std::string_view("x")));
  EXPECT_TRUE(files::append(dir / "a" / "log.txt", "line\n"));
  EXPECT_TRUE(files::appendUtf16(dir / "a" / "ERROR_LOG.txt", "line\n"));
  ::umask(before);
  EXPECT_EQ(modeOf(dir / "a"), 0700u);
  EXPECT_EQ(modeOf(dir / "a" / "b"), 0700u);
  EXPECT_EQ(modeOf(dir / "a" / "b" / "store"), 0600u);
  EXPECT_EQ(modeOf(dir / "a" / "log.txt"), 0600u);
  EXPECT_EQ(modeOf(dir / "a" / "ERROR_LOG.txt"), 0600u);
  // A file that others could read is private once written again.
  ::chmod((dir / "a" / "b" / "store").c_str(), 0644);
  EXPECT_TRUE(files::writeAtomic(dir / "a" / "b" / "store", std::string_view("y")));
  EXPECT_EQ(modeOf(dir / "a" / "b" / "store"), 0600u);
  fs::remove_all(dir);
}

// Another user's file behind a link planted where the client writes: the
// link is replaced or refused, the file behind it never written.
TEST(Files, APlantedLinkIsNeverWrittenThrough) {
  auto dir = tempDir();
  const fs::path victim = dir / "victim";
  files::writeAtomic(victim, std::string_view("precious"));
  auto plant = [&](const fs::path& at) {
    fs::remove(at);
    fs::create_symlink(victim, at);
  };
  // The whole file replaced: the link goes, the file behind it stays.
  plant(dir / "store");
  EXPECT_TRUE(files::writeAtomic(dir / "store", std::string_view("new")));
  EXPECT_FALSE(fs::is_symlink(dir / "store"));
  EXPECT_EQ(files::readText(dir / "store"), "new");
  // The temporary names a writer once used are not where it writes now.
  for (int n = 0; n < 4; ++n)
    plant(dir / ("store.tmp" + std::to_string(::getpid()) + "_" + std::to_string(n)));
  EXPECT_TRUE(files::writeAtomic(dir / "store", std::string_view("newer")));
  // Appending and making new refuse a link.
  plant(dir / "log.txt");
  EXPECT_FALSE(files::append(dir / "log.txt", "line"));
  EXPECT_FALSE(files::appendUtf16(dir / "log.txt", "line"));
  EXPECT_LT(files::createNew(dir / "log.txt"), 0);
  EXPECT_LT(files::openForWriting(dir / "log.txt", false), 0);
  EXPECT_EQ(files::readText(victim), "precious");
  fs::remove_all(dir);
}

TEST(Files, UniqueNamesAreMadeNewEachTime) {
  auto dir = tempDir();
  fs::path first = dir / "probe-";
  fs::path second = first;
  const int a = files::createUnique(first);
  const int b = files::createUnique(second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.string().size(), (dir / "probe-").string().size() + 6);
  EXPECT_EQ(modeOf(first), 0600u);
  ::close(a);
  ::close(b);
  fs::remove_all(dir);
}

TEST(Files, ReadOfMissingFileIsNone) {
  EXPECT_FALSE(files::readText("/nonexistent/x").has_value());
  EXPECT_FALSE(files::readBytes("/nonexistent/x").has_value());
}

// Whole reads give every byte back, whatever the size: nothing, binary bytes
// with NULs, and a file far larger than one read's buffer; a file that does
// not say its size (a kernel file) is read to its end too.
TEST(Files, ReadsGiveBackTheWholeFile) {
  auto dir = tempDir();
  std::string large(3 * 1024 * 1024 + 7, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = char(i * 131 % 251);
  const std::vector<std::string> contents { "", std::string("a\0b\r\n\xff", 6), large };
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const auto p = dir / ("f" + std::to_string(i));
    ASSERT_TRUE(files::writeAtomic(p, std::string_view(contents[i])));
    EXPECT_EQ(files::readText(p), contents[i]) << "file " << i;
    const auto bytes = files::readBytes(p);
    ASSERT_TRUE(bytes.has_value()) << "file " << i;
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), contents[i]) << "file " << i;
  }
  const auto status = files::readText("/proc/self/status");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(status->find("Name:"), std::string::npos);
  fs::remove_all(dir);
}

TEST(Files, Utf16LogStartsWithByteOrderMarkOnlyOnce) {
  auto dir = tempDir();
  auto p = dir / "ERROR_LOG.txt";
  ASSERT_TRUE(files::appendUtf16(p, "가\n"));
  ASSERT_TRUE(files::appendUtf16(p, "A"));
  auto bytes = files::readBytes(p).value();
  std::vector<std::uint8_t> expected { 0xFF, 0xFE, 0x00, 0xAC, 0x0A, 0x00, 0x41, 0x00 };
  EXPECT_EQ(bytes, expected);
  fs::remove_all(dir);
}

TEST(Files, Utf8ToUtf16HandlesSurrogatesAndInvalidBytes) {
  EXPECT_EQ(files::utf8ToUtf16("\xF0\x9F\x98\x80"), (std::u16string { 0xD83D, 0xDE00 }));
  EXPECT_EQ(files::utf8ToUtf16("a\xFF"), (std::u16string { u'a', 0xFFFD }));
  EXPECT_EQ(files::utf8ToUtf16("\xE0\x80"), (std::u16string { 0xFFFD, 0xFFFD }));
}
