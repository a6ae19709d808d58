/*
 * Puts text into a file by way of a temporary one in the same folder. Write and Create share
 * WriteTemp, which sweeps leftovers, writes and syncs; they differ in the last step, a replacing
 * rename against one that refuses a taken name. SyncFolder follows once the new name is in place.
 * Write errors carry the target's path and the step that failed, and Injected lets a test hook
 * fail a step before the real call.
 */
#include "platform/base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/base/Log.h"

namespace platform {

namespace {

// Guards g_hook. Injected holds it while the hook runs, so a hook must not write through
// AtomicFile or set another hook.
std::mutex g_hookMutex;
AtomicFile::FaultHook g_hook;

int Injected(const std::string& path, AtomicFile::Step step) {
  std::lock_guard lock(g_hookMutex);
  return g_hook ? g_hook(path, step) : 0;
}

const char* StepName(AtomicFile::Step step) {
  switch (step) {
    case AtomicFile::Step::Open: return "created";
    case AtomicFile::Step::Write: return "written";
    case AtomicFile::Step::Sync: return "synced";
    case AtomicFile::Step::Rename: return "put in place";
  }
  return "written";
}

Error Failed(const std::string& path, AtomicFile::Step step, int err) {
  return Error{Cat("file '", path, "' cannot be ", StepName(step), ": ", std::strerror(err))};
}

// "save/a.key" gives "save", "a.key" gives "." and "/a.key" gives "/".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<name>.tmp-<pid>-<n>": unique per process and write, so two writers never share one.
constexpr const char* kTempTag = ".tmp-";

// The counter is shared by all paths: in process 812 the third call, for "a.key", gives
// "a.key.tmp-812-2".
std::string TempName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return Cat(path, kTempTag, ::getpid(), '-', counter.fetch_add(1));
}

// Removes temporary files of `path` whose writer process is gone (killed mid-write).
void SweepStaleTemps(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = NameOf(path) + kTempTag;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.substr(0, prefix.size()) != prefix) continue;
    std::string_view rest = name.substr(prefix.size());
    long pid = 0;
    size_t i = 0;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) pid = pid * 10 + (rest[i] - '0');
    // Skips names that TempName did not make: "812-2" passes with pid 812, while "812" and "x-2"
    // do not.
    if (i == 0 || i >= rest.size() || rest[i] != '-' || pid <= 0) continue;
    // Signal 0 sends nothing and just asks whether the process exists. ESRCH alone proves it gone;
    // EPERM means it runs under another user. This process counts as alive, so a write in another
    // thread keeps its temporary file.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlink(Cat(folder, '/', name).c_str());
  }
  ::closedir(dir);
}

// Syncs the folder so the rename itself survives a power cut. Filesystems that cannot sync a
// folder say so with EINVAL; the rename has happened all the same.
void SyncFolder(const std::string& path) {
  int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes the temporary file whole and syncs it; on failure it is removed.
Result<std::string> WriteTemp(const std::string& path, std::string_view text) {
  SweepStaleTemps(path);
  const std::string temp = TempName(path);
  int err = Injected(path, AtomicFile::Step::Open);
  int fd = err ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Failed(path, AtomicFile::Step::Open, err ? err : errno);
  AtomicFile::Step step = AtomicFile::Step::Write;
  err = Injected(path, step);
  size_t done = 0;
  // write may take part of the text, so done moves on by what was taken; a result of 0 becomes
  // EIO, or the loop could spin. Empty text skips the loop and is still synced.
  while (!err && done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    else if (n == 0) err = EIO;
    else done += static_cast<size_t>(n);
  }
  // Synced before the rename, or a power cut could leave the target's name on text that never
  // reached the disk.
  if (!err) {
    step = AtomicFile::Step::Sync;
    err = Injected(path, step);
    if (!err && ::fsync(fd) != 0) err = errno;
  }
  // Closed on failure too; a close error counts just when nothing failed before it, and is then
  // reported as a sync failure.
  if (::close(fd) != 0 && !err) err = errno;
  if (err) {
    ::unlink(temp.c_str());
    return Failed(path, step, err);
  }
  return temp;
}

}  // namespace

Result<void> AtomicFile::Write(const std::string& path, std::string_view text) {
  auto temp = WriteTemp(path, text);
  if (!temp) return Error{temp.error()};
  int err = Injected(path, Step::Rename);
  if (!err && std::rename(temp->c_str(), path.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(temp->c_str());
    return Failed(path, Step::Rename, err);
  }
  SyncFolder(path);
  return {};
}

Result<bool> AtomicFile::Create(const std::string& path, std::string_view text) {
  struct stat st;
  // Spares the writing when the file is there. Another writer may still make it after this check,
  // so the exclusive rename below decides.
  if (::stat(path.c_str(), &st) == 0) return false;
  auto temp = WriteTemp(path, text);
  if (!temp) return Error{temp.error()};
  int err = Injected(path, Step::Rename);
  if (!err && ::renameat2(AT_FDCWD, temp->c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    err = errno;
    if (err == EINVAL || err == ENOSYS) {
      // No exclusive rename on this filesystem: a hard link fails the same way when the name is taken.
      err = ::link(temp->c_str(), path.c_str()) == 0 ? 0 : errno;
    }
  }
  ::unlink(temp->c_str());
  // Another writer took the name first, whether the rename or the link found out.
  if (err == EEXIST) return false;
  if (err) return Failed(path, Step::Rename, err);
  SyncFolder(path);
  return true;
}

Result<std::string> AtomicFile::MoveAside(const std::string& path, std::string_view tag) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = Cat(path, '.', tag, '-', stamp);
  // The plain name is tried first, then "-2" up to "-999", for files set aside within the same
  // second.
  for (int n = 1; n < 1000; ++n) {
    std::string aside = n == 1 ? base : Cat(base, '-', n);
    // link + unlink instead of rename: rename would quietly replace an older aside of the same name.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      SyncFolder(path);
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno == EPERM || errno == ENOTSUP || errno == EXDEV) {
      struct stat st;
      // Where hard links are refused, rename does the move; as it would replace a file, the name
      // is checked first.
      if (::stat(aside.c_str(), &st) == 0) continue;
      if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    }
    return Error{Cat("file '", path, "' cannot be moved aside to '", aside, "': ", std::strerror(errno))};
  }
  return Error{Cat("file '", path, "' cannot be moved aside: every name for it is taken")};
}

bool AtomicFile::HasContent(const std::string& path) {
  struct stat st;
  // A file that stat cannot reach counts as having no content.
  return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

void AtomicFile::SetFaultHookForTests(FaultHook hook) {
  std::lock_guard lock(g_hookMutex);
  g_hook = std::move(hook);
}

}  // namespace platform
