#pragma once
// Why a wrapped body or an Authorization header was refused, and a value-or-error result for the
// wrapping calls. Messages name the failure, never a key, a secret or a plaintext.

#include <optional>
#include <utility>

namespace protocol {

enum class WrapError {
  None,
  NoKeys,          // no key material was loaded
  BadEncoding,     // not the base64 text of a blob of the right size
  BadVersion,      // a blob of another format version
  Tampered,        // the authentication tag did not verify: altered, truncated or another key
  BadHeader,       // the Authorization header does not follow the format
  UnknownKey,      // the header names a key id we do not have
  Stale,           // the header's time stamp is outside the accepted window
  UnknownUser,     // the header's user hash matches no known player
  BadSignature,    // the header's signature does not verify
  Replay,          // the header's nonce was already accepted
  UnknownRequest,  // a reply to no request this client is waiting for
  Crypto,          // the crypto library failed (out of memory, no randomness)
};

// Lower-case name of the error ("tampered", "stale", ...).
const char* to_string(WrapError error);

template <class T>
class WrapResult {
public:
  WrapResult(T value) : _value(std::move(value)) {}
  WrapResult(WrapError error) : _error(error) {}

  bool ok() const { return _value.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value; only valid when ok().
  T& value() { return *_value; }
  const T& value() const { return *_value; }
  // None when ok().
  WrapError error() const { return _error; }

private:
  std::optional<T> _value;
  WrapError _error = WrapError::None;
};

}  // namespace protocol
