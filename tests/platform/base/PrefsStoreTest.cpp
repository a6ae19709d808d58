#include "platform/base/PrefsStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "support/ScratchDir.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

using platform::LogLevel;
using platform::PrefsStore;

namespace {

using Value = std::variant<int, float, std::string>;

void Set(PrefsStore& store, const std::string& key, const Value& value) {
  if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
  else if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  else store.SetString(key, std::get<std::string>(value));
}

// Reads `key` as the kind of `expected` and compares (a NaN equals a NaN here).
void ExpectStored(const PrefsStore& store, const std::string& key, const Value& expected) {
  SCOPED_TRACE("key '" + key + "'");
  EXPECT_TRUE(store.HasKey(key));
  if (auto* i = std::get_if<int>(&expected)) {
    EXPECT_EQ(store.GetInt(key, 12345), *i);
  } else if (auto* f = std::get_if<float>(&expected)) {
    float got = store.GetFloat(key, 12345.0f);
    if (std::isnan(*f)) EXPECT_TRUE(std::isnan(got)) << got;
    else EXPECT_EQ(got, *f);
  } else {
    EXPECT_EQ(store.GetString(key, "fallback"), std::get<std::string>(expected));
  }
}

// A child process that runs `body` and reports through its exit code; returns the wait status.
int RunInChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Kills and reaps a child process that a failed assertion would otherwise leave running.
struct ChildGuard {
  pid_t pid;
  ~ChildGuard() { Kill(); }
  // Kills the child now; returns its wait status.
  int Kill() {
    int status = 0;
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      pid = -1;
    }
    return status;
  }
};

class PrefsStoreTest : public ::testing::Test {
protected:
  std::string DbPath() const { return _dir.File("prefs.sqlite3"); }
  ScratchDir _dir;
};

// [SECTION] Values and kinds

TEST_F(PrefsStoreTest, ValuesOfEveryKindSurviveCloseAndReopen) {
  const std::pair<std::string, Value> cases[] = {
      {"int.zero", 0},
      {"int.negative", -1},
      {"int.min", INT_MIN},
      {"int.max", INT_MAX},
      {"float.half", 0.5f},
      {"float.tiny", std::numeric_limits<float>::denorm_min()},
      {"float.huge", -std::numeric_limits<float>::max()},
      {"float.infinity", std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"string.empty", std::string()},
      {"string.chinese", std::string("一箭双雕")},
      {"string.json", std::string(R"({"coins":12,"name":"O'Brien"})")},
      {"string.long", std::string(200000, 'x')},
      {"", std::string("the empty key is a key like any other")},
      {"'; DROP TABLE prefs; --", 7},
      {"key \"with\" 'quotes'", std::string("'); DELETE FROM prefs; --")},
      {"?1 %_ * \\", 1.25f},
      {"成语.level", 42},
  };
  {
    PrefsStore store = PrefsStore::Open(DbPath());
    ASSERT_TRUE(store.IsPersistent());
    for (const auto& [key, value] : cases) Set(store, key, value);
    for (const auto& [key, value] : cases) ExpectStored(store, key, value);
  }
  PrefsStore reopened = PrefsStore::Open(DbPath());
  ASSERT_TRUE(reopened.IsPersistent());
  for (const auto& [key, value] : cases) ExpectStored(reopened, key, value);
}

TEST_F(PrefsStoreTest, GetOfAnotherKindGivesTheFallback) {
  PrefsStore store = PrefsStore::Open(DbPath());
  store.SetInt("i", 3);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "7");
  // Each getter is asked with its fallback: -9, -9.5 and "fb".
  struct Case {
    const char* key;
    bool has;
    int asInt;
    float asFloat;
    const char* asString;
  };
  const Case cases[] = {
      {"i", true, 3, -9.5f, "fb"},
      {"f", true, -9, 2.5f, "fb"},
      {"s", true, -9, -9.5f, "7"},
      {"absent", false, -9, -9.5f, "fb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.HasKey(c.key), c.has);
    EXPECT_EQ(store.GetInt(c.key, -9), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -9.5f), c.asFloat);
    EXPECT_EQ(store.GetString(c.key, "fb"), c.asString);
  }
}

TEST_F(PrefsStoreTest, SetOfAnotherKindReplacesTheValueAndItsKind) {
  {
    PrefsStore store = PrefsStore::Open(DbPath());
    store.SetInt("level", 3);
    store.SetString("level", "three");
  }
  PrefsStore store = PrefsStore::Open(DbPath());
  EXPECT_EQ(store.GetInt("level", -1), -1);
  EXPECT_EQ(store.GetString("level"), "three");
}

TEST_F(PrefsStoreTest, DeletedKeysStayDeletedAfterReopen) {
  {
    PrefsStore store = PrefsStore::Open(DbPath());
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");
    store.DeleteKey("b");
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("b"));
  }
  {
    PrefsStore store = PrefsStore::Open(DbPath());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("c"), "3");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("after", 5);
  }
  PrefsStore store = PrefsStore::Open(DbPath());
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("after"), 5);
}

TEST_F(PrefsStoreTest, WriteIsCommittedBeforeItReturns) {
  PrefsStore writer = PrefsStore::Open(DbPath());
  writer.SetString("token", "abc");
  // A second connection sees the value while the writer is still open.
  PrefsStore reader = PrefsStore::Open(DbPath());
  EXPECT_EQ(reader.GetString("token"), "abc");
}

TEST_F(PrefsStoreTest, InMemoryStoreKeepsValuesAndTouchesNoFile) {
  platform::Log::Capture log;
  PrefsStore store = PrefsStore::InMemory();
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(std::filesystem::is_empty(_dir.Path()));
}

// [SECTION] Files that cannot be used

// A store over a file we cannot reach logs one error naming the file and why, then works in memory
// without further complaint and leaves the file as it found it. (Damaged files are moved aside.)
TEST_F(PrefsStoreTest, UnusableFileFallsBackToMemoryWithOneError) {
  struct Case {
    const char* name;
    std::function<std::string()> prepare;  // returns the path to open
    const char* reason;                    // part of the logged reason
  };
  const Case cases[] = {
      {"folder is a file",
       [&] {
         ScratchDir::Write(_dir.File("plain"), "x");
         return _dir.File("plain/prefs.sqlite3");
       },
       "Not a directory"},
      {"folder is missing", [&] { return _dir.File("missing/prefs.sqlite3"); }, "No such file"},
      {"path is a folder",
       [&] {
         std::filesystem::create_directory(_dir.File("folder"));
         return _dir.File("folder");
       },
       "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = c.prepare();
    std::string before = ScratchDir::Read(path);

    platform::Log::Capture log;
    PrefsStore store = PrefsStore::Open(path);
    store.SetInt("coins", 3);
    store.SetString("name", "x");
    store.DeleteKey("name");
    store.DeleteAll();
    store.SetFloat("volume", 0.5f);

    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(store.HasKey("coins"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(path)) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0].text;
    EXPECT_EQ(ScratchDir::Read(path), before);
  }
}

// A file whose contents are damaged would keep every later run from saving: it is moved aside with
// the time in its name, one error says so, and a fresh store saves from then on. Damage SQLite
// recovers from by itself (a broken write-ahead log, an empty file) keeps the file and its values.
TEST_F(PrefsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreSavesAgain) {
  // A store of many rows, closed cleanly so everything is in the main file.
  auto makeStore = [&](const std::string& path) {
    PrefsStore store = PrefsStore::Open(path);
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  };
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
    bool movedAside;
    const char* reason;  // part of the logged reason when moved aside
  };
  const Case cases[] = {
      {"garbage",
       [](const std::string& path) {
         std::string garbage;
         for (int i = 0; i < 200; ++i) garbage += "this is a save from another game\n";
         ScratchDir::Write(path, garbage);
       },
       true, "not a database"},
      {"truncated",
       [&](const std::string& path) {
         makeStore(path);
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
       },
       true, "malformed"},
      {"overwritten pages",
       [&](const std::string& path) {
         makeStore(path);
         // Page 1 is the schema; page 2 is the root of the prefs table.
         std::string bytes = ScratchDir::Read(path);
         bytes.replace(4096, 8192, std::string(8192, '\xff'));
         ScratchDir::Write(path, bytes);
       },
       true, "malformed"},
      {"empty file", [](const std::string& path) { ScratchDir::Write(path, ""); }, false, ""},
      {"damaged write-ahead log",
       [&](const std::string& path) {
         makeStore(path);
         ScratchDir::Write(path + "-wal", std::string(5000, '\x5a'));
       },
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    c.damage(path);
    const std::string before = ScratchDir::Read(path);
    {
      platform::Log::Capture log;
      PrefsStore store = PrefsStore::Open(path);
      EXPECT_TRUE(store.IsPersistent());
      store.SetInt("coins", 7);
      std::vector<std::string> asides;
      for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0) asides.push_back(e.path());
      if (c.movedAside) {
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_EQ(ScratchDir::Read(asides[0]), before);  // kept whole for recovery by hand
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(path)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(asides[0])) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0].text;
        EXPECT_FALSE(store.HasKey("key1"));
      } else {
        EXPECT_TRUE(asides.empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
      }
    }
    // The next run reads what this one saved.
    EXPECT_EQ(PrefsStore::Open(path).GetInt("coins"), 7);
  }
}

// The damaged write-ahead log case above keeps the rows of the main file.
TEST_F(PrefsStoreTest, DamagedWriteAheadLogKeepsTheValuesOfTheMainFile) {
  { PrefsStore::Open(DbPath()).SetInt("checkpointed", 1); }
  ScratchDir::Write(DbPath() + "-wal", std::string(5000, '\x5a'));
  platform::Log::Capture log;
  PrefsStore store = PrefsStore::Open(DbPath());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("checkpointed"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefsStoreTest, FileLockedByAnotherProcessFallsBackToMemoryWithOneError) {
  { PrefsStore::Open(DbPath()).SetInt("coins", 1); }
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t pid = fork();
  if (pid == 0) {
    // Holds a write lock over the whole file until the parent closes `release`.
    close(ready[0]);
    close(release[1]);
    int fd = open(DbPath().c_str(), O_RDWR);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    bool locked = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0;
    char c = locked ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    (void)!read(release[0], &c, 1);
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');

  {
    platform::Log::Capture log;
    PrefsStore store = PrefsStore::Open(DbPath());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, DbPath()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "locked"));
  }
  close(release[1]);
  close(ready[0]);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(PrefsStore::Open(DbPath()).GetInt("coins"), 1);
}

// [SECTION] Durability

// The child writes as fast as it can and tells the parent after each completed write; the parent
// kills it at an arbitrary point. Every write it was told about must be there, and the value that
// was being overwritten when the kill came must be one whole value.
TEST_F(PrefsStoreTest, CompletedWritesSurviveAKilledProcess) {
  constexpr int kAcknowledged = 300;
  auto lastValue = [](int i) { return std::string(3000 + i, static_cast<char>('a' + i % 26)); };
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  ChildGuard child{fork()};
  if (child.pid == 0) {
    close(acks[0]);
    PrefsStore store = PrefsStore::Open(DbPath());
    for (int i = 0;; ++i) {
      store.SetInt("n" + std::to_string(i), i);
      store.SetString("last", lastValue(i));
      if (write(acks[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  close(acks[1]);
  int acknowledged = -1;
  for (int i = 0; i < kAcknowledged; ++i) ASSERT_EQ(read(acks[0], &acknowledged, sizeof acknowledged), 4);
  int status = child.Kill();
  close(acks[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  // The child never closed the store (a clean close folds the log into the file and removes it).
  EXPECT_TRUE(std::filesystem::exists(DbPath() + "-wal"));

  PrefsStore store = PrefsStore::Open(DbPath());
  ASSERT_TRUE(store.IsPersistent());
  for (int i = 0; i <= acknowledged; ++i) ASSERT_EQ(store.GetInt("n" + std::to_string(i), -1), i) << i;
  std::string last = store.GetString("last");
  ASSERT_GE(last.size(), lastValue(acknowledged).size());
  EXPECT_EQ(last, lastValue(static_cast<int>(last.size()) - 3000));
}

TEST_F(PrefsStoreTest, FailedWriteIsLoggedAndKeptForTheRunOnly) {
  std::string big(4 << 20, 'b');
  int status = RunInChild([&] {
    PrefsStore store = PrefsStore::Open(DbPath());
    store.SetString("small", "kept");
    // The file may not grow past 1 MiB from here on, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {1 << 20, 1 << 20};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    platform::Log::Capture log;
    store.SetString("big", big);
    if (log.Count(LogLevel::Error) != 1) return 11;
    if (!log.Contains(LogLevel::Error, "cannot save 'big'")) return 12;
    if (!log.Contains(LogLevel::Error, DbPath())) return 13;
    if (store.GetString("big") != big) return 14;
    if (store.GetString("small") != "kept") return 15;
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);

  PrefsStore store = PrefsStore::Open(DbPath());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetString("small"), "kept");
  EXPECT_FALSE(store.HasKey("big"));
}

// [SECTION] The default store

TEST_F(PrefsStoreTest, DefaultStoreLivesInTheDataFolderUnlessPointedElsewhere) {
  platform::Paths::SetPersistentDataPath(_dir.File("data"));
  PrefsStore::ResetDefault();
  EXPECT_EQ(PrefsStore::Default().Path(), _dir.File("data/prefs.sqlite3"));
  EXPECT_TRUE(PrefsStore::Default().IsPersistent());
  PrefsStore::Default().SetInt("launches", 1);

  PrefsStore::SetDefaultPath(_dir.File("other.sqlite3"));
  EXPECT_EQ(PrefsStore::Default().Path(), _dir.File("other.sqlite3"));
  EXPECT_FALSE(PrefsStore::Default().HasKey("launches"));

  PrefsStore::ResetDefault();
  EXPECT_EQ(PrefsStore::Default().GetInt("launches"), 1);

  PrefsStore::ResetDefault();
  platform::Paths::SetPersistentDataPath("");
}

}  // namespace
