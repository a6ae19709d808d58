#include "platform/base/Digest.h"

#include <openssl/evp.h>

#include "platform/base/Log.h"

namespace platform {

namespace {

// Runs one EVP digest over `data` into `out` (whose size is the digest's length).
template <size_t N>
std::array<std::uint8_t, N> Run(const EVP_MD* md, std::string_view data) {
  std::array<std::uint8_t, N> out{};
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr) != 1 || len != N) {
    // Only a broken crypto library gets here; a zero digest makes the failure visible downstream.
    Log::Error("Digest: the crypto library refused a digest");
    out.fill(0);
  }
  return out;
}

}  // namespace

std::array<std::uint8_t, 16> Digest::Md5(std::string_view data) { return Run<16>(EVP_md5(), data); }

std::string Digest::Md5Hex(std::string_view data, bool upperCase) {
  auto d = Md5(data);
  return Hex(d.data(), d.size(), upperCase);
}

std::array<std::uint8_t, 32> Digest::Sha256(std::string_view data) { return Run<32>(EVP_sha256(), data); }

std::string Digest::Sha256Hex(std::string_view data) {
  auto d = Sha256(data);
  return Hex(d.data(), d.size(), false);
}

std::string Digest::Hex(const std::uint8_t* bytes, size_t size, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out(size * 2, '0');
  for (size_t i = 0; i < size; ++i) {
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 0x0f];
  }
  return out;
}

}  // namespace platform
