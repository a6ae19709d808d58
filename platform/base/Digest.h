#pragma once
// Message digests for names and checks, not for secrets: MD5 names cached downloads (a remote
// image's cache file is the MD5 of its URL), SHA-256 checks content. The one adapter over
// OpenSSL's EVP interface lives in Digest.cpp.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Digest {
  // The 16-byte MD5 of `data`.
  static std::array<std::uint8_t, 16> Md5(std::string_view data);
  // The MD5 of `data` as 32 hexadecimal digits, upper case unless `upperCase` is false.
  static std::string Md5Hex(std::string_view data, bool upperCase = true);
  // The 32-byte SHA-256 of `data`.
  static std::array<std::uint8_t, 32> Sha256(std::string_view data);
  // The SHA-256 of `data` as 64 lower-case hexadecimal digits.
  static std::string Sha256Hex(std::string_view data);
  // `bytes` as hexadecimal digits, two per byte.
  static std::string Hex(const std::uint8_t* bytes, size_t size, bool upperCase = false);
};

}  // namespace platform
