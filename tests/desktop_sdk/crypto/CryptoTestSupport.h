#pragma once
// Fixed inputs for the wrapping tests: the key and nonces of the published test vectors
// (docs/protocol.md). Test material only; real keys come from key files.

#include <string>

#include "desktop_sdk/crypto/WrapKeys.h"

namespace cryptotest {

// Bytes from, from+1, ..., n of them.
inline std::string Sequence(int from, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(from + i);
  return s;
}

// The vectors' keys: master key 00 01 .. 1f, key id "test-1".
inline desktop_sdk::WrapKeys VectorKeys() { return desktop_sdk::WrapKeys::FromMaster("test-1", Sequence(0, 32)).value(); }

// Another key with the same id.
inline desktop_sdk::WrapKeys OtherKeys() { return desktop_sdk::WrapKeys::FromMaster("test-1", Sequence(1, 32)).value(); }

}  // namespace cryptotest
