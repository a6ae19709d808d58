/*
 * Checks how the key file behind user secrets is created, reloaded, refused or replaced, and that
 * a secret depends on both key and seed. Each test works in its own scratch folder. The optional
 * second argument of LoadOrCreate lists database files: the tests cover a broken key beside an
 * existing database and an empty key with none.
 */
#include "server/UserSecrets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/base/Log.h"
#include "support/ScratchDir.h"

namespace iq_server {
namespace {

TEST(UserSecretsTest, TheKeyFileIsMadeOnceReadableByItsOwnerOnlyAndGivesTheSameSecretsAgain) {
  ScratchDir dir;
  const std::string path = dir.File("game.db.key");
  auto first = UserSecrets::LoadOrCreate(path);
  ASSERT_TRUE(first.ok()) << first.error();
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits, leaving the permissions: 0600 is read and write for the
  // owner and nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  auto issued = first->Issue();
  ASSERT_TRUE(issued);
  // The hash can be recomputed from the secret alone, without seed or key.
  EXPECT_EQ(issued->hash, UserSecrets::Hash(issued->secret));
  EXPECT_NE(issued->seed, issued->secret);

  auto again = UserSecrets::LoadOrCreate(path);
  ASSERT_TRUE(again.ok());
  // Holds only if the second load read the stored key instead of making a new one.
  EXPECT_EQ(again->SecretFor(issued->seed), issued->secret);
  // Another key gives other secrets from the same seed.
  auto other = UserSecrets::FromKey(std::string(32, 'k'));
  ASSERT_TRUE(other.ok());
  EXPECT_NE(other->SecretFor(issued->seed), issued->secret);
  EXPECT_NE(first->Issue()->secret, issued->secret);
}

TEST(UserSecretsTest, ABrokenKeyFileUnderADatabaseIsAnErrorThatNamesTheFileNotItsContents) {
  ScratchDir dir;
  const std::string db = dir.File("game.db");
  ScratchDir::Write(db, "SQLite format 3");
  // Three stages of failure: text that is no JSON, valid base64 of the wrong length (eight
  // characters with one pad make 5 bytes, not 32), and characters outside the base64 alphabet.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"not json", "is not a JSON object"},
      {R"({"userSecretKey":"c2hvcnQ="})", "the base64 of 32 bytes"},
      {R"({"userSecretKey":"!!!"})", "the base64 of 32 bytes"},
  };
  for (const auto& c : cases) {
    const std::string path = dir.File("bad.key");
    ScratchDir::Write(path, c.text);
    auto secrets = UserSecrets::LoadOrCreate(path, {db});
    ASSERT_FALSE(secrets.ok()) << c.text;
    EXPECT_NE(secrets.error().find(path), std::string::npos);
    EXPECT_NE(secrets.error().find(c.error), std::string::npos) << secrets.error();
    // The file's text must stay out of the message, since it may hold key material.
    EXPECT_EQ(secrets.error().find(c.text), std::string::npos);
  }
  // The parent folder does not exist, so the file cannot be created, and that comes back as an
  // error result.
  EXPECT_FALSE(UserSecrets::LoadOrCreate(dir.File("no/such/folder.key")).ok());
}

TEST(UserSecretsTest, AnEmptyKeyFileWithNoDatabaseYetIsReplacedWithAWarning) {
  // What a kill between creating the file and writing it used to leave on a first start.
  ScratchDir dir;
  const std::string path = dir.File("game.db.key");
  ScratchDir::Write(path, "");
  platform::Log::Capture log;
  auto secrets = UserSecrets::LoadOrCreate(path, {dir.File("game.db"), dir.File("game.db-wal")});
  ASSERT_TRUE(secrets.ok()) << secrets.error();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "user secret key file '" + path + "' is empty"));
  auto again = UserSecrets::LoadOrCreate(path, {dir.File("game.db")});
  ASSERT_TRUE(again.ok()) << again.error();
  // Equal secrets show that the replacement key was written to disk and not just held in memory.
  EXPECT_EQ(again->SecretFor("seed"), secrets->SecretFor("seed"));
}

}  // namespace
}  // namespace iq_server
