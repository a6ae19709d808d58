#pragma once
// Storage in one SQLite file: WAL journal, foreign keys, the schema migrated in code
// (PRAGMA user_version), every statement prepared and cached per connection. Requests run on
// the HTTP server's threads, so connections come from a small pool; write transactions start
// with BEGIN IMMEDIATE and wait for each other instead of failing.
// sqlite3.h stays inside SqliteStorage.cpp.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "server/Storage.h"

namespace iq_server {

class SqliteStorage final : public Storage {
public:
  // Opens (creating when missing) and migrates the database at `path`; `connections` is the pool
  // size (at least 1).
  static platform::Result<std::unique_ptr<SqliteStorage>> Open(const std::string& path, int connections = 4);
  ~SqliteStorage() override;

  ServerError Transact(const TxBody& body) override;
  std::optional<Account> CreateAccount(std::string_view secretHash, std::string_view deviceId,
                                       std::int64_t now) override;
  std::optional<Account> FindAccount(std::int64_t id) override;
  std::optional<Account> FindAccountByHash(std::string_view secretHash) override;
  std::optional<Account> FindAccountByInviteCode(std::string_view code) override;
  std::vector<Account> ListAccounts(int limit) override;
  std::vector<LedgerEntry> Ledger(std::int64_t accountId, int limit) override;
  std::int64_t LedgerSum(std::int64_t accountId, Currency currency) override;
  std::vector<Withdrawal> RecentWithdrawals(int limit) override;
  bool SetBanned(std::int64_t accountId, bool banned) override;
  bool RememberNonce(std::string_view nonce, std::int64_t now, std::int64_t keepSeconds) override;

  // The schema version after migration.
  int SchemaVersion();

  class Connection;

private:
  SqliteStorage() = default;

  // A pooled connection, returned to the pool when the lease goes.
  class Lease {
  public:
    Lease(SqliteStorage& owner, Connection* connection) : _owner(owner), _connection(connection) {}
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() const { return *_connection; }
    Connection* operator->() const { return _connection; }

  private:
    SqliteStorage& _owner;
    Connection* _connection;
  };
  Lease Acquire();

  std::vector<std::unique_ptr<Connection>> _connections;
  std::vector<Connection*> _idle;
  std::mutex _mutex;
  // Writers of this process queue here rather than in SQLite's busy handler, which sleeps and
  // polls; the busy time-out still covers other processes (the admin commands).
  std::mutex _writeMutex;
  std::condition_variable _available;
  std::int64_t _nonceInserts = 0;
  std::atomic<std::int64_t> _onceCount{0};
};

}  // namespace iq_server
