#include "platform/base/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/base/Log.h"

namespace platform {

namespace {

constexpr const char* kAppFolder = "idiom-quiz";

// The folder may be asked for from the Java-bridge thread of a phone, so the state is guarded.
std::mutex g_mutex;
std::string g_override;
// The folder that was last created (or failed to be), so each call after the first is cheap and a
// failure is reported once rather than on every use.
std::string g_resolved;

// An environment variable that holds an absolute path. XDG asks for relative values to be ignored.
std::optional<std::string> AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return std::nullopt;
  return std::string(value);
}

std::string ResolveLocked() {
  if (!g_override.empty()) return g_override;
  if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return Paths::Join(*xdg, kAppFolder);
  if (auto home = AbsoluteEnv("HOME")) return Paths::Join(Paths::Join(*home, ".local/share"), kAppFolder);
  // No usable home: keep the data beside the working folder rather than nowhere.
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  Log::Warning(Cat("paths: neither XDG_DATA_HOME nor HOME is an absolute path; keeping data under '",
                   cwd, "/", kAppFolder, "'. Set HOME or pass --data-dir."));
  return Paths::Join(cwd, kAppFolder);
}

}  // namespace

std::string Paths::PersistentDataPath() {
  std::lock_guard lock(g_mutex);
  std::string dir = ResolveLocked();
  if (dir == g_resolved) return dir;
  g_resolved = dir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    Log::Error(Cat("paths: cannot create the data folder '", dir, "': ",
                   ec ? ec.message() : std::string("a file of that name is in the way"),
                   ". Nothing will be saved there; pass --data-dir to choose another folder."));
  }
  return dir;
}

void Paths::SetPersistentDataPath(const std::string& dir) {
  std::string absolute;
  if (!dir.empty()) {
    std::error_code ec;
    auto path = std::filesystem::absolute(dir, ec);
    absolute = ec ? dir : path.lexically_normal().string();
    // lexically_normal keeps a trailing separator ("a/b/"); the folder name reads better without.
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  }
  std::lock_guard lock(g_mutex);
  g_override = std::move(absolute);
}

std::string Paths::Join(std::string_view base, std::string_view relative) {
  if (base.empty()) return std::string(relative);
  if (relative.empty()) return std::string(base);
  while (base.size() > 1 && base.back() == '/') base.remove_suffix(1);
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  std::string out(base);
  if (out.back() != '/') out += '/';
  out += relative;
  return out;
}

std::optional<std::string> Paths::SafeJoin(std::string_view base, std::string_view relative) {
  if (base.empty() || relative.empty() || relative.front() == '/') return std::nullopt;
  // Backslashes are separators on some targets, and NUL cuts the name short in the C file API.
  if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos)
    return std::nullopt;

  // Every ".." is refused rather than folded away: the kernel resolves ".." after following a
  // symbolic link, so "link/../x" does not always mean "x" and a lexical check could be fooled.
  std::string cleaned;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") return std::nullopt;
    if (!cleaned.empty()) cleaned += '/';
    cleaned += part;
  }
  // Nothing left ("." or "./") names the folder itself, not a file inside it.
  if (cleaned.empty()) return std::nullopt;
  return Join(base, cleaned);
}

}  // namespace platform
