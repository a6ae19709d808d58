/*
 * Checks key files on a real file system, each test in its own scratch directory. CreateFile
 * writes a new random master key under a given id, and LoadFile reads it back or returns an error
 * text that names the file but not its contents.
 */
#include "protocol/wrap/WrapKeys.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "protocol/wrap/Base64.h"
#include "protocol/wrap/CryptoTestSupport.h"
#include "support/ScratchDir.h"

using protocol::Base64;
using protocol::WrapKeys;

namespace {

TEST(WrapKeysTest, ACreatedKeyFileLoadsIsPrivateAndIsNeverOverwritten) {
  ScratchDir dir;
  std::string path = dir.File("sdk_keys.json");
  ASSERT_TRUE(WrapKeys::CreateFile(path, "k-2024.1"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask removes the file type bits. 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  platform::Result<WrapKeys> keys = WrapKeys::LoadFile(path);
  ASSERT_TRUE(keys) << keys.error();
  EXPECT_EQ(keys->KeyId(), "k-2024.1");

  // Kept to prove that the refused second creation left the existing key untouched.
  std::string before = ScratchDir::Read(path);
  EXPECT_FALSE(WrapKeys::CreateFile(path, "k-2024.2"));
  EXPECT_EQ(ScratchDir::Read(path), before);

  // Two files, two different keys.
  ASSERT_TRUE(WrapKeys::CreateFile(dir.File("other.json"), "k-2024.1"));
  // The ids are equal, so the difference must come from the key material.
  EXPECT_NE(WrapKeys::LoadFile(dir.File("other.json"))->RequestKey(), keys->RequestKey());
}

TEST(WrapKeysTest, BadKeyFilesAreRefusedWithoutShowingTheirContents) {
  ScratchDir dir;
  // Valid base64 of 31 bytes, one short of the 32 a master key needs, so the length check has to
  // refuse it.
  const std::string secretText = Base64::Encode(cryptotest::Sequence(0x40, 31));
  struct Case {
    const char* what;
    std::string content;
  };
  const Case cases[] = {
      {"not JSON", "masterKey=" + secretText},
      {"a list", "[1,2]"},
      {"short key", R"({"keyId":"k","masterKey":")" + secretText + R"("})"},
      {"not base64", R"({"keyId":"k","masterKey":"not base64 at all!!!!!!!!!!!!!!!!!!!!!!!"})"},
      {"no key id", R"({"masterKey":")" + Base64::Encode(cryptotest::Sequence(0, 32)) + R"("})"},
      {"bad key id", R"({"keyId":"a b","masterKey":")" + Base64::Encode(cryptotest::Sequence(0, 32)) + R"("})"},
  };
  for (const Case& c : cases) {
    std::string path = dir.File("keys.json");
    ScratchDir::Write(path, c.content);
    platform::Result<WrapKeys> r = WrapKeys::LoadFile(path);
    ASSERT_FALSE(r) << c.what;
    EXPECT_NE(r.error().find(path), std::string::npos) << r.error();
    // Searching for the first 12 characters also catches an error text that quotes just the
    // beginning of the key.
    EXPECT_EQ(r.error().find(secretText.substr(0, 12)), std::string::npos) << c.what;
  }
  EXPECT_FALSE(WrapKeys::LoadFile(dir.File("missing.json")));
  EXPECT_FALSE(WrapKeys::CreateFile(dir.File("x.json"), ""));
}

}  // namespace
