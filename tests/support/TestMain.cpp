#include <gtest/gtest.h>
#include <stdlib.h>

#include <string_view>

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
