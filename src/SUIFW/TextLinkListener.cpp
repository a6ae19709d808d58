/*
 * Lays the text out afresh for each query instead of storing link areas, so the result follows the
 * current text and box. LinkAt turns a canvas point into layout coordinates, finds the piece under
 * it and has LinkOf join that link's pieces; OnPointerClick hands the result to onLink. PointOf
 * goes the other way, from a link's text to a point.
 */
#include "SUIFW/TextLinkListener.h"

#include <memory>
#include <vector>

#include "SUIFW/Helps/LayoutNow.h"
#include "platform/GameObject.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Text.h"

namespace SUIFW {

namespace {

struct Laid {
  std::shared_ptr<const platform::TextLayout> layout;
  platform::Rect world;
};

// The text laid out in its box at one pixel per canvas unit, and where the box is on screen.
std::optional<Laid> Lay(const platform::GameObject* node) {
  const platform::Text* text = node ? node->GetComponent<platform::Text>() : nullptr;
  if (!text) return std::nullopt;
  const platform::Rect world = Helps::LayoutNow::WorldRect(node);
  auto layout = platform::Text::CurrentEngine().Layout(text->GetText(), text->EffectiveStyle(), {world.width, world.height}, 1);
  if (!layout) return std::nullopt;
  return Laid{layout, world};
}

bool IsOpen(const std::string& s) { return !s.empty() && s.front() == '<'; }
bool IsClosed(const std::string& s) { return !s.empty() && s.back() == '>'; }

// The whole link that piece `k` is part of: its neighbours of the same colour up to the brackets.
std::optional<std::string> LinkOf(const platform::TextLayout& layout, size_t k) {
  const auto& f = layout.fragments;
  // For a link wrapped into "<ab" and "cd>", a tap on the second piece steps `first` back to
  // "<ab", and the join gives "<abcd>". A change of colour or the end of the list also stops each
  // walk.
  size_t first = k, last = k;
  while (!IsOpen(f[first].text) && first > 0 && f[first - 1].color == f[k].color) --first;
  while (!IsClosed(f[last].text) && last + 1 < f.size() && f[last + 1].color == f[k].color) ++last;
  std::string link;
  for (size_t i = first; i <= last; ++i) link += f[i].text;
  // A second "<" means that several links of one colour ran together, as in "<a><b>", so no single
  // link can be named.
  if (!IsOpen(link) || !IsClosed(link) || link.find('<', 1) != std::string::npos) return std::nullopt;
  return link;
}

}  // namespace

std::optional<std::string> TextLinkListener::LinkAt(platform::Vec2 canvasPoint) const {
  std::optional<Laid> laid = Lay(GetGameObject());
  if (!laid) return std::nullopt;
  // Layout y runs down from the box's top: with the top at 150, a point at 130 becomes 20.
  const float x = canvasPoint.x - laid->world.x, y = laid->world.yMax() - canvasPoint.y;
  for (const platform::TextLine& line : laid->layout->lines) {
    if (y < static_cast<float>(line.top) || y > static_cast<float>(line.top + line.height)) continue;
    for (size_t i = line.firstFragment; i < line.firstFragment + line.fragmentCount; ++i) {
      const platform::TextFragment& f = laid->layout->fragments[i];
      if (x >= static_cast<float>(f.x) && x <= static_cast<float>(f.x + f.width)) return LinkOf(*laid->layout, i);
    }
  }
  return std::nullopt;
}

std::optional<platform::Vec2> TextLinkListener::PointOf(const std::string& link) const {
  std::optional<Laid> laid = Lay(GetGameObject());
  if (!laid) return std::nullopt;
  for (const platform::TextLine& line : laid->layout->lines)
    for (size_t i = line.firstFragment; i < line.firstFragment + line.fragmentCount; ++i) {
      const platform::TextFragment& f = laid->layout->fragments[i];
      // Only an opening piece counts, so a wrapped link yields the point on its first line.
      if (!IsOpen(f.text) || LinkOf(*laid->layout, i) != link) continue;
      // The shift of 4 and the half line height put the point inside the piece instead of on its
      // edge.
      return platform::Vec2{laid->world.x + static_cast<float>(f.x) + 4,
                            laid->world.yMax() - static_cast<float>(line.top + line.height / 2)};
    }
  return std::nullopt;
}

void TextLinkListener::OnPointerClick(platform::PointerEventData& e) {
  std::optional<std::string> link = LinkAt(e.position);
  if (link && onLink) onLink(*link);
}

}  // namespace SUIFW
