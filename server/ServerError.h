#pragma once
// Why the server refused a request or a command. One enum for the whole server: the HTTP layer,
// the services and the storage all report through it, and each value knows the envelope code and
// the HTTP status it is answered with.

#include <string_view>

namespace iq_server {

enum class ServerError {
  None,
  NotFound,          // no command lives at this path
  MethodNotAllowed,  // the command exists, with another method
  BodyTooLarge,      // the body is over the size limit
  TestModeOff,       // an "isTest" request to a server not started with --test-mode
  Unauthorized,      // the Authorization header or the wrapped body was refused
  BadBody,           // the body is not the JSON object of the command's record
  UnknownSecret,     // the user secret names no account: log in again (302)
  Banned,            // the account is blocked (402)
  WithdrawRefused,   // a withdrawal that cannot be paid (601)
  NeedsAd,           // a reward that is not available now: watch an ad, wait, come back tomorrow (603)
  WithdrawCheck,     // a withdrawal whose conditions are not met yet (605)
  Declined,          // any other request the player is told no, with the reason (605)
  NotAvailable,      // a command the server does not offer (answered 200 with no data by the client's rules)
  Storage,           // the database failed; nothing was changed
  Internal,          // an unexpected failure (an escaped exception)
};

// Lower-case name ("unknown secret", "withdraw refused", ...), for logs and metrics.
const char* to_string(ServerError error);
// The HTTP status a request refused with this error is answered with (200 for envelope refusals).
int HttpStatus(ServerError error);
// The envelope `code` of this error (200 for None).
int EnvelopeCode(ServerError error);
// True for errors answered inside a wrapped 200 envelope, which the client acts on.
bool IsEnvelopeError(ServerError error);

}  // namespace iq_server
