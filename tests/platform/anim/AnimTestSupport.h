#pragma once
// Shared by the animation tests: a drawable stand-in and a fixture stepping exact binary
// frame times (1/32 s), so clip and tween boundaries fall exactly on frames.

#include <gtest/gtest.h>

#include "platform/ui/Graphic.h"
#include "support/EngineFixture.h"

namespace iqtest {

// A Graphic that draws nothing; clips and tweens tint and fade it.
class TestGraphic : public platform::Copyable<TestGraphic, platform::Graphic> {
public:
  void Draw(platform::DrawContext&) override {}
};

class AnimFixture : public EngineFixture {
protected:
  static constexpr float kDt = 1.0f / 32;
  // Runs n frames of 1/32 s.
  void Steps(int n) { Frames(n, kDt); }
};

}  // namespace iqtest
