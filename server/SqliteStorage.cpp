#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "platform/base/Log.h"
#include "server/StorageRows.h"

namespace iq_server {

// [SECTION] Names

const char* to_string(Currency currency) { return currency == Currency::Coin ? "coin" : "fen"; }

const char* to_string(WithdrawalStatus status) {
  switch (status) {
    case WithdrawalStatus::Pending: return "pending";
    case WithdrawalStatus::Paid: return "paid";
    case WithdrawalStatus::Failed: return "failed";
  }
  return "pending";
}

// Invitation codes start at eight digits and stay within a 32-bit integer.
constexpr std::int64_t kInviteBase = 10000000;
constexpr std::int64_t kInviteMax = 2147483647;

std::string InviteCodeOf(std::int64_t accountId) { return std::to_string(kInviteBase + accountId); }

std::int64_t AccountIdOfInviteCode(std::string_view code) {
  std::int64_t number = 0;
  auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), number);
  if (ec != std::errc() || end != code.data() + code.size() || number <= kInviteBase || number > kInviteMax)
    return 0;
  return number - kInviteBase;
}

namespace {

using rows::kAccountColumns;
using rows::kLedgerColumns;
using rows::kWithdrawalColumns;
using rows::ReadAccount;
using rows::ReadLedgerEntry;
using rows::ReadWithdrawal;

// [SECTION] Schema

// Each entry moves the schema one version up; never edit a shipped entry, add a new one.
const char* const kMigrations[] = {
    R"sql(
CREATE TABLE accounts(
  id INTEGER PRIMARY KEY,
  secret_hash TEXT NOT NULL UNIQUE,
  secret_seed TEXT NOT NULL DEFAULT '',
  device_id TEXT NOT NULL DEFAULT '',
  coins INTEGER NOT NULL DEFAULT 0 CHECK (coins >= 0),
  fen INTEGER NOT NULL DEFAULT 0 CHECK (fen >= 0),
  strength INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 1,
  player_layer INTEGER NOT NULL DEFAULT 0,
  banned INTEGER NOT NULL DEFAULT 0,
  nickname TEXT NOT NULL DEFAULT '',
  wechat_id TEXT NOT NULL DEFAULT '',
  head_image TEXT NOT NULL DEFAULT '',
  invited_by INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE UNIQUE INDEX accounts_by_wechat ON accounts(wechat_id) WHERE wechat_id <> '';
CREATE TABLE ledger(
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  currency TEXT NOT NULL CHECK (currency IN ('coin', 'fen')),
  amount INTEGER NOT NULL CHECK (amount <> 0),
  balance_after INTEGER NOT NULL CHECK (balance_after >= 0),
  reason TEXT NOT NULL,
  ref TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX ledger_by_account ON ledger(account_id, id);
CREATE TABLE counters(
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  name TEXT NOT NULL,
  period TEXT NOT NULL,
  value INTEGER NOT NULL,
  at INTEGER NOT NULL,
  PRIMARY KEY(account_id, name, period)
) WITHOUT ROWID;
CREATE TABLE withdrawals(
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  withdraw_type INTEGER NOT NULL,
  offer_id INTEGER NOT NULL,
  slot TEXT NOT NULL,
  ad_key TEXT NOT NULL DEFAULT '',
  money INTEGER NOT NULL CHECK (money >= 0),
  spent_currency TEXT NOT NULL CHECK (spent_currency IN ('coin', 'fen')),
  spent_amount INTEGER NOT NULL CHECK (spent_amount >= 0),
  status TEXT NOT NULL CHECK (status IN ('pending', 'paid', 'failed')),
  payout_ref TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  UNIQUE(account_id, withdraw_type, offer_id, slot)
);
CREATE UNIQUE INDEX withdrawals_by_ad ON withdrawals(account_id, ad_key) WHERE ad_key <> '';
CREATE INDEX withdrawals_by_time ON withdrawals(status, id);
CREATE TABLE nonces(
  nonce TEXT PRIMARY KEY,
  at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX nonces_by_time ON nonces(at);
)sql",
};


}  // namespace

// [SECTION] Connections and statements

class SqliteStorage::Connection {
public:
  explicit Connection(sqlite3* db) : _db(db) {}
  ~Connection() {
    for (auto& [sql, stmt] : _cache) sqlite3_finalize(stmt);
    sqlite3_close_v2(_db);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* Db() const { return _db; }

  // The cached prepared statement for `sql` (the text is a literal of this file).
  sqlite3_stmt* Prepare(const char* sql) {
    auto it = _cache.find(sql);
    if (it != _cache.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      platform::Log::Error(platform::Cat("storage: cannot prepare a statement: ", sqlite3_errmsg(_db)));
      return nullptr;
    }
    _cache.emplace(sql, stmt);
    return stmt;
  }

  // Runs statements without parameters (schema, pragmas, transaction control).
  bool Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    platform::Log::Error(platform::Cat("storage: ", error ? error : "statement failed"));
    sqlite3_free(error);
    return false;
  }

private:
  sqlite3* _db;
  std::unordered_map<const char*, sqlite3_stmt*> _cache;
};

namespace {

// One execution of a cached statement: binds the parameters in order, steps, and resets the
// statement when it goes.
class Query {
public:
  template <class... Args>
  Query(SqliteStorage::Connection& c, const char* sql, const Args&... args) : _db(c.Db()), _stmt(c.Prepare(sql)) {
    if (!_stmt) {
      _failed = true;
      return;
    }
    int index = 1;
    (Bind(index++, args), ...);
  }
  ~Query() {
    if (_stmt) {
      sqlite3_reset(_stmt);
      sqlite3_clear_bindings(_stmt);
    }
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // Advances to the next row; false at the end or on an error (see Failed).
  bool Next() {
    if (_failed || _done) return false;
    int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    _done = true;
    if (rc != SQLITE_DONE) {
      _failed = true;
      _code = rc;
      if (rc != SQLITE_CONSTRAINT && (rc & 0xff) != SQLITE_CONSTRAINT)
        platform::Log::Error(platform::Cat("storage: ", sqlite3_errmsg(_db)));
    }
    return false;
  }
  // Runs a statement without rows; true when it completed.
  bool Run() {
    while (Next()) {
    }
    return !_failed;
  }
  bool Failed() const { return _failed; }
  // True when the last step failed on a constraint (a unique key, a CHECK).
  bool ConstraintFailed() const { return (_code & 0xff) == SQLITE_CONSTRAINT; }
  int Changes() const { return sqlite3_changes(_db); }

  std::int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(_stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(_stmt, column)))
                : std::string();
  }

private:
  void Bind(int index, std::int64_t v) { Check(sqlite3_bind_int64(_stmt, index, v)); }
  void Bind(int index, int v) { Check(sqlite3_bind_int64(_stmt, index, v)); }
  // An empty view may have no data pointer, which SQLite would bind as NULL: bind "" instead.
  void Bind(int index, std::string_view v) {
    Check(sqlite3_bind_text(_stmt, index, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
  }
  void Bind(int index, const std::string& v) { Bind(index, std::string_view(v)); }
  void Bind(int index, const char* v) { Bind(index, std::string_view(v)); }
  void Check(int rc) {
    if (rc != SQLITE_OK) _failed = true;
  }

  sqlite3* _db;
  sqlite3_stmt* _stmt;
  bool _failed = false;
  bool _done = false;
  int _code = SQLITE_OK;
};

// The statement texts are built once: the column lists are shared, and Prepare caches by address.
struct Sql {
  std::string accountById = std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = ?1";
  std::string accountByHash = std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE secret_hash = ?1";
  std::string accounts = std::string("SELECT ") + kAccountColumns + " FROM accounts ORDER BY id LIMIT ?1";
  std::string withdrawalsOfType = std::string("SELECT ") + kWithdrawalColumns +
                                  " FROM withdrawals WHERE account_id = ?1 AND (?2 = 0 OR withdraw_type = ?2) "
                                  "ORDER BY id DESC LIMIT ?3";
  std::string recentPaid = std::string("SELECT ") + kWithdrawalColumns +
                           " FROM withdrawals WHERE status = 'paid' ORDER BY id DESC LIMIT ?1";
  std::string ledger = std::string("SELECT ") + kLedgerColumns +
                       " FROM ledger WHERE account_id = ?1 ORDER BY id DESC LIMIT ?2";
  static const Sql& Get() {
    static const Sql sql;
    return sql;
  }
};

std::optional<Account> QueryAccount(SqliteStorage::Connection& c, const std::string& sql, std::int64_t id) {
  Query q(c, sql.c_str(), id);
  if (!q.Next()) return std::nullopt;
  return ReadAccount(q);
}

}  // namespace

// [SECTION] Transactions

namespace {

// One-time keys and nonces are kept this long, then forgotten now and then.
constexpr std::int64_t kOnceKeepSeconds = 3600;
constexpr std::int64_t kPruneEvery = 256;

class SqliteTx final : public StorageTx {
public:
  SqliteTx(SqliteStorage::Connection& c, std::int64_t& onceCount) : _c(c), _onceCount(onceCount) {}

  bool Failed() const { return _failed; }
  SqliteStorage::Connection& Conn() { return _c; }

  std::optional<Account> LoadAccount(std::int64_t id) override {
    Query q(_c, Sql::Get().accountById.c_str(), id);
    if (q.Next()) return ReadAccount(q);
    Note(q);
    return std::nullopt;
  }

  std::optional<Account> PeekAccount(std::int64_t id) override { return LoadAccount(id); }

  // One writer runs every transaction in turn: holding an account is knowing that it is there.
  bool LockAccount(std::int64_t id) override {
    Query q(_c, "SELECT 1 FROM accounts WHERE id = ?1", id);
    if (q.Next()) return true;
    Note(q);
    return false;
  }

  bool BindDevice(std::int64_t accountId, std::string_view deviceId) override {
    Query q(_c, "UPDATE accounts SET device_id = ?2 WHERE id = ?1", accountId, deviceId);
    return Done(q) && q.Changes() == 1;
  }

  bool SaveProgress(const Account& a) override {
    Query q(_c,
            "UPDATE accounts SET level = ?2, strength = ?3, player_layer = ?4, nickname = ?5, invited_by = ?6 "
            "WHERE id = ?1",
            a.id, a.level, a.strength, a.playerLayer, a.nickname, a.invitedBy);
    return Done(q);
  }

  std::optional<Account> CreateAccount(const Account& fields, std::int64_t now) override {
    std::int64_t id = 0;
    {
      Query q(_c,
              "INSERT INTO accounts(secret_hash, secret_seed, device_id, created_at) VALUES (?1, ?2, ?3, ?4) "
              "ON CONFLICT(secret_hash) DO NOTHING RETURNING id",
              fields.secretHash, fields.secretSeed, fields.deviceId, now);
      if (!q.Next()) {
        Note(q);
        return std::nullopt;
      }
      id = q.Int(0);
      if (!Done(q)) return std::nullopt;
    }
    return LoadAccount(id);
  }

  bool BindWeChat(std::int64_t accountId, std::string_view wechatId, std::string_view nickname,
                  std::string_view headImage) override {
    if (!wechatId.empty()) {
      Query moved(_c,
                  "UPDATE accounts SET wechat_id = '', nickname = '', head_image = '' "
                  "WHERE wechat_id = ?1 AND id <> ?2",
                  wechatId, accountId);
      if (!Done(moved)) return false;
    }
    Query q(_c, "UPDATE accounts SET wechat_id = ?2, nickname = ?3, head_image = ?4 WHERE id = ?1", accountId,
            wechatId, nickname, headImage);
    return Done(q) && q.Changes() == 1;
  }

  bool Post(std::int64_t accountId, Currency currency, std::int64_t amount, std::string_view reason,
            std::string_view ref, std::int64_t now) override {
    if (amount == 0) return true;
    // SQLite turns a sum past the 64-bit range into a float: such a post is refused like a negative one.
    const char* sql = currency == Currency::Coin
                          ? "UPDATE accounts SET coins = coins + ?2 WHERE id = ?1 AND coins + ?2 >= 0 "
                            "AND typeof(coins + ?2) = 'integer' RETURNING coins"
                          : "UPDATE accounts SET fen = fen + ?2 WHERE id = ?1 AND fen + ?2 >= 0 "
                            "AND typeof(fen + ?2) = 'integer' RETURNING fen";
    std::int64_t balance = 0;
    {
      Query q(_c, sql, accountId, amount);
      if (!q.Next()) {
        Note(q);
        return false;
      }
      balance = q.Int(0);
      if (!Done(q)) return false;
    }
    Query ledger(_c,
                 "INSERT INTO ledger(account_id, currency, amount, balance_after, reason, ref, at) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                 accountId, to_string(currency), amount, balance, reason, ref, now);
    return Done(ledger);
  }

  Counter GetCounter(std::int64_t accountId, std::string_view name, std::string_view period) override {
    Query q(_c, "SELECT value, at FROM counters WHERE account_id = ?1 AND name = ?2 AND period = ?3", accountId,
            name, period);
    if (q.Next()) return Counter{q.Int(0), q.Int(1)};
    Note(q);
    return {};
  }

  bool SetCounter(std::int64_t accountId, std::string_view name, std::string_view period, std::int64_t value,
                  std::int64_t now) override {
    Query q(_c,
            "INSERT INTO counters(account_id, name, period, value, at) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT(account_id, name, period) DO UPDATE SET value = excluded.value, at = excluded.at",
            accountId, name, period, value, now);
    return Done(q);
  }

  std::optional<std::int64_t> InsertWithdrawal(const Withdrawal& w) override {
    Query q(_c,
            "INSERT INTO withdrawals(account_id, withdraw_type, offer_id, slot, ad_key, money, spent_currency, "
            "spent_amount, status, payout_ref, created_at, updated_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?11)",
            w.accountId, w.withDrawType, w.offerId, w.slot, w.adKey, w.money, to_string(w.spent), w.spentAmount,
            to_string(w.status), w.payoutRef, w.createdAt);
    if (q.Run()) return sqlite3_last_insert_rowid(_c.Db());
    // A taken slot is an answer, not a failure of the transaction.
    if (!q.ConstraintFailed()) _failed = true;
    return std::nullopt;
  }

  bool SetWithdrawalStatus(std::int64_t id, WithdrawalStatus status, std::string_view payoutRef,
                           std::int64_t now) override {
    Query q(_c, "UPDATE withdrawals SET status = ?2, payout_ref = ?3, updated_at = ?4 WHERE id = ?1", id,
            to_string(status), payoutRef, now);
    return Done(q);
  }

  std::vector<Withdrawal> Withdrawals(std::int64_t accountId, int withDrawType, int limit) override {
    std::vector<Withdrawal> out;
    Query q(_c, Sql::Get().withdrawalsOfType.c_str(), accountId, withDrawType, limit);
    while (q.Next()) out.push_back(ReadWithdrawal(q));
    Note(q);
    return out;
  }

  std::vector<Withdrawal> RecentWithdrawals(int limit) override {
    std::vector<Withdrawal> out;
    Query q(_c, Sql::Get().recentPaid.c_str(), limit);
    while (q.Next()) out.push_back(ReadWithdrawal(q));
    Note(q);
    return out;
  }

  bool UseOnce(std::string_view key, std::int64_t now) override {
    if (++_onceCount % kPruneEvery == 0) {
      Query old(_c, "DELETE FROM nonces WHERE at < ?1", now - kOnceKeepSeconds);
      if (!Done(old)) return false;
    }
    Query q(_c, "INSERT INTO nonces(nonce, at) VALUES (?1, ?2) ON CONFLICT(nonce) DO NOTHING", key, now);
    return Done(q) && q.Changes() == 1;
  }

private:
  // A statement that had to run: its failure fails the transaction.
  bool Done(Query& q) {
    bool ok = q.Run() && !q.Failed();
    if (!ok) _failed = true;
    return ok;
  }
  void Note(const Query& q) {
    if (q.Failed()) _failed = true;
  }

  SqliteStorage::Connection& _c;
  std::int64_t& _onceCount;
  bool _failed = false;
};

}  // namespace

// [SECTION] Opening and the pool

namespace {

// Opens one connection with the settings every connection of the file shares.
platform::Result<std::unique_ptr<SqliteStorage::Connection>> Connect(const std::string& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    return platform::Error{platform::Cat("database '", path, "' cannot be opened: ", why)};
  }
  auto connection = std::make_unique<SqliteStorage::Connection>(db);
  sqlite3_busy_timeout(db, 10000);
  // FULL: a commit syncs the log before it returns, so an acknowledged write survives a power cut.
  if (!connection->Exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL;"))
    return platform::Error{platform::Cat("database '", path, "' refuses its settings")};
  return connection;
}

}  // namespace

platform::Result<std::unique_ptr<SqliteStorage>> SqliteStorage::Open(const std::string& path, int connections) {
  std::unique_ptr<SqliteStorage> storage(new SqliteStorage());
  if (connections < 1) connections = 1;
  auto writer = Connect(path);
  if (!writer) return platform::Error{writer.error()};
  storage->_writer = std::move(writer.value());
  Connection& c = *storage->_writer;
  {
    // The journal mode is a property of the file: set once, before the other connections read.
    Query wal(c, "PRAGMA journal_mode = WAL");
    if (!wal.Next() || wal.Text(0) != "wal")
      return platform::Error{platform::Cat("database '", path, "' cannot use a write-ahead log")};
  }
  for (int i = 0; i < connections; ++i) {
    auto reader = Connect(path);
    if (!reader) return platform::Error{reader.error()};
    storage->_connections.push_back(std::move(reader.value()));
  }
  for (auto& reader : storage->_connections) storage->_idle.push_back(reader.get());

  // Migrations: each step and its version bump commit together.
  const int target = static_cast<int>(std::size(kMigrations));
  int version = storage->SchemaVersion();
  if (version > target)
    return platform::Error{platform::Cat("database '", path, "' has schema version ", version,
                                         ", newer than this server (", target, ")")};
  for (; version < target; ++version) {
    std::string bump = platform::Cat("PRAGMA user_version = ", version + 1, ";");
    if (!c.Exec("BEGIN IMMEDIATE;") || !c.Exec(kMigrations[version]) || !c.Exec(bump.c_str()) || !c.Exec("COMMIT;")) {
      c.Exec("ROLLBACK;");
      return platform::Error{platform::Cat("database '", path, "' cannot be migrated to version ", version + 1)};
    }
  }
  storage->SyncLogOurselves(path);
  return storage;
}

// The writer's commits write the log without syncing it (synchronous = NORMAL); the caller that
// ran a group syncs the log itself once the writer is free again (SyncLog), so the next group runs
// while this one's sync is under way, and nobody hears of a write before it is on disk. A
// checkpoint still syncs the log before it copies from it. Where the log cannot be opened the
// writer stays at FULL and syncs in its commits.
void SqliteStorage::SyncLogOurselves(const std::string& path) {
  const int fd = ::open((path + "-wal").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  // The log's own name must be on disk too.
  const std::string folder = std::filesystem::path(path).parent_path().empty()
                                 ? std::string(".")
                                 : std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool named = dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  if (!named || ::fdatasync(fd) != 0 || !_writer->Exec("PRAGMA synchronous = NORMAL;")) {
    ::close(fd);
    return;
  }
  _logFd = fd;
}

bool SqliteStorage::SyncLog() {
  if (::fdatasync(_logFd) == 0) return true;
  platform::Log::Error(platform::Cat("storage: the write-ahead log cannot be synced: ", std::strerror(errno)));
  return false;
}

SqliteStorage::~SqliteStorage() {
  if (_logFd >= 0) ::close(_logFd);
}

SqliteStorage::Lease::~Lease() {
  {
    std::lock_guard<std::mutex> lock(_owner._mutex);
    _owner._idle.push_back(_connection);
  }
  _owner._available.notify_one();
}

SqliteStorage::Lease SqliteStorage::Acquire() {
  std::unique_lock<std::mutex> lock(_mutex);
  _available.wait(lock, [this] { return !_idle.empty(); });
  Connection* c = _idle.back();
  _idle.pop_back();
  return Lease(*this, c);
}

int SqliteStorage::SchemaVersion() {
  Lease c = Acquire();
  Query q(*c, "PRAGMA user_version");
  return q.Next() ? static_cast<int>(q.Int(0)) : -1;
}

// [SECTION] The writer

// One transaction waiting for the writer; its caller sleeps on `wake` until it is done or it is
// its turn to lead.
struct SqliteStorage::Job {
  const TxBody* body = nullptr;
  ServerError result = ServerError::Internal;
  std::exception_ptr exception;
  bool done = false;
  std::condition_variable wake;
};

namespace {

// More would only make the first caller of a group wait longer for its sync.
constexpr size_t kMaxGroup = 256;

// The storage whose transaction bodies this thread is running now.
thread_local const void* t_writing = nullptr;

}  // namespace

size_t SqliteStorage::QueuedTransactions() {
  std::lock_guard<std::mutex> lock(_queueMutex);
  return _queue.size();
}

// The writer is whichever caller finds it free: it takes every transaction waiting (its own
// among them), runs them as one group, wakes their callers and hands the lead to the next one
// waiting. A caller alone runs its own transaction without waking anybody.
ServerError SqliteStorage::Transact(const TxBody& body) {
  if (t_writing == this) {
    // A body that opens another transaction would wait for itself for ever.
    platform::Log::Error("storage: a transaction was started from inside another one");
    return ServerError::Internal;
  }
  Job job;
  job.body = &body;
  std::unique_lock<std::mutex> lock(_queueMutex);
  _queue.push_back(&job);
  std::vector<Job*> group;
  while (!job.done) {
    // Another caller runs or syncs this job's group, or the writer is busy: wait to be woken.
    if (_writing || _queue.empty()) {
      job.wake.wait(lock);
      continue;
    }
    _writing = true;
    const size_t n = std::min(_queue.size(), kMaxGroup);
    group.assign(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(n));
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(n));
    lock.unlock();
    t_writing = this;
    RunGroup(group);
    t_writing = nullptr;
    lock.lock();
    _writing = false;
    if (!_queue.empty()) _queue.front()->wake.notify_one();
    const bool wrote = std::any_of(group.begin(), group.end(), [](const Job* j) { return j->result == ServerError::None; });
    if (_logFd >= 0 && wrote) {
      lock.unlock();
      const bool durable = SyncLog();
      lock.lock();
      if (!durable)
        for (Job* j : group)
          if (j->result == ServerError::None) j->result = ServerError::Storage;
    }
    for (Job* done : group) {
      done->done = true;
      if (done != &job) done->wake.notify_one();
    }
  }
  lock.unlock();
  if (job.exception) std::rethrow_exception(job.exception);
  return job.result;
}

void SqliteStorage::RunGroup(std::vector<Job*>& group) {
  Connection& c = *_writer;
  auto fail = [&group](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      if (group[i]->result == ServerError::None) group[i]->result = ServerError::Storage;
  };
  auto control = [&c](const char* sql) {
    Query q(c, sql);
    return q.Run();
  };
  if (!control("BEGIN IMMEDIATE")) {
    for (Job* job : group) job->result = ServerError::Storage;
    return;
  }
  size_t open = 0;  // the first job whose work is in the open transaction
  for (size_t i = 0; i < group.size(); ++i) {
    Job& job = *group[i];
    if (!control("SAVEPOINT command")) {
      job.result = ServerError::Storage;
      continue;
    }
    SqliteTx tx(c, _onceCount);
    try {
      job.result = (*job.body)(tx);
    } catch (...) {
      job.exception = std::current_exception();
      job.result = ServerError::Internal;
    }
    if (tx.Failed() && job.result == ServerError::None) job.result = ServerError::Storage;
    if (sqlite3_get_autocommit(c.Db())) {
      // SQLite gave up the whole transaction (an I/O error, a full disk): the work of the group so
      // far went with it. Those commands fail; the rest of the group starts afresh.
      platform::Log::Error("storage: the database rolled back a group of transactions");
      fail(open, i + 1);
      if (!control("BEGIN IMMEDIATE")) {
        for (size_t k = i + 1; k < group.size(); ++k) group[k]->result = ServerError::Storage;
        return;
      }
      open = i + 1;
      continue;
    }
    if (job.result != ServerError::None) control("ROLLBACK TO command");
    control("RELEASE command");
  }
  if (!control("COMMIT")) {
    control("ROLLBACK");
    fail(open, group.size());
    return;
  }
  for (size_t i = open; i < group.size(); ++i)
    if (group[i]->result == ServerError::None) ++_committed;
  ++_groups;
}

// [SECTION] Storage operations

std::optional<Account> SqliteStorage::CreateAccount(std::string_view secretHash, std::string_view deviceId,
                                                    std::int64_t now) {
  Account fields;
  fields.secretHash = secretHash;
  fields.deviceId = deviceId;
  std::optional<Account> created;
  Transact([&](StorageTx& tx) {
    created = tx.CreateAccount(fields, now);
    return created ? ServerError::None : ServerError::Storage;
  });
  return created;
}

std::optional<Account> SqliteStorage::FindAccount(std::int64_t id) {
  Lease c = Acquire();
  return QueryAccount(*c, Sql::Get().accountById, id);
}

std::optional<Account> SqliteStorage::FindAccountByHash(std::string_view secretHash) {
  Lease c = Acquire();
  Query q(*c, Sql::Get().accountByHash.c_str(), secretHash);
  if (!q.Next()) return std::nullopt;
  return ReadAccount(q);
}

std::optional<Account> SqliteStorage::FindAccountByInviteCode(std::string_view code) {
  std::int64_t id = AccountIdOfInviteCode(code);
  if (id == 0) return std::nullopt;
  return FindAccount(id);
}

std::vector<Account> SqliteStorage::ListAccounts(int limit) {
  Lease c = Acquire();
  std::vector<Account> out;
  Query q(*c, Sql::Get().accounts.c_str(), limit);
  while (q.Next()) out.push_back(ReadAccount(q));
  return out;
}

std::vector<LedgerEntry> SqliteStorage::Ledger(std::int64_t accountId, int limit) {
  Lease c = Acquire();
  std::vector<LedgerEntry> out;
  Query q(*c, Sql::Get().ledger.c_str(), accountId, limit);
  while (q.Next()) out.push_back(ReadLedgerEntry(q));
  return out;
}

std::int64_t SqliteStorage::LedgerSum(std::int64_t accountId, Currency currency) {
  Lease c = Acquire();
  Query q(*c, "SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE account_id = ?1 AND currency = ?2", accountId,
          to_string(currency));
  return q.Next() ? q.Int(0) : 0;
}

std::vector<Withdrawal> SqliteStorage::RecentWithdrawals(int limit) {
  Lease c = Acquire();
  std::vector<Withdrawal> out;
  Query q(*c, Sql::Get().recentPaid.c_str(), limit);
  while (q.Next()) out.push_back(ReadWithdrawal(q));
  return out;
}

bool SqliteStorage::SetBanned(std::int64_t accountId, bool banned) {
  bool changed = false;
  Transact([&](StorageTx& tx) {
    Query q(static_cast<SqliteTx&>(tx).Conn(), "UPDATE accounts SET banned = ?2 WHERE id = ?1", accountId,
            banned ? 1 : 0);
    changed = q.Run() && q.Changes() == 1;
    return changed ? ServerError::None : ServerError::Storage;
  });
  return changed;
}

bool SqliteStorage::RememberNonce(std::string_view nonce, std::int64_t now, std::int64_t keepSeconds) {
  bool fresh = false;
  Transact([&](StorageTx& tx) {
    Connection& c = static_cast<SqliteTx&>(tx).Conn();
    {
      Query q(c, "INSERT INTO nonces(nonce, at) VALUES (?1, ?2) ON CONFLICT(nonce) DO NOTHING", nonce, now);
      fresh = q.Run() && q.Changes() == 1;
    }
    // Forget old ids now and then rather than on every request.
    if (++_onceCount % kPruneEvery == 0) {
      Query old(c, "DELETE FROM nonces WHERE at < ?1", now - keepSeconds);
      old.Run();
    }
    return ServerError::None;
  });
  return fresh;
}

}  // namespace iq_server
