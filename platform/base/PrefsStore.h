#pragma once
// The player preference store: ints, floats and strings by key, kept in one SQLite file.
//
// Every write is committed before it returns, in its own transaction, so a value is either wholly
// saved or not at all, and a write that has returned survives the process being killed. Reads are
// served from memory: the whole (small) table is loaded at open.
//
// A store never fails its caller. A file whose contents are damaged (not a database, truncated,
// overwritten pages) is moved aside to "<file>.damaged-<UTC time>" and a fresh store is started,
// with one error line, so the player loses at most what the damaged file held and saves again.
// One that cannot be opened for any other reason (missing folder, locked, read-only) logs one error
// and keeps values in memory for the run; a write that fails later (disk full) logs and keeps the
// value in memory.
// A store is used from the main thread only.

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class PrefsStore {
public:
  // Opens or creates the SQLite file at `path` (its folder must exist); a damaged file is moved
  // aside and replaced. On failure the store works in memory and one error naming the path and the
  // reason is logged.
  static PrefsStore Open(const std::string& path);
  // A store that never touches a file (for tests and tools). Logs nothing.
  static PrefsStore InMemory();

  // Movable, not copyable; a moved-from store may only be assigned to or destroyed.
  PrefsStore(PrefsStore&&) noexcept;
  PrefsStore& operator=(PrefsStore&&) noexcept;
  ~PrefsStore();

  // Stores `value` under `key`, replacing whatever kind was there.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // The value under `key`, or `fallback` when the key is absent or holds another kind.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  // True when `key` holds a value of any kind.
  bool HasKey(std::string_view key) const;
  // Removes `key` (nothing happens when it is absent).
  void DeleteKey(std::string_view key);
  // Removes every key.
  void DeleteAll();

  // True when writes reach the file; false for a store working in memory.
  bool IsPersistent() const;
  // The file this store was opened at (empty for InMemory()).
  const std::string& Path() const;

  // The process-wide store, opened on first use at SetDefaultPath's path, else at
  // Paths::PersistentDataPath()/prefs.sqlite3. The reference lives until SetDefaultPath/ResetDefault.
  static PrefsStore& Default();
  // Closes the default store; the next Default() opens `path`.
  static void SetDefaultPath(const std::string& path);
  // Closes the default store and forgets SetDefaultPath; the next Default() opens the usual file.
  static void ResetDefault();

private:
  struct Impl;
  explicit PrefsStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
