#pragma once
// Small files written whole or not at all (key files, the device file). The text goes to a fresh
// temporary file beside the target, readable by its owner only, is synced, renamed onto the target,
// and the folder is synced: a crash or a kill at any moment leaves the old file or the new one,
// never an empty or half-written one. Temporary files left by a killed process are swept up by the
// next write of the same file.
//
//   if (auto made = AtomicFile::Create(path, text); !made) ... made.error() names the file
//   else if (!*made) ... someone else made the file first: read theirs

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace platform {

struct AtomicFile {
  // Writes `text` to `path` (mode 0600), replacing any file there.
  static Result<void> Write(const std::string& path, std::string_view text);
  // Writes `text` to `path` (mode 0600) only when there is no file there yet: true when this call
  // made it, false when a file was already there (it is left as it was).
  static Result<bool> Create(const std::string& path, std::string_view text);

  // Renames `path` to "<path>.<tag>-<UTC time>" (a number is added when that name is taken), so a
  // damaged file is kept for a person to look at. Returns the new name.
  static Result<std::string> MoveAside(const std::string& path, std::string_view tag);

  // True when `path` exists and holds at least one byte.
  static bool HasContent(const std::string& path);

  // [SECTION] Fault injection (tests)

  enum class Step { Open, Write, Sync, Rename };
  // Called before each step of every write with the target path; a non-zero errno makes that step
  // fail with it. An empty hook (the default) injects nothing.
  using FaultHook = std::function<int(const std::string& path, Step step)>;
  static void SetFaultHookForTests(FaultHook hook);
};

}  // namespace platform
