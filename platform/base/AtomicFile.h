#pragma once
// Writing a whole file so that no reader ever sees a part of it: the bytes go to a temporary file
// beside the target ("<path>.part"), which is renamed over the target only once it is complete.
// A write cut off by a crash or a full disk leaves at most the temporary file, never a short
// target.

#include <string>
#include <string_view>

namespace platform {

struct AtomicFile {
  // Writes `bytes` to `path`, making missing folders; false (and `error`, when given, says why)
  // when it could not, in which case the target is as it was.
  static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  // The temporary name Write uses for `path`.
  static std::string TemporaryPath(const std::string& path) { return path + ".part"; }
};

}  // namespace platform
