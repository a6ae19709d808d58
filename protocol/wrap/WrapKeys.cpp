/*
 * Derives four keys from one 32-byte master key and handles the JSON text that stores it. LoadFile
 * and LoadOrCreateFile both parse through FromText, which decodes the base64 and hands the bytes
 * to FromMaster. New keys go the other way: NewFileText draws random bytes and builds the JSON,
 * which CreateFile writes and LoadOrCreateFile supplies through a callback. Errors from the lower
 * steps are sentence fragments that their callers complete with a prefix.
 */
#include "protocol/wrap/WrapKeys.h"

#include <fstream>
#include <optional>
#include <iterator>

#include "protocol/wrap/Base64.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace protocol {

namespace {

// The JSON shape of the file, not to be confused with platform::KeyFile, which LoadOrCreateFile
// names in full.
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

// The declared copy operations and this destructor suppress implicit moves, so std::move on a
// WrapKeys copies it, and source and copy each wipe their own arrays.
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
  // The label is what makes the four keys differ, since master key and salt are the same. Changing
  // a label changes its key, and whatever was sealed or signed under the old one no longer
  // verifies.
  if (!Crypto::HkdfSha256(masterKey, {}, "IQW1 request body", keys._requestKey) ||
      !Crypto::HkdfSha256(masterKey, {}, "IQW1 response body", keys._responseKey) ||
      !Crypto::HkdfSha256(masterKey, {}, "IQW1 request signature", keys._signingKey) ||
      !Crypto::HkdfSha256(masterKey, {}, "IQW1 wechat code", keys._weChatKey))
    return platform::Error{"the crypto library could not derive the keys"};
  return keys;
}

platform::Result<WrapKeys> WrapKeys::FromText(const std::string& text) {
  KeyFile record;
  if (platform::Result<void> r = platform::Json::Read(text, record); !r) return platform::Error{"is not a JSON object"};
  WipedText master;
  // Bad base64 leaves the text empty, so the size check below catches it together with keys of the
  // wrong length.
  if (auto decoded = Base64::Decode(record.masterKey)) master.text = std::move(*decoded);
  // Done before the size check so that the refusal path clears the encoded key too.
  Crypto::Cleanse(record.masterKey.data(), record.masterKey.size());
  if (master.text.size() != 32) return platform::Error{"needs masterKey: the base64 of 32 bytes"};
  platform::Result<WrapKeys> keys = FromMaster(record.keyId, master.text);
  if (!keys) return platform::Error{platform::Cat("is refused: ", keys.error())};
  return keys;
}

platform::Result<WrapKeys> WrapKeys::LoadFile(const std::string& path) {
  // Declared outside the block so that the text outlives the stream, which closes before parsing
  // starts.
  WipedText file;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return platform::Error{platform::Cat("key file '", path, "' cannot be opened")};
    file.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (file.text.empty()) return platform::Error{platform::Cat("key file '", path, "' is empty")};
  platform::Result<WrapKeys> keys = FromText(file.text);
  // A bad id reads: key file 'x' is refused: the key id must be 1 to 64 characters, and so on.
  if (!keys) return platform::Error{platform::Cat("key file '", path, "' ", keys.error())};
  return keys;
}

platform::Result<std::string> WrapKeys::NewFileText(std::string_view keyId) {
  // The same rule as in FromMaster, so no file is made whose id would be refused on reading.
  if (!IsValidKeyId(keyId)) return platform::Error{"the key id must be 1 to 64 characters of [A-Za-z0-9._-]"};
  WipedText master;
  master.text.resize(32);
  if (!Crypto::RandomBytes(reinterpret_cast<std::uint8_t*>(master.text.data()), master.text.size()))
    return platform::Error{"no secure random source for a new key"};
  KeyFile record{std::string(keyId), Base64::Encode(master.text)};
  std::string json = platform::Json::Write(record) + '\n';
  Crypto::Cleanse(record.masterKey.data(), record.masterKey.size());
  return json;
}

platform::Result<void> WrapKeys::CreateFile(const std::string& path, std::string_view keyId) {
  platform::Result<std::string> text = NewFileText(keyId);
  if (!text) return platform::Error{text.error()};
  // Takes over the text so that the JSON with the master key is wiped on return.
  WipedText json{std::move(text.value())};
  platform::Result<bool> made = platform::AtomicFile::Create(path, json.text);
  if (!made) return platform::Error{platform::Cat("key file '", path, "' cannot be made: ", made.error())};
  // A result that holds false is not an error: it means the path was already taken.
  if (!*made) return platform::Error{platform::Cat("key file '", path, "' already exists")};
  return {};
}

platform::Result<WrapKeys::Loaded> WrapKeys::LoadOrCreateFile(const std::string& path, std::string_view keyId,
                                                              std::vector<std::string> madeWithIt) {
  // Optional because the default constructor is private; the read callback fills it.
  std::optional<WrapKeys> keys;
  auto outcome = platform::KeyFile::LoadOrCreate(
      {path, "key file", std::move(madeWithIt)},
      [&keys](const std::string& text) -> platform::Result<void> {
        platform::Result<WrapKeys> read = FromText(text);
        if (!read) return platform::Error{read.error()};
        keys = std::move(read.value());
        return {};
      },
      [keyId] { return NewFileText(keyId); });
  if (!outcome) return platform::Error{outcome.error()};
  // Relies on the read callback having succeeded whenever the outcome is a success, for a newly
  // made file as well; otherwise the optional would be empty here.
  return Loaded{std::move(*keys), *outcome};
}

}  // namespace protocol
