#pragma once
// A fresh engine, a fresh preference store and table set in scratch folders, and the clock set to
// 2025-03-04 15:30:00 local time in UTC+0 (it moves only with frames and GL_Time::Advance).

#include <string>

#include "core/CoreFixture.h"
#include "core/SingletonRegistry.h"
#include "platform/Engine.h"
#include "platform/base/PrefsStore.h"
#include "save/GL_CoreData.h"
#include "save/GL_Time.h"
#include "support/ScratchDir.h"
#include "tables/TableAssets.h"

namespace savetest {

class SaveFixture : public coretest::CoreFixture {
protected:
  void SetUp() override {
    CoreFixture::SetUp();
    platform::PrefsStore::SetDefaultPath(_prefsDir.File("prefs.sqlite3"));
    GL_CoreData::SetAppVersionSource(nullptr);
    GL_Time::SetClockOverride(DateTime(2025, 3, 4, 15, 30, 0));
  }
  void TearDown() override {
    CoreFixture::TearDown();
    GL_CoreData::SetAppVersionSource(nullptr);
    platform::PrefsStore::ResetDefault();
  }
  // A new run on the same device: fresh engine and singletons; the store, tables and clock stay.
  static void NewRun() {
    platform::Engine::ResetForTests();
    SingletonRegistry::ResetAllForTests();
  }
  static platform::PrefsStore& Store() { return platform::PrefsStore::Default(); }
  static GL_CoreData& Core() { return GL_CoreData::instance(); }

  ScratchDir _prefsDir;
  tabletest::TableAssets _tables;
};

}  // namespace savetest
