#pragma once
// A throw-away certificate authority and server certificate for 127.0.0.1, written as PEM files,
// so HTTPS tests run against a real handshake without any network.

#include <string>

namespace iqtest {

struct TestCertificates {
  std::string caFile;    // the authority that signed the server certificate
  std::string certFile;  // the server certificate (subject alternative name IP:127.0.0.1)
  std::string keyFile;   // the server's private key
  bool ok = false;
};

// Makes a fresh authority and server certificate in `dir`.
TestCertificates MakeTestCertificates(const std::string& dir);

}  // namespace iqtest
