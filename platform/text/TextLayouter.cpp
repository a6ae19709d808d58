#include "platform/text/TextLayouter.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Utf8.h"

namespace platform {

namespace {

// [SECTION] Characters

struct Glyph {
  char32_t cp = 0;
  uint32_t run = 0;
  int advance = 0;
};

bool IsSpace(char32_t cp) { return cp == ' ' || cp == 0x3000; }

bool IsAsciiAlnum(char32_t cp) {
  return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
}

// Whether a line may end after g[i-1] and the next one start with g[i].
bool CanBreakBefore(const std::vector<Glyph>& g, size_t i) {
  const char32_t prev = g[i - 1].cp;
  const char32_t cur = g[i].cp;
  if (IsSpace(cur)) return false;  // spaces stay at the end of the line they follow
  if (TextLayouter::IsNoStart(cur) || TextLayouter::IsNoEnd(prev)) return false;
  if (IsSpace(prev)) return true;
  if (TextLayouter::IsCjk(prev) || TextLayouter::IsCjk(cur)) return true;
  return prev == '-' && IsAsciiAlnum(cur);
}

// [SECTION] Line breaking

// A line as a range of glyphs; the "\n" that ended it is not part of it.
struct Span {
  size_t begin = 0;
  size_t end = 0;
};

// Greedy breaking: fill each line up to `maxWidth` pixels (0: only explicit newlines), then go
// back to the last place a line may break. Spaces may hang past the edge.
std::vector<Span> BreakLines(const std::vector<Glyph>& g, int maxWidth) {
  std::vector<Span> lines;
  size_t start = 0;
  size_t lastBreak = 0;  // a break opportunity only counts when it lies after `start`
  int x = 0;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i].cp == '\n') {
      lines.push_back({start, i});
      start = i + 1;
      lastBreak = start;
      x = 0;
      continue;
    }
    if (i > start && CanBreakBefore(g, i)) lastBreak = i;
    while (maxWidth > 0 && i > start && !IsSpace(g[i].cp) && x + g[i].advance > maxWidth) {
      const size_t at = lastBreak > start ? lastBreak : i;
      lines.push_back({start, at});
      start = at;
      lastBreak = start;
      x = 0;
      for (size_t j = start; j < i; ++j) {
        x += g[j].advance;
        if (j > start && CanBreakBefore(g, j)) lastBreak = j;
      }
      if (i > start && CanBreakBefore(g, i)) lastBreak = i;
    }
    x += g[i].advance;
  }
  lines.push_back({start, g.size()});
  return lines;
}

// End of the span without its trailing spaces.
size_t TrimmedEnd(const std::vector<Glyph>& g, Span s) {
  size_t end = s.end;
  while (end > s.begin && IsSpace(g[end - 1].cp)) --end;
  return end;
}

int SpanWidth(const std::vector<Glyph>& g, Span s) {
  int w = 0;
  for (size_t i = s.begin, end = TrimmedEnd(g, s); i < end; ++i) w += g[i].advance;
  return w;
}

// [SECTION] Placing lines

struct RunFace {
  int pixelSize = 0;
  bool bold = false;
  FaceMetrics metrics;
};

struct Attempt {
  TextLayout layout;
  bool fits = true;
};

int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 center, 2 right

Attempt LayoutOnce(const std::vector<TextRun>& runs, float sizeFactor, int baseSize,
                   const TextStyle& style, Vec2 box, float scale, FontSource& font) {
  Attempt result;
  TextLayout& out = result.layout;
  out.scale = scale;
  out.fontSize = baseSize;

  std::vector<RunFace> faces;
  std::vector<Glyph> glyphs;
  for (uint32_t r = 0; r < runs.size(); ++r) {
    const float size = std::max(1.f, std::round(runs[r].size * sizeFactor));
    RunFace face{std::max(1, static_cast<int>(std::lround(size * scale))), runs[r].bold, {}};
    face.metrics = font.Metrics(face.pixelSize, face.bold);
    faces.push_back(face);
    for (char32_t cp : Utf8::Decode(runs[r].text)) {
      if (cp == '\t') cp = ' ';
      if (cp < 0x20 && cp != '\n') continue;  // other control characters have no glyph
      const int advance = cp == '\n' ? 0 : font.Advance(cp, face.pixelSize, face.bold);
      glyphs.push_back({cp, r, advance});
    }
  }
  if (faces.empty()) return result;

  const float boxW = box.x > 0 ? box.x * scale : 0;
  const float boxH = box.y > 0 ? box.y * scale : 0;
  const bool wrap = style.horizontalOverflow == HorizontalWrapMode::Wrap && boxW > 0;
  const std::vector<Span> spans = BreakLines(glyphs, wrap ? static_cast<int>(std::floor(boxW + 0.001f)) : 0);

  int naturalWidth = 0;
  for (Span s : wrap ? BreakLines(glyphs, 0) : spans) naturalWidth = std::max(naturalWidth, SpanWidth(glyphs, s));

  // Vertical metrics of each line: the largest face on it (an empty line takes the face of its "\n").
  std::vector<TextLine> lines(spans.size());
  int top = 0;
  int maxWidth = 0;
  for (size_t i = 0; i < spans.size(); ++i) {
    const Span s = spans[i];
    FaceMetrics m{};
    for (size_t k = s.begin; k < s.end; ++k) {
      const FaceMetrics& f = faces[glyphs[k].run].metrics;
      m.ascent = std::max(m.ascent, f.ascent);
      m.descent = std::max(m.descent, f.descent);
      m.lineSkip = std::max(m.lineSkip, f.lineSkip);
    }
    if (s.begin == s.end) {
      const size_t k = s.end < glyphs.size() ? s.end : glyphs.size() - 1;
      m = faces[glyphs.empty() ? 0 : glyphs[k].run].metrics;
    }
    TextLine& line = lines[i];
    line.top = top;
    line.baseline = top + m.ascent;
    line.height = m.ascent + m.descent;
    line.width = SpanWidth(glyphs, s);
    maxWidth = std::max(maxWidth, line.width);
    top += static_cast<int>(std::lround(m.lineSkip * style.lineSpacing));
  }
  const int totalHeight = lines.back().top + lines.back().height;
  out.preferredWidth = naturalWidth / scale;
  out.preferredHeight = totalHeight / scale;
  result.fits = (boxH <= 0 || totalHeight <= boxH + 0.5f) && (boxW <= 0 || maxWidth <= boxW + 0.5f);

  size_t visible = lines.size();
  if (style.verticalOverflow == VerticalWrapMode::Truncate && boxH > 0) {
    visible = 0;
    while (visible < lines.size() && lines[visible].top + lines[visible].height <= boxH + 0.5f) ++visible;
  }
  out.truncated = visible < lines.size();
  if (visible == 0) return result;
  const int blockHeight = lines[visible - 1].top + lines[visible - 1].height;

  // Alignment: an unbounded side aligns within the text's own extent.
  const float areaW = boxW > 0 ? boxW : static_cast<float>(maxWidth);
  const float areaH = boxH > 0 ? boxH : static_cast<float>(blockHeight);
  const int row = Row(style.alignment);
  const int column = Column(style.alignment);
  const int dy = row == 0 ? 0 : static_cast<int>(std::lround((areaH - blockHeight) * (row == 1 ? 0.5f : 1.f)));

  for (size_t i = 0; i < visible; ++i) {
    TextLine line = lines[i];
    line.top += dy;
    line.baseline += dy;
    line.x = column == 0 ? 0 : static_cast<int>(std::lround((areaW - line.width) * (column == 1 ? 0.5f : 1.f)));
    line.firstFragment = out.fragments.size();

    const size_t end = TrimmedEnd(glyphs, spans[i]);
    int pen = line.x;
    for (size_t k = spans[i].begin; k < end;) {
      const uint32_t run = glyphs[k].run;
      TextFragment frag;
      frag.x = pen;
      frag.baseline = line.baseline;
      frag.pixelSize = faces[run].pixelSize;
      frag.bold = faces[run].bold;
      frag.color = runs[run].color;
      bool ink = false;
      for (; k < end && glyphs[k].run == run; ++k) {
        Utf8::Append(frag.text, glyphs[k].cp);
        frag.width += glyphs[k].advance;
        ink = ink || !IsSpace(glyphs[k].cp);
      }
      pen += frag.width;
      if (ink) out.fragments.push_back(std::move(frag));
    }
    line.fragmentCount = out.fragments.size() - line.firstFragment;
    out.lines.push_back(line);
  }
  return result;
}

bool InRanges(char32_t cp, std::initializer_list<std::pair<char32_t, char32_t>> ranges) {
  for (auto [lo, hi] : ranges) {
    if (cp >= lo && cp <= hi) return true;
  }
  return false;
}

}  // namespace

// [SECTION] Public

bool TextLayouter::IsNoStart(char32_t cp) {
  static constexpr std::u32string_view closing =
      U"，。！？、；：）」』】》〉〕〗］｝”’…—～·ー．％,.!?;:)]}%";
  return closing.find(cp) != std::u32string_view::npos;
}

bool TextLayouter::IsNoEnd(char32_t cp) {
  static constexpr std::u32string_view opening = U"（「『【《〈〔〖［｛“‘([{";
  return opening.find(cp) != std::u32string_view::npos;
}

bool TextLayouter::IsCjk(char32_t cp) {
  return InRanges(cp, {{0x2E80, 0x9FFF},     // radicals, CJK punctuation, kana, ideographs
                       {0xAC00, 0xD7AF},     // hangul
                       {0xF900, 0xFAFF},     // compatibility ideographs
                       {0xFE30, 0xFE4F},     // vertical forms
                       {0xFF00, 0xFFEF},     // full-width forms
                       {0x1F300, 0x1FAFF},   // pictographs, drawn like ideographs
                       {0x20000, 0x3FFFF}});  // ideograph extensions
}

TextLayout TextLayouter::Layout(const std::vector<TextRun>& runs, const TextStyle& style, Vec2 box,
                                float scale, FontSource& font) {
  if (!(scale > 0)) scale = 1;
  const int maxSize = std::max(1, style.fontSize);
  Attempt best = LayoutOnce(runs, 1.f, maxSize, style, box, scale, font);
  const int minSize = std::clamp(style.bestFitMinSize, 1, maxSize);
  if (!style.bestFit || best.fits || minSize == maxSize) return std::move(best.layout);

  // Largest size in [minSize, maxSize) that fits; the smallest when none does.
  const auto at = [&](int size) {
    return LayoutOnce(runs, static_cast<float>(size) / maxSize, size, style, box, scale, font);
  };
  int lo = minSize;
  int hi = maxSize - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (at(mid).fits) lo = mid;
    else hi = mid - 1;
  }
  return std::move(at(lo).layout);
}

}  // namespace platform
