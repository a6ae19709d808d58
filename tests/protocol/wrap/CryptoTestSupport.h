#pragma once
// Fixed inputs for the wrapping tests: the key and nonces of the published test vectors
// (docs/protocol.md). Test material only; real keys come from key files.

#include <string>

#include "protocol/wrap/WrapKeys.h"

namespace cryptotest {

// Bytes from, from+1, ..., n of them.
inline std::string Sequence(int from, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(from + i);
  return s;
}

// The vectors' keys: master key 00 01 .. 1f, key id "test-1".
inline protocol::WrapKeys VectorKeys() { return protocol::WrapKeys::FromMaster("test-1", Sequence(0, 32)).value(); }

// Another key with the same id.
inline protocol::WrapKeys OtherKeys() { return protocol::WrapKeys::FromMaster("test-1", Sequence(1, 32)).value(); }

}  // namespace cryptotest
