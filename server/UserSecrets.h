#pragma once
// The user secrets the guest login hands out. The database keeps only a secret's SHA-256 (to find
// the player named by a request) and a random seed; the secret itself is HMAC-SHA256 of the seed
// under a key only the server holds, so it can be derived again to check a request's signature
// but a copy of the database alone gives no one a player's secret.
//
// The key lives in its own file (a setting, created whole on first start with mode 0600), never in
// the database, the configuration or the log.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

namespace iq_server {

class UserSecrets {
public:
  struct Issued {
    std::string seed;    // stored with the account
    std::string secret;  // sent to the player once, never stored
    std::string hash;    // lower-case hex SHA-256 of the secret, stored with the account
  };

  // Reads the key file {"userSecretKey":"<base64 of 32 bytes>"}, writing a fresh one when there is
  // none. An empty or unreadable one is replaced unless one of `madeWithIt` (the database) holds
  // data, which stops start instead (platform/base/KeyFile.h). Errors name the file, never its contents.
  static platform::Result<UserSecrets> LoadOrCreate(const std::string& path, std::vector<std::string> madeWithIt = {});
  // From the 32 key bytes themselves (tests).
  static platform::Result<UserSecrets> FromKey(std::string_view key);

  UserSecrets(const UserSecrets&) = default;
  UserSecrets& operator=(const UserSecrets&) = default;
  ~UserSecrets();

  // A new seed and its secret; nullopt without a random source.
  std::optional<Issued> Issue() const;
  // The secret of a stored seed.
  std::string SecretFor(std::string_view seed) const;
  // Lower-case hex SHA-256 of a secret (what the Authorization header names).
  static std::string Hash(std::string_view secret);

private:
  UserSecrets() = default;
  std::string _key;
};

}  // namespace iq_server
