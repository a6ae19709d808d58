#pragma once
// Appends compact JSON (no spaces) to a string. The record writer in Json.h drives it from field
// lists; the server compares bodies byte for byte, so every number and string has one spelling:
// strings keep UTF-8 as is and escape only `"`, `\` and control characters (as \u00xx); numbers
// use the shortest text that reads back to the same value, integral ones without a decimal point;
// NaN and infinities, which JSON cannot spell, are written as 0.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

class JsonValue;

class JsonWriter {
public:
  JsonWriter() = default;

  // The text written so far; the writer starts over empty.
  std::string Take();
  // A view of the text written so far; valid until the next write.
  std::string_view View() const { return std::string_view(_buf.data(), _size); }

  // Scalars: written as an array element or as the value of the last Key.
  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void Uint(uint64_t value);
  // Shortest round-trip text for the double / for the float (0.3f is "0.3").
  void Double(double value);
  void Float(float value);
  void String(std::string_view value);
  // A whole tree.
  void Value(const JsonValue& value);

  // Containers. Commas are placed by the writer; Key names the next value of an object.
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view name);
  // Key for a name known to need no escaping (field names are C++ identifiers).
  void PlainKey(std::string_view name) {
    Separate();
    char* p = Reserve(name.size() + 3);
    p[0] = '"';
    std::memcpy(p + 1, name.data(), name.size());
    p[name.size() + 1] = '"';
    p[name.size() + 2] = ':';
    _size += name.size() + 3;
    _needComma = false;
  }

  // How deep the writer is inside zero-valued stand-ins for absent records (see Json.h).
  int ZeroDepth() const { return _zeroDepth; }
  void SetZeroDepth(int depth) { _zeroDepth = depth; }

private:
  // Writes go straight into _buf through a raw cursor; _buf is grown (never shrunk) ahead of them
  // and trimmed to _size by Take().
  char* Reserve(size_t n) {
    if (_buf.size() - _size < n) Grow(n);
    return _buf.data() + _size;
  }
  void Grow(size_t n);
  // Double and Float: the shortest form that reads back exactly.
  template <class T>
  void Floating(T value);
  void Put(char c) {
    *Reserve(1) = c;
    ++_size;
  }
  void Put(const char* text, size_t n) {
    if (n == 0) return;  // an empty string's data() may be null, which memcpy must not see
    std::memcpy(Reserve(n), text, n);
    _size += n;
  }
  void Separate() {
    if (_needComma) Put(',');
  }
  void PutEscaped(std::string_view text);

  std::string _buf;
  size_t _size = 0;
  bool _needComma = false;
  int _zeroDepth = 0;
};

}  // namespace platform
