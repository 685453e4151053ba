#pragma once
// The device's key-value store: int and text values by key, kept in a
// SQLite file in the application data folder.
//
// Changes are pending until save(), which writes all of them in one
// transaction (WAL journal, synchronous=FULL): a process killed at any point
// keeps everything saved before and loses only the unsaved changes. A save
// that leaves the journal longer than 64 pages folds it back into the file
// and empties it, so that the next start, after a kill, reads little of it.
// Reads see this store's pending changes. Closing the store saves what is
// pending.
//
// Each key holds one value of one type, the type of its last write. Reading a
// key with the other type gives the default, as an absent key does: after
// setInt("k", 1), getString("k", "d") is "d" and hasKey("k") is true. A text
// may be several megabytes and hold any bytes.
//
// Opening never fails: a file that is not a usable store is logged, moved
// aside (renamed with a ".corrupt-<n>" suffix) and replaced by an empty one;
// when no file can be written at all the store lives in memory. Every method
// may be called from any thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file);
  // The same store without a file, for tests and tools.
  static std::unique_ptr<KeyValueStore> openInMemory();
  // files::dataFolder() / "keyvalues.sqlite".
  static std::filesystem::path defaultFile();

  // The store game code uses. Opened at defaultFile() on first use unless
  // one was set; setCurrent belongs to start-up and tests (a reference from
  // an earlier current() dies with the store it referred to).
  static KeyValueStore& current();
  static void setCurrent(std::unique_ptr<KeyValueStore> store);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  bool hasKey(std::string_view key) const;

  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);

  // Writes every pending change in one transaction. False (changes stay
  // pending, the failure is logged) when the file cannot be written.
  bool save();
  bool hasPendingChanges() const;

  // The file behind the store; empty for an in-memory one.
  const std::filesystem::path& file() const { return m_file; }

private:
  using Value = std::variant<std::int64_t, std::string>;
  struct Statements;
  enum class OpenOutcome { Ok, Unusable, Failed };

  KeyValueStore();
  OpenOutcome openDatabase(const std::string& target);
  void closeDatabase();
  std::optional<Value> lookUp(std::string_view key) const;
  std::optional<Value> readSaved(std::string_view key) const;

  mutable std::mutex m_mutex;
  std::filesystem::path m_file;
  sqlite3* m_db { nullptr };
  std::unique_ptr<Statements> m_statements;
  // Pages in the write-ahead journal after the last commit.
  int m_journalFrames { 0 };
  // Pending changes; an empty optional is a pending delete.
  std::map<std::string, std::optional<Value>, std::less<>> m_pending;
};

}  // namespace engine
