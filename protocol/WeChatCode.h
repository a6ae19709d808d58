#pragma once
// The WeChat authorisation codes of the desktop SDK: what "login"("wechat") answers once the
// player allows it, and what the server's LoginWeChat verifies instead of asking WeChat.
//
//   code = "IQWC1." base64url(claims JSON) "." base64url(HMAC-SHA256(weChatKey, "IQWC1." base64url(claims JSON)))
//
// The claims name the device, the player's open id (stable per device), the profile shown in the
// game, the issue time and a nonce. A code is valid for kLifetimeSeconds either side of its issue
// time; using each nonce once is the server's job. Format and test vector: docs/protocol.md.

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/wrap/WrapKeys.h"
#include "platform/base/Result.h"

namespace protocol {

// The WeChat account a code speaks for.
struct WeChatProfile {
  std::string openId;     // "o" and 27 base64url characters; see WeChatOpenId
  std::string nickname;   // UTF-8
  std::string headImage;  // URL of the head picture; may be empty
};

// What a verified code says.
struct WeChatCodeClaims {
  std::string keyId;     // the key id of the keys that signed it
  std::string deviceId;  // the device that asked (compare with the Authorization header's dev)
  WeChatProfile profile;
  std::int64_t issuedAt = 0;  // seconds since 1970 (UTC)
  std::string nonce;          // base64url of 16 random bytes: the code's id, for single use
};

struct WeChatCode {
  // Seconds a code is accepted before and after its issue time.
  static constexpr std::int64_t kLifetimeSeconds = 300;
  // Longest device id, open id, nickname or head-image URL (bytes).
  static constexpr size_t kMaxFieldSize = 256;
  // Longest code accepted.
  static constexpr size_t kMaxCodeSize = 4096;
};

// The open id of the player on `deviceId`: the same for the same device and keys, and telling
// nothing about the device id itself.
std::string WeChatOpenId(const WrapKeys& keys, std::string_view deviceId);

// A fresh code for `profile` on `deviceId` issued at `now`; "" when a field is too long or not
// UTF-8, the open id is empty, or there is no random source.
std::string MakeWeChatCode(const WrapKeys& keys, std::string_view deviceId, const WeChatProfile& profile,
                           std::int64_t now);
// The same with a given 16-byte nonce (test vectors).
std::string MakeWeChatCode(const WrapKeys& keys, std::string_view deviceId, const WeChatProfile& profile,
                           std::int64_t now, std::string_view nonce);

// The claims of a code signed with `keys` and valid at `now`. Errors: "malformed", "bad signature",
// "unknown key", "expired", "not yet valid".
platform::Result<WeChatCodeClaims> VerifyWeChatCode(const WrapKeys& keys, std::string_view code, std::int64_t now);

}  // namespace protocol
