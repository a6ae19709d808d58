#pragma once
// Contracts whose breach is a bug in the caller: IQ_ASSERT(condition, "what the caller got wrong").
// A failed assertion writes the place, the condition and the message to stderr and aborts, so a
// test or a development run stops at the bug instead of running on into undefined behaviour.
// They are on in every build but one configured with IQ_ASSERTS=OFF (a build for players);
// misuse a caller can recover from logs and returns instead (see the frame loop's rules).

#include <string_view>

namespace platform {

// Reports a failed assertion and aborts. Use IQ_ASSERT, not this.
[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace platform

#if IQ_ASSERTS
#define IQ_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::platform::AssertFailed(#condition, (message), __FILE__, __LINE__))
#else
// Still compiled (and so checked), never evaluated.
#define IQ_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)), sizeof(message))
#endif
