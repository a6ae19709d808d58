#include "platform/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
  // Straight to stderr: a log capture of the test that hit it would swallow the reason.
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %.*s\n", file, line, condition, static_cast<int>(message.size()),
               message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform
