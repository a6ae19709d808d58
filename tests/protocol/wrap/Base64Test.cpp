/*
 * Checks both base64 forms, the padded standard one and the unpadded URL one, in each direction.
 * Decoding is strict, so a byte string has one accepted text per form.
 */
#include "protocol/wrap/Base64.h"

#include <gtest/gtest.h>

using protocol::Base64;

namespace {

TEST(Base64Test, EncodesTheRfcVectorsAndDecodesThemBack) {
  const std::pair<std::string_view, std::string_view> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (auto [bytes, text] : vectors) {
    EXPECT_EQ(Base64::Encode(bytes), text);
    EXPECT_EQ(Base64::Decode(text), std::string(bytes));
    // The URL form is the same text without padding: "Zg==" becomes "Zg". With no '=' present,
    // find returns npos and the whole text is kept.
    std::string url(text.substr(0, text.find('=')));
    EXPECT_EQ(Base64::EncodeUrl(bytes), url);
    EXPECT_EQ(Base64::DecodeUrl(url), std::string(bytes));
  }
}

TEST(Base64Test, TheTwoAlphabetsDifferOnlyInTheirLastTwoSymbols) {
  // These 24 bits split into the values 62, 63, 62, 63, the two symbols on which the alphabets
  // disagree.
  std::string bytes("\xfb\xff\xbf", 3);
  EXPECT_EQ(Base64::Encode(bytes), "+/+/");
  EXPECT_EQ(Base64::EncodeUrl(bytes), "-_-_");
  EXPECT_FALSE(Base64::Decode("-_-_"));
  EXPECT_FALSE(Base64::DecodeUrl("+/+/"));
}

TEST(Base64Test, OnlyCanonicalTextDecodes) {
  // In "Zh==" the 'h' is 33, binary 100001, and its low four bits belong to no byte. They must be
  // zero, as in "Zg==".
  for (std::string_view bad : {"Zg", "Zg=", "Zg===", "Z===", "Zh==", "Zm9=", "Zm 9v", "Zm9v\n", "====", "Zm9v=",
                               "Z"})
    EXPECT_FALSE(Base64::Decode(bad)) << bad;
  for (std::string_view bad : {"Zg==", "Z", "Zh", "Zm9", "Zm9v Yg"}) EXPECT_FALSE(Base64::DecodeUrl(bad)) << bad;
}

}  // namespace
