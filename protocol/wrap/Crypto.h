#pragma once
// The primitives of the wrapping scheme, over OpenSSL libcrypto (the only file here that
// includes it). Byte strings travel as std::string. Every call reports failure by its return
// value; none logs, so nothing secret can reach a log line from here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace protocol {

using Key256 = std::array<std::uint8_t, 32>;

struct Crypto {
  static constexpr size_t kIvSize = 12;   // AES-GCM nonce
  static constexpr size_t kTagSize = 16;  // AES-GCM tag

  // Fills `out` from the system's secure random source; false when it has none.
  static bool RandomBytes(std::uint8_t* out, size_t size);
  // HMAC-SHA256 of `data` under `key`.
  static std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view data);
  // HKDF-SHA256 (RFC 5869) of `ikm` with `salt` (empty: zeros) and `info`, 32 bytes.
  static bool HkdfSha256(std::string_view ikm, std::string_view salt, std::string_view info, Key256& out);
  // AES-256-GCM: ciphertext followed by the 16-byte tag, authenticating `aad` too.
  static bool SealAesGcm(const Key256& key, std::string_view iv, std::string_view plaintext,
                         std::string_view aad, std::string& out);
  // The plaintext of `sealed` (ciphertext + tag); false when the tag does not verify.
  static bool OpenAesGcm(const Key256& key, std::string_view iv, std::string_view sealed,
                         std::string_view aad, std::string& out);
  // Compares in time independent of where the bytes differ (lengths may leak).
  static bool Equal(std::string_view a, std::string_view b);
  // Overwrites memory so that a secret does not outlive its owner.
  static void Cleanse(void* data, size_t size);
  // A key's bytes as a string view (for HMAC keys).
  static std::string_view View(const Key256& key) {
    return {reinterpret_cast<const char*>(key.data()), key.size()};
  }
};

}  // namespace protocol
