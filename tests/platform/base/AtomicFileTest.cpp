/*
 * Checks that AtomicFile replaces, creates and moves files without leaving half-written results.
 * Each test works in its own scratch folder and compares both the file's text and the complete
 * folder listing, so a forgotten temporary file fails it. Failures are injected through a static
 * hook, which is shared by the whole process and therefore cleared after every test.
 */
#include "platform/base/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "support/ScratchDir.h"

namespace platform {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
  // The hook outlives the test object, and the failure test's lambda refers to a loop variable, so
  // it has to be removed before another test writes a file.
  void TearDown() override { AtomicFile::SetFaultHookForTests({}); }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
    // Directory iteration has no defined order; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
  }
  ScratchDir dir;
};

TEST_F(AtomicFileTest, WriteReplacesTheFileWholeReadableByItsOwnerOnly) {
  const std::string path = dir.File("device.json");
  // The old text is longer on purpose: writing over it in place without truncating would leave its
  // tail behind. The 0644 mode set next shows that the result's 0600 does not come from the old
  // file.
  ScratchDir::Write(path, "old text that is longer than the new one");
  ::chmod(path.c_str(), 0644);
  ASSERT_TRUE(AtomicFile::Write(path, "new"));
  EXPECT_EQ(ScratchDir::Read(path), "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(Names(), std::vector<std::string>{"device.json"});  // no temporary file is left
}

// The result has two layers: the outer one says whether the call worked, the inner bool whether
// this call made the file. Finding an existing file is a success holding false, not an error.
TEST_F(AtomicFileTest, CreateMakesAFileOnceAndLeavesAnExistingOneAlone) {
  const std::string path = dir.File("keys.json");
  auto made = AtomicFile::Create(path, "first");
  ASSERT_TRUE(made) << made.error();
  EXPECT_TRUE(*made);
  auto again = AtomicFile::Create(path, "second");
  ASSERT_TRUE(again) << again.error();
  EXPECT_FALSE(*again);
  EXPECT_EQ(ScratchDir::Read(path), "first");
  EXPECT_EQ(Names(), std::vector<std::string>{"keys.json"});
}

TEST_F(AtomicFileTest, AFailureAtAnyStepLeavesTheOldFileOrNoneAndNoTemporaryFile) {
  struct Case {
    AtomicFile::Step step;
    int err;
    const char* reason;
  };
  const Case cases[] = {
      {AtomicFile::Step::Open, EACCES, "cannot be created: Permission denied"},
      {AtomicFile::Step::Write, ENOSPC, "cannot be written: No space left on device"},
      {AtomicFile::Step::Sync, EIO, "cannot be synced: Input/output error"},
      {AtomicFile::Step::Rename, EXDEV, "cannot be put in place"},
  };
  for (const Case& c : cases) {
    // The hook returns the errno to pretend at a step, or 0 to let the step go ahead. Each case
    // thus fails at exactly one step, after the earlier ones have really run.
    AtomicFile::SetFaultHookForTests([&c](const std::string&, AtomicFile::Step step) { return step == c.step ? c.err : 0; });
    const std::string kept = dir.File("kept.json");
    ScratchDir::Write(kept, "old");
    auto replaced = AtomicFile::Write(kept, "new");
    ASSERT_FALSE(replaced) << c.reason;
    // The message must name the target path as well as the step that failed.
    EXPECT_NE(replaced.error().find(kept), std::string::npos) << replaced.error();
    EXPECT_NE(replaced.error().find(c.reason), std::string::npos) << replaced.error();
    EXPECT_EQ(ScratchDir::Read(kept), "old");

    const std::string fresh = dir.File("fresh.json");
    // Create must pass through the same four steps, since the same hook has to make it fail too.
    EXPECT_FALSE(AtomicFile::Create(fresh, "new")) << c.reason;
    EXPECT_FALSE(std::filesystem::exists(fresh)) << c.reason;
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.json"}) << c.reason;
  }
}

TEST_F(AtomicFileTest, TemporaryFilesOfAKilledWriterAreSweptAndThoseOfALiveOneKept) {
  // A child that exits at once and is then reaped supplies a pid that was real but no longer runs.
  // It leaves through _exit so that it runs neither the rest of the tests nor the parent's exit
  // handlers.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // now a pid with no process
  const std::string path = dir.File("sdk_keys.json");
  // Temporary names are the target path, ".tmp-", the writer's pid and a number. The live one uses
  // this process's own pid, which is certain to be running.
  const std::string dead = Cat(path, ".tmp-", child, "-0");
  const std::string live = Cat(path, ".tmp-", ::getpid(), "-999");
  const std::string other = dir.File("other.json.tmp-1-0");
  for (const std::string& p : {dead, live, other}) ScratchDir::Write(p, "half a key");
  // The sweep happens as part of an ordinary write to the same path.
  ASSERT_TRUE(AtomicFile::Write(path, "key"));
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(other));  // another file's
}

TEST_F(AtomicFileTest, MoveAsideKeepsEachDamagedFileUnderItsOwnTimedName) {
  const std::string path = dir.File("prefs.sqlite3");
  std::vector<std::string> asides;
  // Both rounds run back to back, so the names must differ even when the two moves happen almost
  // at the same moment.
  for (const char* text : {"first damage", "second damage"}) {
    ScratchDir::Write(path, text);
    auto aside = AtomicFile::MoveAside(path, "damaged");
    ASSERT_TRUE(aside) << aside.error();
    // Calling rfind with position 0 and expecting 0 tests for a prefix.
    EXPECT_EQ(aside->rfind(path + ".damaged-2", 0), 0u) << *aside;  // the year, in UTC
    EXPECT_EQ(ScratchDir::Read(*aside), text);
    EXPECT_FALSE(std::filesystem::exists(path));
    asides.push_back(*aside);
  }
  EXPECT_NE(asides[0], asides[1]);
  EXPECT_EQ(ScratchDir::Read(asides[0]), "first damage");
  // Moving a file that does not exist is reported as a failure.
  EXPECT_FALSE(AtomicFile::MoveAside(dir.File("missing"), "damaged"));
}

}  // namespace
}  // namespace platform
