/*
 * Drives a key-value store kept in an SQLite file through typed access, explicit saves, reopening,
 * damaged files, file modes and processes that die while writing. Setting or deleting a key takes
 * effect at once for the store it is called on; save() makes it visible to other stores on the
 * same file, and closing a store saves what is pending. Tests therefore often open a second store
 * to see what really reached the file. The crash tests fork a child, and the parent opens the file
 * only after waitpid() has returned.
 */
#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <functional>
#include <thread>

#include "engine/core/Console.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Gives each test its own folder, named after the test and the process, so that runs side by side
// do not share files. m_file is only a path; the store or the test creates the file.
class KeyValueStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dir = fs::temp_directory_path() /
            ("kvstore_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left behind.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_file = m_dir / "store.sqlite";
  }
  void TearDown() override { fs::remove_all(m_dir); }

  fs::path m_dir;
  fs::path m_file;
};

// Looks at the file through SQLite directly, so the verdict does not depend on the store under
// test. Returns "ok" for a sound file, otherwise SQLite's first complaint, or "cannot open" when
// no row could be read.
std::string integrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      // Copied into the string here, because the column text belongs to the statement and is gone
      // once that is finalized.
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // Comes before the close, since sqlite3_close() refuses while a statement is still open. A
    // null statement is accepted.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

// A large text that differs for every n, so a value from another save shows.
std::string blob(int n) {
  // The second modulo keeps negative n in range. blob(8) has 300000 + 1 * 1013 bytes of 'i';
  // blob(-3) has 300000 + 4 * 1013 bytes of 'x'.
  std::size_t size = 300000 + std::size_t((n % 7 + 7) % 7) * 1013;
  std::string out(size, char('a' + (n % 26 + 26) % 26));
  std::string mark = "<" + std::to_string(n) + ">";
  // The number stands at both ends, so a value pieced together from two saves does not compare
  // equal even if length and letter agree.
  out.replace(0, mark.size(), mark);
  out.replace(size - mark.size(), mark.size(), mark);
  return out;
}

}  // namespace

TEST_F(KeyValueStoreTest, EachKeyHoldsOneTypeAndTheOtherTypeReadsAsDefault) {
  auto store = KeyValueStore::openInMemory();
  EXPECT_EQ(store->getInt("savedServerNum", 2), 2);
  EXPECT_EQ(store->getString("loginProc"), "");
  EXPECT_FALSE(store->hasKey("loginProc"));

  store->setInt("k", 10);
  EXPECT_EQ(store->getInt("k"), 10);
  EXPECT_EQ(store->getString("k", "def"), "def");
  EXPECT_TRUE(store->hasKey("k"));

  // Setting the other type replaces the value: the int is gone and reads as its default, not as a
  // conversion.
  store->setString("k", "guest");
  EXPECT_EQ(store->getString("k"), "guest");
  EXPECT_EQ(store->getInt("k", -1), -1);

  // The same questions are asked again after saving, as the answers must not depend on whether the
  // value is still pending.
  ASSERT_TRUE(store->save());
  EXPECT_EQ(store->getString("k"), "guest");
  store->setInt("k", 7);
  EXPECT_EQ(store->getInt("k"), 7);
  ASSERT_TRUE(store->save());
  EXPECT_EQ(store->getInt("k"), 7);
  EXPECT_EQ(store->getString("k", "def"), "def");

  store->deleteKey("k");
  // Asked before the save: a pending delete has to hide the value already in the file.
  EXPECT_FALSE(store->hasKey("k"));
  ASSERT_TRUE(store->save());
  EXPECT_FALSE(store->hasKey("k"));
  EXPECT_EQ(store->getInt("k", -1), -1);
}

// Both stores stay open on the same file throughout. The reader first finds the key absent and
// then, without reopening, finds it after the writer's save, so an earlier answer must not be held
// on to.
TEST_F(KeyValueStoreTest, ChangesStayPendingUntilSaveAndOnlyThisStoreSeesThem) {
  auto writer = KeyValueStore::open(m_file);
  auto reader = KeyValueStore::open(m_file);
  writer->setInt("agree1_key", 10);
  writer->setString("loginProc", "login");
  EXPECT_TRUE(writer->hasPendingChanges());
  EXPECT_EQ(writer->getInt("agree1_key"), 10);
  EXPECT_FALSE(reader->hasKey("agree1_key"));

  ASSERT_TRUE(writer->save());
  EXPECT_FALSE(writer->hasPendingChanges());
  EXPECT_EQ(reader->getInt("agree1_key"), 10);
  EXPECT_EQ(reader->getString("loginProc"), "login");

  // A delete is held back in the same way as a set: the reader keeps seeing the value until the
  // writer saves.
  writer->deleteKey("loginProc");
  EXPECT_FALSE(writer->hasKey("loginProc"));
  EXPECT_TRUE(reader->hasKey("loginProc"));
  ASSERT_TRUE(writer->save());
  EXPECT_FALSE(reader->hasKey("loginProc"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopeningAndClosingSavesPendingChanges) {
  // Grows past 8 MiB, to cover a value far larger than a database page.
  std::string table;
  while (table.size() < 8u << 20) table += "<row><card_id>101</card_id><name>기사</name></row>\n";
  std::string binary;
  // Starts with a zero byte, so code treating the value as a C string would store nothing.
  for (int i = 0; i < 256; ++i) binary.push_back(char(i));
  {
    auto store = KeyValueStore::open(m_file);
    store->setString("card", table);
    store->setString("card_c", "Ab9");
    store->setString("empty", "");
    store->setString("binary", binary);
    store->setString("savedSelectServerName한", "서버");
    store->setInt("min", INT_MIN);
    store->setInt("max", INT_MAX);
    ASSERT_TRUE(store->save());
    // Not followed by save(); the end of the block destroys the store, and that has to write it.
    store->setInt("unsaved until close", 1);
  }
  auto store = KeyValueStore::open(m_file);
  EXPECT_EQ(store->getString("card"), table);
  EXPECT_EQ(store->getString("card_c"), "Ab9");
  EXPECT_TRUE(store->hasKey("empty"));
  // A stored empty text is a value, so the default must not take its place.
  EXPECT_EQ(store->getString("empty", "def"), "");
  EXPECT_EQ(store->getString("binary"), binary);
  EXPECT_EQ(store->getString("savedSelectServerName한"), "서버");
  EXPECT_EQ(store->getInt("min"), INT_MIN);
  EXPECT_EQ(store->getInt("max"), INT_MAX);
  EXPECT_EQ(store->getInt("unsaved until close"), 1);
  // Only "card" was set: keys differ by case.
  EXPECT_FALSE(store->hasKey("Card"));
}

// A killed process leaves the write-ahead journal behind and the next start
// reads all of it: a long save folds it back and empties it, small saves
// leave it short, and nothing saved is lost either way.
TEST_F(KeyValueStoreTest, LongSavesLeaveNoJournalBehindAKilledProcess) {
  // SQLite names the write-ahead journal after the database file with "-wal" added.
  fs::path journal = m_file;
  journal += "-wal";
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit() alone, so neither the store's closing code nor the fixture's
  // TearDown, which would delete the folder, runs in it. Each exit code names the step that
  // failed, because the parent would not see expectations failing in here.
  if (child == 0) {
    auto store = KeyValueStore::open(m_file);
    store->setString("card", blob(1));
    if (!store->save()) ::_exit(2);
    // blob(1) is 301013 bytes, more than the 64 * 4096 = 262144 bytes used as the mark below, so
    // this save counts as a long one.
    if (fs::file_size(journal) != 0) ::_exit(3);
    // A small save after the long one must stay in the journal, which may then be neither empty
    // nor as long as 262144 bytes.
    store->setInt("agree1_key", 10);
    if (!store->save()) ::_exit(4);
    // Killed, as a phone's game is: no closing checkpoint.
    ::_exit(fs::file_size(journal) > 0 && fs::file_size(journal) < 64 * 4096 ? 0 : 5);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // The small value was still in the journal when the child ended, so reading it back proves that
  // opening recovers the journal.
  auto store = KeyValueStore::open(m_file);
  EXPECT_EQ(store->getString("card"), blob(1));
  EXPECT_EQ(store->getInt("agree1_key"), 10);
  EXPECT_EQ(integrityCheck(m_file), "ok");
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  // Four kinds of damage: text that is no database, a file of zeros, a sound database whose kv
  // table has other columns, and a real store cut short.
  const Case cases[] = {
    { "not a database",
      [](const fs::path& f) { files::writeAtomic(f, std::string_view("hello, not sqlite")); } },
    { "zero header", [](const fs::path& f) { files::writeAtomic(f, std::string(8192, '\0')); } },
    { "foreign layout",
      [](const fs::path& f) {
        sqlite3* db = nullptr;
        sqlite3_open(f.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE kv (a INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
      } },
    { "cut in half",
      [](const fs::path& f) {
        {
          // The block closes the store before the file is cut, so all 20 blobs, about 6 MB, are in
          // the file and the cut falls among them.
          auto store = KeyValueStore::open(f);
          for (int i = 0; i < 20; ++i) store->setString("k" + std::to_string(i), blob(i));
          store->save();
        }
        fs::resize_file(f, fs::file_size(f) / 2);
      } },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row in an empty folder, so the file moved aside is expected under the number 1
    // each time.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    c.damage(m_file);
    Console::clear();
    {
      auto store = KeyValueStore::open(m_file);
      // Tells a new store at the same place from one held only in memory, whose file() is empty.
      EXPECT_EQ(store->file(), m_file);
      EXPECT_FALSE(store->hasKey("k0"));
      EXPECT_TRUE(Console::contains("not a usable store"));
      store->setInt("fresh", 1);
      EXPECT_TRUE(store->save());
    }
    EXPECT_TRUE(fs::exists(m_dir / "store.sqlite.corrupt-1"));
    // The first store is closed by now, so this shows that the replacement is a lasting file and
    // not only usable while open.
    EXPECT_EQ(KeyValueStore::open(m_file)->getInt("fresh"), 1);
    EXPECT_EQ(integrityCheck(m_file), "ok");
  }
}

TEST_F(KeyValueStoreTest, UnwritablePlaceFallsBackToMemory) {
  // No folder can be created below /proc, so opening fails here even for a privileged user.
  auto store = KeyValueStore::open("/proc/self/no_such_dir/store.sqlite");
  // An empty path is how a store in memory makes itself known. Saving still reports success, so
  // callers need no special case.
  EXPECT_TRUE(store->file().empty());
  store->setInt("is_bgm", 0);
  EXPECT_TRUE(store->save());
  // The default differs from the stored 0, so a lost value would read as 1.
  EXPECT_EQ(store->getInt("is_bgm", 1), 0);
}

// The store holds the guest's id and open purchases: no one else reads it.
TEST_F(KeyValueStoreTest, TheStoreAndItsJournalAreTheUsersAloneAndALinkIsNotFollowed) {
  auto modeOf = [](const fs::path& p) {
    struct stat info {};
    // lstat() reports on a link itself and not on its target. Only the nine permission bits are
    // kept.
    EXPECT_EQ(::lstat(p.c_str(), &info), 0) << p;
    return info.st_mode & 0777;
  };
  // With this mask a file created with ordinary rights would get mode 0644, so 0600 must come from
  // the store and not from the user's settings. The mask belongs to the whole process and is put
  // back below.
  const mode_t before = ::umask(022);
  {
    auto store = KeyValueStore::open(m_file);
    store->setString("system_uid", "3f9a");
    ASSERT_TRUE(store->save());
    EXPECT_EQ(modeOf(m_file), 0600u);
    // Checked while the store is open, because SQLite normally removes the journal when the last
    // connection closes.
    EXPECT_EQ(modeOf(m_file.string() + "-wal"), 0600u);
  }
  // A store an earlier build left readable by others is made private.
  ::chmod(m_file.c_str(), 0644);
  EXPECT_EQ(KeyValueStore::open(m_file)->getString("system_uid"), "3f9a");
  EXPECT_EQ(modeOf(m_file), 0600u);
  ::umask(before);

  const fs::path victim = m_dir / "victim";
  files::writeAtomic(victim, std::string_view("precious"));
  const fs::path linked = m_dir / "linked.sqlite";
  fs::create_symlink(victim, linked);
  // The link points at an existing file with other contents. The store must neither read it, nor
  // move it aside, nor write through the link, and falls back to memory.
  auto store = KeyValueStore::open(linked);
  EXPECT_TRUE(store->file().empty()) << "a store behind a link is not used";
  store->setString("system_uid", "x");
  store->save();
  // Closes the store before the target is read, so that a write on closing would be noticed as
  // well.
  store.reset();
  EXPECT_EQ(files::readText(victim), "precious");
}

TEST_F(KeyValueStoreTest, CurrentStoreLivesInTheDataFolderUnlessSet) {
  // Set before the first current() in this test, which has to place its file in this folder.
  files::setDataFolder(m_dir / "data");
  EXPECT_EQ(KeyValueStore::defaultFile(), m_dir / "data" / "keyvalues.sqlite");
  KeyValueStore::current().setInt("MinigameHighScore", 99);
  EXPECT_TRUE(KeyValueStore::current().save());
  // A separate store opened on the default file reads the value back, so it was saved to disk and
  // not merely kept by current().
  EXPECT_EQ(KeyValueStore::open(KeyValueStore::defaultFile())->getInt("MinigameHighScore"), 99);

  // Also takes current() off the folder that TearDown is about to delete.
  KeyValueStore::setCurrent(KeyValueStore::openInMemory());
  EXPECT_TRUE(KeyValueStore::current().file().empty());
  EXPECT_FALSE(KeyValueStore::current().hasKey("MinigameHighScore"));
}

// A child writes and saves in a loop and reports each finished save through a
// pipe; it is killed while writing, at a different moment in each round, and
// the next round goes on from what the file kept. Every reported save must be
// whole, no later save may be half there, and the file must pass SQLite's
// check. (The pauses only spread the moments of the kill; any moment must pass.)
TEST_F(KeyValueStoreTest, KillDuringWritesKeepsEverySavedValueIntact) {
  const int pausesInMicroseconds[] = { 0, 300, 600, 900, 1200, 1500, 1800, 2200, 2600, 3000, 4000 };
  // The highest number known to be saved, carried from round to round; -1 means none yet.
  int reported = -1;
  for (int pause : pausesInMicroseconds) {
    SCOPED_TRACE(pause);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const int first = reported + 1;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child only writes to the pipe and the parent only reads, so each closes the other end.
    // If the parent kept its write end open, its last read loop would never see the end of the
    // stream.
    if (child == 0) {
      ::close(fds[0]);
      auto store = KeyValueStore::open(m_file);
      // Goes on after the last number in the file, which equals first. The upper bound lies far
      // past the five saves the parent waits for, so the child is still busy when the signal
      // arrives.
      for (int n = store->getInt("last", -1) + 1; n < first + 2000; ++n) {
        // Keys sort "blob", "last", "n", "tail": without one transaction a
        // kill would part the small values from the blobs on either side.
        store->setString("blob" + std::to_string(n % 5), blob(n));
        store->setInt("n" + std::to_string(n), n);
        store->setInt("last", n);
        store->setString("tail" + std::to_string(n % 5), blob(-n));
        if (!store->save()) ::_exit(2);
        // Sent only after save() has succeeded, so a number in the pipe is a promise that the file
        // must keep. A write this small goes into a pipe whole or not at all.
        if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(3);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    // Waits for five saves of this round, first to first + 4, so the blob slots 0 to 4 have each
    // been written at least once.
    int n = 0;
    while (reported < first + 4 && ::read(fds[0], &n, sizeof n) == sizeof n) reported = n;
    ASSERT_GE(reported, first + 4) << "the child stopped early";
    std::this_thread::sleep_for(std::chrono::microseconds(pause));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended by itself would mean that no write was interrupted. Reports still in the
    // pipe are read afterwards, so saves finished during the pause count too.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    while (::read(fds[0], &n, sizeof n) == sizeof n) reported = n;
    ::close(fds[0]);

    ASSERT_EQ(integrityCheck(m_file), "ok");
    auto store = KeyValueStore::open(m_file);
    int last = store->getInt("last", -1);
    // May be one higher than reported: the child can die after a save is complete but before its
    // number is sent.
    ASSERT_GE(last, reported);
    // Goes back to 0 and not just to first, so each round also checks that later kills did not
    // harm what earlier rounds saved.
    for (int i = 0; i <= last; ++i) ASSERT_EQ(store->getInt("n" + std::to_string(i), -1), i);
    // The number after last would come from a save that was cut off, and no part of it may show.
    EXPECT_FALSE(store->hasKey("n" + std::to_string(last + 1)));
    // Each slot holds the blob of the last save that wrote it.
    for (int slot = 0; slot < 5; ++slot) {
      // Finds the highest n up to last with n % 5 == slot. With last = 12 and slot = 4, (12 - 4) %
      // 5 = 3, so the writer was 9; slot 2 gives 12 itself.
      int writer = last - ((last - slot) % 5 + 5) % 5;
      ASSERT_EQ(store->getString("blob" + std::to_string(slot)), blob(writer)) << slot;
      ASSERT_EQ(store->getString("tail" + std::to_string(slot)), blob(-writer)) << slot;
    }
    // Takes in a save that was kept but not reported, so that first matches where the next child
    // starts.
    reported = last;
  }
}
