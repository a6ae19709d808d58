#include "desktop_sdk/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace desktop_sdk {

namespace {

struct EventLine {
  std::int64_t time = 0;
  std::string event;
  std::string name;
  std::string device;
  IQ_JSON_FIELDS(EventLine, time, event, name, device)
};

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// True when the file's last byte is not a line feed: a line cut short by a crash, which the next
// line must not be glued to.
bool EndsMidLine(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size == 0) return false;
  char last = '\n';
  return ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
}

}  // namespace

AnalyticsLog::~AnalyticsLog() {
  if (_fd >= 0) ::close(_fd);
}

bool AnalyticsLog::Open() {
  if (_fd >= 0) return true;
  // O_APPEND: every line goes at the end, whatever else writes the file.
  _fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  return _fd >= 0;
}

bool AnalyticsLog::Append(std::int64_t timeMs, std::string_view eventId, std::string_view eventName,
                          std::string_view deviceId) {
  std::string line =
      platform::Json::Write(EventLine{timeMs, std::string(eventId), std::string(eventName), std::string(deviceId)});
  line += '\n';
  bool ok = Open();
  if (ok && EndsMidLine(_fd)) line.insert(line.begin(), '\n');
  // One write per line, so a line is never interleaved with another.
  ok = ok && WriteAll(_fd, line);
  if (!ok) {
    if (!_reportedFailure)
      platform::Log::Error(platform::Cat("desktop SDK: cannot append to the analytics file ", _path));
    _reportedFailure = true;
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    return false;
  }
  _reportedFailure = false;
  return true;
}

}  // namespace desktop_sdk
