// The server's check of a WeChat authorisation code, fed arbitrary bytes as the code a client
// sends: nothing may crash, hang or leak, and nothing but a code signed with the key verifies.
// The keys are the published test-vector keys (docs/protocol.md), so the seed verifies.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "protocol/WeChatCode.h"
#include "platform/base/Log.h"

namespace {

const protocol::WrapKeys& Keys() {
  static const protocol::WrapKeys keys = [] {
    std::string master;
    for (int i = 0; i < 32; ++i) master += static_cast<char>(i);
    return protocol::WrapKeys::FromMaster("test-1", master).value();
  }();
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  platform::Log::SetMinLevel(platform::LogLevel::Error);
  std::string_view code(reinterpret_cast<const char*>(data), size);
  auto claims = protocol::VerifyWeChatCode(Keys(), code, 1717200000);
  // A code that verifies names a player and a nonce; anything else is a bug in the checks.
  if (claims && (claims->profile.openId.empty() || claims->nonce.empty())) std::abort();
  return 0;
}
