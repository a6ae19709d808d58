#pragma once
// All traffic with the game server. A caller names a command and hands over the request JSON; the
// pipeline finds the command's row in the network request table, parks risk-controlled requests
// until the SDK issues a session id, builds the URL from the address table, has the SDK wrap the
// body and sign the request, sends it, has the SDK unwrap the reply and acts on the envelope's
// code. The callback receives the reply's `data` and runs at most once, only for code 200: every
// failure (network, time-out, HTTP status, envelope code, bad reply) is logged and ends there,
// unless the caller also passed a failure callback (a screen that waits under "NetLoading"),
// which then runs once instead.
//
//   GL_ServerCommunication::instance().Send(Cmd::SystemConfig, JsonHelper::ToJson(MakeRequest<Net_RequesetCommon>()),
//                                           [](const std::string& data) { ... });
//
// Any number of exchanges may run at once; each advances once per frame with the HTTP client.
// The same class fetches remote images and caches them under the data folder's "ServerTexture/".

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "protocol/Cmd.h"
#include "net/NetFailure.h"
#include "net/ServerTexture.h"
#include "net/UrlParams.h"
#include "tables/GameDataTable.h"
#include "platform/net/HttpResponse.h"

class GL_ServerCommunication : public Singleton<GL_ServerCommunication> {
public:
  // Receives the reply's data member as JSON text (a string member as its text; "" when absent).
  using Action = std::function<void(const std::string& data)>;
  // Hears why a request ended without calling its action; runs at most once, never with it.
  using Failed = std::function<void(const NetFailure& failure)>;
  // Receives a remote image.
  using TextureCallback = std::function<void(const ServerTexture& texture)>;

  // [SECTION] Requests

  // Nothing to prepare.
  void Init() {}
  // Sends command `type` with the request JSON `postDataJson` (may be empty); `action` (may be
  // empty) runs later, once, only when the server answers with envelope code 200. A command
  // without a request row is logged and dropped. `failed` (may be empty) runs once, on a later
  // frame, when the request ends any other way.
  void Send(Cmd type, const std::string& postDataJson, Action action = {}, std::vector<UrlParams> urlParams = {},
            Failed failed = {});
  // Send without the session-id step, given the command's row (the SDK bridge calls it when a
  // session id arrived). `aliToken` and `volBDDid` are not used.
  void RealSend(const TableNetworkRequestData& requestData, Cmd type, const std::string& postDataJson, Action action,
                std::vector<UrlParams> urlParams = {}, const std::string& aliToken = {},
                const std::string& volBDDid = {}, Failed failed = {});
  // Tells `failed` (when set) on the next frame that a request was never sent, so a waiting
  // screen hears of it outside the call that started the request.
  static void ReportDropped(Failed failed, std::string why);
  // Exchanges started and not yet finished.
  size_t RunningExchanges() const { return *_running; }
  // Hears every command handed to Send, before anything else happens to it (tests and the
  // developer panel); null stops it.
  using SendListener = std::function<void(Cmd type, const std::string& postDataJson)>;
  void SetSendListener(SendListener listener) { _sendListener = std::move(listener); }

  // [SECTION] Addresses

  // The port of the server we talk to, for address columns that hold "{port}" (test builds talk
  // to a server on this machine). 0 until set: such an address is then refused.
  void SetServerPort(int port) { _serverPort = port; }
  int ServerPort() const { return _serverPort; }
  // A "host:port" used instead of every address row (playing against another server); "" for
  // the rows' own addresses.
  void SetServerAddress(std::string address) { _serverAddress = std::move(address); }
  const std::string& ServerAddressOverride() const { return _serverAddress; }
  // The address column this build uses (by AppSetting::ServerType and UrlMode), "{port}" replaced;
  // "" (and a log line) when it is empty or needs a port that is not set. The override address,
  // when set, wins.
  std::string ServerAddress(const TableNetworkURLData& row) const;
  // `path` with every occurrence of each key replaced by its value, in list order.
  static std::string BuildPath(std::string path, const std::vector<UrlParams>& urlParams);
  // Seconds each exchange may take (5).
  void SetTimeoutSeconds(float seconds) { _timeoutSeconds = seconds; }
  float TimeoutSeconds() const { return _timeoutSeconds; }

  // [SECTION] Replies

  // What the pipeline does with a finished exchange of `commandName`: unwraps a 200 reply (unless
  // in a test build) and hands it to HandleEnvelope; logs everything else.
  static void HandleReply(const std::string& commandName, const platform::HttpResponse& response,
                          const Action& action, const Failed& failed = {});
  // Acts on the envelope in `text`: code 200 calls `action` with the data member, 302 logs in as a
  // guest again, 402 tells the player and quits, 601/603/605 show the message; anything else, or
  // text that is not a JSON object, is logged. Every outcome but 200 then calls `failed`.
  static void HandleEnvelope(const std::string& commandName, std::string_view text, const Action& action,
                             const Failed& failed = {});
  // `json` with the string values of userSecret and usersecret replaced by "***", for log lines.
  static std::string RedactSecrets(std::string_view json);

  // [SECTION] Remote images

  // Delivers the image at `url` to `callBack`: at once from the cache, else after a download that
  // is then cached (and the game saved). Only http and https URLs are fetched; an empty URL, a
  // failed download or a reply that is not an image ends without a callback.
  void GetTexturePic(const std::string& url, TextureCallback callBack);
  // The cache file name of `url`: its MD5 as 32 upper-case hex digits.
  static std::string TextureCacheName(const std::string& url);
  // The cache file of `url` under the persistent data folder.
  static std::string TextureCachePath(const std::string& url);

private:
  int _serverPort = 0;
  std::string _serverAddress;
  float _timeoutSeconds = 5;
  SendListener _sendListener;
  // Shared with the exchanges' callbacks, which may outlive this object in tests.
  std::shared_ptr<size_t> _running = std::make_shared<size_t>(0);
};
