// The one translation unit that sees libcurl. Exchanges live in a never-destroyed state (objects
// released while the process exits may still cancel theirs); the multi handle is advanced only
// from Pump, so nothing happens behind the frame loop's back.

#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Time.h"

namespace platform {

namespace {

// Connections open at once to one host and port (the embedded server serves four at a time).
constexpr long kMaxHostConnections = 4;

// [SECTION] State

// One running network exchange.
struct Transfer {
  HttpClient::RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;  // owns the upload bytes curl points at
  HttpClient::Callback callback;
  std::string body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// An exchange that completes without the network (file:// URLs, requests refused up front).
// It completes on the first Pump of a frame after the one it was started in.
struct LocalExchange {
  HttpClient::RequestId id = 0;
  std::uint64_t startFrame = 0;
  HttpRequest request;
  HttpClient::Callback callback;
  bool isFile = false;
  HttpResponse refusal;  // the reply of a refused request
};

struct ClientState {
  CURLM* multi = nullptr;
  std::map<HttpClient::RequestId, std::unique_ptr<Transfer>> transfers;
  std::vector<LocalExchange> local;
  HttpClient::RequestId nextId = 1;
  bool hooked = false;
  bool pumping = false;
};

ClientState& State() {
  static ClientState* state = new ClientState();
  return *state;
}

bool InitCurl() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

// The frame hook that advances every exchange; added once, kept across engine resets.
void EnsureHook() {
  ClientState& s = State();
  if (s.hooked) return;
  s.hooked = true;
  Engine::Instance().AddHook(FramePhase::Events, "HttpClient", [] { HttpClient::Pump(); }, true);
}

// [SECTION] Checks

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsMethodToken(std::string_view method) {
  if (method.empty() || method.size() > 16) return false;
  return std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// The first reason the request cannot be sent; None when it can.
HttpResponse CheckRequest(const HttpRequest& r) {
  HttpResponse bad;
  if (!IsMethodToken(r.method)) {
    bad.error = HttpError::BadRequest;
    bad.errorText = Cat("method '", r.method, "' is not an upper-case token");
  } else if (HasControl(r.url) || !(StartsWithNoCase(r.url, "http://") || StartsWithNoCase(r.url, "https://") ||
                                     StartsWithNoCase(r.url, "file://"))) {
    bad.error = HttpError::BadUrl;
    bad.errorText = Cat("'", r.url, "' is not an http, https or file URL");
  } else {
    for (const HttpHeader& h : r.headers) {
      bool badName = h.name.empty() || h.name.find(':') != std::string::npos ||
                     h.name.find(' ') != std::string::npos || HasControl(h.name);
      if (badName || HasControl(h.value)) {
        bad.error = HttpError::BadRequest;
        bad.errorText = Cat("header '", h.name, "' has a character that cannot be sent");
        break;
      }
    }
  }
  return bad;
}

// [SECTION] file:// URLs

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The absolute path of a file URL ("file:///a/b%20c", "file://localhost/a"); empty when malformed.
std::string FileUrlPath(std::string_view url) {
  std::string_view rest = url.substr(7);  // after "file://"
  if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest.front() != '/') return {};
  if (size_t cut = rest.find_first_of("?#"); cut != std::string_view::npos) rest = rest.substr(0, cut);
  std::string path;
  path.reserve(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    int hi = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    int lo = i + 2 < rest.size() ? HexDigit(rest[i + 2]) : -1;
    if (hi < 0 || lo < 0) return {};
    char c = static_cast<char>(hi * 16 + lo);
    if (c == '\0') return {};
    path += c;
    i += 2;
  }
  return path;
}

HttpResponse ReadFileUrl(const HttpRequest& request) {
  HttpResponse r;
  std::string path = FileUrlPath(request.url);
  if (path.empty()) {
    r.error = HttpError::BadUrl;
    r.errorText = Cat("'", request.url, "' names no absolute file path");
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.error = HttpError::File;
    r.errorText = Cat("cannot open '", path, "'");
    return r;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) {
    r.error = HttpError::File;
    r.errorText = Cat("cannot read '", path, "'");
    return r;
  }
  if (static_cast<std::uint64_t>(size) > request.maxBytes) {
    r.error = HttpError::TooLarge;
    r.errorText = Cat("'", path, "' has ", size, " bytes, more than the limit of ", request.maxBytes);
    return r;
  }
  in.seekg(0, std::ios::beg);
  r.body.resize(static_cast<size_t>(size));
  if (size > 0 && !in.read(r.body.data(), size)) {
    r.body.clear();
    r.error = HttpError::File;
    r.errorText = Cat("cannot read '", path, "'");
    return r;
  }
  r.status = 200;
  return r;
}

// [SECTION] Network exchanges

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > t->request.maxBytes) {
    t->tooLarge = true;
    return 0;  // curl ends the exchange with a write error
  }
  t->body.append(data, n);
  return n;
}

HttpError MapCurlError(CURLcode code, bool tooLarge) {
  if (tooLarge) return HttpError::TooLarge;
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_COULDNT_CONNECT: return HttpError::Refused;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::Dns;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED: return HttpError::Tls;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpError::BadUrl;
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FAILED_INIT: return HttpError::Internal;
    default: return HttpError::Network;
  }
}

bool HasHeader(const HttpRequest& r, std::string_view name) {
  return std::any_of(r.headers.begin(), r.headers.end(), [name](const HttpHeader& h) {
    return h.name.size() == name.size() && StartsWithNoCase(h.name, name);
  });
}

// Sets every option of one exchange; false when curl refused one.
bool Configure(Transfer& t) {
  CURL* e = t.easy;
  const HttpRequest& r = t.request;
  long timeoutMs = std::max(1L, std::lround(static_cast<double>(r.timeoutSeconds) * 1000.0));
  bool ok = true;
  auto set = [&ok](CURLcode c) { ok = ok && c == CURLE_OK; };
  set(curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()));
  set(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
  set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
  set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody));
  set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
  set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs));
  set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs));
  // Outside input picks URLs (redirects, image addresses): never let it reach other protocols.
  set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L));
  set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L));
  // Standard certificate validation, stated explicitly: these are never lowered.
  set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
  if (!r.caFile.empty()) set(curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str()));
  set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes)));
  set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""));
  set(curl_easy_setopt(e, CURLOPT_USERAGENT, "idiom-quiz"));

  if (r.method == "GET" && r.body.empty()) {
    set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
  } else if (r.method == "HEAD" && r.body.empty()) {
    set(curl_easy_setopt(e, CURLOPT_NOBODY, 1L));
  } else {
    set(curl_easy_setopt(e, CURLOPT_POST, 1L));
    set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
    set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data()));
    if (r.method != "POST") set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str()));
  }

  for (const HttpHeader& h : r.headers) {
    // "Name;" is curl's spelling of a header sent with an empty value.
    std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
    curl_slist* next = curl_slist_append(t.headers, line.c_str());
    if (!next) return false;
    t.headers = next;
  }
  // No 100-continue round trip, and no form content type the caller did not ask for.
  for (const char* line : {"Expect:", "Content-Type:"}) {
    if (std::string_view(line) == "Content-Type:" && HasHeader(r, "content-type")) continue;
    curl_slist* next = curl_slist_append(t.headers, line);
    if (!next) return false;
    t.headers = next;
  }
  set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers));
  return ok;
}

HttpResponse Finish(Transfer& t, CURLcode result) {
  HttpResponse r;
  long code = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
  char* contentType = nullptr;
  if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
    r.contentType = contentType;
  r.status = static_cast<int>(code);
  if (result == CURLE_OK) {
    r.body = std::move(t.body);
    if (code < 200 || code > 299) {
      r.error = HttpError::Status;
      r.errorText = Cat("HTTP status ", code);
    }
  } else {
    r.error = MapCurlError(result, t.tooLarge);
    r.errorText = t.tooLarge ? Cat("reply longer than ", t.request.maxBytes, " bytes")
                  : t.errorBuffer[0] ? std::string(t.errorBuffer)
                                     : std::string(curl_easy_strerror(result));
  }
  return r;
}

void Release(Transfer& t) {
  ClientState& s = State();
  if (t.easy) {
    curl_multi_remove_handle(s.multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  curl_slist_free_all(t.headers);
  t.headers = nullptr;
}

void RunCallback(HttpClient::Callback& callback, const HttpResponse& response, std::string_view url) {
  if (!callback) return;
  try {
    callback(response);
  } catch (const std::exception& e) {
    Log::Error(Cat("HttpClient: the callback of ", url, " threw: ", e.what()));
  } catch (...) {
    Log::Error(Cat("HttpClient: the callback of ", url, " threw an unknown exception"));
  }
}

}  // namespace

// [SECTION] HttpClient

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback onDone) {
  ClientState& s = State();
  EnsureHook();
  RequestId id = s.nextId++;
  LocalExchange local{id, Time::FrameCount(), std::move(request), std::move(onDone), false, {}};

  local.refusal = CheckRequest(local.request);
  if (local.refusal.error == HttpError::None && StartsWithNoCase(local.request.url, "file://")) local.isFile = true;
  if (local.refusal.error != HttpError::None || local.isFile) {
    s.local.push_back(std::move(local));
    return id;
  }

  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->request = std::move(local.request);
  t->callback = std::move(local.callback);
  if (InitCurl() && !s.multi) {
    s.multi = curl_multi_init();
    // A game fires a burst of requests at start; a few kept-alive connections carry them one
    // after the other instead of a connection each, which a small server cannot all serve.
    if (s.multi) curl_multi_setopt(s.multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
  }
  t->easy = s.multi ? curl_easy_init() : nullptr;
  if (!t->easy || !Configure(*t) || curl_multi_add_handle(s.multi, t->easy) != CURLM_OK) {
    Release(*t);
    LocalExchange failed{id, Time::FrameCount(), std::move(t->request), std::move(t->callback), false, {}};
    failed.refusal.error = HttpError::Internal;
    failed.refusal.errorText = "the HTTP library could not set up the exchange";
    s.local.push_back(std::move(failed));
    return id;
  }
  s.transfers.emplace(id, std::move(t));
  return id;
}

void HttpClient::Cancel(RequestId id) {
  ClientState& s = State();
  if (auto it = s.transfers.find(id); it != s.transfers.end()) {
    Release(*it->second);
    s.transfers.erase(it);
    return;
  }
  std::erase_if(s.local, [id](const LocalExchange& l) { return l.id == id; });
}

size_t HttpClient::PendingRequests() {
  ClientState& s = State();
  return s.transfers.size() + s.local.size();
}

void HttpClient::Pump() {
  ClientState& s = State();
  if (s.pumping) {
    Log::Warning("HttpClient: Pump called from inside an HTTP callback; the engine calls it once per frame");
    return;
  }
  s.pumping = true;
  struct Done {
    HttpResponse response;
    Callback callback;
    std::string url;
  };
  std::vector<Done> done;

  if (s.multi && !s.transfers.empty()) {
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (!t) continue;
      HttpResponse response = Finish(*t, msg->data.result);
      RequestId id = t->id;
      Release(*t);
      auto it = s.transfers.find(id);
      done.push_back({std::move(response), std::move(t->callback), std::move(t->request.url)});
      if (it != s.transfers.end()) s.transfers.erase(it);
    }
  }

  // Local exchanges started in an earlier frame complete now; later ones wait.
  const std::uint64_t frame = Time::FrameCount();
  std::vector<LocalExchange> due;
  for (auto it = s.local.begin(); it != s.local.end();) {
    if (it->startFrame < frame) {
      due.push_back(std::move(*it));
      it = s.local.erase(it);
    } else {
      ++it;
    }
  }
  for (LocalExchange& l : due) {
    HttpResponse response = l.isFile ? ReadFileUrl(l.request) : std::move(l.refusal);
    done.push_back({std::move(response), std::move(l.callback), std::move(l.request.url)});
  }

  // Callbacks last: what they start or cancel does not disturb the walk above.
  for (Done& d : done) RunCallback(d.callback, d.response, d.url);
  s.pumping = false;
}

void HttpClient::WaitForActivity(int maxMs) {
  ClientState& s = State();
  if (!s.multi || s.transfers.empty() || maxMs <= 0) return;
  curl_multi_poll(s.multi, nullptr, 0, maxMs, nullptr);
}

void HttpClient::Shutdown() {
  ClientState& s = State();
  for (auto& [id, t] : s.transfers) Release(*t);
  s.transfers.clear();
  s.local.clear();
  // Also closes the idle connections kept for reuse, so a test's server can stop at once.
  if (s.multi) curl_multi_cleanup(s.multi);
  s.multi = nullptr;
}

}  // namespace platform
