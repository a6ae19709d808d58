#pragma once
// UTF-8 decoding and encoding for the text engine. Broken input never stops text from drawing:
// each bad byte becomes U+FFFD, the replacement character.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Utf8 {
public:
  static constexpr char32_t Replacement = 0xFFFD;

  // Decodes the code point starting at `pos` and advances `pos` past it (at least one byte).
  static char32_t Next(std::string_view text, size_t& pos);
  // Every code point of `text`, in order.
  static std::u32string Decode(std::string_view text);
  // Appends the UTF-8 form of `cp` (invalid code points append U+FFFD).
  static void Append(std::string& out, char32_t cp);
};

}  // namespace platform
