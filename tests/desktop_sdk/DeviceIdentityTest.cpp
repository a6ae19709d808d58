/*
 * Runs DeviceIdentity::LoadOrCreate against real scratch folders in two kinds of trouble: a device
 * file that cannot be used, and a data folder that cannot be written. In both the caller still
 * gets an identity with an id, and the trouble shows as an error in the log.
 */
#include "desktop_sdk/DeviceIdentity.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "support/ScratchDir.h"

using desktop_sdk::DeviceIdentity;

namespace {

TEST(DeviceIdentityTest, ABrokenDeviceFileMakesANewDeviceAndIsKeptAside) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"not JSON", "{\"deviceId\":\"desk-12"},
      {"no id", "{\"installTime\":\"1\"}"},
      {"an empty id", "{\"deviceId\":\"\",\"installTime\":\"1\"}"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ScratchDir::Write(dir.File("device.json"), c.text);
    platform::Log::Capture log;
    // The second and third files carry installTime 1, so the 42 expected below proves that nothing
    // is salvaged from a broken file.
    DeviceIdentity id = DeviceIdentity::LoadOrCreate(dir.Path(), 42);
    EXPECT_TRUE(id.IsNew()) << c.what;
    EXPECT_EQ(id.InstallTime(), "42") << c.what;
    EXPECT_EQ(ScratchDir::Read(dir.File("device.json.broken")), c.text) << c.what;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "is broken")) << c.what;
    // The new identity is what the next run reads.
    EXPECT_EQ(DeviceIdentity::LoadOrCreate(dir.Path(), 99).DeviceId(), id.DeviceId()) << c.what;
  }
}

TEST(DeviceIdentityTest, AnUnwritableFolderStillGivesAnIdForThisRun) {
  ScratchDir dir;
  ScratchDir::Write(dir.File("file"), "x");
  platform::Log::Capture log;
  // "file" is a plain file, so no folder can exist beneath it; the write fails without any change
  // of permissions.
  DeviceIdentity id = DeviceIdentity::LoadOrCreate(dir.File("file/sub"), 1);
  EXPECT_FALSE(id.DeviceId().empty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "cannot write the device file"));
}

}  // namespace
