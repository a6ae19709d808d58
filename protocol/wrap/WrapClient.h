#pragma once
// The SDK side of the wrapping scheme, behind the three calls the game makes for every request:
//
//   SetRequestTarget("POST", "/api/v1/login/guest");   // method and path of the next request
//   body   = GetHttpBody(json);                          // skipped by the game for an empty body
//   header = GetAuthorization();                         // binds target, body, device and player
//   json   = GetResponseBody(replyText);                 // "" when the reply does not verify
//
// The header signs the body given to the last GetHttpBody since the previous header (or an
// empty body when there was none), so the calls of one request must not interleave with those
// of another; the game makes all three of a request's outgoing calls in one step on its main
// thread. Each header's nonce is remembered until its reply arrives (or the window passes), and
// only those replies open: a reply replayed from an earlier request is refused.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/wrap/WrapError.h"
#include "protocol/wrap/WrapKeys.h"

namespace protocol {

class WrapClient {
public:
  // Seconds since 1970 (UTC).
  using Clock = std::function<std::int64_t()>;
  // Fills a buffer with random bytes; false when it cannot.
  using RandomSource = std::function<bool(std::uint8_t*, size_t)>;

  // A client without keys: every call fails with NoKeys until SetKeys.
  WrapClient();

  void SetKeys(WrapKeys keys);
  bool HasKeys() const { return _keys.has_value(); }
  // The device id every header carries (the common information's deSecret).
  void SetDeviceId(std::string deviceId) { _deviceId = std::move(deviceId); }
  // The player's user secret from the guest login; empty before the first login.
  void SetUserSecret(std::string userSecret);
  // The method and path (with query) of the next request.
  void SetRequestTarget(std::string method, std::string path);

  // The wire body for `json`; "" (and a log line) on failure.
  std::string GetHttpBody(std::string_view json);
  // The Authorization header of the next request; "" (and a log line) on failure.
  std::string GetAuthorization();
  // The JSON of a wire reply; "" (and a log line naming the failure) when it does not verify.
  std::string GetResponseBody(std::string_view text);

  // As above, with the failure as a value.
  WrapResult<std::string> WrapBody(std::string_view json);
  WrapResult<std::string> Authorization();
  WrapResult<std::string> OpenReply(std::string_view text);

  // Replies still expected (headers issued and not answered within the window).
  size_t OutstandingRequests() const { return _outstanding.size(); }

  // The clock and the random source (tests and test vectors).
  void SetClock(Clock clock) { _clock = std::move(clock); }
  void SetRandom(RandomSource random) { _random = std::move(random); }

private:
  struct Outstanding {
    std::string nonce;
    std::int64_t issuedAt = 0;
  };
  void DropExpired(std::int64_t now);

  std::optional<WrapKeys> _keys;
  std::string _deviceId;
  std::string _userSecret;
  std::string _method = "POST";
  std::string _path;
  std::string _pendingBody;  // wire body of the next header
  std::deque<Outstanding> _outstanding;
  Clock _clock;
  RandomSource _random;
};

}  // namespace protocol
