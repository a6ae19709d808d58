#include "support/SelfSignedCert.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace iqtest {

namespace {

// Lets unique_ptr free OpenSSL objects, so the early returns below release what was made.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
  bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

Cert MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial, bool ca) {
  Cert cert(X509_new());
  if (!cert) return nullptr;
  // The field counts from zero: 2 means version 3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Starts an hour back to allow for clocks that differ a little.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // Without an issuer the certificate names itself as its issuer, as a root does.
  X509* signer = issuer ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  bool ok = ca ? AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
                     AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign")
               : AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1") &&
                     AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
  // Signing comes last because the signature covers all the fields set above.
  if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) == 0) return nullptr;
  return cert;
}

bool WritePem(const std::string& path, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = cert ? PEM_write_X509(f, cert) == 1
                 : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // Buffered data may fail to reach the disk only at fclose, so its result counts too.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

TestCertificates MakeTestCertificates(const std::string& dir) {
  TestCertificates out;
  out.caFile = dir + "/ca.pem";
  out.certFile = dir + "/server.pem";
  out.keyFile = dir + "/server-key.pem";
  Key caKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  if (!caKey || !serverKey) return out;
  Cert ca = MakeCert(caKey.get(), "idiom-quiz test authority", nullptr, caKey.get(), 1, true);
  if (!ca) return out;
  Cert server = MakeCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2, false);
  if (!server) return out;
  out.ok = WritePem(out.caFile, ca.get(), nullptr) && WritePem(out.certFile, server.get(), nullptr) &&
           WritePem(out.keyFile, nullptr, serverKey.get());
  return out;
}

}  // namespace iqtest
