/*
 * Maps each error code to a fixed phrase fit for a log line.
 */
#include "protocol/wrap/WrapError.h"

namespace protocol {

const char* to_string(WrapError error) {
  // Without a default case, compilers that check enum switches can warn when a new error has no
  // name here; a value outside the enum drops out to "unknown".
  switch (error) {
    case WrapError::None: return "none";
    case WrapError::NoKeys: return "no keys";
    case WrapError::BadEncoding: return "bad encoding";
    case WrapError::BadVersion: return "bad version";
    case WrapError::Tampered: return "tampered";
    case WrapError::BadHeader: return "bad header";
    case WrapError::UnknownKey: return "unknown key";
    case WrapError::Stale: return "stale";
    case WrapError::UnknownUser: return "unknown user";
    case WrapError::BadSignature: return "bad signature";
    case WrapError::Replay: return "replay";
    case WrapError::UnknownRequest: return "unknown request";
    case WrapError::Crypto: return "crypto";
  }
  return "unknown";
}

}  // namespace protocol
