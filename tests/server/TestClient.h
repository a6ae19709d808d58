#pragma once
// A small game client for the server tests: builds request records, wraps and signs them with
// desktop_sdk's WrapClient (as the SDK does), sends them over real HTTP and opens the replies.
// It keeps the last request it sent so a test can replay or alter it.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/wrap/WrapClient.h"
#include "protocol/Cmd.h"
#include "platform/base/JsonValue.h"
#include "server/RouteTable.h"

namespace iqtest {

struct SentRequest {
  std::string method = "POST";
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

struct GameReply {
  int status = 0;
  std::string text;      // as received
  std::string json;      // the opened envelope ("" when it did not open)
  int code = 0;          // the envelope's code (0 without one)
  std::string message;
  platform::JsonValue data;  // null when absent

  // The data member as JSON text ("" when absent).
  std::string DataText() const;
};

class TestClient {
public:
  TestClient(int port, const protocol::WrapKeys& keys, std::string deviceId = "desktop-0001");

  // Sends a command: `fields` is a JSON object text of the record's own fields (after the common
  // ones, which the client adds with its device and user secret).
  GameReply Send(Cmd cmd, std::string_view fields = "{}");
  // The same without wrapping or signing: the client's test mode.
  GameReply SendTestMode(Cmd cmd, std::string_view fields = "{}");
  // Sends exactly `request` (to replay or forge).
  GameReply SendRaw(const SentRequest& request);
  // Logs in as a guest and keeps the new secret; "" when that failed.
  std::string LoginGuest();

  void SetUserSecret(std::string secret);
  const std::string& UserSecret() const { return _secret; }
  const std::string& DeviceId() const { return _deviceId; }
  void SetPort(int port) { _port = port; }
  protocol::WrapClient& Wrap() { return _wrap; }
  // The last request Send or SendTestMode built.
  const SentRequest& Last() const { return _last; }
  // The request record JSON for `cmd`: the common fields, then `fields`.
  std::string Record(std::string_view fields) const;
  std::string PathOf(Cmd cmd) const;

private:
  GameReply Exchange(const SentRequest& request, bool wrapped);

  int _port;
  protocol::WrapClient _wrap;
  iq_server::RouteTable _routes;
  std::string _deviceId;
  std::string _secret;
  SentRequest _last;
};

}  // namespace iqtest
