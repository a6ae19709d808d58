/*
 * Checks where the persistent data folder ends up and how path parts are joined. The folder comes
 * from the override, then XDG_DATA_HOME, then HOME, and it must exist once PersistentDataPath has
 * returned it. The override and the environment belong to the whole process, so the fixture clears
 * the one and EnvOverride restores the other. Join only tidies slashes, while SafeJoin gives no
 * path at all for a name it refuses.
 */
#include "platform/base/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/Log.h"
#include "support/ScratchDir.h"

using platform::Paths;

namespace {

// Sets or clears an environment variable for the life of the object, then puts the old value back.
class EnvOverride {
public:
  EnvOverride(const char* name, std::optional<std::string> value) : _name(name) {
    // Copies the old value before setenv runs, since the pointer from getenv may not stay valid
    // after the change.
    if (const char* old = getenv(name)) _old = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~EnvOverride() {
    if (_old) setenv(_name, _old->c_str(), 1);
    else unsetenv(_name);
  }

private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* _name;
  // Without a value when the variable was unset before, so the destructor unsets it again and does
  // not leave it set but empty.
  std::optional<std::string> _old;
};

class PathsTest : public ::testing::Test {
protected:
  // An empty path means no override.
  void TearDown() override { Paths::SetPersistentDataPath(""); }
  ScratchDir _dir;
};

// [SECTION] The persistent data folder

struct DataFolderCase {
  const char* name;
  const char* overrideDir;  // under the scratch folder; null for none
  const char* xdg;          // "@" prefix: under the scratch folder; null: unset
  const char* expected;     // under the scratch folder
};

TEST_F(PathsTest, DataFolderFollowsOverrideThenXdgThenHomeAndIsCreated) {
  const DataFolderCase cases[] = {
      {"override wins over XDG", "custom", "@xdg", "custom"},
      {"absolute XDG", nullptr, "@xdg", "xdg/idiom-quiz"},
      {"relative XDG is ignored", nullptr, "relative/xdg", "home/.local/share/idiom-quiz"},
      {"empty XDG is ignored", nullptr, "", "home/.local/share/idiom-quiz"},
      {"no XDG", nullptr, nullptr, "home/.local/share/idiom-quiz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> xdg;
    // "@xdg" becomes the folder xdg under the scratch folder. An empty string has no "@" and is
    // passed on as set but empty, a different case from null, which leaves the variable unset.
    if (c.xdg) xdg = c.xdg[0] == '@' ? _dir.File(c.xdg + 1) : std::string(c.xdg);
    // Both guards end with each round of the loop, so no case sees the environment of the one
    // before.
    EnvOverride xdgEnv("XDG_DATA_HOME", xdg);
    EnvOverride homeEnv("HOME", _dir.File("home"));
    Paths::SetPersistentDataPath(c.overrideDir ? _dir.File(c.overrideDir) : "");

    std::string folder = Paths::PersistentDataPath();
    EXPECT_EQ(folder, _dir.File(c.expected));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
  }
}

TEST_F(PathsTest, RelativeOverrideIsTakenFromTheWorkingFolderWhenSet) {
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(_dir.Path());
  Paths::SetPersistentDataPath("data/");
  // Goes back before the folder is asked for, so the result can only be right if the relative path
  // was resolved when it was set.
  std::filesystem::current_path(previous);

  std::string folder = Paths::PersistentDataPath();
  // Canonical, because the working folder is reported with symbolic links resolved and the scratch
  // path may contain some. The slash at the end of "data/" is dropped.
  EXPECT_EQ(folder, std::filesystem::canonical(_dir.Path()).string() + "/data");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(PathsTest, FolderBlockedByAFileIsReportedOnceAndStillReturned) {
  // A plain file where a parent folder is needed makes creating the data folder fail.
  ScratchDir::Write(_dir.File("blocker"), "not a folder");
  Paths::SetPersistentDataPath(_dir.File("blocker/data"));

  platform::Log::Capture log;
  EXPECT_EQ(Paths::PersistentDataPath(), _dir.File("blocker/data"));
  EXPECT_EQ(Paths::PersistentDataPath(), _dir.File("blocker/data"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, _dir.File("blocker/data")));
}

// [SECTION] Joining

TEST(PathsJoinTest, PutsExactlyOneSlashBetweenParts) {
  struct Case {
    const char* base;
    const char* relative;
    const char* expected;
  };
  // Any run of slashes at the joint becomes one, so "a//" and "//b" give "a/b". An empty part adds
  // no slash, and the base "/" stays the root.
  const Case cases[] = {
      {"a", "b", "a/b"},   {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"a//", "//b", "a/b"},
      {"/", "b", "/b"},    {"", "b", "b"},     {"a", "", "a"},     {"a/b", "c/d", "a/b/c/d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Paths::Join(c.base, c.relative), c.expected) << c.base << " + " << c.relative;
  }
}

TEST(PathsSafeJoinTest, AcceptsOnlyNamesInsideTheFolder) {
  struct Case {
    std::string relative;
    std::optional<std::string> expected;
  };
  // Parts that are "." and doubled slashes are dropped, and a name with nothing left is refused. A
  // ".." part is refused even where the result would stay inside, as in "sub/../a.json", but "..a"
  // is an ordinary name. Backslashes, a leading slash and a NUL are refused as well.
  const Case cases[] = {
      {"a.json", "/base/a.json"},
      {"sub/a.json", "/base/sub/a.json"},
      {"./a.json", "/base/a.json"},
      {"sub//a.json", "/base/sub/a.json"},
      {"sub/./a.json/", "/base/sub/a.json"},
      {"..a", "/base/..a"},
      {"a..b/c...", "/base/a..b/c..."},
      {"~/a", "/base/~/a"},
      {"d41d8cd98f00b204e9800998ecf8427e.png", "/base/d41d8cd98f00b204e9800998ecf8427e.png"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"./", std::nullopt},
      {"..", std::nullopt},
      {"../a.json", std::nullopt},
      {"sub/../a.json", std::nullopt},
      {"sub/..", std::nullopt},
      {"sub/../../etc/passwd", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"//etc/passwd", std::nullopt},
      {"..\\a.json", std::nullopt},
      {"sub\\a.json", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Paths::SafeJoin("/base", c.relative), c.expected) << "'" << c.relative << "'";
  }
  EXPECT_EQ(Paths::SafeJoin("/base/", "a"), "/base/a");
  // Join accepts an empty base and returns the relative name; SafeJoin refuses it, as there is no
  // folder to stay inside.
  EXPECT_EQ(Paths::SafeJoin("", "a"), std::nullopt);
}

}  // namespace
