#include "platform/base/Json.h"

#include <charconv>

#include "platform/base/Log.h"

// The parts of Json that need no parser; parsing and the cursor are in JsonSimd.cpp.

namespace platform {

std::string Json::Write(const JsonValue& value) {
  JsonWriter w;
  w.Value(value);
  return w.Take();
}

namespace json_detail {

bool ParseKey(std::string_view text, std::string& out) {
  out.assign(text.data(), text.size());
  return true;
}

bool ParseKey(std::string_view text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

void LogBadKey(std::string_view key) {
  Log::Error(Cat("Json: skipped member \"", key, "\": an integer-keyed table needs integer names"));
}

void LogDuplicateKey(std::string_view key) {
  Log::Error(Cat("Json: skipped a second row with key \"", key, "\"; the first one is kept"));
}

}  // namespace json_detail

}  // namespace platform
