#pragma once
// Strict base64 (RFC 4648): the standard alphabet with padding for bodies, the URL-safe alphabet
// without padding for header fields. Decoding accepts only the canonical text of some bytes (no
// white space, no missing or extra padding, no stray bits), so every blob has one spelling.

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

struct Base64 {
  // Standard alphabet, '=' padding.
  static std::string Encode(std::string_view bytes);
  // The bytes of canonical standard base64 text; nullopt for anything else.
  static std::optional<std::string> Decode(std::string_view text);
  // URL-safe alphabet ('-', '_'), no padding.
  static std::string EncodeUrl(std::string_view bytes);
  // The bytes of canonical unpadded URL-safe text; nullopt for anything else.
  static std::optional<std::string> DecodeUrl(std::string_view text);
};

}  // namespace protocol
