#pragma once
// Taps on the links of a text: a link is a stretch written between "<" and ">" in a colour of its
// own ("<color=#3d9cff><用户协议></color>"), so it lays out as pieces of its own, also when it
// wraps onto the next line. A tap on one calls `onLink` with the link's whole text, brackets
// included; a tap beside the links does nothing.
//
//   auto* links = textNode->AddComponent<TextLinkListener>();
//   links->onLink = [](const std::string& link) { if (link == "<用户协议>") ...; };

#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/PointerHandler.h"

namespace SUIFW {

class TextLinkListener : public platform::Copyable<TextLinkListener>, public platform::PointerHandler {
public:
  std::function<void(const std::string& link)> onLink;

  // The link under `canvasPoint` (canvas units, y up), or nothing.
  std::optional<std::string> LinkAt(platform::Vec2 canvasPoint) const;
  // Where the link `link` starts on screen (canvas units), for tests and scripts; nothing when
  // the text has no such link.
  std::optional<platform::Vec2> PointOf(const std::string& link) const;

  uint32_t HandledPointerKinds() const override { return platform::PointerKindBit(platform::PointerEventKind::Click); }
  void OnPointerClick(platform::PointerEventData& e) override;
};

}  // namespace SUIFW
