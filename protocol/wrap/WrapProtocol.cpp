/*
 * Turns JSON into sealed wire text and back, and builds and parses the signed Authorization
 * header, all without state of its own. Both body directions run through the same seal and open
 * helpers and differ in the key and the associated data, which for a reply also holds the request
 * nonce. A sender seals the body first, because the signature covers a digest of the wire text,
 * then fills the fields, signs the canonical text and formats the header. A verifier parses the
 * header, rebuilds the same canonical text and compares signatures.
 */
#include "protocol/wrap/WrapProtocol.h"

#include <charconv>
#include <utility>
#include <vector>

#include "protocol/wrap/Base64.h"
#include "platform/base/Digest.h"

namespace protocol {

namespace {

constexpr std::string_view kScheme = "IQW1";
constexpr std::string_view kRequestAad = "IQW1 request";
constexpr std::string_view kReplyAad = "IQW1 response ";
constexpr size_t kBlobOverhead = 1 + Crypto::kIvSize + Crypto::kTagSize;

std::string ToText(const std::array<std::uint8_t, 32>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

WrapResult<std::string> Seal(const Key256& key, std::string_view iv, std::string_view json, std::string_view aad) {
  // Open cuts the IV out at a fixed size, so an IV of another length would shift where the
  // ciphertext starts.
  if (iv.size() != Crypto::kIvSize) return WrapError::Crypto;
  std::string sealed;
  if (!Crypto::SealAesGcm(key, iv, json, aad, sealed)) return WrapError::Crypto;
  std::string blob;
  blob.reserve(kBlobOverhead + json.size());
  blob += static_cast<char>(WrapProtocol::kVersion);
  blob.append(iv);
  blob += sealed;
  return Base64::Encode(blob);
}

WrapResult<std::string> Open(const Key256& key, std::string_view text, std::string_view aad) {
  std::optional<std::string> blob = Base64::Decode(text);
  // The size test must come first: it keeps the index and both substr calls below in range. A blob
  // of exactly kBlobOverhead bytes passes and stands for an empty JSON text.
  if (!blob || blob->size() < kBlobOverhead) return WrapError::BadEncoding;
  if (static_cast<std::uint8_t>((*blob)[0]) != WrapProtocol::kVersion) return WrapError::BadVersion;
  std::string_view b(*blob);
  std::string json;
  if (!Crypto::OpenAesGcm(key, b.substr(1, Crypto::kIvSize), b.substr(1 + Crypto::kIvSize), aad, json))
    return WrapError::Tampered;
  return json;
}

// Judges the decoded size, not the length of the text. The base64url alphabet has no '.', so a
// valid nonce cannot hide the separator of a reply.
bool IsNonceText(std::string_view text) {
  std::optional<std::string> bytes = Base64::DecodeUrl(text);
  return bytes && bytes->size() == WrapProtocol::kNonceSize;
}

// Upper case is refused because user hashes are compared as text with the lower-case output of
// UserHash.
bool IsLowerHex(std::string_view text, size_t size) {
  if (text.size() != size) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// [SECTION] Bodies

WrapResult<std::string> WrapProtocol::SealRequestBody(const WrapKeys& keys, std::string_view iv,
                                                      std::string_view json) {
  return Seal(keys.RequestKey(), iv, json, kRequestAad);
}

WrapResult<std::string> WrapProtocol::OpenRequestBody(const WrapKeys& keys, std::string_view wire) {
  return Open(keys.RequestKey(), wire, kRequestAad);
}

WrapResult<std::string> WrapProtocol::SealReplyBody(const WrapKeys& keys, std::string_view nonce, std::string_view iv,
                                                    std::string_view json) {
  // The nonce here is the header text, not the raw bytes that Authorize takes. The same text goes
  // into the associated data and before the dot.
  if (!IsNonceText(nonce)) return WrapError::BadHeader;
  WrapResult<std::string> blob = Seal(keys.ResponseKey(), iv, json, std::string(kReplyAad) + std::string(nonce));
  if (!blob) return blob;
  return std::string(nonce) + "." + blob.value();
}

WrapResult<std::string> WrapProtocol::ReplyNonce(std::string_view wire) {
  size_t dot = wire.find('.');
  if (dot == std::string_view::npos || !IsNonceText(wire.substr(0, dot))) return WrapError::BadEncoding;
  return std::string(wire.substr(0, dot));
}

WrapResult<std::string> WrapProtocol::OpenReplyBody(const WrapKeys& keys, std::string_view wire) {
  // The nonce comes from the wire itself, so success ties the reply to the nonce it names; the
  // caller still has to match that nonce to its own request.
  WrapResult<std::string> nonce = ReplyNonce(wire);
  if (!nonce) return nonce;
  // ReplyNonce has proved that the dot exists, so this offset is in range: with a 22-character
  // nonce the dot is at 22 and the blob starts at 23.
  return Open(keys.ResponseKey(), wire.substr(nonce.value().size() + 1), std::string(kReplyAad) + nonce.value());
}

// [SECTION] Authorization header

std::string WrapProtocol::UserHash(std::string_view userSecret) { return platform::Digest::Sha256Hex(userSecret); }

std::string WrapProtocol::CanonicalRequest(const AuthorizationFields& f, std::string_view method,
                                           std::string_view path, std::string_view wireBody) {
  const std::string ts = std::to_string(f.timestamp);
  // The digest is taken over the sealed wire text, not the JSON, and an empty body is hashed like
  // any other.
  const std::string bodyDigest = platform::Digest::Sha256Hex(wireBody);
  const std::string_view parts[] = {kScheme, f.keyId, ts, f.nonce, method, path, bodyDigest, f.device, f.user};
  std::string out;
  for (size_t i = 0; i < std::size(parts); ++i) {
    if (i > 0) out += '\n';
    out.append(parts[i]);
  }
  return out;
}

// HMACs the raw user secret under the signing key to get the player's key, then HMACs the
// canonical text with it. The verifier must pass the secret itself, not its hash, to get the same
// text.
std::string WrapProtocol::Sign(const WrapKeys& keys, std::string_view userSecret, std::string_view canonical) {
  // Each player signs with a key of their own: the shared key alone cannot speak for a player.
  std::string userKey = ToText(Crypto::HmacSha256(Crypto::View(keys.SigningKey()), "IQW1 user\n" + std::string(userSecret)));
  std::string sig = Base64::EncodeUrl(ToText(Crypto::HmacSha256(userKey, canonical)));
  Crypto::Cleanse(userKey.data(), userKey.size());
  return sig;
}

WrapResult<std::string> WrapProtocol::Authorize(const WrapKeys& keys, std::string_view userSecret,
                                                std::string_view deviceId, std::int64_t timestamp,
                                                std::string_view nonce, std::string_view method,
                                                std::string_view path, std::string_view wireBody) {
  if (nonce.size() != kNonceSize || deviceId.size() > kMaxDeviceSize || timestamp < 0) return WrapError::Crypto;
  AuthorizationFields f;
  f.keyId = keys.KeyId();
  f.timestamp = timestamp;
  f.nonce = Base64::EncodeUrl(nonce);
  f.device = Base64::EncodeUrl(deviceId);
  f.user = UserHash(userSecret);
  // Signing comes last: a covered field changed after this line would no longer match the
  // signature. CanonicalRequest leaves out the signature, which is still empty here.
  f.signature = Sign(keys, userSecret, CanonicalRequest(f, method, path, wireBody));
  return FormatAuthorization(f);
}

// Names and order must match the list in ParseAuthorization. Values are not escaped, so none may
// contain a comma.
std::string WrapProtocol::FormatAuthorization(const AuthorizationFields& f) {
  return std::string(kScheme) + " kid=" + f.keyId + ",ts=" + std::to_string(f.timestamp) + ",nonce=" + f.nonce +
         ",dev=" + f.device + ",usr=" + f.user + ",sig=" + f.signature;
}

WrapResult<AuthorizationFields> WrapProtocol::ParseAuthorization(std::string_view header) {
  if (header.size() > kMaxHeaderSize || header.substr(0, kScheme.size() + 1) != "IQW1 ") return WrapError::BadHeader;
  std::string_view rest = header.substr(kScheme.size() + 1);
  constexpr std::string_view names[] = {"kid", "ts", "nonce", "dev", "usr", "sig"};
  std::string_view values[6];
  for (size_t i = 0; i < 6; ++i) {
    size_t end = rest.find(',');
    // Only the sixth item may lack a comma after it. Five items fail at i = 4, where none is
    // found, and seven fail at i = 5, where one is.
    if ((end == std::string_view::npos) != (i == 5)) return WrapError::BadHeader;
    std::string_view item = rest.substr(0, end);
    // The length test guards the index of the '='. An empty value such as "kid=" gets through here
    // and is left to the checks on each value below.
    if (item.size() <= names[i].size() || item.substr(0, names[i].size()) != names[i] || item[names[i].size()] != '=')
      return WrapError::BadHeader;
    values[i] = item.substr(names[i].size() + 1);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  AuthorizationFields f;
  f.keyId = std::string(values[0]);
  if (!WrapKeys::IsValidKeyId(f.keyId)) return WrapError::BadHeader;
  std::string_view ts = values[1];
  // Eighteen digits fit in 64 bits. Leading zeros are refused because the canonical text is
  // rebuilt from the number: "07" would be signed as "7".
  if (ts.empty() || ts.size() > 18 || (ts.size() > 1 && ts[0] == '0')) return WrapError::BadHeader;
  auto [end, ec] = std::from_chars(ts.data(), ts.data() + ts.size(), f.timestamp);
  // from_chars stops at the first character it cannot use, so "12x" yields 12; comparing `end`
  // catches the rest.
  if (ec != std::errc() || end != ts.data() + ts.size() || f.timestamp < 0) return WrapError::BadHeader;
  if (!IsNonceText(values[2])) return WrapError::BadHeader;
  f.nonce = std::string(values[2]);
  std::optional<std::string> device = Base64::DecodeUrl(values[3]);
  if (!device || device->size() > kMaxDeviceSize) return WrapError::BadHeader;
  // The encoded text is kept, not the decoded bytes, because the signature covers the field as it
  // stood in the header.
  f.device = std::string(values[3]);
  if (!IsLowerHex(values[4], 64)) return WrapError::BadHeader;
  f.user = std::string(values[4]);
  std::optional<std::string> sig = Base64::DecodeUrl(values[5]);
  if (!sig || sig->size() != 32) return WrapError::BadHeader;
  f.signature = std::string(values[5]);
  return f;
}

}  // namespace protocol
