#include "platform/base/PrefsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <variant>

#include "platform/base/AtomicFile.h"
#include "platform/base/Cat.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Result.h"

namespace platform {

// [SECTION] The file format
//
// One table, one row per key, the key being the b-tree key itself (WITHOUT ROWID), so loading the
// table reads every page that holds a value and a damaged file shows itself at open.
//
// Journal: WAL, so a commit appends to the log instead of rewriting pages, and readers (the sqlite3
// tool while the game runs) never block the game.
// synchronous=NORMAL: a commit has reached the operating system (written to the WAL) before it
// returns, so it survives the process being killed at any point; only a power cut or kernel crash
// can lose the last few commits since the previous checkpoint, and even then the file stays
// consistent. FULL would also fsync on every commit, which on phone flash stalls the frame for
// milliseconds per write; the values that must survive a power cut (coins, cash) live on the server.

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK(kind IN ('int','float','string')),"
    " int_value INTEGER, real_value REAL, text_value TEXT"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, real_value, text_value FROM prefs";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs(key, kind, int_value, real_value, text_value) VALUES(?1,?2,?3,?4,?5)";
constexpr const char* kDeleteKey = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Another process holding the file (a second copy of the game) gets this long to let go.
constexpr int kBusyTimeoutMs = 200;
// Keys are outside input; a log line shows only the start of a long one.
constexpr size_t kLoggedKeyLength = 64;

using Value = std::variant<int, float, std::string>;

const char* KindName(const Value& value) {
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

std::string LoggedKey(std::string_view key) {
  if (key.size() <= kLoggedKeyLength) return std::string(key);
  return Cat(key.substr(0, kLoggedKeyLength), "...");
}

// SQLite's message, with the operating system's reason when there is one
// ("unable to open database file (Not a directory)").
std::string Reason(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int sysErrno = db ? sqlite3_system_errno(db) : 0;
  if (sysErrno != 0) text += Cat(" (", std::generic_category().message(sysErrno), ")");
  return text;
}

// Moves a damaged store aside with its write-ahead log ("<aside>-wal", where the sqlite3 tool finds
// it); the shared-memory index is rebuilt from the log, so it goes. Returns the aside name.
Result<std::string> MoveAsideDamaged(const std::string& path) {
  auto aside = AtomicFile::MoveAside(path, "damaged");
  if (!aside) return aside;
  std::error_code ec;
  if (std::filesystem::exists(path + "-wal", ec)) std::filesystem::rename(path + "-wal", *aside + "-wal", ec);
  std::filesystem::remove(path + "-shm", ec);
  return aside;
}

// A prepared statement finalised on scope exit.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

// [SECTION] Impl

struct PrefsStore::Impl {
  std::string path;
  sqlite3* db = nullptr;  // null when working in memory
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* deleteKey = nullptr;
  sqlite3_stmt* deleteAll = nullptr;
  // The SQLite code behind the last failure Connect reported.
  int failedRc = SQLITE_OK;
  // Every value of the run. The file is written through; reads never touch it.
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;

  ~Impl() { Disconnect(); }

  // Opens the file and loads it. Returns the reason it could not, or an empty string.
  std::string Connect();
  // The reason for `rc`, remembered as the last failure.
  std::string Failure(int rc) {
    failedRc = rc;
    return Reason(db, rc);
  }
  // True when the last failure says the file's contents are damaged, not that it cannot be reached.
  bool FailedOnDamage() const {
    const int primary = failedRc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
  }
  void Disconnect();
  // Reads every row into `values`; returns the final step code (SQLITE_DONE when all went well).
  int LoadRows(sqlite3_stmt* select);
  // Runs a statement of fixed text that takes no input. `firstColumn` receives the first column of
  // the first row when given. Returns the failure reason, or an empty string.
  std::string RunFixed(const char* sql, std::string* firstColumn = nullptr);
  // Steps a prepared write statement once (one autocommit transaction) and resets it. `verb` and
  // `key` (none for every key) describe the change in the error line.
  bool StepWrite(sqlite3_stmt* stmt, const char* verb, std::optional<std::string_view> key);

  void Store(std::string_view key, Value value);
  const Value* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }
};

std::string PrefsStore::Impl::Connect() {
  failedRc = SQLITE_OK;
  if (path.empty()) return "no file name was given";
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Failure(rc);
  // SQLite quietly falls back to read-only when the file is not writable; every save would fail.
  if (sqlite3_db_readonly(db, "main") == 1) return "the file is read-only";
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  std::string mode;
  if (auto failure = RunFixed("PRAGMA journal_mode=WAL", &mode); !failure.empty()) return failure;
  if (mode != "wal") {
    // Still atomic with a rollback journal, only slower; worth knowing, not worth refusing.
    Log::Warning(Cat("prefs: '", path, "' runs in journal mode '", mode, "' instead of WAL"));
  }
  if (auto failure = RunFixed("PRAGMA synchronous=NORMAL"); !failure.empty()) return failure;
  if (auto failure = RunFixed(kCreateTable); !failure.empty()) return failure;

  Statement select;
  rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select.stmt, nullptr);
  if (rc != SQLITE_OK) return Failure(rc);
  rc = LoadRows(select.stmt);
  if (rc != SQLITE_DONE) return Failure(rc);

  for (auto [sql, stmt] : {std::pair{kUpsert, &upsert}, std::pair{kDeleteKey, &deleteKey},
                           std::pair{kDeleteAll, &deleteAll}}) {
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) return Failure(rc);
  }
  return {};
}

int PrefsStore::Impl::LoadRows(sqlite3_stmt* select) {
  size_t skipped = 0;
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    auto text = [&](int column) {
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
      return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(select, column)));
    };
    std::string key = text(0);
    std::string kind = text(1);
    if (kind == "int") {
      sqlite3_int64 v = sqlite3_column_int64(select, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        ++skipped;
        continue;
      }
      values.insert_or_assign(std::move(key), static_cast<int>(v));
    } else if (kind == "float") {
      // SQLite stores a NaN as NULL; that is the only way a float row has no value.
      float v = sqlite3_column_type(select, 3) == SQLITE_NULL
                    ? std::numeric_limits<float>::quiet_NaN()
                    : static_cast<float>(sqlite3_column_double(select, 3));
      values.insert_or_assign(std::move(key), v);
    } else if (kind == "string") {
      values.insert_or_assign(std::move(key), text(4));
    } else {
      ++skipped;
    }
  }
  if (rc == SQLITE_DONE && skipped > 0) {
    Log::Warning(Cat("prefs: '", path, "' has ", skipped,
                     " rows this game cannot read (edited by hand?); they are ignored"));
  }
  return rc;
}

void PrefsStore::Impl::Disconnect() {
  for (sqlite3_stmt** stmt : {&upsert, &deleteKey, &deleteAll}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  // The last connection to close checkpoints the WAL back into the file.
  sqlite3_close_v2(db);
  db = nullptr;
}

std::string PrefsStore::Impl::RunFixed(const char* sql, std::string* firstColumn) {
  Statement st;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st.stmt, nullptr);
  if (rc != SQLITE_OK) return Failure(rc);
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    if (firstColumn && firstColumn->empty()) {
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
      *firstColumn = bytes ? bytes : "";
    }
  }
  if (rc != SQLITE_DONE) return Failure(rc);
  return {};
}

bool PrefsStore::Impl::StepWrite(sqlite3_stmt* stmt, const char* verb,
                                 std::optional<std::string_view> key) {
  int rc = sqlite3_step(stmt);
  bool ok = rc == SQLITE_DONE;
  if (!ok) {
    std::string what = key ? Cat(verb, " '", LoggedKey(*key), "'") : Cat(verb, " every key");
    Log::Error(Cat("prefs: cannot ", what, " in '", path, "': ", Reason(db, rc),
                   ". The change is kept for this run only."));
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

void PrefsStore::Impl::Store(std::string_view key, Value value) {
  if (db) {
    // SQLITE_STATIC is safe: the bound views outlive the step, and the bindings are cleared after.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, KindName(value), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int64(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      sqlite3_bind_double(upsert, 4, *f);
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    StepWrite(upsert, "save", key);
  }
  if (auto it = values.find(key); it != values.end()) {
    it->second = std::move(value);
  } else {
    values.emplace(std::string(key), std::move(value));
  }
}

// [SECTION] PrefsStore

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;
PrefsStore::~PrefsStore() = default;

PrefsStore PrefsStore::Open(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  std::string reason = impl->Connect();
  if (reason.empty()) return PrefsStore(std::move(impl));
  impl->Disconnect();
  impl->values.clear();
  if (impl->FailedOnDamage()) {
    // Left in place, a damaged file would keep every later run from saving. What it held is kept
    // aside for a person to recover; the game starts a fresh store and saves again from now on.
    auto aside = MoveAsideDamaged(path);
    if (!aside) {
      reason = Cat(reason, "; ", aside.error());
    } else if (std::string again = impl->Connect(); again.empty()) {
      Log::Error(Cat("prefs: '", path, "' is damaged (", reason, "); moved it aside to '", *aside,
                     "' and started a new one. What the old one held is lost unless recovered from that file."));
      return PrefsStore(std::move(impl));
    } else {
      reason = Cat(reason, "; moved it aside to '", *aside, "', but a new one cannot be opened either: ", again);
      impl->Disconnect();
      impl->values.clear();
    }
  }
  Log::Error(Cat("prefs: cannot open '", path, "': ", reason,
                 ". Preferences are kept in memory for this run and will not be saved."));
  return PrefsStore(std::move(impl));
}

PrefsStore PrefsStore::InMemory() { return PrefsStore(std::make_unique<Impl>()); }

void PrefsStore::SetInt(std::string_view key, int value) { _impl->Store(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { _impl->Store(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  // bind_text takes an int length; longer text could never be saved and would be cut if tried.
  if (value.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    Log::Error(Cat("prefs: the string for '", LoggedKey(key), "' is too long to store; it is ignored"));
    return;
  }
  _impl->Store(key, std::string(value));
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
  const Value* v = _impl->Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  const Value* v = _impl->Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = _impl->Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

bool PrefsStore::HasKey(std::string_view key) const { return _impl->Find(key) != nullptr; }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = _impl->values.find(key);
  if (it == _impl->values.end()) return;
  if (_impl->db) {
    sqlite3_bind_text(_impl->deleteKey, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    _impl->StepWrite(_impl->deleteKey, "delete", key);
  }
  _impl->values.erase(it);
}

void PrefsStore::DeleteAll() {
  if (_impl->db) _impl->StepWrite(_impl->deleteAll, "delete", std::nullopt);
  _impl->values.clear();
}

bool PrefsStore::IsPersistent() const { return _impl->db != nullptr; }
const std::string& PrefsStore::Path() const { return _impl->path; }

// [SECTION] The default store

namespace {
std::mutex g_defaultMutex;
std::unique_ptr<PrefsStore> g_default;
std::string g_defaultPath;
}  // namespace

PrefsStore& PrefsStore::Default() {
  std::lock_guard lock(g_defaultMutex);
  if (!g_default) {
    std::string path = g_defaultPath.empty()
                           ? Paths::Join(Paths::PersistentDataPath(), "prefs.sqlite3")
                           : g_defaultPath;
    g_default = std::make_unique<PrefsStore>(Open(path));
  }
  return *g_default;
}

void PrefsStore::SetDefaultPath(const std::string& path) {
  std::lock_guard lock(g_defaultMutex);
  g_default.reset();
  g_defaultPath = path;
}

void PrefsStore::ResetDefault() { SetDefaultPath({}); }

}  // namespace platform
