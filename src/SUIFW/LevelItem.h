#pragma once
// One row of the level list (SlideList): shows its level number in the text "LevelCount" and
// takes the same text as its object's name.

#include <cstdint>

#include "SUIFW/UI_BaseItem.h"

namespace platform {
class Text;
}

class LevelItem : public platform::Copyable<LevelItem, UI_BaseItem> {
public:
  LevelItem() = default;
  // A copy finds the text of its own row.
  LevelItem(const LevelItem& o) : platform::Copyable<LevelItem, UI_BaseItem>(o), _level(o._level) {}

  // Shows row `To` (the row showed `Form` before).
  void To(uint32_t Form, uint32_t To);
  uint32_t Level() const { return _level; }

private:
  uint32_t _level = 0;
  platform::Weak<platform::Text> _levelCount;
  bool _levelCountLooked = false;
};
