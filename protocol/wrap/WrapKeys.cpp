#include "protocol/wrap/WrapKeys.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "protocol/wrap/Base64.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace protocol {

namespace {

struct KeyFile {
  std::string keyId;
  std::string masterKey;
  IQ_JSON_FIELDS(KeyFile, keyId, masterKey)
};

// The text is wiped when it goes: it holds the master key.
struct WipedText {
  std::string text;
  ~WipedText() { Crypto::Cleanse(text.data(), text.size()); }
};

}  // namespace

WrapKeys::~WrapKeys() {
  Crypto::Cleanse(_requestKey.data(), _requestKey.size());
  Crypto::Cleanse(_responseKey.data(), _responseKey.size());
  Crypto::Cleanse(_signingKey.data(), _signingKey.size());
  Crypto::Cleanse(_weChatKey.data(), _weChatKey.size());
}

bool WrapKeys::IsValidKeyId(std::string_view keyId) {
  if (keyId.empty() || keyId.size() > 64) return false;
  for (char c : keyId) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-';
    if (!ok) return false;
  }
  return true;
}

platform::Result<WrapKeys> WrapKeys::FromMaster(std::string_view keyId, std::string_view masterKey) {
  if (!IsValidKeyId(keyId)) return platform::Error{"the key id must be 1 to 64 characters of [A-Za-z0-9._-]"};
  if (masterKey.size() != 32) return platform::Error{"the master key must be exactly 32 bytes"};
  WrapKeys keys;
  keys._keyId = std::string(keyId);
  if (!Crypto::HkdfSha256(masterKey, {}, "IQW1 request body", keys._requestKey) ||
      !Crypto::HkdfSha256(masterKey, {}, "IQW1 response body", keys._responseKey) ||
      !Crypto::HkdfSha256(masterKey, {}, "IQW1 request signature", keys._signingKey) ||
      !Crypto::HkdfSha256(masterKey, {}, "IQW1 wechat code", keys._weChatKey))
    return platform::Error{"the crypto library could not derive the keys"};
  return keys;
}

platform::Result<WrapKeys> WrapKeys::LoadFile(const std::string& path) {
  WipedText file;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return platform::Error{platform::Cat("key file '", path, "' cannot be opened")};
    file.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  KeyFile record;
  if (platform::Result<void> r = platform::Json::Read(file.text, record); !r)
    return platform::Error{platform::Cat("key file '", path, "' is not a JSON object")};
  WipedText master;
  if (auto decoded = Base64::Decode(record.masterKey)) master.text = std::move(*decoded);
  Crypto::Cleanse(record.masterKey.data(), record.masterKey.size());
  if (master.text.size() != 32)
    return platform::Error{platform::Cat("key file '", path, "': masterKey must be the base64 of 32 bytes")};
  platform::Result<WrapKeys> keys = FromMaster(record.keyId, master.text);
  if (!keys) return platform::Error{platform::Cat("key file '", path, "': ", keys.error())};
  return keys;
}

platform::Result<void> WrapKeys::CreateFile(const std::string& path, std::string_view keyId) {
  if (!IsValidKeyId(keyId)) return platform::Error{"the key id must be 1 to 64 characters of [A-Za-z0-9._-]"};
  WipedText master;
  master.text.resize(32);
  if (!Crypto::RandomBytes(reinterpret_cast<std::uint8_t*>(master.text.data()), master.text.size()))
    return platform::Error{"no secure random source for a new key"};
  KeyFile record{std::string(keyId), Base64::Encode(master.text)};
  WipedText json{platform::Json::Write(record)};
  Crypto::Cleanse(record.masterKey.data(), record.masterKey.size());
  json.text += '\n';

  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return platform::Error{platform::Cat("key file '", path, "' cannot be created: ", std::strerror(errno))};
  size_t done = 0;
  while (done < json.text.size()) {
    ssize_t n = ::write(fd, json.text.data() + done, json.text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(path.c_str());
      return platform::Error{platform::Cat("key file '", path, "' cannot be written")};
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) return platform::Error{platform::Cat("key file '", path, "' cannot be written")};
  return {};
}

}  // namespace protocol
