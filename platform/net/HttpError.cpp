/*
 * Turns an error into a fixed string literal, so the pointer stays valid for the whole run and
 * nobody frees it.
 */
#include "platform/net/HttpError.h"

namespace platform {

const char* to_string(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::Timeout: return "timeout";
    case HttpError::Refused: return "refused";
    case HttpError::Dns: return "dns";
    case HttpError::Tls: return "tls";
    case HttpError::Network: return "network";
    case HttpError::TooLarge: return "too large";
    case HttpError::BadUrl: return "bad url";
    case HttpError::BadRequest: return "bad request";
    case HttpError::File: return "file";
    case HttpError::Status: return "status";
    case HttpError::Internal: return "internal";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}

}  // namespace platform
