/*
 * Checks how a WeChat code is made and verified, using fixed keys and a fixed time. MakeWeChatCode
 * turns a device id, profile and issue time into three dot-separated parts: version, claims and
 * signature. VerifyWeChatCode takes that text and the current time and gives back the claims or an
 * error word. The first test pins the exact text; later ones round-trip fresh codes or alter kCode
 * and name the error they expect. The tests share constants but no changing state, so their order
 * is free.
 */
#include "protocol/WeChatCode.h"

#include <gtest/gtest.h>

#include <set>

#include "protocol/wrap/CryptoTestSupport.h"
#include "protocol/wrap/Base64.h"

using namespace protocol;
using cryptotest::Sequence;

namespace {

constexpr std::int64_t kNow = 1717200000;
const std::string kOpenId = "olhB5FewlhIxXtHaL6V8Mg--Qgsq";
// The published vector (docs/protocol.md): device "desktop-0001", nickname "微信玩家", no head
// image, issued at kNow with the nonce d0 d1 .. df, signed with the vector keys.
const std::string kCode =
    "IQWC1.eyJraWQiOiJ0ZXN0LTEiLCJkZXYiOiJkZXNrdG9wLTAwMDEiLCJvcGVuSWQiOiJvbGhCNUZld2xoSXhYdEhhTDZWOE1nLS1RZ3Nx"
    "Iiwibmlja25hbWUiOiLlvq7kv6HnjqnlrrYiLCJoZWFkSW1hZ2UiOiIiLCJpYXQiOjE3MTcyMDAwMDAsIm5vbmNlIjoiME5IUzA5VFYx"
    "dGZZMmRyYjNOM2UzdyJ9.Soj6Wbi9Nx-O6uKipX5TFcEUs0JlEmydSmtxdfzx9rY";

WeChatProfile Profile() { return {kOpenId, "微信玩家", ""}; }

TEST(WeChatCodeTest, TheTestVectorComesOutByteForByte) {
  WrapKeys keys = cryptotest::VectorKeys();
  EXPECT_EQ(WeChatOpenId(keys, "desktop-0001"), kOpenId);
  // Passing the 16-byte nonce makes the output repeatable. Without that argument a fresh nonce is
  // used and the text could not be compared with kCode.
  EXPECT_EQ(MakeWeChatCode(keys, "desktop-0001", Profile(), kNow, Sequence(0xd0, 16)), kCode);
}

TEST(WeChatCodeTest, TheOpenIdIsStablePerDeviceAndDiffersBetweenDevicesAndKeys) {
  WrapKeys keys = cryptotest::VectorKeys();
  EXPECT_EQ(WeChatOpenId(keys, "desktop-0001"), WeChatOpenId(keys, "desktop-0001"));
  EXPECT_NE(WeChatOpenId(keys, "desktop-0002"), kOpenId);
  EXPECT_NE(WeChatOpenId(cryptotest::OtherKeys(), "desktop-0001"), kOpenId);
  EXPECT_EQ(kOpenId.size(), 28u);
}

TEST(WeChatCodeTest, AFreshCodeVerifiesWithEveryClaimAndANewNonceEachTime) {
  WrapKeys keys = cryptotest::VectorKeys();
  // Quotes, a newline and multi-byte characters in the nickname, like the backslash in the device
  // id below, must survive the escaping of the claims and come back unchanged.
  WeChatProfile profile{kOpenId, "小明 \"Ming\"\n", "https://example.org/head.png?x=1&y=2"};
  std::set<std::string> nonces;
  for (int i = 0; i < 3; ++i) {
    std::string code = MakeWeChatCode(keys, "desk\\top", profile, kNow);
    platform::Result<WeChatCodeClaims> claims = VerifyWeChatCode(keys, code, kNow + 10);
    ASSERT_TRUE(claims) << claims.error();
    EXPECT_EQ(claims->keyId, "test-1");
    EXPECT_EQ(claims->deviceId, "desk\\top");
    EXPECT_EQ(claims->profile.openId, kOpenId);
    EXPECT_EQ(claims->profile.nickname, profile.nickname);
    EXPECT_EQ(claims->profile.headImage, profile.headImage);
    EXPECT_EQ(claims->issuedAt, kNow);
    // An undecodable nonce becomes an empty string here, so it fails the size check instead of
    // throwing.
    EXPECT_EQ(Base64::DecodeUrl(claims->nonce).value_or("").size(), 16u);
    nonces.insert(claims->nonce);
  }
  // The set drops duplicates, so a size of 3 proves that no nonce was repeated.
  EXPECT_EQ(nonces.size(), 3u);
}

TEST(WeChatCodeTest, ACodeIsAcceptedForItsLifetimeEitherSideOfItsIssueTime) {
  WrapKeys keys = cryptotest::VectorKeys();
  // Both limits are inclusive: a code still passes exactly `life` seconds before or after its
  // issue time, and one second further fails with a different word for each side.
  const std::int64_t life = WeChatCode::kLifetimeSeconds;
  EXPECT_TRUE(VerifyWeChatCode(keys, kCode, kNow));
  EXPECT_TRUE(VerifyWeChatCode(keys, kCode, kNow + life));
  EXPECT_TRUE(VerifyWeChatCode(keys, kCode, kNow - life));
  EXPECT_EQ(VerifyWeChatCode(keys, kCode, kNow + life + 1).error(), "expired");
  EXPECT_EQ(VerifyWeChatCode(keys, kCode, kNow - life - 1).error(), "not yet valid");
}

TEST(WeChatCodeTest, AlteredForeignOrBrokenCodesAreRefused) {
  WrapKeys keys = cryptotest::VectorKeys();
  // The last dot starts the signature. The first one ends the version, which is why the claims
  // begin at index 6.
  const size_t dot = kCode.rfind('.');
  // Works on a copy and swaps in a different character that is still valid base64url. The code
  // stays well formed, so the signature check has to catch the change.
  auto flip = [](std::string s, size_t at) {
    s[at] = s[at] == 'A' ? 'B' : 'A';
    return s;
  };
  // The same claims with another nickname, re-encoded but signed by nobody.
  std::string payload = Base64::DecodeUrl(kCode.substr(6, dot - 6)).value();
  // Sizes are in bytes: 12 bytes of UTF-8 give way to 9. The length may change because the payload
  // is encoded again afterwards.
  payload.replace(payload.find("微信玩家"), std::string("微信玩家").size(), "管理员");
  std::string forged = "IQWC1." + Base64::EncodeUrl(payload) + kCode.substr(dot);
  struct Case {
    const char* what;
    std::string code;
    const char* error;
  };
  // Well-formed codes with wrong contents give "bad signature", while broken shapes give
  // "malformed". Cutting one character from the 43-character signature leaves 42, which can hold
  // 31 bytes but not 32.
  const Case cases[] = {
      {"a payload character changed", flip(kCode, 20), "bad signature"},
      {"a signature character changed", flip(kCode, dot + 5), "bad signature"},
      {"claims rewritten", forged, "bad signature"},
      {"signature cut", kCode.substr(0, kCode.size() - 1), "malformed"},
      {"no signature", kCode.substr(0, dot), "malformed"},
      {"another version", "IQWC2" + kCode.substr(5), "malformed"},
      {"empty", "", "malformed"},
      {"a plain WeChat-looking code", "061Abc0w3LrHxS2Kqa2w3Xjq0w3Abc0F", "malformed"},
      {"too long", kCode + std::string(WeChatCode::kMaxCodeSize, 'A'), "malformed"},
  };
  for (const Case& c : cases) {
    // Verified at the issue time itself, so expiry cannot be the reason for a refusal.
    platform::Result<WeChatCodeClaims> r = VerifyWeChatCode(keys, c.code, kNow);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error(), c.error) << c.what;
  }
  // Another master key under the same id, and the same master under another id.
  EXPECT_EQ(VerifyWeChatCode(cryptotest::OtherKeys(), kCode, kNow).error(), "bad signature");
  // The master bytes equal those of the vector keys and only the id differs, so the refusal comes
  // from the id named in the code and not from the signature.
  WrapKeys renamed = WrapKeys::FromMaster("test-2", Sequence(0, 32)).value();
  EXPECT_EQ(VerifyWeChatCode(renamed, kCode, kNow).error(), "unknown key");
}

TEST(WeChatCodeTest, NoCodeIsMadeFromFieldsTheVerifierCouldNotRead) {
  WrapKeys keys = cryptotest::VectorKeys();
  // One byte over the limit, to pair with the longest accepted value below.
  const std::string tooLong(WeChatCode::kMaxFieldSize + 1, 'x');
  struct Case {
    const char* what;
    std::string device;
    WeChatProfile profile;
  };
  const Case cases[] = {
      {"no open id", "d", {"", "n", ""}},
      {"nickname not UTF-8", "d", {kOpenId, "\xff\xfe", ""}},
      {"device id too long", tooLong, Profile()},
      {"head image too long", "d", {kOpenId, "n", tooLong}},
  };
  // MakeWeChatCode reports a refusal as an empty string, so callers have to test for that before
  // using the result.
  for (const Case& c : cases) EXPECT_EQ(MakeWeChatCode(keys, c.device, c.profile, kNow), "") << c.what;
  EXPECT_EQ(MakeWeChatCode(keys, "d", Profile(), kNow, "short"), "");
  // At the limits a code is still made and read back.
  const std::string longest(WeChatCode::kMaxFieldSize, 'x');
  // Device id, nickname and head image are all at their limit together, which also shows that such
  // a code is not refused for its total length.
  std::string code = MakeWeChatCode(keys, longest, {kOpenId, longest, longest}, kNow);
  ASSERT_NE(code, "");
  EXPECT_TRUE(VerifyWeChatCode(keys, code, kNow));
}

}  // namespace
