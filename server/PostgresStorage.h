#pragma once
// Storage in a PostgreSQL database (libpq, included by PostgresStorage.cpp alone), for more than
// one server process: players, nonces and ledgers live in the database, nothing in the process.
// The same schema steps as SqliteStorage, the same ledger and the same guarantees:
// - every transaction holds its player's account row (SELECT ... FOR UPDATE) before it reads or
//   writes anything of that player, so two commands of one player never interleave, whichever
//   processes they reach;
// - a balance moves only in one UPDATE that refuses to go below zero or past the 64-bit range;
// - a withdrawal slot, an ad key and a nonce are unique keys, inserted with ON CONFLICT DO NOTHING,
//   so of two racing copies exactly one is recorded;
// - commits are synchronous (synchronous_commit = on for every connection): a commit has
//   returned only once it is on disk. PostgreSQL flushes the commits of concurrent transactions
//   together, which is our group commit here;
// - a transaction that deadlocks with another or loses a race on a unique key is rolled back and
//   run again, a few times at most.
//
//   auto storage = PostgresStorage::Open("postgresql://iq@127.0.0.1:5432/iq", 16);

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "server/Storage.h"

namespace iq_server {

class PostgresStorage final : public Storage {
public:
  // Connects `connections` times (at least 1) to the database `url` names and migrates its
  // schema (one process at a time, under an advisory lock).
  static platform::Result<std::unique_ptr<PostgresStorage>> Open(const std::string& url, int connections = 8);
  ~PostgresStorage() override;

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
  // Transactions run again after a conflict with another one, since opening.
  std::int64_t Retries() const { return _retries; }

  class Connection;

private:
  PostgresStorage() = default;

  class Lease {
  public:
    Lease(PostgresStorage& owner, Connection* connection) : _owner(owner), _connection(connection) {}
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() const { return *_connection; }
    Connection* operator->() const { return _connection; }

  private:
    PostgresStorage& _owner;
    Connection* _connection;
  };
  Lease Acquire();
  void PruneNonces(Connection& c, std::int64_t before);

  std::string _url;
  std::vector<std::unique_ptr<Connection>> _connections;
  std::vector<Connection*> _idle;
  std::mutex _mutex;
  std::condition_variable _available;
  std::atomic<std::int64_t> _retries{0};
  std::atomic<std::int64_t> _commits{0};
};

}  // namespace iq_server
