/*
 * Sends each log line to one of two places: the innermost live capture, or stderr plus the
 * optional file. The level, file and capture pointer are shared globals, and one mutex is held for
 * the whole of a write so that lines from different threads do not mix. Captures form a stack
 * linked through _outer.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace platform {

namespace {
// The log may be written from the Java-bridge thread of a phone, so it is guarded.
std::mutex g_mutex;
LogLevel g_minLevel = LogLevel::Info;
std::ofstream g_file;
Log::Capture* g_capture = nullptr;
}  // namespace

const char* to_string(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(g_mutex);
  // The level filter runs first, so a capture does not see dropped lines either.
  if (level < g_minLevel) return;
  if (g_capture) {
    g_capture->_lines.push_back({level, std::string(text)});
    return;
  }
  // The explicit length is needed because a string_view need not end in a NUL.
  std::fprintf(stderr, "[%s] %.*s\n", to_string(level), static_cast<int>(text.size()), text.data());
  if (g_file.is_open()) {
    g_file << '[' << to_string(level) << "] " << text << '\n';
    // Flushed per line so the last messages survive a crash.
    g_file.flush();
  }
}

void Log::SetMinLevel(LogLevel level) {
  std::lock_guard lock(g_mutex);
  g_minLevel = level;
}

LogLevel Log::MinLevel() {
  std::lock_guard lock(g_mutex);
  return g_minLevel;
}

bool Log::SetFile(const std::string& path) {
  std::lock_guard lock(g_mutex);
  if (g_file.is_open()) g_file.close();
  if (path.empty()) return true;
  g_file.open(path, std::ios::app);
  return g_file.is_open();
}

Log::Capture::Capture() {
  std::lock_guard lock(g_mutex);
  _outer = g_capture;
  g_capture = this;
}

// Restores the capture that was active before, so nested captures must end in reverse order of
// creation.
Log::Capture::~Capture() {
  std::lock_guard lock(g_mutex);
  g_capture = _outer;
}

bool Log::Capture::Contains(std::string_view part) const {
  for (const auto& l : _lines)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

bool Log::Capture::Contains(LogLevel level, std::string_view part) const {
  for (const auto& l : _lines)
    if (l.level == level && l.text.find(part) != std::string::npos) return true;
  return false;
}

size_t Log::Capture::Count(LogLevel level) const {
  size_t n = 0;
  for (const auto& l : _lines) n += l.level == level;
  return n;
}

}  // namespace platform
