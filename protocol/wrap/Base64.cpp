/*
 * Turns bytes into base64 text and back for two alphabets that differ in their last two symbols.
 * Both encoders share EncodeWith and both decoders end in DecodeUnpadded, which knows nothing of
 * padding. Decode therefore strips '=' first, while DecodeUrl passes its text straight on, where
 * '=' fails as an unknown symbol.
 */
#include "protocol/wrap/Base64.h"

#include <array>
#include <cstdint>

namespace protocol {

namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string EncodeWith(std::string_view bytes, const char* alphabet, bool pad) {
  std::string out;
  // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                 static_cast<uint8_t>(bytes[i + 2]);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    if (rest == 2) out += alphabet[(v >> 6) & 63];
    if (pad) out.append(rest == 1 ? "==" : "=");
  }
  return out;
}

// Symbol -> value, -1 for bytes outside the alphabet.
struct Reverse {
  std::array<std::int8_t, 256> value{};
  explicit constexpr Reverse(const char* alphabet) {
    value.fill(-1);
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  }
};
constexpr Reverse kStandardReverse(kStandard);
constexpr Reverse kUrlReverse(kUrl);

int ValueOf(char c, const char* alphabet) {
  // Compares the pointers, not the text, so callers must pass kStandard or kUrl itself; another
  // pointer would get the URL table.
  const Reverse& r = alphabet == kStandard ? kStandardReverse : kUrlReverse;
  return r.value[static_cast<unsigned char>(c)];
}

// Decodes unpadded text; the last group may hold 2 or 3 symbols whose unused bits must be zero.
std::optional<std::string> DecodeUnpadded(std::string_view text, const char* alphabet) {
  // One leftover symbol holds 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int v = ValueOf(c, alphabet);
    if (v < 0) return std::nullopt;
    // Old bits may shift out at the top: at most the low 12 are still needed.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  // "QQ" decodes to 'A' with four zero bits left over; "QR" leaves 0001 and is refused.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) { return EncodeWith(bytes, kStandard, true); }

std::optional<std::string> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t pad = 0;
  if (!text.empty() && text.back() == '=') ++pad;
  // "QQ==" loses two characters; in "QQ=A" only the 'A' goes, and the '=' left behind is refused.
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
  return DecodeUnpadded(text.substr(0, text.size() - pad), kStandard);
}

std::string Base64::EncodeUrl(std::string_view bytes) { return EncodeWith(bytes, kUrl, false); }

std::optional<std::string> Base64::DecodeUrl(std::string_view text) { return DecodeUnpadded(text, kUrl); }

}  // namespace protocol
