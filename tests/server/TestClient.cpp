#include "server/TestClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/base/Json.h"
#include "server/TestServer.h"

namespace iqtest {

namespace {

// The common JSON shape of replies. Its status is a boolean inside the body, unlike
// GameReply::status, which holds the HTTP status; Exchange does not pass the boolean on.
struct Envelope {
  bool status = false;
  int code = 0;
  std::string message;
  platform::JsonValue data;
  IQ_JSON_FIELDS(Envelope, status, code, message, data)
};

}  // namespace

std::string GameReply::DataText() const { return data.IsNull() ? std::string() : platform::Json::Write(data); }

TestClient::TestClient(int port, const protocol::WrapKeys& keys, std::string deviceId)
    : _port(port), _deviceId(std::move(deviceId)) {
  _wrap.SetKeys(keys);
  // Reads the member, because the parameter was already moved from in the initializer list.
  _wrap.SetDeviceId(_deviceId);
  // The server's clock is set to the same instant, so both sides agree on the time.
  _wrap.SetClock([] { return TestServer::kNow; });
  auto routes = iq_server::RouteTable::Load(iq_server::DefaultRoutesFile());
  EXPECT_TRUE(routes.ok()) << routes.error();
  if (routes) _routes = std::move(routes.value());
}

// The secret lives in two places: Record writes _secret into the body and _wrap has its own.
// Change it only here, so that they stay equal.
void TestClient::SetUserSecret(std::string secret) {
  _secret = std::move(secret);
  _wrap.SetUserSecret(_secret);
}

std::string TestClient::PathOf(Cmd cmd) const {
  const iq_server::Route* route = _routes.Of(cmd);
  EXPECT_TRUE(route) << to_string(cmd);
  return route ? route->path : "/";
}

std::string TestClient::Record(std::string_view fields) const {
  // The common fields as the game writes them, then the record's own.
  platform::JsonWriter w;
  w.BeginObject();
  for (const char* name : {"cityId", "provinceId"}) {
    w.PlainKey(name);
    w.String("");
  }
  w.PlainKey("deSecret");
  w.String(_deviceId);
  w.PlainKey("userSecret");
  w.String(_secret);
  w.PlainKey("channel");
  w.String("desktop");
  w.PlainKey("pkgName");
  w.String("com.example.idiomquiz.pelvane");
  w.PlainKey("vn");
  w.String("1.0.0");
  w.PlainKey("vc");
  w.Int(35);
  for (const char* name : {"installTime", "shuSecret", "planId", "abTest", "sessId"}) {
    w.PlainKey(name);
    w.String("");
  }
  w.EndObject();
  std::string json = w.Take();
  std::string_view inner = fields;
  // Joins two JSON objects as text. With {"mid":1} the closing brace of the common fields goes, a
  // comma follows, and the opening brace of fields is skipped, ending in "sessId":"","mid":1}. The
  // two characters of {} add nothing. The text must begin with its brace.
  if (inner.size() > 2) {
    json.pop_back();
    json += ',';
    json.append(inner.substr(1));
  }
  return json;
}

GameReply TestClient::Send(Cmd cmd, std::string_view fields) {
  SentRequest request;
  request.path = PathOf(cmd);
  // GetAuthorization takes no arguments, so the target and the body can reach it only through
  // _wrap; keep these three calls in this order.
  _wrap.SetRequestTarget(request.method, request.path);
  request.body = _wrap.GetHttpBody(Record(fields));
  request.headers = {{"Authorization", _wrap.GetAuthorization()}, {"Content-Type", "application/json"}};
  _last = request;
  return Exchange(request, true);
}

GameReply TestClient::SendTestMode(Cmd cmd, std::string_view fields) {
  SentRequest request;
  request.path = PathOf(cmd);
  request.body = Record(fields);
  request.headers = {{"isTest", "ok"}, {"Content-Type", "application/json"}};
  _last = request;
  return Exchange(request, false);
}

GameReply TestClient::SendRaw(const SentRequest& request) {
  bool wrapped = false;
  // The exact header name decides whether the reply is opened with _wrap or read as plain text.
  for (const auto& [name, value] : request.headers) wrapped = wrapped || name == "Authorization";
  return Exchange(request, wrapped);
}

GameReply TestClient::Exchange(const SentRequest& request, bool wrapped) {
  httplib::Client http("127.0.0.1", _port);
  http.set_read_timeout(10, 0);
  httplib::Headers headers;
  for (const auto& [name, value] : request.headers) headers.emplace(name, value);
  auto result = http.send([&] {
    httplib::Request r;
    r.method = request.method;
    r.path = request.path;
    r.headers = headers;
    r.body = request.body;
    return r;
  }());
  GameReply reply;
  if (!result) {
    ADD_FAILURE() << "no reply from the server: " << httplib::to_string(result.error());
    // Status and code stay 0 here, which no answered request gives as its HTTP status.
    return reply;
  }
  reply.status = result->status;
  reply.text = result->body;
  // Refusals before the command are plain envelopes; the rest are wrapped to the request.
  reply.json = wrapped && reply.status == 200 ? _wrap.GetResponseBody(reply.text) : reply.text;
  Envelope envelope;
  // Text that is empty or no envelope leaves code 0, an empty message and null data.
  if (!reply.json.empty() && platform::Json::Read(reply.json, envelope)) {
    reply.code = envelope.code;
    reply.message = envelope.message;
    reply.data = std::move(envelope.data);
  }
  return reply;
}

std::string TestClient::LoginGuest() {
  GameReply reply = Send(Cmd::LoginGuest);
  // Tests the envelope's code, not the HTTP status. On failure the previous secret stays in use.
  if (reply.code != 200) return {};
  SetUserSecret(reply.data["usersecret"].AsString());
  return _secret;
}

}  // namespace iqtest
