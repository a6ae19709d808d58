#pragma once
// Children side by side, left to right (see HorizontalOrVerticalLayoutGroup).

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform {

class HorizontalLayoutGroup : public Copyable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
  HorizontalLayoutGroup() : Copyable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>(false) {}
};

}  // namespace platform
