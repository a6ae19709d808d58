/*
 * Shows a level number in a list row, looking up the row's text on first use and keeping it for
 * later calls.
 */
#include "SUIFW/LevelItem.h"

#include <string>

#include "SUIFW/HostHelper.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

void LevelItem::To(uint32_t /*Form*/, uint32_t To) {
  _level = To;
  if (!_levelCountLooked) {
    // Set before the search, so a row without the text is searched and logged only once.
    _levelCountLooked = true;
    _levelCount = SUIFW::HostHelper::GetTheChildNodeComponetScripts<platform::Text>(GetGameObject(), "LevelCount");
  }
  const std::string text = std::to_string(To);
  if (platform::Text* t = _levelCount.Get()) t->SetText(text);
  GetGameObject()->SetName(text);
}
