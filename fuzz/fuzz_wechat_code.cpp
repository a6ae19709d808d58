// The server's check of a WeChat authorisation code, fed arbitrary bytes as the code a client
// sends: nothing may crash, hang or leak, and nothing but a code signed with the key verifies.
// The keys are the published test-vector keys (docs/protocol.md), so the seed verifies.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "desktop_sdk/crypto/WeChatCode.h"
#include "platform/Log.h"

namespace {

const desktop_sdk::WrapKeys& Keys() {
  static const desktop_sdk::WrapKeys keys = [] {
    std::string master;
    for (int i = 0; i < 32; ++i) master += static_cast<char>(i);
    return desktop_sdk::WrapKeys::FromMaster("test-1", master).value();
  }();
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  platform::Log::SetMinLevel(platform::LogLevel::Error);
  std::string_view code(reinterpret_cast<const char*>(data), size);
  auto claims = desktop_sdk::VerifyWeChatCode(Keys(), code, 1717200000);
  // A code that verifies names a player and a nonce; anything else is a bug in the checks.
  if (claims && (claims->profile.openId.empty() || claims->nonce.empty())) std::abort();
  return 0;
}
