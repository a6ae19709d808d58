#pragma once
// A fresh engine and no singleton, clock or host hook left over from another test.

#include "core/GL_HostMonitor.h"
#include "core/SingletonRegistry.h"
#include "core/WallClock.h"
#include "support/EngineFixture.h"

namespace coretest {

class CoreFixture : public iqtest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Clean();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Clean();
  }

private:
  static void Clean() {
    SingletonRegistry::ResetAllForTests();
    WallClock::SetSource(nullptr);
    GL_HostMonitor::ResetHooksForTests();
  }
};

}  // namespace coretest
