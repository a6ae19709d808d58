#pragma once
// Keeps the mask behind a name strip as wide as the strip's holder: every frame its scale
// becomes (width of its parent's parent x 3.2, 153, 1).

#include "platform/Component.h"

class NameMask : public platform::Copyable<NameMask> {
public:
  void Update(float dt) override;
};
