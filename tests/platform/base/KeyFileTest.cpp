/*
 * Checks what happens to a key file at start, depending on what is on disk. Load calls
 * KeyFile::LoadOrCreate with one callback that reads a key from text and one that makes new text,
 * and `key` and `made` record what they did. A missing file is made and a good one is read. A
 * damaged one is replaced only while the database is empty; otherwise the load fails and leaves
 * the file alone.
 */
#include "platform/base/KeyFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"
#include "support/ScratchDir.h"

namespace platform {
namespace {

// A key file of this test holds "KEY:" and the key.
class KeyFileTest : public ::testing::Test {
protected:
  // The hook is set through a static call, so it would outlast the test, and its lambda refers to
  // locals of the test that are gone by then.
  void TearDown() override { AtomicFile::SetFaultHookForTests({}); }

  // Clears `key` first, so that a key from an earlier load cannot pass for this one. Only the
  // reading callback sets it, so a key after Made or Replaced shows that the new text went through
  // that callback too. Keys are numbered: the first is "KEY:1" in the file and "1" in `key`.
  Result<KeyFile::Outcome> Load() {
    key.clear();
    return KeyFile::LoadOrCreate(
        {path, "test key file", {database}},
        [this](const std::string& text) -> Result<void> {
          if (text.rfind("KEY:", 0) != 0) return Error{"has no KEY: at its start"};
          key = text.substr(4);
          return {};
        },
        [this]() -> Result<std::string> { return "KEY:" + std::to_string(++made); });
  }
  // Names in the folder that start with `prefix`.
  int CountStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
  }

  ScratchDir dir;
  std::string path = dir.File("keys.json");
  std::string database = dir.File("game.db");
  std::string key;
  int made = 0;
};

TEST_F(KeyFileTest, AMissingFileIsMadeOnceAndReadOnEveryLaterStart) {
  auto first = Load();
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(*first, KeyFile::Outcome::Made);
  EXPECT_EQ(key, "1");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // With data in the database, a good key file must still load as usual and the maker must not run
  // again.
  ScratchDir::Write(database, "accounts");
  auto again = Load();
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(*again, KeyFile::Outcome::Loaded);
  EXPECT_EQ(key, "1");
  EXPECT_EQ(made, 1);
}

TEST_F(KeyFileTest, ADamagedFileIsReplacedWhileNothingWasMadeWithItAndStopsStartOnceSomethingWas) {
  struct Case {
    const char* what;
    const char* text;
    const char* problem;
    bool keptAside;
  };
  // "blank" counts as empty in the message but still has bytes, so it is kept aside; the file of
  // zero bytes has nothing to keep.
  const Case cases[] = {
      {"empty", "", "is empty", false},
      {"blank", "\n  \n", "is empty", true},
      {"garbage", "\x01\x02 not a key", "does not read (has no KEY: at its start)", true},
      {"cut short", "KE", "does not read (has no KEY: at its start)", true},
  };
  for (const Case& c : cases) {
    for (const char* dbText : {"", "accounts"}) {
      const bool inUse = *dbText != '\0';
      SCOPED_TRACE(Cat(c.what, inUse ? ", database with data" : ", empty database"));
      // Starts from a new folder each time, or the .broken- files of earlier cases would be
      // counted below.
      std::filesystem::remove_all(dir.Path());
      std::filesystem::create_directories(dir.Path());
      ScratchDir::Write(path, c.text);
      ScratchDir::Write(database, dbText);
      made = 0;
      Log::Capture log;
      auto r = Load();
      if (inUse) {
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find(Cat("test key file '", path, "' ", c.problem)), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(Cat("'", database, "' was made with the key")), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("Restore the key file from a backup"), std::string::npos) << r.error();
        EXPECT_EQ(ScratchDir::Read(path), c.text);  // never a silent new key
        EXPECT_EQ(made, 0);
      } else {
        ASSERT_TRUE(r) << r.error();
        EXPECT_EQ(*r, KeyFile::Outcome::Replaced);
        EXPECT_EQ(key, "1");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, Cat("test key file '", path, "' ", c.problem)));
        EXPECT_EQ(CountStartingWith("keys.json.broken-"), c.keptAside ? 1 : 0);
      }
    }
  }
}

TEST_F(KeyFileTest, AFailedFirstWriteLeavesNoFileAndTheNextStartMakesOne) {
  for (AtomicFile::Step failing : {AtomicFile::Step::Write, AtomicFile::Step::Sync, AtomicFile::Step::Rename}) {
    // Removes the file that the previous round's second load made; with it in place the load would
    // not have to write.
    std::filesystem::remove(path);
    bool failed = false;
    AtomicFile::SetFaultHookForTests([&](const std::string&, AtomicFile::Step step) {
      // Returning 0 lets a step go ahead and an errno value makes it fail. `failed` limits this to
      // one failure, so the second load succeeds with the hook still set.
      if (step != failing || failed) return 0;
      failed = true;
      return ENOSPC;
    });
    auto first = Load();
    ASSERT_FALSE(first);
    EXPECT_NE(first.error().find(path), std::string::npos) << first.error();
    EXPECT_FALSE(std::filesystem::exists(path));
    auto next = Load();
    ASSERT_TRUE(next) << next.error();
    EXPECT_EQ(*next, KeyFile::Outcome::Made);
    EXPECT_EQ(CountStartingWith("keys.json.tmp"), 0);
  }
}

}  // namespace
}  // namespace platform
