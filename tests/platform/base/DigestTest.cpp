/*
 * Checks the MD5 and SHA-256 hex digests against known results, then the letter case and the
 * handling of non-ASCII and zero bytes.
 */
#include "platform/base/Digest.h"

#include <gtest/gtest.h>

using platform::Digest;

namespace {

TEST(DigestTest, Md5AndSha256MatchThePublishedVectors) {
  struct Case {
    std::string_view input;
    const char* md5;
    const char* sha256;
  };
  const Case cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6",
       "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
  };
  for (const Case& c : cases) {
    // The comparison is case-sensitive: MD5 comes out in upper case unless told otherwise, SHA-256
    // in lower case.
    EXPECT_EQ(Digest::Md5Hex(c.input), c.md5) << c.input;
    EXPECT_EQ(Digest::Sha256Hex(c.input), c.sha256) << c.input;
  }
}

// The two URLs differ in a single Chinese character, so equal digests would mean that some bytes
// of the text were not hashed.
TEST(DigestTest, Md5HexCanBeLowerCaseAndCoversEveryByteOfUtf8Text) {
  EXPECT_EQ(Digest::Md5Hex("abc", false), "900150983cd24fb0d6963f7d28e17f72");
  // Different UTF-8 texts, different names; the same text, the same name.
  EXPECT_NE(Digest::Md5Hex("http://img.example/头像.png"), Digest::Md5Hex("http://img.example/头象.png"));
  EXPECT_EQ(Digest::Md5Hex("http://img.example/头像.png"), Digest::Md5Hex("http://img.example/头像.png"));
  // The explicit length 3 keeps the zero byte and the "b" after it. If hashing stopped at the
  // zero, the digest would equal that of "a", which the next line rules out.
  EXPECT_EQ(Digest::Md5Hex(std::string_view("a\0b", 3)).size(), 32u);
  EXPECT_NE(Digest::Md5Hex(std::string_view("a\0b", 3)), Digest::Md5Hex("a"));
}

}  // namespace
