#pragma once
// The server side of the wrapping scheme: checks a request's Authorization header and opens its
// body, and wraps the reply to it. See docs/protocol.md for the order of the checks.
//
//   WrapServer wrap(keys, [&](std::string_view userHash) { return store.SecretByHash(userHash); });
//   auto req = wrap.Verify(method, path, authorization, body);
//   if (!req) return Refuse(401, to_string(req.error()));
//   reply body = wrap.SealReply(req.value().nonce, replyJson).value();
//
// Accepted nonces are remembered in memory for twice the time window; server processes behind a
// load balancer must share that memory (SetReplayGuard) or pin a device to one process.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "protocol/wrap/WrapError.h"
#include "protocol/wrap/WrapKeys.h"

namespace protocol {

class WrapServer {
public:
  // The user secret whose SHA-256 hex is `userHash`; nullopt for no such player. The hash of the
  // empty secret (a guest before its first login) is answered by the server itself.
  using SecretLookup = std::function<std::optional<std::string>(std::string_view userHash)>;
  // Seconds since 1970 (UTC).
  using Clock = std::function<std::int64_t()>;
  using RandomSource = std::function<bool(std::uint8_t*, size_t)>;
  // Records `nonce` as used (time stamp `ts`); false when it was already used.
  using ReplayGuard = std::function<bool(std::string_view nonce, std::int64_t ts)>;

  struct VerifiedRequest {
    std::string json;      // the opened body; empty for an empty body
    std::string deviceId;  // from the header
    std::string userHash;  // from the header
    std::string nonce;     // the request's id; the reply must name it
    std::int64_t timestamp = 0;
  };

  WrapServer(WrapKeys keys, SecretLookup lookup);

  // Checks the header against the request and opens the body.
  WrapResult<VerifiedRequest> Verify(std::string_view method, std::string_view path,
                                     std::string_view authorization, std::string_view body);
  // The wire text of a reply to the request with `nonce`.
  WrapResult<std::string> SealReply(std::string_view nonce, std::string_view json);

  void SetClock(Clock clock) { _clock = std::move(clock); }
  void SetRandom(RandomSource random) { _random = std::move(random); }
  // Replaces the in-memory nonce memory (shared stores for several processes).
  void SetReplayGuard(ReplayGuard guard) { _guard = std::move(guard); }

private:
  bool RememberNonce(std::string_view nonce, std::int64_t now);

  WrapKeys _keys;
  SecretLookup _lookup;
  Clock _clock;
  RandomSource _random;
  ReplayGuard _guard;
  std::unordered_set<std::string> _seen;
  std::deque<std::pair<std::int64_t, std::string>> _seenOrder;
};

}  // namespace protocol
