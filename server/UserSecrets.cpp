/*
 * Issues guest secrets that can be derived again from a stored seed and one server key.
 * LoadOrCreate or FromKey supplies the key; Issue draws a random seed, and SecretFor turns it into
 * the secret, both then and whenever the secret is needed again. Key material held in local
 * buffers is wiped once it has been used, on the refused paths too.
 */
#include "server/UserSecrets.h"

#include <utility>

#include "protocol/wrap/Base64.h"
#include "protocol/wrap/Crypto.h"
#include "protocol/wrap/WrapProtocol.h"
#include "platform/base/Json.h"
#include "platform/base/KeyFile.h"
#include "platform/base/Log.h"

namespace iq_server {

namespace {

using protocol::Base64;
using protocol::Crypto;

// The error texts below name 32 bytes in words, so they must change with this size.
constexpr size_t kKeySize = 32;
constexpr size_t kSeedSize = 16;

struct KeyFile {
  std::string userSecretKey;
  IQ_JSON_FIELDS(KeyFile, userSecretKey)
};

// The text of a new key file with a fresh random key.
platform::Result<std::string> NewKeyFileText() {
  std::string key(kKeySize, '\0');
  if (!Crypto::RandomBytes(reinterpret_cast<std::uint8_t*>(key.data()), key.size()))
    return platform::Error{"no secure random source for the user secret key"};
  KeyFile file{Base64::Encode(key)};
  // The raw key and its base64 copy are both wiped; the returned text still carries the key, since
  // it is what goes into the file.
  Crypto::Cleanse(key.data(), key.size());
  std::string text = platform::Json::Write(file) + "\n";
  Crypto::Cleanse(file.userSecretKey.data(), file.userSecretKey.size());
  return text;
}

}  // namespace

// Declaring the copy operations and this destructor leaves the class without a move, so std::move
// on a UserSecrets copies it. Each copy therefore wipes its own key here.
UserSecrets::~UserSecrets() { Crypto::Cleanse(_key.data(), _key.size()); }

platform::Result<UserSecrets> UserSecrets::FromKey(std::string_view key) {
  if (key.size() != kKeySize) return platform::Error{"a user secret key is 32 bytes"};
  UserSecrets secrets;
  secrets._key.assign(key);
  return secrets;
}

platform::Result<UserSecrets> UserSecrets::LoadOrCreate(const std::string& path, std::vector<std::string> madeWithIt) {
  std::optional<UserSecrets> secrets;
  // The parser hands its result out through the captured `secrets`; its return value only says
  // whether the text was good. The dereference at the end relies on a successful outcome having
  // filled it.
  auto outcome = platform::KeyFile::LoadOrCreate(
      {path, "user secret key file", std::move(madeWithIt)},
      [&secrets](const std::string& text) -> platform::Result<void> {
        auto file = platform::Json::Read<KeyFile>(text);
        if (!file) return platform::Error{"is not a JSON object"};
        std::optional<std::string> key = Base64::Decode(file->userSecretKey);
        Crypto::Cleanse(file->userSecretKey.data(), file->userSecretKey.size());
        if (!key || key->size() != kKeySize) {
          // A decoded key of the wrong length is wiped as well before it is refused.
          if (key) Crypto::Cleanse(key->data(), key->size());
          return platform::Error{"needs userSecretKey: the base64 of 32 bytes"};
        }
        auto read = FromKey(*key);
        Crypto::Cleanse(key->data(), key->size());
        if (!read) return platform::Error{read.error()};
        secrets = std::move(read.value());
        return {};
      },
      &NewKeyFileText);
  if (!outcome) return platform::Error{outcome.error()};
  return std::move(*secrets);
}

std::optional<UserSecrets::Issued> UserSecrets::Issue() const {
  std::string seed(kSeedSize, '\0');
  if (!Crypto::RandomBytes(reinterpret_cast<std::uint8_t*>(seed.data()), seed.size())) return std::nullopt;
  Issued issued;
  issued.seed = Base64::EncodeUrl(seed);
  // The secret is made from the encoded seed text, not the 16 raw bytes, so the stored text can be
  // passed to SecretFor unchanged and gives the same secret.
  issued.secret = SecretFor(issued.seed);
  issued.hash = Hash(issued.secret);
  return issued;
}

std::string UserSecrets::SecretFor(std::string_view seed) const {
  // This prefix and the seed's encoding are part of the derivation: changing either gives existing
  // players different secrets, which no longer match their stored hashes.
  std::string message = "IQ user secret\n";
  message.append(seed);
  auto mac = Crypto::HmacSha256(_key, message);
  std::string secret = Base64::EncodeUrl(std::string_view(reinterpret_cast<const char*>(mac.data()), mac.size()));
  Crypto::Cleanse(mac.data(), mac.size());
  return secret;
}

std::string UserSecrets::Hash(std::string_view secret) { return protocol::WrapProtocol::UserHash(secret); }

}  // namespace iq_server
