/*
 * Turns a ServerError into its log name, HTTP status and envelope code. HttpStatus is the base:
 * EnvelopeCode falls back to it and IsEnvelopeError is derived from it, so changing a status there
 * can change all three answers.
 */
#include "server/ServerError.h"

namespace iq_server {

const char* to_string(ServerError error) {
  switch (error) {
    case ServerError::None: return "none";
    case ServerError::NotFound: return "not found";
    case ServerError::MethodNotAllowed: return "method not allowed";
    case ServerError::BodyTooLarge: return "body too large";
    case ServerError::TestModeOff: return "test mode off";
    case ServerError::Unauthorized: return "unauthorized";
    case ServerError::BadBody: return "bad body";
    case ServerError::UnknownSecret: return "unknown secret";
    case ServerError::Banned: return "banned";
    case ServerError::WithdrawRefused: return "withdraw refused";
    case ServerError::NeedsAd: return "needs ad";
    case ServerError::WithdrawCheck: return "withdraw check";
    case ServerError::Declined: return "declined";
    case ServerError::NotAvailable: return "not available";
    case ServerError::Storage: return "storage";
    case ServerError::Internal: return "internal";
  }
  // Reached only by a value outside the enum; without a default above, compilers can warn about an
  // enumerator left out.
  return "unknown";
}

int HttpStatus(ServerError error) {
  switch (error) {
    case ServerError::NotFound: return 404;
    case ServerError::MethodNotAllowed: return 405;
    case ServerError::BodyTooLarge: return 413;
    case ServerError::TestModeOff:
    case ServerError::Unauthorized: return 401;
    case ServerError::BadBody: return 400;
    case ServerError::Storage: return 503;
    case ServerError::Internal: return 500;
    // None and the envelope refusals land here, as would a new enumerator given no case.
    default: return 200;
  }
}

int EnvelopeCode(ServerError error) {
  switch (error) {
    case ServerError::None:
    case ServerError::NotAvailable: return 200;
    case ServerError::UnknownSecret: return 302;
    case ServerError::Banned: return 402;
    case ServerError::WithdrawRefused: return 601;
    case ServerError::NeedsAd: return 603;
    case ServerError::WithdrawCheck:
    case ServerError::Declined: return 605;
    // BadBody, for example, gives 400 here as well as in HttpStatus.
    default: return HttpStatus(error);
  }
}

// None also maps to 200, so true alone does not mean a refusal.
bool IsEnvelopeError(ServerError error) { return HttpStatus(error) == 200; }

}  // namespace iq_server
