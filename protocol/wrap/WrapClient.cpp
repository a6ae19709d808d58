#include "protocol/wrap/WrapClient.h"

#include <algorithm>
#include <chrono>

#include "protocol/wrap/Crypto.h"
#include "protocol/wrap/WrapProtocol.h"
#include "platform/base/Log.h"

namespace protocol {

namespace {

// More requests than this in flight at once means replies are being lost; the oldest go.
constexpr size_t kMaxOutstanding = 256;

std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

WrapClient::WrapClient() : _clock(&SystemSeconds), _random(&Crypto::RandomBytes) {}

void WrapClient::SetKeys(WrapKeys keys) { _keys = std::move(keys); }

void WrapClient::SetUserSecret(std::string userSecret) {
  Crypto::Cleanse(_userSecret.data(), _userSecret.size());
  _userSecret = std::move(userSecret);
}

void WrapClient::SetRequestTarget(std::string method, std::string path) {
  _method = std::move(method);
  _path = std::move(path);
}

WrapResult<std::string> WrapClient::WrapBody(std::string_view json) {
  if (!_keys) return WrapError::NoKeys;
  std::string iv(Crypto::kIvSize, '\0');
  if (!_random(reinterpret_cast<std::uint8_t*>(iv.data()), iv.size())) return WrapError::Crypto;
  WrapResult<std::string> wire = WrapProtocol::SealRequestBody(*_keys, iv, json);
  if (wire) _pendingBody = wire.value();
  return wire;
}

WrapResult<std::string> WrapClient::Authorization() {
  // Whatever happens, the next header starts from an empty body.
  std::string body = std::move(_pendingBody);
  _pendingBody.clear();
  if (!_keys) return WrapError::NoKeys;
  std::string nonce(WrapProtocol::kNonceSize, '\0');
  if (!_random(reinterpret_cast<std::uint8_t*>(nonce.data()), nonce.size())) return WrapError::Crypto;
  const std::int64_t now = _clock();
  WrapResult<std::string> header =
      WrapProtocol::Authorize(*_keys, _userSecret, _deviceId, now, nonce, _method, _path, body);
  if (!header) return header;
  DropExpired(now);
  if (_outstanding.size() >= kMaxOutstanding) _outstanding.pop_front();
  // The nonce is the header's "nonce=" field, which the reply names.
  WrapResult<AuthorizationFields> fields = WrapProtocol::ParseAuthorization(header.value());
  if (!fields) return WrapError::Crypto;
  _outstanding.push_back({fields.value().nonce, now});
  return header;
}

WrapResult<std::string> WrapClient::OpenReply(std::string_view text) {
  if (!_keys) return WrapError::NoKeys;
  WrapResult<std::string> nonce = WrapProtocol::ReplyNonce(text);
  if (!nonce) return nonce;
  DropExpired(_clock());
  auto it = std::find_if(_outstanding.begin(), _outstanding.end(),
                         [&](const Outstanding& o) { return o.nonce == nonce.value(); });
  if (it == _outstanding.end()) return WrapError::UnknownRequest;
  WrapResult<std::string> json = WrapProtocol::OpenReplyBody(*_keys, text);
  // Only a genuine reply ends the wait: a forged one must not stop the real one from opening.
  if (json) _outstanding.erase(it);
  return json;
}

std::string WrapClient::GetHttpBody(std::string_view json) {
  WrapResult<std::string> r = WrapBody(json);
  if (r) return std::move(r.value());
  platform::Log::Error(platform::Cat("~~~sdk: request body not wrapped: ", to_string(r.error())));
  return {};
}

std::string WrapClient::GetAuthorization() {
  WrapResult<std::string> r = Authorization();
  if (r) return std::move(r.value());
  platform::Log::Error(platform::Cat("~~~sdk: no Authorization header: ", to_string(r.error())));
  return {};
}

std::string WrapClient::GetResponseBody(std::string_view text) {
  WrapResult<std::string> r = OpenReply(text);
  if (r) return std::move(r.value());
  platform::Log::Error(platform::Cat("~~~sdk: reply refused: ", to_string(r.error()), " (", text.size(), " bytes)"));
  return {};
}

void WrapClient::DropExpired(std::int64_t now) {
  // A reply later than twice the window is not waited for: the server refuses such a request.
  while (!_outstanding.empty() && now - _outstanding.front().issuedAt > 2 * WrapProtocol::kWindowSeconds)
    _outstanding.pop_front();
}

}  // namespace protocol
