#pragma once
// One game request from the wire to the reply, without the HTTP library: find the command by
// path, authenticate (the Authorization header and wrapped body, or a test-mode request when the
// server allows them), find the player, run the command's handler in one storage transaction and
// answer in the envelope, wrapped to the request's nonce. Every refusal before the handler
// changes nothing.
//
//   RequestPipeline pipeline(storage, routes, commands, keys, secrets, clock, {.testMode = false});
//   OutgoingReply reply = pipeline.Handle({"POST", "/api/v1/config/system", header, false, body});
//
// Safe to call from many threads at once.

#include <optional>
#include <string>
#include <string_view>

#include "protocol/wrap/WrapKeys.h"
#include "protocol/wrap/WrapServer.h"
#include "server/Commands.h"
#include "server/Metrics.h"
#include "server/RouteTable.h"
#include "server/ServerClock.h"
#include "server/Storage.h"
#include "server/UserSecrets.h"

namespace iq_server {

struct IncomingRequest {
  std::string_view method;
  std::string_view target;         // path and query as sent (what the header signs)
  std::string_view authorization;  // "" when absent
  bool isTest = false;             // the client's test mode: header "isTest", bodies unwrapped
  std::string_view body;
};

struct OutgoingReply {
  int status = 200;
  std::string body;
  bool wrapped = false;  // the body is wrapped text, not JSON
  // For logs and metrics: the command ("none" when the path names none), the code the client
  // acts on (the envelope's, or the HTTP status of a refusal) and why it was refused.
  std::string command = "none";
  int code = 200;
  std::string reason;
  std::int64_t accountId = 0;
};

class RequestPipeline {
public:
  struct Settings {
    bool testMode = false;  // accept "isTest" requests (never in production)
  };

  // `keys` may be absent only in test mode; then every wrapped request is refused.
  RequestPipeline(Storage& storage, const RouteTable& routes, const CommandTable& commands,
                  std::optional<protocol::WrapKeys> keys, const UserSecrets& secrets, const ServerClock& clock,
                  Settings settings);

  OutgoingReply Handle(const IncomingRequest& request);

  // The envelope text: {"status":..,"code":..,"message":".."[,"data":..]}; `data` is JSON text, or
  // "" for none.
  static std::string Envelope(int code, std::string_view message, std::string_view data);

private:
  struct Caller;
  OutgoingReply Refuse(OutgoingReply reply, ServerError error, std::string reason) const;
  bool Authenticate(const IncomingRequest& request, const Route& route, Caller& caller, OutgoingReply& reply);
  OutgoingReply Run(const Route& route, const Caller& caller, OutgoingReply reply);
  // Remembers the nonce of an authenticated request that was refused after its transaction rolled back.
  void KeepNonce(const Caller& caller);
  OutgoingReply Seal(const Caller& caller, OutgoingReply reply, int code, std::string_view message,
                     std::string_view data);

  Storage& _storage;
  const RouteTable& _routes;
  const CommandTable& _commands;
  std::optional<protocol::WrapKeys> _keys;
  std::optional<protocol::WrapServer> _wrap;
  const UserSecrets& _secrets;
  const ServerClock& _clock;
  Settings _settings;
};

}  // namespace iq_server
