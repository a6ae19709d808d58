/*
 * Turns a command and its JSON into an HTTP exchange and routes the outcome to one of two
 * callbacks. Send finds the table row and either parks the request with the SDK for a session id
 * or passes it to RealSend, which builds the address, path, body and headers. The finished
 * exchange goes through HandleReply, which opens the body, to HandleEnvelope, which acts on the
 * code. Requests stopped before the HTTP client end in ReportDropped. Remote images take a
 * separate path through GetTexturePic, without tables, envelope or the count of running exchanges.
 */
#include "net/GL_ServerCommunication.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "core/MethodExeTool.h"
#include "protocol/EResponseCode.h"
#include "net/NetHooks.h"
#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "config/GL_ConstData.h"
#include "protocol/records/Net_Normal.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Digest.h"
#include "platform/Engine.h"
#include "platform/base/Json.h"
#include "platform/base/Paths.h"
#include "platform/net/HttpClient.h"
#include "sdk/GL_Analytics_Logic.h"
#include "sdk/GL_SDK.h"
#include "sdk/SDK_Packet.h"

namespace {

constexpr std::string_view kPortPlaceholder = "{port}";

// The search resumes behind the inserted text, so a value that contains the key is not replaced
// again: "a" to "aa" turns "aba" into "aabaa". An empty key would match at every position and
// never finish, hence the early return.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// True when `bytes` start like a picture the renderer can decode.
bool LooksLikeImage(std::string_view bytes) {
  // substr shortens to what is there, so input shorter than the signature simply does not match.
  auto starts = [bytes](std::string_view magic) { return bytes.substr(0, magic.size()) == magic; };
  // A WebP file is a RIFF container with its format name in bytes 8 to 11. The length test must
  // come before substr(8, 4), which throws when the text is shorter than 8 bytes.
  return starts("\x89PNG\r\n\x1a\n") || starts("\xff\xd8\xff") || starts("GIF87a") || starts("GIF89a") ||
         starts("BM") || (starts("RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP");
}

// No value means the file could not be opened. An empty file gives an empty string, which
// LooksLikeImage then rejects.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies the bytes, so the texture does not depend on the file or reply buffer it came from.
ServerTexture MakeTexture(const std::string& url, const std::string& path, std::string_view bytes) {
  return ServerTexture{url, path, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

}  // namespace

// [SECTION] Requests

void GL_ServerCommunication::Send(Cmd type, const std::string& postDataJson, Action action,
                                  std::vector<UrlParams> urlParams, Failed failed) {
  if (_sendListener) _sendListener(type, postDataJson);
  const TableNetworkRequestData* row = GameDataTable::GetTableNetworkRequestData(static_cast<int>(type));
  if (!row) {
    DDebug::LogError("~~~http: no network request row for ", to_string(type), " (", static_cast<int>(type),
                     "); not sent");
    ReportDropped(std::move(failed), "no network request row");
    return;
  }
  // Both the global switch and the command's own row must ask for a session id; otherwise the
  // request goes out directly.
  if (AppSetting::IsOpenSessId && row->IsCheckSM) {
    GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::SessIdSend);
    // The packet takes over everything RealSend needs, including both callbacks, so nothing may be
    // used from them here afterwards.
    GL_SDK::instance().GetSessId(
        SDK_Packet{*row, type, postDataJson, std::move(action), std::move(urlParams), std::move(failed)});
    return;
  }
  // The two empty arguments stand for aliToken and volBDDid, which RealSend ignores.
  RealSend(*row, type, postDataJson, std::move(action), std::move(urlParams), {}, {}, std::move(failed));
}

void GL_ServerCommunication::ReportDropped(Failed failed, std::string why) {
  if (!failed) return;
  // Even with a delay of 0 the call goes through the scheduler, so the callback and the text are
  // moved into the lambda to outlive this function.
  MethodExeTool::InvokeDT([failed = std::move(failed), why = std::move(why)] {
    failed(NetFailure{NetFailure::Kind::Dropped, 0, why});
  }, 0);
}

void GL_ServerCommunication::RealSend(const TableNetworkRequestData& requestData, Cmd type,
                                      const std::string& postDataJson, Action action,
                                      std::vector<UrlParams> urlParams, const std::string& /*aliToken*/,
                                      const std::string& /*volBDDid*/, Failed failed) {
  const std::string name = to_string(type);
  const TableNetworkURLData* addressRow = GameDataTable::GetTableNetworkURLData(requestData.URL);
  if (!addressRow) {
    DDebug::LogError("~~~http: ", name, " names server address row ", requestData.URL, ", which does not exist");
    ReportDropped(std::move(failed), "no server address row");
    return;
  }
  const std::string address = ServerAddress(*addressRow);
  // ServerAddress has already logged the reason, so only the caller is told here.
  if (address.empty()) {
    ReportDropped(std::move(failed), "no server address");
    return;
  }
  // Kept apart from the full URL because the SDK is given the path without scheme and host.
  const std::string path = BuildPath(requestData.JointURL, urlParams);
  const std::string url = GL_ConstData::HTTP + address + path;
  DDebug::Log("~~~[Send]", name, " [Json] ", RedactSecrets(postDataJson), " [URL]", url);

  platform::HttpRequest request;
  request.method = requestData.Method;
  request.url = url;
  request.timeoutSeconds = _timeoutSeconds;
  // A test host gets the JSON as it is, without wrapping or authorization. HandleReply skips the
  // unwrapping under the same switch, so the two branches have to change together.
  if (AppSetting::IsTestHost) {
    request.body = postDataJson;
    request.headers.push_back({"isTest", "ok"});
  } else {
    GL_SDK& sdk = GL_SDK::instance();
    // GetAuthorization takes no arguments, so the method and path must be handed over before it is
    // called.
    sdk.SetRequestTarget(requestData.Method, path);
    // An empty JSON is allowed and goes out as an empty body; only a non-empty one that comes back
    // empty counts as a failure.
    if (!postDataJson.empty()) {
      request.body = sdk.GetHttpBody(postDataJson);
      // Sent bare, the request would reach the server without its fields.
      if (request.body.empty()) {
        DDebug::LogError("~~~http: ", name, " not sent: the SDK did not wrap its body");
        ReportDropped(std::move(failed), "the SDK did not wrap the body");
        return;
      }
    }
    // Fetched anew for every request: it signs this one.
    request.headers.push_back({"Authorization", sdk.GetAuthorization()});
  }
  request.headers.push_back({"Content-Type", "application/json"});

  // Counted only after the last early return, so a dropped request never changes the number.
  ++*_running;
  std::weak_ptr<size_t> running = _running;
  platform::HttpClient::Send(std::move(request), [name, action = std::move(action), failed = std::move(failed),
                                                  running](const platform::HttpResponse& response) {
    // The count drops before the reply is handled, so a callback that reads RunningExchanges no
    // longer sees its own exchange. If the owner is gone, lock gives null and only the count is
    // skipped.
    if (std::shared_ptr<size_t> count = running.lock()) --*count;
    HandleReply(name, response, action, failed);
  });
}

// [SECTION] Addresses

std::string GL_ServerCommunication::ServerAddress(const TableNetworkURLData& row) const {
  // The override is returned as it stands: no column is chosen and "{port}" is not replaced in it.
  if (!_serverAddress.empty()) return _serverAddress;
  std::string address;
  if (AppSetting::ServerType == EServerType::Noraml) {
    address = AppSetting::UrlMode() == UrlMode::SelfSupport ? row.URL_SS : row.URL_CO;
  } else {
    address = row.TestURL;
  }
  if (address.empty()) {
    DDebug::LogError("~~~http: server address row ", row.ID, " has no address for this build");
    return {};
  }
  // The port matters only to addresses that hold the placeholder: "host:{port}" with port 8080
  // becomes "host:8080", and an address without it works with no port set.
  if (address.find(kPortPlaceholder) != std::string::npos) {
    if (_serverPort <= 0) {
      DDebug::LogError("~~~http: server address ", address, " needs the server port, which is not set");
      return {};
    }
    ReplaceAll(address, kPortPlaceholder, std::to_string(_serverPort));
  }
  return address;
}

// Pairs are applied one after another to the same text, so a later key can also match inside a
// value inserted earlier. The key "{id}" with value "7" turns "/a/{id}" into "/a/7"; values go in
// without URL encoding.
std::string GL_ServerCommunication::BuildPath(std::string path, const std::vector<UrlParams>& urlParams) {
  for (const UrlParams& p : urlParams)
    if (!p.key.empty() && path.find(p.key) != std::string::npos) ReplaceAll(path, p.key, p.value);
  return path;
}

// [SECTION] Replies

void GL_ServerCommunication::HandleReply(const std::string& commandName, const platform::HttpResponse& response,
                                         const Action& action, const Failed& failed) {
  // Checked first, because without a reply there is no status to judge; the failure carries code
  // 0.
  if (response.IsNetworkError()) {
    DDebug::LogError("~~~http: ", commandName, " 请求错误:", to_string(response.error), ": ", response.errorText);
    if (failed) failed(NetFailure{NetFailure::Kind::Network, 0, response.errorText});
    return;
  }
  // Only 200 itself passes; other success codes such as 204 end as a Status failure. The body is
  // logged as received, since it is not unwrapped on this branch.
  if (response.status != 200) {
    DDebug::Log("~~~[Recive]", commandName, "[Json]", RedactSecrets(response.body), "code  ", response.status);
    DDebug::LogWarning("~~~http: ", commandName, " answered with HTTP status ", response.status, "; no callback");
    if (failed) failed(NetFailure{NetFailure::Kind::Status, response.status, "HTTP status"});
    return;
  }
  // If unwrapping yields empty text, HandleEnvelope cannot parse it and reports BadReply.
  std::string text = AppSetting::IsTestHost ? response.body : GL_SDK::instance().GetResponseBody(response.body);
  DDebug::Log("~~~[Recive]", commandName, "[Json]", RedactSecrets(text), "code  ", response.status);
  HandleEnvelope(commandName, text, action, failed);
}

void GL_ServerCommunication::HandleEnvelope(const std::string& commandName, std::string_view text,
                                            const Action& action, const Failed& failed) {
  Net_Normal envelope;
  bool isObject = false;
  std::string data;
  platform::Result<void> parsed = platform::Json::Visit(text, [&](const platform::JsonReader& root) {
    // Valid JSON that is not an object, such as [1], leaves isObject false and is treated like a
    // parse error below.
    if (root.Type() != platform::JsonType::Object) return;
    isObject = true;
    platform::JsonCodec<Net_Normal>::Read(root, envelope);
    // A string member is passed on as its bare text and other values are written back as JSON:
    // "abc" arrives as abc, {"a":1} stays an object. A null or absent member leaves data empty,
    // and the action still runs.
    if (std::optional<platform::JsonReader> member = root.FindMember("data")) {
      std::string_view s;
      if (member->GetString(s)) {
        data.assign(s);
      } else if (!member->IsNull()) {
        platform::JsonWriter w;
        member->WriteTo(w);
        data = w.Take();
      }
    }
  });
  if (!parsed || !isObject) {
    DDebug::LogError("~~~http: ", commandName, " reply is not a JSON object",
                     parsed ? std::string() : ": " + parsed.error());
    if (failed) failed(NetFailure{NetFailure::Kind::BadReply, 0, "the reply is not a JSON object"});
    return;
  }
  // Shared by every code but success, so the caller receives the server's code and message, for
  // example 302.
  const auto refused = [&] {
    if (failed) failed(NetFailure{NetFailure::Kind::Refused, envelope.code, envelope.message});
  };
  switch (static_cast<EResponseCode>(envelope.code)) {
    case EResponseCode::Succeed:
      if (action) action(data);
      return;
    case EResponseCode::TokenInvalid:
      DDebug::LogWarning("~~~http: ", commandName, ": the user secret is no longer valid; logging in again");
      // The login is started before the caller hears of the refusal. The refused request is not
      // repeated here, so sending it again is up to the caller.
      if (NetHooks::loginGuest) {
        NetHooks::loginGuest();
      } else {
        DDebug::LogError("~~~http: no guest login is wired (NetHooks::loginGuest)");
      }
      refused();
      return;
    case EResponseCode::BlackUser:
      DDebug::LogError("~~~http: ", commandName, ": the player is blocked; quitting");
      // Runs before the hook or Quit, so the caller hears of the refusal before the application
      // may close.
      refused();
      // A player who is told nothing takes it for a crash, on every launch: say why first.
      if (NetHooks::blocked) {
        // With a hook wired, quitting is left to it; Quit is called here only when there is none.
        NetHooks::blocked(envelope.message);
      } else {
        platform::Application::Quit();
      }
      return;
    case EResponseCode::WithdrawFailure:
    case EResponseCode::TipsADS:
    case EResponseCode::WithDrawCheck:
      if (NetHooks::showHint) {
        NetHooks::showHint(envelope.message);
      } else {
        DDebug::LogWarning("~~~http: no hint queue is wired (NetHooks::showHint) for: ", envelope.message);
      }
      // The caller receives the same message that was just handed to the hint hook.
      refused();
      return;
    default:
      DDebug::LogWarning("~~~http: ", commandName, " answered with code ", envelope.code, "; no callback");
      refused();
      return;
  }
}

// Scans the text instead of parsing it, so replies that are not valid JSON can be logged through
// it too.
std::string GL_ServerCommunication::RedactSecrets(std::string_view json) {
  std::string out(json);
  auto skipSpace = [&out](size_t at) {
    while (at < out.size() && (out[at] == ' ' || out[at] == '\t' || out[at] == '\n' || out[at] == '\r')) ++at;
    return at;
  };
  for (std::string_view member : {std::string_view("\"userSecret\""), std::string_view("\"usersecret\"")}) {
    // The replaced text lies behind the match, so `at` stays valid although the string changes
    // length, and the search goes on one character further.
    for (size_t at = out.find(member); at != std::string::npos; at = out.find(member, at + 1)) {
      // The SDK's and other servers' JSON may put white space around the colon.
      size_t colon = skipSpace(at + member.size());
      // The name can also occur as a value; without a colon behind it there is nothing to mask.
      if (colon >= out.size() || out[colon] != ':') continue;
      size_t quote = skipSpace(colon + 1);
      if (quote >= out.size() || out[quote] != '"') continue;
      size_t start = quote + 1;
      // Finds the closing quote. A backslash skips two characters, so an escaped quote does not
      // end the value early and leave its rest in the log.
      size_t end = start;
      while (end < out.size() && out[end] != '"') end += out[end] == '\\' ? 2 : 1;
      // A backslash as the last character moves `end` one past the text. An unterminated value is
      // masked up to the end.
      if (end > out.size()) end = out.size();
      // An empty value stays "", so the log still shows that no secret was sent.
      if (end > start) out.replace(start, end - start, "***");
    }
  }
  return out;
}

// [SECTION] Remote images

std::string GL_ServerCommunication::TextureCacheName(const std::string& url) { return platform::Digest::Md5Hex(url); }

// Hashing gives a fixed-length name without the slashes and question marks of the URL. The name is
// appended directly to ServerTexturePath.
std::string GL_ServerCommunication::TextureCachePath(const std::string& url) {
  return platform::Paths::Join(platform::Paths::PersistentDataPath(),
                               std::string(GL_ConstData::ServerTexturePath) + TextureCacheName(url));
}

void GL_ServerCommunication::GetTexturePic(const std::string& url, TextureCallback callBack) {
  DDebug::Log("GetTexture ", url);
  if (url.empty()) return;
  const std::string path = TextureCachePath(url);
  // A cache hit calls back before this method returns, while a download calls back later, so
  // callers must cope with both.
  if (std::optional<std::string> cached = ReadFile(path)) {
    if (LooksLikeImage(*cached)) {
      if (callBack) callBack(MakeTexture(url, path, *cached));
      return;
    }
    // A damaged cache file is fetched again.
    DDebug::LogWarning("~~~GetTexture: cache file ", path, " is not an image; downloading again");
    // The error_code overload keeps a failed removal from throwing; the download goes on either
    // way.
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  DDebug::Log("Texture ", url);
  // The scheme is the text before the first colon. Without a colon find returns npos, the whole
  // URL is compared and the request is refused.
  std::string_view scheme = std::string_view(url).substr(0, url.find(':'));
  if (scheme != "http" && scheme != "https") {
    DDebug::LogError("~~~GetTexture: only http and https pictures are fetched, not ", url);
    return;
  }
  platform::HttpRequest request = platform::HttpRequest::Get(url);
  request.followRedirects = true;
  request.timeoutSeconds = _timeoutSeconds;
  platform::HttpClient::Send(std::move(request), [url, path, callBack = std::move(callBack)](
                                                     const platform::HttpResponse& response) {
    if (!response.Ok()) {
      DDebug::LogError("~~~GetTexture ", url, ": ", to_string(response.error), ": ", response.errorText);
      return;
    }
    // Checked before writing, so an error page sent with a success status does not end up in the
    // cache.
    if (!LooksLikeImage(response.body)) {
      DDebug::LogError("~~~GetTexture ", url, ": the reply is not an image");
      return;
    }
    // Without a callback the picture is not cached either.
    if (!callBack) return;
    std::error_code ec;
    // A failure here is not examined, because the write that follows then fails and logs it. The
    // picture is still delivered from memory in that case.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (platform::Result<void> written = platform::AtomicFile::Write(path, response.body); !written)
      DDebug::LogError("~~~GetTexture: cannot write ", path, ": ", written.error());
    callBack(MakeTexture(url, path, response.body));
    // Saved after the callback, so changes the callback made to the save record are included.
    if (NetHooks::saveData) NetHooks::saveData();
  });
}
