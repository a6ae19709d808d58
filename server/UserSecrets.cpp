#include "server/UserSecrets.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "protocol/wrap/Base64.h"
#include "protocol/wrap/Crypto.h"
#include "protocol/wrap/WrapProtocol.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace iq_server {

namespace {

using protocol::Base64;
using protocol::Crypto;

constexpr size_t kKeySize = 32;
constexpr size_t kSeedSize = 16;

struct KeyFile {
  std::string userSecretKey;
  IQ_JSON_FIELDS(KeyFile, userSecretKey)
};

// Writes a new key file that only its owner can read; never replaces one.
platform::Result<void> CreateKeyFile(const std::string& path) {
  std::string key(kKeySize, '\0');
  if (!Crypto::RandomBytes(reinterpret_cast<std::uint8_t*>(key.data()), key.size()))
    return platform::Error{"no secure random source for the user secret key"};
  KeyFile file{Base64::Encode(key)};
  Crypto::Cleanse(key.data(), key.size());
  std::string text = platform::Json::Write(file) + "\n";
  Crypto::Cleanse(file.userSecretKey.data(), file.userSecretKey.size());
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return platform::Error{platform::Cat("user secret key file '", path, "' cannot be created: ",
                                                   std::strerror(errno))};
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ::close(fd) == 0 && ok;
  Crypto::Cleanse(text.data(), text.size());
  if (!ok) return platform::Error{platform::Cat("user secret key file '", path, "' cannot be written")};
  return {};
}

}  // namespace

UserSecrets::~UserSecrets() { Crypto::Cleanse(_key.data(), _key.size()); }

platform::Result<UserSecrets> UserSecrets::FromKey(std::string_view key) {
  if (key.size() != kKeySize) return platform::Error{"a user secret key is 32 bytes"};
  UserSecrets secrets;
  secrets._key.assign(key);
  return secrets;
}

platform::Result<UserSecrets> UserSecrets::LoadOrCreate(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    auto created = CreateKeyFile(path);
    if (!created) return platform::Error{created.error()};
    in.open(path, std::ios::binary);
    if (!in) return platform::Error{platform::Cat("user secret key file '", path, "' cannot be read")};
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto file = platform::Json::Read<KeyFile>(text);
  Crypto::Cleanse(text.data(), text.size());
  if (!file) return platform::Error{platform::Cat("user secret key file '", path, "' is not a JSON object")};
  std::optional<std::string> key = Base64::Decode(file->userSecretKey);
  Crypto::Cleanse(file->userSecretKey.data(), file->userSecretKey.size());
  if (!key || key->size() != kKeySize)
    return platform::Error{platform::Cat("user secret key file '", path,
                                         "' needs userSecretKey: the base64 of 32 bytes")};
  auto secrets = FromKey(*key);
  Crypto::Cleanse(key->data(), key->size());
  return secrets;
}

std::optional<UserSecrets::Issued> UserSecrets::Issue() const {
  std::string seed(kSeedSize, '\0');
  if (!Crypto::RandomBytes(reinterpret_cast<std::uint8_t*>(seed.data()), seed.size())) return std::nullopt;
  Issued issued;
  issued.seed = Base64::EncodeUrl(seed);
  issued.secret = SecretFor(issued.seed);
  issued.hash = Hash(issued.secret);
  return issued;
}

std::string UserSecrets::SecretFor(std::string_view seed) const {
  std::string message = "IQ user secret\n";
  message.append(seed);
  auto mac = Crypto::HmacSha256(_key, message);
  std::string secret = Base64::EncodeUrl(std::string_view(reinterpret_cast<const char*>(mac.data()), mac.size()));
  Crypto::Cleanse(mac.data(), mac.size());
  return secret;
}

std::string UserSecrets::Hash(std::string_view secret) { return protocol::WrapProtocol::UserHash(secret); }

}  // namespace iq_server
