#pragma once
// The wrapping scheme "IQW1", as pure functions of their inputs (keys, time stamp, nonces, IVs):
// what both ends compute, so that tests and docs/protocol.md can pin every byte. WrapClient and
// WrapServer add the randomness, the clock and the replay bookkeeping.
//
// Request body:  base64( 0x01 | iv[12] | AES-256-GCM(requestKey, iv, json, aad="IQW1 request") | tag[16] )
// Reply body:    nonce "." base64( 0x01 | iv[12] | AES-256-GCM(responseKey, iv, json, aad="IQW1 response " nonce) | tag[16] )
// Authorization: IQW1 kid=<id>,ts=<unix s>,nonce=<b64url 16 B>,dev=<b64url device id>,usr=<hex sha256 secret>,sig=<b64url>

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/wrap/WrapError.h"
#include "protocol/wrap/WrapKeys.h"

namespace protocol {

// The fields of an Authorization header, as their header text.
struct AuthorizationFields {
  std::string keyId;
  std::int64_t timestamp = 0;
  std::string nonce;      // base64url of 16 bytes: also the id of the request
  std::string device;     // base64url of the device id
  std::string user;       // lower-case hex SHA-256 of the user secret
  std::string signature;  // base64url of the HMAC
};

struct WrapProtocol {
  static constexpr std::uint8_t kVersion = 1;
  static constexpr size_t kNonceSize = 16;
  // Seconds a header's time stamp may differ from the verifier's clock.
  static constexpr std::int64_t kWindowSeconds = 300;
  // Longest header accepted.
  static constexpr size_t kMaxHeaderSize = 1024;
  // Longest device id accepted (bytes).
  static constexpr size_t kMaxDeviceSize = 256;

  // [SECTION] Bodies

  // The wire text of a request body; `iv` is 12 fresh random bytes.
  static WrapResult<std::string> SealRequestBody(const WrapKeys& keys, std::string_view iv, std::string_view json);
  // The JSON text of a wire request body.
  static WrapResult<std::string> OpenRequestBody(const WrapKeys& keys, std::string_view wire);
  // The wire text of a reply to the request whose header carried `nonce`.
  static WrapResult<std::string> SealReplyBody(const WrapKeys& keys, std::string_view nonce, std::string_view iv,
                                               std::string_view json);
  // The request nonce a wire reply answers (not yet authenticated).
  static WrapResult<std::string> ReplyNonce(std::string_view wire);
  // The JSON text of a wire reply (authenticated against the nonce it names).
  static WrapResult<std::string> OpenReplyBody(const WrapKeys& keys, std::string_view wire);

  // [SECTION] Authorization header

  // Lower-case hex SHA-256 of the user secret: who the header speaks for.
  static std::string UserHash(std::string_view userSecret);
  // The text the signature covers (lines joined by "\n").
  static std::string CanonicalRequest(const AuthorizationFields& fields, std::string_view method,
                                      std::string_view path, std::string_view wireBody);
  // base64url HMAC-SHA256 of `canonical` under the player's key.
  static std::string Sign(const WrapKeys& keys, std::string_view userSecret, std::string_view canonical);
  // The header for one request; `nonce` is 16 fresh random bytes.
  static WrapResult<std::string> Authorize(const WrapKeys& keys, std::string_view userSecret,
                                           std::string_view deviceId, std::int64_t timestamp, std::string_view nonce,
                                           std::string_view method, std::string_view path, std::string_view wireBody);
  // Header text from its fields (in the fixed order).
  static std::string FormatAuthorization(const AuthorizationFields& fields);
  // The fields of a header; BadHeader for anything that is not exactly the format.
  static WrapResult<AuthorizationFields> ParseAuthorization(std::string_view header);
};

}  // namespace protocol
