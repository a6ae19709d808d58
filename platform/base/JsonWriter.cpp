#include "platform/base/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/base/JsonValue.h"

namespace platform {

namespace {

// Bytes that JSON strings cannot hold as they are: control characters, the quote and the backslash.
constexpr std::array<bool, 256> kMustEscape = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = true;
  table['\\'] = true;
  return table;
}();

// True when one of the 8 bytes in `x` must be escaped (bit tricks for "a byte below 0x20" and
// "a byte equal to c"; exact as a yes/no answer, which is all the scan needs).
inline bool AnyMustEscape(uint64_t x) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  const uint64_t quote = x ^ (kOnes * '"');
  const uint64_t slash = x ^ (kOnes * '\\');
  return (((x - kOnes * 0x20) & ~x) | ((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash)) & kHighs;
}

// Longest to_chars output for an int64, a uint64 or the shortest form of a double.
constexpr size_t kNumberRoom = 32;

}  // namespace

std::string JsonWriter::Take() {
  _buf.resize(_size);
  std::string text = std::move(_buf);
  _buf.clear();
  _size = 0;
  _needComma = false;
  return text;
}

void JsonWriter::Grow(size_t n) {
  // A first block of 512 bytes holds most wire records whole.
  size_t wanted = _size + n;
  size_t next = _buf.size() < 256 ? 512 : _buf.size() * 2;
  _buf.resize(next < wanted ? wanted : next);
}

void JsonWriter::Null() {
  Separate();
  Put("null", 4);
  _needComma = true;
}

void JsonWriter::Bool(bool value) {
  Separate();
  if (value) {
    Put("true", 4);
  } else {
    Put("false", 5);
  }
  _needComma = true;
}

void JsonWriter::Int(int64_t value) {
  Separate();
  char* p = Reserve(kNumberRoom);
  _size += static_cast<size_t>(std::to_chars(p, p + kNumberRoom, value).ptr - p);
  _needComma = true;
}

void JsonWriter::Uint(uint64_t value) {
  Separate();
  char* p = Reserve(kNumberRoom);
  _size += static_cast<size_t>(std::to_chars(p, p + kNumberRoom, value).ptr - p);
  _needComma = true;
}

void JsonWriter::Double(double value) { Floating(value); }

void JsonWriter::Float(float value) { Floating(value); }

template <class T>
void JsonWriter::Floating(T value) {
  Separate();
  // Negative zero would print as "-0", which readers take for the integer 0; non-finite values have
  // no JSON form. Both are written as plain 0, so a stored value reads back as it was written.
  if (value != 0 && std::isfinite(value)) {
    char* p = Reserve(kNumberRoom);
    _size += static_cast<size_t>(std::to_chars(p, p + kNumberRoom, value).ptr - p);
  } else {
    Put('0');
  }
  _needComma = true;
}

void JsonWriter::String(std::string_view value) {
  Separate();
  PutEscaped(value);
  _needComma = true;
}

void JsonWriter::Value(const JsonValue& value) {
  switch (value.Type()) {
    case JsonType::Null: Null(); break;
    case JsonType::Bool: Bool(value.AsBool()); break;
    case JsonType::Int: Int(value.AsInt64()); break;
    case JsonType::Double: Double(value.AsDouble()); break;
    case JsonType::String: String(value.StringView()); break;
    case JsonType::Array:
      BeginArray();
      for (const JsonValue& item : value.Items()) Value(item);
      EndArray();
      break;
    case JsonType::Object:
      BeginObject();
      for (const JsonMember& m : value.Members()) {
        Key(m.key);
        Value(m.value);
      }
      EndObject();
      break;
  }
}

void JsonWriter::BeginObject() {
  Separate();
  Put('{');
  _needComma = false;
}

void JsonWriter::EndObject() {
  Put('}');
  _needComma = true;
}

void JsonWriter::BeginArray() {
  Separate();
  Put('[');
  _needComma = false;
}

void JsonWriter::EndArray() {
  Put(']');
  _needComma = true;
}

void JsonWriter::Key(std::string_view name) {
  Separate();
  PutEscaped(name);
  Put(':');
  _needComma = false;
}

void JsonWriter::PutEscaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  Put('"');
  // Copy runs of plain bytes in one go, skipping 8 bytes at a time; most strings need no escape.
  const char* p = text.data();
  const char* end = p + text.size();
  const char* run = p;
  for (;;) {
    uint64_t word;
    while (end - p >= 8 && (std::memcpy(&word, p, 8), !AnyMustEscape(word))) p += 8;
    while (p != end && !kMustEscape[static_cast<unsigned char>(*p)]) ++p;
    if (p == end) break;
    Put(run, static_cast<size_t>(p - run));
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      const char esc[2] = {'\\', static_cast<char>(c)};
      Put(esc, 2);
    } else {
      const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      Put(esc, 6);
    }
    run = ++p;
  }
  Put(run, static_cast<size_t>(end - run));
  Put('"');
}

}  // namespace platform
