/*
 * Verifies signed requests, opens their bodies and seals the replies. The checks run from the
 * header's form through key id, time window and user to the signature, and only then is the nonce
 * recorded and the body decrypted. Unless a guard is set, used nonces live in a set for lookup and
 * a queue for age, which must hold the same entries.
 */
#include "protocol/wrap/WrapServer.h"

#include <chrono>
#include <utility>

#include "protocol/wrap/Base64.h"
#include "protocol/wrap/Crypto.h"
#include "protocol/wrap/WrapProtocol.h"

namespace protocol {

namespace {

// Nonces remembered at most; beyond that the oldest are forgotten (they are near expiry anyway
// unless someone with the key floods us, and only signed requests are remembered).
constexpr size_t kMaxSeen = 1u << 20;

std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

WrapServer::WrapServer(WrapKeys keys, SecretLookup lookup)
    : _keys(std::move(keys)), _lookup(std::move(lookup)), _clock(&SystemSeconds), _random(&Crypto::RandomBytes) {}

WrapResult<WrapServer::VerifiedRequest> WrapServer::Verify(std::string_view method, std::string_view path,
                                                            std::string_view authorization, std::string_view body) {
  WrapResult<AuthorizationFields> parsed = WrapProtocol::ParseAuthorization(authorization);
  if (!parsed) return parsed.error();
  const AuthorizationFields& f = parsed.value();
  if (f.keyId != _keys.KeyId()) return WrapError::UnknownKey;
  const std::int64_t now = _clock();
  // Both ends are inclusive: at now = 1000, stamps 700 to 1300 pass and 699 is stale.
  if (f.timestamp > now + WrapProtocol::kWindowSeconds || f.timestamp < now - WrapProtocol::kWindowSeconds)
    return WrapError::Stale;

  std::optional<std::string> secret;
  if (f.user == WrapProtocol::UserHash("")) {
    secret = std::string();
  } else if (_lookup) {
    secret = _lookup(f.user);
  }
  if (!secret) return WrapError::UnknownUser;
  // Signs what actually arrived, so a changed method, path, body or covered header field gives
  // another signature.
  std::string expected = WrapProtocol::Sign(_keys, *secret, WrapProtocol::CanonicalRequest(f, method, path, body));
  Crypto::Cleanse(secret->data(), secret->size());
  if (!Crypto::Equal(expected, f.signature)) return WrapError::BadSignature;
  // Only after the signature: unsigned junk must not fill the nonce memory.
  if (!RememberNonce(f.nonce, now)) return WrapError::Replay;

  VerifiedRequest out;
  // The nonce is already spent here, so a request whose body fails to open needs a new one to be
  // sent again.
  if (!body.empty()) {
    WrapResult<std::string> json = WrapProtocol::OpenRequestBody(_keys, body);
    if (!json) return json.error();
    out.json = std::move(json.value());
  }
  out.deviceId = Base64::DecodeUrl(f.device).value_or(std::string());
  out.userHash = f.user;
  out.nonce = f.nonce;
  out.timestamp = f.timestamp;
  return out;
}

WrapResult<std::string> WrapServer::SealReply(std::string_view nonce, std::string_view json) {
  std::string iv(Crypto::kIvSize, '\0');
  if (!_random(reinterpret_cast<std::uint8_t*>(iv.data()), iv.size())) return WrapError::Crypto;
  return WrapProtocol::SealReplyBody(_keys, nonce, iv, json);
}

bool WrapServer::RememberNonce(std::string_view nonce, std::int64_t now) {
  // A guard replaces the memory below entirely; it gets the server's clock reading, not the
  // header's time stamp.
  if (_guard) return _guard(nonce, now);
  // Twice the window, because a stamp may lie ahead: one of 1300 accepted at 1000 stays valid
  // until 1600, and its nonce is dropped from 1601 on.
  while (!_seenOrder.empty() &&
         (_seenOrder.front().first < now - 2 * WrapProtocol::kWindowSeconds || _seenOrder.size() >= kMaxSeen)) {
    _seen.erase(_seenOrder.front().second);
    _seenOrder.pop_front();
  }
  if (!_seen.insert(std::string(nonce)).second) return false;
  _seenOrder.emplace_back(now, std::string(nonce));
  return true;
}

}  // namespace protocol
