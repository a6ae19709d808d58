/*
 * Makes and checks the signed text that carries a WeChat profile. Making writes the claims to
 * JSON, encodes them behind the prefix and appends a keyed hash of all that; checking takes the
 * text apart again and stops at the first failure. Both directions share Mac, the prefix and
 * ClaimsRecord, so changing one of these makes codes already issued fail.
 */
#include "protocol/WeChatCode.h"

#include <vector>

#include "protocol/wrap/Base64.h"
#include "protocol/wrap/Crypto.h"
#include "platform/base/Json.h"
#include "platform/base/Utf8.h"

namespace protocol {

namespace {

constexpr std::string_view kPrefix = "IQWC1.";
constexpr size_t kNonceSize = 16;

// The claims as they travel; the member order is the byte order of the JSON.
struct ClaimsRecord {
  std::string kid;
  std::string dev;
  std::string openId;
  std::string nickname;
  std::string headImage;
  std::int64_t iat = 0;
  std::string nonce;
  IQ_JSON_FIELDS(ClaimsRecord, kid, dev, openId, nickname, headImage, iat, nonce)
};

// The hash is returned as base64url text, the form in which it stands in the code and is compared.
std::string Mac(const WrapKeys& keys, std::string_view signedPart) {
  std::array<std::uint8_t, 32> mac = Crypto::HmacSha256(Crypto::View(keys.WeChatKey()), signedPart);
  return Base64::EncodeUrl(std::string_view(reinterpret_cast<const char*>(mac.data()), mac.size()));
}

// Valid UTF-8 decodes and encodes back to the same bytes; anything broken comes back changed.
bool IsUtf8(std::string_view text) {
  std::string again;
  for (char32_t cp : platform::Utf8::Decode(text)) platform::Utf8::Append(again, cp);
  return again == text;
}

// Size is tested first, so an overlong text is never decoded.
bool IsField(std::string_view text) { return text.size() <= WeChatCode::kMaxFieldSize && IsUtf8(text); }

bool IsNonce(std::string_view text) {
  std::optional<std::string> bytes = Base64::DecodeUrl(text);
  return bytes && bytes->size() == kNonceSize;
}

}  // namespace

// The label keeps this hash input apart from a code's signed part, which starts with "IQWC1.",
// though both use the same key.
std::string WeChatOpenId(const WrapKeys& keys, std::string_view deviceId) {
  // Like WeChat's own: "o" and 27 characters, one per app and account.
  std::string digest = Mac(keys, "IQW1 open id\n" + std::string(deviceId));
  return "o" + digest.substr(0, 27);
}

std::string MakeWeChatCode(const WrapKeys& keys, std::string_view deviceId, const WeChatProfile& profile,
                           std::int64_t now) {
  std::string nonce(kNonceSize, '\0');
  if (!Crypto::RandomBytes(reinterpret_cast<std::uint8_t*>(nonce.data()), nonce.size())) return {};
  return MakeWeChatCode(keys, deviceId, profile, now, nonce);
}

std::string MakeWeChatCode(const WrapKeys& keys, std::string_view deviceId, const WeChatProfile& profile,
                           std::int64_t now, std::string_view nonce) {
  // Verification refuses an empty open id and an issue time of 0 or less, so no such code is made.
  // Device id, nickname and picture may be empty.
  if (nonce.size() != kNonceSize || now <= 0 || profile.openId.empty()) return {};
  for (std::string_view field : {deviceId, std::string_view(profile.openId), std::string_view(profile.nickname),
                                 std::string_view(profile.headImage)})
    if (!IsField(field)) return {};
  // Aggregate initialisation: the values must follow the member order of ClaimsRecord.
  ClaimsRecord record{keys.KeyId(), std::string(deviceId),   profile.openId, profile.nickname, profile.headImage,
                      now,          Base64::EncodeUrl(nonce)};
  std::string signedPart = std::string(kPrefix) + Base64::EncodeUrl(platform::Json::Write(record));
  return signedPart + "." + Mac(keys, signedPart);
}

platform::Result<WeChatCodeClaims> VerifyWeChatCode(const WrapKeys& keys, std::string_view code, std::int64_t now) {
  const platform::Error malformed{"malformed"};
  if (code.size() > WeChatCode::kMaxCodeSize || code.substr(0, kPrefix.size()) != kPrefix) return malformed;
  size_t dot = code.rfind('.');
  // The prefix is 6 characters and ends in a dot at index 5, so a code with no second dot gives 5
  // here and is refused.
  if (dot < kPrefix.size()) return malformed;
  std::string_view signedPart = code.substr(0, dot);
  std::optional<std::string> payload = Base64::DecodeUrl(signedPart.substr(kPrefix.size()));
  std::optional<std::string> mac = Base64::DecodeUrl(code.substr(dot + 1));
  if (!payload || !mac || mac->size() != 32) return malformed;
  // Nothing of the payload is read before its signature holds.
  if (!Crypto::Equal(Mac(keys, signedPart), code.substr(dot + 1))) return platform::Error{"bad signature"};

  ClaimsRecord record;
  if (!platform::Json::Read(*payload, record)) return malformed;
  // A different key normally fails at the signature already; this catches a kid that disagrees
  // with the keys in use.
  if (record.kid != keys.KeyId()) return platform::Error{"unknown key"};
  if (record.openId.empty() || record.iat <= 0 || !IsNonce(record.nonce)) return malformed;
  // With a lifetime of 300, a code 300 seconds old still passes and one of 301 is expired; the
  // next line applies the same limit to issue times ahead of now.
  if (now - record.iat > WeChatCode::kLifetimeSeconds) return platform::Error{"expired"};
  if (record.iat - now > WeChatCode::kLifetimeSeconds) return platform::Error{"not yet valid"};
  return WeChatCodeClaims{
      record.kid, record.dev, {record.openId, record.nickname, record.headImage}, record.iat, record.nonce};
}

}  // namespace protocol
