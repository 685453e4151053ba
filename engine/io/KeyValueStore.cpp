#include "engine/io/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "engine/core/Console.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) ";

// The journal is folded back into the file once a save leaves it this long
// (in pages): a process that is killed, as a phone's game usually is, leaves
// its journal behind, and the next start reads all of it before its first
// value. SQLite's own default waits for 1000 pages.
constexpr int kCheckpointFrames = 64;

// Keeps the journal's length after each commit for save() to act on.
int noteJournalLength(void* frames, sqlite3*, const char*, int length) {
  *static_cast<int*>(frames) = length;
  return SQLITE_OK;
}

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Text of one result row of a pragma, or the empty text.
std::string pragmaText(sqlite3* db, const char* sql, int* code) {
  sqlite3_stmt* raw = nullptr;
  *code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (*code != SQLITE_OK) return {};
  *code = sqlite3_step(raw);
  std::string out;
  if (*code == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(raw, 0);
    if (text) out = reinterpret_cast<const char*>(text);
    *code = SQLITE_OK;
  } else if (*code == SQLITE_DONE) {
    *code = SQLITE_OK;
  }
  return out;
}

bool isDamage(int code) {
  int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string describe(sqlite3* db, int code) {
  std::string text = sqlite3_errstr(code);
  if (db && sqlite3_errmsg(db)) text += std::string(" (") + sqlite3_errmsg(db) + ")";
  return text;
}

// Renames a damaged store and its journal files out of the way so that a
// fresh one can take the name while the old bytes stay for inspection.
// The store and its journals readable by the user alone: a missing store
// is made as an empty file (which the database takes as a new one) so that
// it never has the umask's mode, and the journals take the store's mode.
// Files of an earlier run that others could read are made private.
void makePrivate(const std::string& file) {
  const int fd = files::createNew(file);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  for (const char* suffix : { "", "-wal", "-shm" }) {
    const std::string name = file + suffix;
    struct stat info {};
    if (::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
      ::chmod(name.c_str(), files::kFileMode);
  }
}

void moveAside(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = file;
    aside += ".corrupt-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    std::filesystem::remove(file, ec);
  }
  for (const char* suffix : { "-wal", "-journal" }) {
    std::filesystem::path from = file;
    from += suffix;
    std::filesystem::path to = aside;
    to += suffix;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
  }
  std::filesystem::path shm = file;
  shm += "-shm";
  std::filesystem::remove(shm, ec);
  Console::warning("key-value store: moved the damaged file aside to " + aside.string());
}

struct CurrentHolder {
  std::mutex mutex;
  std::unique_ptr<KeyValueStore> store;
};

CurrentHolder& currentHolder() {
  // The console is touched first, once, so that it is destroyed after the
  // store, whose closing save may log.
  static const bool consoleFirst = (Console::contains({}), true);
  (void)consoleFirst;
  static CurrentHolder holder;
  return holder;
}

}  // namespace

struct KeyValueStore::Statements {
  Statement select;
  Statement upsert;
  Statement remove;
  Statement begin;
  Statement commit;
  Statement rollback;
};

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
  save();
  closeDatabase();
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  if (file.has_parent_path()) files::createFolders(file.parent_path());
  store->m_file = file;
  OpenOutcome outcome = store->openDatabase(file.string());
  if (outcome == OpenOutcome::Unusable) {
    Console::error("key-value store: " + file.string() + " is not a usable store; starting empty");
    moveAside(file);
    outcome = store->openDatabase(file.string());
  }
  if (outcome != OpenOutcome::Ok) {
    Console::error("key-value store: cannot open " + file.string() +
                   "; values will not outlive this run");
    store->m_file.clear();
    store->openDatabase(":memory:");
  }
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  store->openDatabase(":memory:");
  return store;
}

std::filesystem::path KeyValueStore::defaultFile() {
  return files::dataFolder() / "keyvalues.sqlite";
}

KeyValueStore& KeyValueStore::current() {
  CurrentHolder& holder = currentHolder();
  std::lock_guard lock(holder.mutex);
  if (!holder.store) holder.store = open(defaultFile());
  return *holder.store;
}

void KeyValueStore::setCurrent(std::unique_ptr<KeyValueStore> store) {
  CurrentHolder& holder = currentHolder();
  std::unique_ptr<KeyValueStore> previous;
  {
    std::lock_guard lock(holder.mutex);
    previous = std::move(holder.store);
    holder.store = std::move(store);
  }
}

KeyValueStore::OpenOutcome KeyValueStore::openDatabase(const std::string& target) {
  closeDatabase();
  if (target != ":memory:") makePrivate(target);
  // A link at the store's name is refused, not followed.
  int code = sqlite3_open_v2(
      target.c_str(), &m_db,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
      nullptr);
  auto fail = [&](const char* step) {
    OpenOutcome outcome = isDamage(code) ? OpenOutcome::Unusable : OpenOutcome::Failed;
    Console::warning(std::string("key-value store: ") + step + " failed: " + describe(m_db, code));
    closeDatabase();
    return outcome;
  };
  if (code != SQLITE_OK) return fail("open");
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, 5000);
  m_journalFrames = 0;
  sqlite3_wal_hook(m_db, noteJournalLength, &m_journalFrames);
  // Reading the journal mode reads the file header: a file that is not a
  // database fails here.
  pragmaText(m_db, "PRAGMA journal_mode=WAL", &code);
  if (code != SQLITE_OK) return fail("journal mode");
  pragmaText(m_db, "PRAGMA synchronous=FULL", &code);
  if (code != SQLITE_OK) return fail("synchronous mode");
  std::string check = pragmaText(m_db, "PRAGMA quick_check", &code);
  if (code != SQLITE_OK) return fail("check");
  if (check != "ok") {
    Console::warning("key-value store: check found damage");
    closeDatabase();
    return OpenOutcome::Unusable;
  }

  auto prepare = [&](const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return code == SQLITE_OK;
  };
  auto prepareAll = [&] {
    m_statements = std::make_unique<Statements>();
    return prepare("SELECT value FROM kv WHERE key = ?1", m_statements->select) &&
           prepare(
               "INSERT INTO kv (key, value) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
               m_statements->upsert) &&
           prepare("DELETE FROM kv WHERE key = ?1", m_statements->remove) &&
           prepare("BEGIN IMMEDIATE", m_statements->begin) &&
           prepare("COMMIT", m_statements->commit) && prepare("ROLLBACK", m_statements->rollback);
  };
  // A store that has its table prepares at once; only a new file (or one
  // whose statements do not fit) is given the table and tried again.
  bool prepared = prepareAll();
  if (!prepared) {
    m_statements.reset();
    code = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail("schema");
    prepared = prepareAll();
  }
  if (!prepared) {
    // A database whose table has another shape is not ours to repair.
    Console::warning("key-value store: unexpected layout: " + describe(m_db, code));
    closeDatabase();
    return OpenOutcome::Unusable;
  }
  return OpenOutcome::Ok;
}

void KeyValueStore::closeDatabase() {
  m_statements.reset();
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(m_mutex);
  auto value = lookUp(key);
  if (value) {
    if (auto* number = std::get_if<std::int64_t>(&*value)) return int(*number);
  }
  return defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(m_mutex);
  auto value = lookUp(key);
  if (value) {
    if (auto* text = std::get_if<std::string>(&*value)) return std::move(*text);
  }
  return std::string(defaultValue);
}

bool KeyValueStore::hasKey(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  return lookUp(key).has_value();
}

void KeyValueStore::setInt(std::string_view key, int value) {
  std::lock_guard lock(m_mutex);
  m_pending.insert_or_assign(std::string(key), Value(std::int64_t(value)));
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
  std::lock_guard lock(m_mutex);
  m_pending.insert_or_assign(std::string(key), Value(std::string(value)));
}

void KeyValueStore::deleteKey(std::string_view key) {
  std::lock_guard lock(m_mutex);
  m_pending.insert_or_assign(std::string(key), std::nullopt);
}

bool KeyValueStore::hasPendingChanges() const {
  std::lock_guard lock(m_mutex);
  return !m_pending.empty();
}

std::optional<KeyValueStore::Value> KeyValueStore::lookUp(std::string_view key) const {
  auto it = m_pending.find(key);
  if (it != m_pending.end()) return it->second;
  return readSaved(key);
}

std::optional<KeyValueStore::Value> KeyValueStore::readSaved(std::string_view key) const {
  if (!m_statements) return std::nullopt;
  sqlite3_stmt* select = m_statements->select.get();
  sqlite3_bind_text64(select, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  std::optional<Value> out;
  int code = sqlite3_step(select);
  if (code == SQLITE_ROW) {
    switch (sqlite3_column_type(select, 0)) {
      case SQLITE_INTEGER:
        out = Value(std::int64_t(sqlite3_column_int64(select, 0)));
        break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const void* bytes = sqlite3_column_blob(select, 0);
        int size = sqlite3_column_bytes(select, 0);
        std::string text;
        if (bytes && size > 0) text.assign(static_cast<const char*>(bytes), std::size_t(size));
        out = Value(std::move(text));
        break;
      }
      default:
        break;
    }
  } else if (code != SQLITE_DONE) {
    Console::error("key-value store: cannot read \"" + std::string(key) +
                   "\": " + describe(m_db, code));
  }
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return out;
}

bool KeyValueStore::save() {
  std::lock_guard lock(m_mutex);
  if (m_pending.empty()) return true;
  if (!m_statements) return false;
  auto run = [&](sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code;
  };
  int code = run(m_statements->begin.get());
  if (code == SQLITE_DONE) {
    for (const auto& [key, value] : m_pending) {
      sqlite3_stmt* statement = value ? m_statements->upsert.get() : m_statements->remove.get();
      sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (value) {
        if (auto* number = std::get_if<std::int64_t>(&*value)) {
          sqlite3_bind_int64(statement, 2, *number);
        } else {
          const std::string& text = std::get<std::string>(*value);
          sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
      }
      code = run(statement);
      if (code != SQLITE_DONE) break;
    }
    if (code == SQLITE_DONE) code = run(m_statements->commit.get());
  }
  if (code != SQLITE_DONE) {
    Console::error("key-value store: save failed: " + describe(m_db, code));
    if (!sqlite3_get_autocommit(m_db)) run(m_statements->rollback.get());
    return false;
  }
  m_pending.clear();
  if (m_journalFrames >= kCheckpointFrames) {
    // Truncated, not only copied back: a journal that is still whole would
    // be read again in full by the next start if this process were killed.
    code = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code == SQLITE_OK)
      m_journalFrames = 0;
    else
      Console::warning("key-value store: journal not folded back: " + describe(m_db, code));
  }
  return true;
}

}  // namespace engine
