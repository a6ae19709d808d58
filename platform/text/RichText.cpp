/*
 * Turns tagged text into styled runs in three passes. Tokenize cuts the text into literals and
 * recognised tags, MatchTags marks the tags that have a partner, and Parse then walks the tokens
 * with stacks of colours and sizes and a bold counter. Matching has to finish before the walk,
 * because whether an opening tag takes effect depends on the text after it.
 */
#include "platform/text/RichText.h"

#include <cctype>
#include <optional>

namespace platform {

namespace {

// The values index the three stacks in MatchTags, so a new kind needs a larger array there.
enum class TagKind { Color, Size, Bold };

struct Token {
  std::string_view source;  // the characters as written (a literal stretch or a whole tag)
  bool isTag = false;
  bool closing = false;
  bool matched = false;  // a tag with its partner; unmatched tags draw as their source text
  TagKind kind = TagKind::Bold;
  Color color;
  int size = 0;
};

// Longest tag body we look for; anything longer is text that happens to contain "<".
constexpr size_t MaxTagLength = 32;
constexpr int MaxSize = 500;

// Only `a` is lowered, so `b` must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

std::optional<Color> ParseHexColor(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (v.empty() || v[0] != '#') return std::nullopt;
  v.remove_prefix(1);
  if (v.size() != 6 && v.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : v) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  if (v.size() == 6) return Color::FromRgb(value);
  // The last two digits are alpha: #ff000080 gives colour 0xff0000 and alpha 128/255, about 0.5.
  // Eight digits exactly fill the 32 bits of `value`.
  return Color::FromRgb(value >> 8, (value & 0xff) / 255.f);
}

std::optional<int> ParseSize(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  // At most three digits keep `n` under 1000, so it cannot overflow; 0500 is refused for its
  // length although its value is in range.
  if (v.empty() || v.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : v) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > MaxSize) return std::nullopt;
  return n;
}

// Reads the tag body between "<" and ">" into `token`; false when it is not one of ours.
bool ParseTag(std::string_view body, Token& token) {
  token.closing = !body.empty() && body[0] == '/';
  if (token.closing) {
    body.remove_prefix(1);
    if (EqualsNoCase(body, "b")) token.kind = TagKind::Bold;
    else if (EqualsNoCase(body, "color")) token.kind = TagKind::Color;
    else if (EqualsNoCase(body, "size")) token.kind = TagKind::Size;
    else return false;
    return true;
  }
  if (EqualsNoCase(body, "b")) {
    token.kind = TagKind::Bold;
    return true;
  }
  // Blanks are not trimmed, so "size = 20" fails: its name is "size " with the space.
  const size_t eq = body.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = body.substr(eq + 1);
  if (EqualsNoCase(name, "color")) {
    const auto color = ParseHexColor(value);
    if (!color) return false;
    token.kind = TagKind::Color;
    token.color = *color;
    return true;
  }
  if (EqualsNoCase(name, "size")) {
    const auto size = ParseSize(value);
    if (!size) return false;
    token.kind = TagKind::Size;
    token.size = *size;
    return true;
  }
  return false;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t literalStart = 0;
  const auto flushLiteral = [&](size_t end) {
    if (end <= literalStart) return;
    Token literal;
    literal.source = text.substr(literalStart, end - literalStart);
    tokens.push_back(literal);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;  // no more tags can follow
    const std::string_view body = text.substr(i + 1, close - i - 1);
    // Skipping leaves the "<" in the pending literal and lets a later one start a tag: in "<<b>"
    // the first has the body "<b" and is passed over, the second opens bold.
    if (body.size() > MaxTagLength || body.find('<') != std::string_view::npos) continue;
    Token tag;
    tag.isTag = true;
    tag.source = text.substr(i, close - i + 1);
    if (!ParseTag(body, tag)) continue;
    flushLiteral(i);
    tokens.push_back(tag);
    literalStart = close + 1;
    // The loop's ++i then steps past the ">". For "a<b>c" the tokens are "a", "<b>" and, from the
    // last flush, "c".
    i = close;
  }
  flushLiteral(text.size());
  return tokens;
}

// Pairs each closing tag with the innermost open tag of its kind.
void MatchTags(std::vector<Token>& tokens) {
  std::vector<size_t> open[3];
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    auto& stack = open[static_cast<int>(t.kind)];
    if (!t.closing) {
      stack.push_back(i);
    } else if (!stack.empty()) {
      // In "<b>x<b>y</b>" the second opening tag gets the partner and the first stays text.
      tokens[stack.back()].matched = true;
      t.matched = true;
      stack.pop_back();
    }
  }
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& style) {
  std::vector<TextRun> runs;
  if (text.empty()) return runs;
  const TextRun base{"", style.color, style.fontSize, style.bold};
  if (!style.richText) {
    runs.push_back(base);
    runs.back().text = std::string(text);
    return runs;
  }

  std::vector<Token> tokens = Tokenize(text);
  MatchTags(tokens);

  // The bottom entry is the style's own value and is never popped, since each matched closing tag
  // follows its own matched opening tag. Kinds nest independently: in "<b><size=9>x</b>y</size>"
  // both letters have size 9, but only x gets its boldness from the tag.
  std::vector<Color> colors{style.color};
  std::vector<int> sizes{style.fontSize};
  int boldDepth = 0;
  const auto append = [&](std::string_view part) {
    if (part.empty()) return;
    const TextRun current{"", colors.back(), sizes.back(), style.bold || boldDepth > 0};
    // An unmatched tag has the style of the text around it, so "a<b>c" joins its three tokens back
    // into one run.
    if (!runs.empty() && runs.back().color == current.color && runs.back().size == current.size &&
        runs.back().bold == current.bold) {
      runs.back().text.append(part);
      return;
    }
    runs.push_back(current);
    runs.back().text = std::string(part);
  };
  for (const Token& t : tokens) {
    if (!t.isTag || !t.matched) {
      append(t.source);
      continue;
    }
    switch (t.kind) {
      case TagKind::Color:
        if (t.closing) colors.pop_back();
        else colors.push_back(t.color);
        break;
      case TagKind::Size:
        if (t.closing) sizes.pop_back();
        else sizes.push_back(t.size);
        break;
      case TagKind::Bold:
        boldDepth += t.closing ? -1 : 1;
        break;
    }
  }
  return runs;
}

}  // namespace platform
