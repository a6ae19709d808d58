#pragma once
// The engine's HTTP client. Exchanges run on libcurl's multi interface, advanced once per frame
// by an engine hook in the Events phase: no threads, no blocking, and every callback runs on the
// main thread inside that frame pass, never inside Send. Any number of exchanges may run at once.
//
//   HttpRequest req = HttpRequest::Post(url, body);
//   req.headers.push_back({"Content-Type", "application/json"});
//   HttpClient::Send(std::move(req), [](const HttpResponse& r) { if (r.Ok()) Use(r.Text()); });
//
// https certificates are checked by libcurl's standard validation (peer and host name); there is
// no switch to turn that off. file:// URLs are read from disk by the same call and complete on a
// later frame, like a network reply.

#include <cstdint>
#include <functional>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

class HttpClient {
public:
  using RequestId = std::uint64_t;
  using Callback = std::function<void(const HttpResponse&)>;

  // Starts an exchange; `onDone` runs once, on a later frame, with the reply or the error.
  // Returns an id for Cancel (never 0).
  static RequestId Send(HttpRequest request, Callback onDone);
  // Drops a running exchange without calling its callback; an unknown or finished id does nothing.
  static void Cancel(RequestId id);
  // How many exchanges have not completed yet.
  static size_t PendingRequests();

  // Advances every exchange and runs the callbacks of the finished ones. The engine hook calls it
  // once per frame; exchanges started by those callbacks advance on the next call.
  static void Pump();
  // Blocks up to `maxMs` until a socket of a running exchange has news. For tests and tools that
  // step frames faster than the network answers; never called by the game loop.
  static void WaitForActivity(int maxMs);

  // Cancels every exchange (no callbacks) and closes the connections kept for reuse, so a server
  // on the other end need not wait for them to time out. The program calls it before it ends.
  static void Shutdown();
  // Shutdown, for tests.
  static void ResetForTests() { Shutdown(); }
};

}  // namespace platform
