/*
 * Wraps OpenSSL's random, HMAC, HKDF and AES-256-GCM calls in functions that take byte views.
 * SealAesGcm and OpenAesGcm are a pair: the first lays out the ciphertext and then the tag, the
 * second splits at that point, and both need the same key, IV and aad. They work in a local buffer
 * and move it into the caller's string after the last step succeeds, so a failure leaves that
 * string as it was. No state is kept between calls.
 */
#include "protocol/wrap/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>

namespace protocol {

namespace {

const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Several OpenSSL calls below take int lengths, so a larger size_t must be refused before the cast
// changes its value.
bool FitsInt(size_t n) { return n <= static_cast<size_t>(std::numeric_limits<int>::max()); }

}  // namespace

bool Crypto::RandomBytes(std::uint8_t* out, size_t size) {
  if (!FitsInt(size)) return false;
  return RAND_bytes(out, static_cast<int>(size)) == 1;
}

std::array<std::uint8_t, 32> Crypto::HmacSha256(std::string_view key, std::string_view data) {
  std::array<std::uint8_t, 32> out{};
  unsigned int len = 0;
  if (!FitsInt(key.size()) ||
      !HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), U(data), data.size(), out.data(), &len) ||
      len != out.size())
    out.fill(0);  // only a broken library gets here; a zero MAC never verifies a real one
  return out;
}

bool Crypto::HkdfSha256(std::string_view ikm, std::string_view salt, std::string_view info, Key256& out) {
  EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
  if (!kdf) return false;
  EVP_KDF_CTX* ctx = EVP_KDF_CTX_new(kdf);
  // The context holds its own reference to the algorithm, so the fetched one can go before the
  // derivation.
  EVP_KDF_free(kdf);
  if (!ctx) return false;
  char digest[] = "SHA256";
  // Room for digest, key, salt, info and the end marker; an empty salt leaves one slot unused.
  OSSL_PARAM params[5];
  size_t n = 0;
  params[n++] = OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0);
  params[n++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<char*>(ikm.data()), ikm.size());
  if (!salt.empty())
    params[n++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(salt.data()), salt.size());
  params[n++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(info.data()), info.size());
  params[n] = OSSL_PARAM_construct_end();
  bool ok = EVP_KDF_derive(ctx, out.data(), out.size(), params) == 1;
  EVP_KDF_CTX_free(ctx);
  return ok;
}

bool Crypto::SealAesGcm(const Key256& key, std::string_view iv, std::string_view plaintext, std::string_view aad,
                        std::string& out) {
  // GCM needs a fresh IV for each message under one key; this checks its length, so uniqueness is
  // up to the caller.
  if (iv.size() != kIvSize || !FitsInt(plaintext.size()) || !FitsInt(aad.size())) return false;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), U(iv)) != 1) return false;
  int len = 0;
  // A null output buffer marks the input as aad, which GCM must take in before the text.
  if (!aad.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &len, U(aad), static_cast<int>(aad.size())) != 1)
    return false;
  std::string sealed(plaintext.size() + kTagSize, '\0');
  auto* p = reinterpret_cast<unsigned char*>(sealed.data());
  int written = 0;
  if (!plaintext.empty() &&
      EVP_EncryptUpdate(ctx.get(), p, &written, U(plaintext), static_cast<int>(plaintext.size())) != 1)
    return false;
  int tail = 0;
  if (EVP_EncryptFinal_ex(ctx.get(), p + written, &tail) != 1) return false;
  if (static_cast<size_t>(written + tail) != plaintext.size()) return false;
  // The tag exists only after the final step, and goes right behind the ciphertext.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, p + plaintext.size()) != 1) return false;
  out = std::move(sealed);
  return true;
}

bool Crypto::OpenAesGcm(const Key256& key, std::string_view iv, std::string_view sealed, std::string_view aad,
                        std::string& out) {
  if (iv.size() != kIvSize || sealed.size() < kTagSize || !FitsInt(sealed.size()) || !FitsInt(aad.size()))
    return false;
  // A 20-byte input is 4 bytes of text and 16 of tag; 16 bytes mean an empty text.
  const size_t textSize = sealed.size() - kTagSize;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), U(iv)) != 1) return false;
  int len = 0;
  if (!aad.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &len, U(aad), static_cast<int>(aad.size())) != 1)
    return false;
  std::string plain(textSize, '\0');
  auto* p = reinterpret_cast<unsigned char*>(plain.data());
  int written = 0;
  if (textSize > 0 && EVP_DecryptUpdate(ctx.get(), p, &written, U(sealed), static_cast<int>(textSize)) != 1)
    return false;
  std::string tag(sealed.substr(textSize));
  // The expected tag must be set before the final step, which does the comparison.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1) return false;
  int tail = 0;
  if (EVP_DecryptFinal_ex(ctx.get(), p + written, &tail) != 1) {
    // These bytes were decrypted but not authenticated, so they are wiped and not handed out.
    Cleanse(plain.data(), plain.size());
    return false;
  }
  out = std::move(plain);
  return true;
}

bool Crypto::Equal(std::string_view a, std::string_view b) {
  // The sizes are compared first so that the byte comparison stays within both views.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void Crypto::Cleanse(void* data, size_t size) {
  // Unlike a plain memset, this call is not optimised away when the memory is not read again.
  if (data && size) OPENSSL_cleanse(data, size);
}

}  // namespace protocol
