#include "platform/base/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) return fail("cannot make the folder " + target.parent_path().string() + ": " + ec.message());
  const std::string temp = TemporaryPath(path);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot open " + temp);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return fail("cannot write " + temp);
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return fail("cannot rename " + temp + ": " + ec.message());
  }
  return true;
}

}  // namespace platform
