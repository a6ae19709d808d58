#pragma once
// Storage in one SQLite file: WAL journal, foreign keys, the schema migrated in code
// (PRAGMA user_version), every statement prepared and cached per connection.
//
// Writes go through one writer connection, one group at a time: the caller that finds the writer
// free takes every transaction waiting in the queue as one group: one BEGIN, each body inside a
// savepoint of its own (a body that fails rolls back to it, alone), one COMMIT, then, with the
// writer already free for the next group, one sync of the write-ahead log for the whole group,
// and only then wakes the callers. So every reply waits for its write to be on disk (what
// synchronous = FULL gives, which the writer falls back to when it cannot sync the log itself),
// and the cost of the sync is shared by everyone waiting. Reads outside transactions come from a
// small pool of connections beside it.
// sqlite3.h stays inside SqliteStorage.cpp.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "server/Storage.h"

namespace iq_server {

class SqliteStorage final : public Storage {
public:
  // Opens (creating when missing) and migrates the database at `path`; `connections` is the size
  // of the reading pool (at least 1), beside the writer's own.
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

  int SchemaVersion() override;
  // Transactions committed and groups they were committed in, since opening (benchmarks read it).
  std::int64_t CommittedTransactions() const { return _committed; }
  std::int64_t CommittedGroups() const { return _groups; }
  // Transactions waiting for the writer now (tests watch a group form).
  size_t QueuedTransactions();

  class Connection;

private:
  SqliteStorage() = default;
  struct Job;
  void RunGroup(std::vector<Job*>& group);
  void SyncLogOurselves(const std::string& path);
  bool SyncLog();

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
  std::condition_variable _available;

  // The writer: its connection and its queue. Writers of this process queue here rather than in
  // SQLite's busy handler, which sleeps and polls; the busy time-out still covers other processes
  // (the admin commands).
  std::unique_ptr<Connection> _writer;
  std::mutex _queueMutex;
  std::deque<Job*> _queue;
  bool _writing = false;  // a caller runs a group on the writer connection now
  int _logFd = -1;        // the write-ahead log, synced by the callers (-1: the commits sync it)
  std::atomic<std::int64_t> _committed{0};
  std::atomic<std::int64_t> _groups{0};
  std::int64_t _onceCount = 0;  // the writer's alone
};

}  // namespace iq_server
