#pragma once
// The key material of the wrapping scheme: one 32-byte master key with an id, shared by the SDK
// and the server, read from a key file (sdk_keys.json) whose path is a setting. Never a constant
// in code, never logged: errors name the file and what is wrong with it, not its contents.
//
// The master key is only used to derive four keys (HKDF-SHA256, docs/protocol.md) and is not
// kept; the derived keys are wiped when the last copy of them goes.

#include <string>
#include <string_view>
#include <vector>

#include "protocol/wrap/Crypto.h"
#include "platform/base/KeyFile.h"
#include "platform/base/Result.h"

namespace protocol {

class WrapKeys {
public:
  // Reads a key file: {"keyId":"...","masterKey":"<standard base64 of 32 bytes>"}.
  static platform::Result<WrapKeys> LoadFile(const std::string& path);
  // Writes a new key file with a fresh random master key, whole or not at all, readable by its
  // owner only. Refuses to overwrite an existing file.
  static platform::Result<void> CreateFile(const std::string& path, std::string_view keyId);
  // Reads the key file at `path`, making it (with `keyId`) when it is missing; an empty or
  // unreadable one is replaced unless one of `madeWithIt` holds data (platform/base/KeyFile.h).
  struct Loaded;
  static platform::Result<Loaded> LoadOrCreateFile(const std::string& path, std::string_view keyId,
                                                   std::vector<std::string> madeWithIt);
  // Reads the text of a key file; errors say what is wrong ("is not a JSON object"), never the text.
  static platform::Result<WrapKeys> FromText(const std::string& text);
  // Keys derived from a master key given directly (tools and test vectors).
  static platform::Result<WrapKeys> FromMaster(std::string_view keyId, std::string_view masterKey);
  // True when `keyId` is 1 to 64 characters of [A-Za-z0-9._-].
  static bool IsValidKeyId(std::string_view keyId);

  WrapKeys(const WrapKeys&) = default;
  WrapKeys& operator=(const WrapKeys&) = default;
  ~WrapKeys();

  const std::string& KeyId() const { return _keyId; }
  // Encrypts request bodies (client to server).
  const Key256& RequestKey() const { return _requestKey; }
  // Encrypts reply bodies (server to client).
  const Key256& ResponseKey() const { return _responseKey; }
  // Derives the per-player keys that sign Authorization headers.
  const Key256& SigningKey() const { return _signingKey; }
  // Signs the WeChat authorisation codes the desktop SDK issues (WeChatCode.h).
  const Key256& WeChatKey() const { return _weChatKey; }

private:
  WrapKeys() = default;
  // The text of a new key file with a fresh random master key.
  static platform::Result<std::string> NewFileText(std::string_view keyId);
  std::string _keyId;
  Key256 _requestKey{};
  Key256 _responseKey{};
  Key256 _signingKey{};
  Key256 _weChatKey{};
};

struct WrapKeys::Loaded {
  WrapKeys keys;
  platform::KeyFile::Outcome outcome;
};

}  // namespace protocol
