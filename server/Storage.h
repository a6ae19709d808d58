#pragma once
// Where the server keeps players, balances, the money ledger, counters and withdrawals. The
// services only see this interface. SqliteStorage keeps it in one file for one server process;
// PostgresStorage in a PostgreSQL database that several server processes share.
//
// Every change happens inside Transact: the callback gets a StorageTx and returns None to commit or
// an error to roll everything back. Balances move only through StorageTx::Post, which writes the
// ledger row in the same transaction and refuses to take a balance below zero. Transact returns
// None only once the change is on disk: a reply that says a write happened may be sent then.
//
// Both backends hold the same guarantees, and a new kind of record (a notice, an outbox row) is
// added the same way to both: a migration step, StorageTx operations, a test of each in
// tests/server/StorageTest.cpp, which runs on both.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "server/ServerError.h"

namespace iq_server {

enum class Currency { Coin, Fen };

// "coin" or "fen".
const char* to_string(Currency currency);

// A player's invitation code: the account id moved up to eight digits or more (the client takes
// 8 to 14 digits that fit a 32-bit integer). Short to type and nothing secret: it is shared.
std::string InviteCodeOf(std::int64_t accountId);
// The account id an invitation code names; 0 for text that is no code.
std::int64_t AccountIdOfInviteCode(std::string_view code);

struct Account {
  std::int64_t id = 0;
  std::string secretHash;  // SHA-256 hex of the user secret; the secret itself is never stored
  std::string secretSeed;  // random; only with the server's own secret key does it give the secret back
  std::string deviceId;
  std::int64_t coins = 0;
  std::int64_t fen = 0;
  int strength = 0;
  int level = 1;  // the level the player is on (the next one to settle)
  int playerLayer = 0;
  bool banned = false;
  std::string nickname;
  std::string wechatId;   // the WeChat account bound to this player; "" for a guest
  std::string headImage;  // URL of the head image the server serves; "" for a guest
  std::string inviteCode;  // derived from the id, never stored
  std::int64_t invitedBy = 0;  // account id of the inviter, 0 for none
  std::int64_t createdAt = 0;
};

struct LedgerEntry {
  std::int64_t id = 0;
  std::int64_t accountId = 0;
  Currency currency = Currency::Coin;
  std::int64_t amount = 0;  // signed: credits above zero, debits below
  std::int64_t balanceAfter = 0;
  std::string reason;  // "level", "video red", "withdraw", ...
  std::string ref;     // what it belongs to ("level 12", "withdraw 7", ...)
  std::int64_t at = 0;
};

enum class WithdrawalStatus { Pending, Paid, Failed };

// "pending", "paid" or "failed".
const char* to_string(WithdrawalStatus status);

struct Withdrawal {
  std::int64_t id = 0;
  std::int64_t accountId = 0;
  int withDrawType = 0;
  int offerId = 0;
  // Unique per account and offer: "once", a day and a count ("20240601#1"), or the request id
  // for unlimited offers. A duplicate request finds its slot taken.
  std::string slot;
  std::string adKey;  // the ad request id that gated it; unique per account when not empty
  std::int64_t money = 0;  // fen paid out
  Currency spent = Currency::Fen;
  std::int64_t spentAmount = 0;  // what was taken from the balance (0 for granted payouts)
  WithdrawalStatus status = WithdrawalStatus::Pending;
  std::string payoutRef;  // the payout provider's reference once paid
  std::int64_t createdAt = 0;
  std::int64_t updatedAt = 0;
};

// A per-account number for one period ("" for ever, a day key for daily ones) and when it last
// changed: daily limits, cool-downs, progress.
struct Counter {
  std::int64_t value = 0;
  std::int64_t at = 0;  // 0 when never set
};

// The operations of one transaction. Any failed statement marks the transaction failed and the
// whole of it is rolled back.
class StorageTx {
public:
  virtual ~StorageTx() = default;

  // The account, read inside the transaction; it stays held until the transaction ends (another
  // transaction that loads or locks it waits).
  virtual std::optional<Account> LoadAccount(std::int64_t id) = 0;
  // Another player's account to show (a nickname in a ranking), read without holding it: nothing
  // may be decided or written from it.
  virtual std::optional<Account> PeekAccount(std::int64_t id) = 0;
  // Holds the account for the rest of the transaction, as LoadAccount does, without reading it;
  // false when there is no such account. Every command holds its player first, so two commands of
  // one player never interleave, on one server process or several.
  virtual bool LockAccount(std::int64_t id) = 0;
  // Stores the progress fields (level, strength, layer, nickname, invitedBy); never balances.
  virtual bool SaveProgress(const Account& account) = 0;
  // A new account from the secret's hash and seed and the device id of `fields`; nullopt when the
  // hash is taken.
  virtual std::optional<Account> CreateAccount(const Account& fields, std::int64_t now) = 0;
  // Binds a WeChat account and its profile to `accountId`; a binding it had to another player
  // moves here (a player who reinstalled logs in again with the same WeChat). An empty
  // `wechatId` unbinds and clears the profile.
  virtual bool BindWeChat(std::int64_t accountId, std::string_view wechatId, std::string_view nickname,
                          std::string_view headImage) = 0;
  // Binds the player to the device its requests must come from.
  virtual bool BindDevice(std::int64_t accountId, std::string_view deviceId) = 0;
  // Moves a balance by `amount` and writes the ledger row; false (nothing changed) when the
  // balance would go below zero or past the 64-bit range, or the account is missing.
  virtual bool Post(std::int64_t accountId, Currency currency, std::int64_t amount, std::string_view reason,
                    std::string_view ref, std::int64_t now) = 0;
  virtual Counter GetCounter(std::int64_t accountId, std::string_view name, std::string_view period) = 0;
  virtual bool SetCounter(std::int64_t accountId, std::string_view name, std::string_view period, std::int64_t value,
                          std::int64_t now) = 0;
  // Adds a withdrawal; its id, or nullopt when its slot or ad key is already taken.
  virtual std::optional<std::int64_t> InsertWithdrawal(const Withdrawal& withdrawal) = 0;
  virtual bool SetWithdrawalStatus(std::int64_t id, WithdrawalStatus status, std::string_view payoutRef,
                                   std::int64_t now) = 0;
  // Withdrawals of the account for one offer kind (0: all), newest first.
  virtual std::vector<Withdrawal> Withdrawals(std::int64_t accountId, int withDrawType, int limit) = 0;
  // Paid withdrawals of every account, newest first (rankings and barrage).
  virtual std::vector<Withdrawal> RecentWithdrawals(int limit) = 0;
  // Marks `key` used (one-time codes, request ids); false when it was used before. Keys are
  // remembered for at least ten minutes, in the same memory as the request nonces.
  virtual bool UseOnce(std::string_view key, std::int64_t now) = 0;
};

class Storage {
public:
  using TxBody = std::function<ServerError(StorageTx&)>;

  virtual ~Storage() = default;

  // Runs `body` in one write transaction, all or nothing; commits when it returns None and
  // returns once the commit is durable. Returns the body's error, or Storage when the database
  // failed. The body works through its StorageTx only; an exception it throws rolls back and
  // passes on. A backend may run the body more than once (a conflict with another process
  // retried): it must change nothing but through the StorageTx and its own results.
  virtual ServerError Transact(const TxBody& body) = 0;

  // A new account for a user secret's hash (one transaction around StorageTx::CreateAccount).
  virtual std::optional<Account> CreateAccount(std::string_view secretHash, std::string_view deviceId,
                                               std::int64_t now) = 0;
  virtual std::optional<Account> FindAccount(std::int64_t id) = 0;
  virtual std::optional<Account> FindAccountByHash(std::string_view secretHash) = 0;
  virtual std::optional<Account> FindAccountByInviteCode(std::string_view code) = 0;
  // Accounts by id, at most `limit`.
  virtual std::vector<Account> ListAccounts(int limit) = 0;
  // The newest ledger rows of an account, at most `limit`.
  virtual std::vector<LedgerEntry> Ledger(std::int64_t accountId, int limit) = 0;
  // Sum of the ledger rows of an account and currency (equals the balance when all is well).
  virtual std::int64_t LedgerSum(std::int64_t accountId, Currency currency) = 0;
  // Recent paid withdrawals of every account, newest first (rankings and barrage).
  virtual std::vector<Withdrawal> RecentWithdrawals(int limit) = 0;
  virtual bool SetBanned(std::int64_t accountId, bool banned) = 0;
  // The schema version after migration.
  virtual int SchemaVersion() = 0;

  // Records a request id; false when it was recorded before (a replay). Ids older than
  // `keepSeconds` are forgotten.
  virtual bool RememberNonce(std::string_view nonce, std::int64_t now, std::int64_t keepSeconds) = 0;
};

}  // namespace iq_server
