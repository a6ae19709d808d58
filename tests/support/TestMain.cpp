#include <gtest/gtest.h>
#include <stdlib.h>

#include <string_view>

// What the window system's own libraries (D-Bus, X11, Mesa) keep to the end of a test of the real
// window is theirs: the sanitizer build reports it under their names (see PinWindowLibraries).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb\nleak:libGLX_mesa.so\nleak:libGL.so\nleak:_dri.so\n"
         "leak:libLLVM\nleak:libgallium\nleak:libglapi\n";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // --iq-backend=postgresql: the servers of this run store on PostgreSQL (support/TestDatabase.h).
  for (int i = 1; i < argc; ++i) {
    constexpr std::string_view kBackend = "--iq-backend=";
    const std::string_view arg = argv[i];
    if (arg.substr(0, kBackend.size()) == kBackend) setenv("IQ_TEST_BACKEND", argv[i] + kBackend.size(), 1);
  }
  return RUN_ALL_TESTS();
}
