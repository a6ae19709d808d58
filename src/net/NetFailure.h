#pragma once
// Why a request ended without its reply reaching the caller. A screen that waits for a reply
// (under "NetLoading") passes a failure callback to GL_ServerCommunication::Send so it can
// recover; fire-and-forget requests pass none and never hear of it.

#include <string>

struct NetFailure {
  enum class Kind {
    Dropped,   // never sent: no request row or address, the SDK could not wrap it, or a request
               // with the same session-id event code is already waiting
    Network,   // no reply: connection refused, time-out, reset
    Status,    // an HTTP status other than 200
    BadReply,  // a reply that could not be opened or is no JSON object
    Refused,   // an envelope code other than 200 (302, 402, 601...)
  };
  Kind kind = Kind::Dropped;
  // The HTTP status (Status) or the envelope code (Refused); 0 otherwise.
  int code = 0;
  // The server's message (Refused) or what went wrong.
  std::string message;

  // True when the network, not the server, is to blame: the player may simply try again.
  bool IsNetwork() const { return kind == Kind::Network || kind == Kind::Status || kind == Kind::BadReply; }
};
