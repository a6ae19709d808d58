#pragma once
// Children one under the other, top to bottom (see HorizontalOrVerticalLayoutGroup).

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform {

class VerticalLayoutGroup : public Copyable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
  VerticalLayoutGroup() : Copyable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>(true) {}
};

}  // namespace platform
