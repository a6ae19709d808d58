#include "platform/base/Json.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"

// The parts of Json that need no parser; parsing and the cursor are in JsonSimd.cpp.

namespace platform {

std::string Json::Write(const JsonValue& value) {
  JsonWriter w;
  w.Value(value);
  return w.Take();
}

std::string Json::Excerpt(std::string_view text, size_t maxBytes) {
  // Cut before a continuation byte, so the excerpt stays whole characters.
  size_t cut = std::min(maxBytes, text.size());
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string out = "\"";
  for (size_t pos = 0; pos < cut;) {
    const char32_t cp = Utf8::Next(text, pos);
    switch (cp) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      default: break;
    }
    // Controls (C0, DEL, C1), line separators and direction overrides could steer a terminal or
    // hide what follows; they are spelled out.
    const bool hidden = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
                        (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
    if (hidden) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
      out += buf;
    } else {
      Utf8::Append(out, cp);
    }
  }
  if (cut < text.size()) return Cat(out, "…\" (", text.size(), " bytes)");
  return out + '"';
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
  if (JsonIssues* issues = JsonIssues::Current()) {
    issues->Note(Cat("skipped the member named ", Json::Excerpt(key), ": the keys here are whole numbers"));
    return;
  }
  Log::Error(Cat("Json: skipped member ", Json::Excerpt(key), ": an integer-keyed table needs integer names"));
}

void LogDuplicateKey(std::string_view key) {
  if (JsonIssues* issues = JsonIssues::Current()) {
    issues->Note(Cat("skipped a second row with key ", Json::Excerpt(key), "; the first one is kept"));
    return;
  }
  Log::Error(Cat("Json: skipped a second row with key ", Json::Excerpt(key), "; the first one is kept"));
}

}  // namespace json_detail

}  // namespace platform
