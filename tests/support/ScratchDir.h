#pragma once
// A fresh folder under the test temp folder, removed with everything in it when the test ends.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

class ScratchDir {
public:
  ScratchDir() {
    std::string pattern = ::testing::TempDir() + "iq-test-XXXXXX";
    if (mkdtemp(pattern.data())) _path = pattern;
    EXPECT_FALSE(_path.empty()) << "cannot create a folder from " << pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return _path; }
  std::string File(std::string_view name) const { return _path + "/" + std::string(name); }

  static void Write(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The bytes of a regular file; empty for anything else.
  static std::string Read(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

private:
  std::string _path;
};
