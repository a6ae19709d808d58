#pragma once
// The engine log: one line per message, at a level, to stderr and optionally a file.
// Tests capture it to check what was reported and to keep expected errors out of the output.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* to_string(LogLevel level);

// Concatenates any streamable values into one string: Cat("level ", 3, " done").
template <class... Args>
std::string Cat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
public:
  // Writes one line at `level` (unless below the minimum level or captured).
  static void Write(LogLevel level, std::string_view text);
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Lines below this level are dropped. Default: Info.
  static void SetMinLevel(LogLevel level);
  static LogLevel MinLevel();
  // Also appends every line to this file (empty path: stop). Returns false when it cannot be opened.
  static bool SetFile(const std::string& path);

  // While alive, lines go to this capture instead of stderr (nested captures: innermost wins).
  class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<LogLine>& Lines() const { return _lines; }
    // True when some captured line at `level` (or any level when omitted) contains `part`.
    bool Contains(std::string_view part) const;
    bool Contains(LogLevel level, std::string_view part) const;
    size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

  private:
    friend class Log;
    std::vector<LogLine> _lines;
    Capture* _outer = nullptr;
  };
};

}  // namespace platform
