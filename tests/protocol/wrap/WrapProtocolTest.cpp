/*
 * Pins the wire format of wrapped requests and replies, and checks what the parsers refuse. Keys,
 * timestamp, nonces and IVs are all passed in, so sealing and signing give repeatable text that is
 * compared with the constants. Later tests start from those known good constants, change one thing
 * and check the error. WrapProtocol is called here without a client, server or clock, so time
 * windows and replays play no part.
 */
#include "protocol/wrap/WrapProtocol.h"

#include <gtest/gtest.h>

#include "protocol/wrap/Base64.h"
#include "protocol/wrap/CryptoTestSupport.h"
#include "platform/base/Digest.h"

using namespace protocol;
using cryptotest::Sequence;
using cryptotest::VectorKeys;

namespace {

constexpr std::int64_t kTs = 1717200000;
const std::string kNonceText = "oKGio6SlpqeoqaqrrK2urw";  // base64url of a0 .. af
const std::string kBody = "AbCxsrO0tba3uLm6u0tNJqZYaPRjr33+iKjCl9g0h/abZsmVGzA=";
const std::string kHeader =
    "IQW1 kid=test-1,ts=1717200000,nonce=oKGio6SlpqeoqaqrrK2urw,dev=ZGVza3RvcC0wMDAx,"
    "usr=e0a19d23f1578eef94410baa931b0f82b10a932b872f3f8a4584b2af38298e2f,"
    "sig=1H7HlRq1hGjaYa0gS_K903pOqCFA4tvsg87DhO4Z0Uw";
const std::string kReplyJson = R"({"status":true,"code":200,"message":"","data":{"coupon":5}})";
const std::string kReply =
    "oKGio6SlpqeoqaqrrK2urw.AcDBwsPExcbHyMnKy65XVX5TSGIE0V846bjB1LVVjg6uKZrg8v6xejH1e3J2HZH+BCasOF6jLMBuOgS9ijBHu9fY92"
    "SEsxbZN7sla/jy3yRjNRUGvm4y9g==";

std::string Hex(const Key256& key) { return platform::Digest::Hex(key.data(), key.size()); }

// [SECTION] Test vectors (also in docs/protocol.md, checked there against a second implementation)

TEST(WrapProtocolTest, DerivedKeysMatchTheVectors) {
  WrapKeys keys = VectorKeys();
  // The four keys come from one master key but differ by purpose, so text sealed for one direction
  // does not open in the other.
  EXPECT_EQ(Hex(keys.RequestKey()), "afd44dbe268d234f954cf84359c539a8e3bfb9dc4b6b43860b82916c0fee7b90");
  EXPECT_EQ(Hex(keys.ResponseKey()), "fb98176f9ddbbd5906f2b3f0594892d366255558270e68ac7352903ef7a17047");
  EXPECT_EQ(Hex(keys.SigningKey()), "40b1584b89473ebd60322be451021f92b4ee4ee9b9876f926ec9b57ce635d7db");
  EXPECT_EQ(Hex(keys.WeChatKey()), "9e671dfa61b61e55b518bf0d5d57df6e2770eec880bbae9ac5111a8789e8e00c");
}

TEST(WrapProtocolTest, RequestBodyHeaderAndReplyMatchTheVectors) {
  WrapKeys keys = VectorKeys();
  // The 12-byte IV is given explicitly because a random one would change the output on each run.
  EXPECT_EQ(WrapProtocol::SealRequestBody(keys, Sequence(0xb0, 12), R"({"vc":35})").value(), kBody);
  EXPECT_EQ(WrapProtocol::Authorize(keys, "us-123", "desktop-0001", kTs, Sequence(0xa0, 16), "POST",
                                    "/api/v1/config/system", kBody)
                .value(),
            kHeader);
  // The reply takes the request's nonce as text and puts it in front of the dot, where ReplyNonce
  // finds it again without any key.
  EXPECT_EQ(WrapProtocol::SealReplyBody(keys, kNonceText, Sequence(0xc0, 12), kReplyJson).value(), kReply);
  // A guest before its first login: empty secret, empty body.
  EXPECT_EQ(WrapProtocol::Authorize(keys, "", "desktop-0001", kTs, Sequence(0xa0, 16), "POST", "/api/v1/login/guest", "")
                .value(),
            "IQW1 kid=test-1,ts=1717200000,nonce=oKGio6SlpqeoqaqrrK2urw,dev=ZGVza3RvcC0wMDAx,"
            "usr=e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855,"
            "sig=4A_JiFkluWYKBAtb_ws9WauDoW1yWBb7Gv_f7VuGa7A");

  EXPECT_EQ(WrapProtocol::OpenRequestBody(keys, kBody).value(), R"({"vc":35})");
  EXPECT_EQ(WrapProtocol::OpenReplyBody(keys, kReply).value(), kReplyJson);
  EXPECT_EQ(WrapProtocol::ReplyNonce(kReply).value(), kNonceText);
}

TEST(WrapProtocolTest, TheCanonicalRequestIsNineLinesInTheDocumentedOrder) {
  AuthorizationFields f = WrapProtocol::ParseAuthorization(kHeader).value();
  // The nine lines are joined by newlines with none at the end. The body enters as its 64-digit
  // hash, and the device id stays in the base64url form it has in the header. Any change in order
  // or form alters what is signed and breaks existing signatures.
  EXPECT_EQ(WrapProtocol::CanonicalRequest(f, "POST", "/api/v1/config/system", kBody),
            "IQW1\ntest-1\n1717200000\noKGio6SlpqeoqaqrrK2urw\nPOST\n/api/v1/config/system\n"
            "5ff6389febdda23675a044178668e38c45d859d43cf2c89bd8caa3ea939b3612\nZGVza3RvcC0wMDAx\n"
            "e0a19d23f1578eef94410baa931b0f82b10a932b872f3f8a4584b2af38298e2f");
  // Formatting the parsed fields must give back the same header, so nothing is lost or rewritten
  // in parsing.
  EXPECT_EQ(WrapProtocol::FormatAuthorization(f), kHeader);
}

// [SECTION] Tampering

TEST(WrapProtocolTest, AnyChangedByteOfAWrappedBodyIsDetected) {
  WrapKeys keys = VectorKeys();
  // Changes are made to the decoded bytes and encoded again, which keeps the text valid base64.
  // Flipping a character of the text could fail as BadEncoding before the tag is looked at.
  std::string blob = Base64::Decode(kBody).value();
  // Version, IV, ciphertext and tag: every position.
  for (size_t i = 0; i < blob.size(); ++i) {
    std::string altered = blob;
    altered[i] = static_cast<char>(altered[i] ^ 0x01);
    WrapResult<std::string> r = WrapProtocol::OpenRequestBody(keys, Base64::Encode(altered));
    ASSERT_FALSE(r) << "byte " << i;
    // Byte 0 is the version, which is judged before decryption and has its own error. Changes at
    // the other 37 positions are left to the tag.
    EXPECT_EQ(r.error(), i == 0 ? WrapError::BadVersion : WrapError::Tampered) << "byte " << i;
  }
}

TEST(WrapProtocolTest, TruncatedForeignOrMislabelledBodiesDoNotOpen) {
  WrapKeys keys = VectorKeys();
  std::string blob = Base64::Decode(kBody).value();
  struct Case {
    const char* what;
    std::string wire;
    WrapError error;
  };
  // The smallest blob is 29 bytes: 1 for the version, 12 for the IV and 16 for the tag. From that
  // size on a wrong blob reaches the tag check and is Tampered; at 28 it is BadEncoding. A reply
  // fails as text because its dot is not a base64 character.
  const Case cases[] = {
      {"one byte short", Base64::Encode(blob.substr(0, blob.size() - 1)), WrapError::Tampered},
      {"only version, iv and tag", Base64::Encode(blob.substr(0, 29)), WrapError::Tampered},
      {"shorter than a tag", Base64::Encode(blob.substr(0, 28)), WrapError::BadEncoding},
      {"cut text", kBody.substr(0, kBody.size() - 3), WrapError::BadEncoding},
      {"not base64", "{\"vc\":35}", WrapError::BadEncoding},
      {"empty", "", WrapError::BadEncoding},
      {"a reply where a request belongs", kReply, WrapError::BadEncoding},
  };
  for (const Case& c : cases) {
    WrapResult<std::string> r = WrapProtocol::OpenRequestBody(keys, c.wire);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error(), c.error) << c.what;
  }
  // Another key, or the other direction's key, fails the tag.
  EXPECT_EQ(WrapProtocol::OpenRequestBody(cryptotest::OtherKeys(), kBody).error(), WrapError::Tampered);
  // The form is that of a proper reply, but the body was sealed with the request key, so opening
  // it with the response key fails.
  std::string asReply = kNonceText + "." + kBody;
  EXPECT_EQ(WrapProtocol::OpenReplyBody(keys, asReply).error(), WrapError::Tampered);
}

TEST(WrapProtocolTest, AReplyIsBoundToTheNonceItNames) {
  WrapKeys keys = VectorKeys();
  std::string otherNonce = Base64::EncodeUrl(Sequence(0x10, 16));
  // The substring keeps the dot, so only the nonce changes. The new one is also 16 bytes and
  // passes the format check, which leaves the tag to notice that the sealed part belongs to
  // another nonce.
  std::string moved = otherNonce + kReply.substr(kReply.find('.'));
  EXPECT_EQ(WrapProtocol::OpenReplyBody(keys, moved).error(), WrapError::Tampered);
  EXPECT_EQ(WrapProtocol::OpenReplyBody(keys, kReply.substr(kReply.find('.') + 1)).error(), WrapError::BadEncoding);
  EXPECT_EQ(WrapProtocol::OpenReplyBody(keys, "short." + kReply.substr(kReply.find('.') + 1)).error(),
            WrapError::BadEncoding);
}

// [SECTION] Header format

TEST(WrapProtocolTest, OnlyHeadersOfExactlyTheFormatParse) {
  // Replaces the first occurrence in a copy of kHeader. The text searched for must be present,
  // otherwise replace throws std::out_of_range.
  auto with = [](std::string_view from, std::string_view to) {
    std::string h = kHeader;
    h.replace(h.find(from), from.size(), to);
    return h;
  };
  const std::string bad[] = {
      "",
      "Bearer abc",
      kHeader.substr(5),                                   // no scheme
      "iqw1" + kHeader.substr(4),                          // scheme case
      with(",ts=", ", ts="),                               // space
      with("kid=test-1,ts=1717200000", "ts=1717200000,kid=test-1"),  // order
      with("ts=1717200000", "ts=01717200000"),             // leading zero
      with("ts=1717200000", "ts=-1"),                      // sign
      with("ts=1717200000", "ts=1e9"),                     // not digits
      with("nonce=oKGio6SlpqeoqaqrrK2urw", "nonce=oKGio6SlpqeoqaqrrK2u"),  // 12-byte nonce
      with("usr=e0a1", "usr=E0A1"),                        // upper-case hex
      with("sig=1H7H", "sig=1H7"),                         // short signature
      with("kid=test-1", "kid=test 1"),                    // bad key id
      kHeader + ",x=1",                                    // extra field
      kHeader.substr(0, kHeader.find(",sig=")),            // missing field
      kHeader + std::string(1024, 'A'),                    // oversized
  };
  for (const std::string& h : bad) {
    WrapResult<AuthorizationFields> r = WrapProtocol::ParseAuthorization(h);
    EXPECT_FALSE(r) << h;
    // The error may be read only when parsing failed. The guard, instead of an ASSERT, lets the
    // loop go on to the remaining headers.
    if (!r) {
      EXPECT_EQ(r.error(), WrapError::BadHeader) << h;
    }
  }
  // The unaltered header parses, so the refusals above come from the edits and not from the
  // starting text.
  EXPECT_TRUE(WrapProtocol::ParseAuthorization(kHeader));
  EXPECT_TRUE(WrapProtocol::ParseAuthorization(with("dev=ZGVza3RvcC0wMDAx", "dev=")));  // no device id yet
}

TEST(WrapProtocolTest, ErrorNamesAreLowerCaseWords) {
  // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
  // addresses. Log checks rely on these words, such as "tampered" in the client's error log.
  EXPECT_STREQ(to_string(WrapError::Tampered), "tampered");
  EXPECT_STREQ(to_string(WrapError::Stale), "stale");
  EXPECT_STREQ(to_string(WrapError::Replay), "replay");
  EXPECT_STREQ(to_string(WrapError::UnknownRequest), "unknown request");
}

}  // namespace
