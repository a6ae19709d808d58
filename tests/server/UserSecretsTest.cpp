#include "server/UserSecrets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  auto issued = first->Issue();
  ASSERT_TRUE(issued);
  EXPECT_EQ(issued->hash, UserSecrets::Hash(issued->secret));
  EXPECT_NE(issued->seed, issued->secret);

  auto again = UserSecrets::LoadOrCreate(path);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->SecretFor(issued->seed), issued->secret);
  // Another key gives other secrets from the same seed.
  auto other = UserSecrets::FromKey(std::string(32, 'k'));
  ASSERT_TRUE(other.ok());
  EXPECT_NE(other->SecretFor(issued->seed), issued->secret);
  EXPECT_NE(first->Issue()->secret, issued->secret);
}

TEST(UserSecretsTest, ABrokenKeyFileIsAnErrorThatNamesTheFileNotItsContents) {
  ScratchDir dir;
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
    auto secrets = UserSecrets::LoadOrCreate(path);
    ASSERT_FALSE(secrets.ok()) << c.text;
    EXPECT_NE(secrets.error().find(path), std::string::npos);
    EXPECT_NE(secrets.error().find(c.error), std::string::npos) << secrets.error();
    EXPECT_EQ(secrets.error().find(c.text), std::string::npos);
  }
  EXPECT_FALSE(UserSecrets::LoadOrCreate(dir.File("no/such/folder.key")).ok());
}

}  // namespace
}  // namespace iq_server
