// The key files at start, as the game program starts its desktop SDK and then the built-in server
// on one data folder: a failed first write leaves nothing that stops the next start, a key file
// left empty by an older build is replaced while nothing was made with it, and stops start with
// what to do once something was.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop_sdk/DesktopSdk.h"
#include "platform/JavaBridge.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"
#include "server/EmbeddedServer.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace e2etest {
namespace {

using platform::AtomicFile;
using platform::LogLevel;

class KeyFilesAtStartTest : public iqtest::EngineFixture {
protected:
  void SetUp() override {
    platform::JavaBridge::ClearForTests();
    EngineFixture::SetUp();
  }
  void TearDown() override {
    AtomicFile::SetFaultHookForTests({});
    EngineFixture::TearDown();
    platform::JavaBridge::ClearForTests();
  }

  // Starts the SDK and the server as the game program does; empty when both came up, else the
  // reason the program would stop with. Both are shut down again before it returns.
  std::string StartUp() {
    desktop_sdk::SdkSettings settings;
    settings.adMode = "instant";
    settings.loginMode = "allow";
    auto sdk = std::make_shared<desktop_sdk::DesktopSdk>("KeyFilesAtStartTest", settings, data.Path());
    if (!sdk->HasKeys()) return sdk->KeyError();
    auto server = iq_server::EmbeddedServer::Start(
        {.dataDir = data.Path(), .keysPath = sdk->KeyFile(), .configPath = {}, .mediaDir = {}, .port = 0});
    return server ? std::string() : server.error();
  }
  std::string SdkKeys() const { return data.File("sdk_keys.json"); }
  std::string SecretKey() const { return data.File("server/game.db.key"); }

  ScratchDir data;
};

TEST_F(KeyFilesAtStartTest, AFailedFirstWriteOfEachKeyFileStopsThatStartOnlyAndTheNextComesUp) {
  for (const std::string& target : {SdkKeys(), SecretKey()}) {
    SCOPED_TRACE(target);
    std::filesystem::remove_all(data.Path());
    std::filesystem::create_directories(data.Path());
    bool failed = false;
    AtomicFile::SetFaultHookForTests([&](const std::string& path, AtomicFile::Step step) {
      if (failed || path != target || step != AtomicFile::Step::Write) return 0;
      failed = true;
      return ENOSPC;
    });
    platform::Log::Capture log;
    const std::string first = StartUp();
    EXPECT_TRUE(failed);
    EXPECT_NE(first.find(target), std::string::npos) << first;
    EXPECT_NE(first.find("No space left on device"), std::string::npos) << first;
    EXPECT_FALSE(std::filesystem::exists(target));  // no empty file to trip the next start

    EXPECT_EQ(StartUp(), "");
    const std::string key = ScratchDir::Read(target);
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(StartUp(), "");
    EXPECT_EQ(ScratchDir::Read(target), key);
  }
}

TEST_F(KeyFilesAtStartTest, AnEmptyKeyFileIsReplacedBeforeAnyDataAndStopsStartWithWhatToDoAfter) {
  for (const std::string& target : {SdkKeys(), SecretKey()}) {
    SCOPED_TRACE(target);
    // Killed between making the file and writing it: nothing else exists yet.
    std::filesystem::remove_all(data.Path());
    std::filesystem::create_directories(data.Path() + "/server");
    ScratchDir::Write(target, "");
    {
      platform::Log::Capture log;
      EXPECT_EQ(StartUp(), "");
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + target + "' is empty and nothing was made with it yet"));
      EXPECT_FALSE(ScratchDir::Read(target).empty());
    }
    // Emptied after the server's database was made with it: the players' keys are gone with it.
    ASSERT_TRUE(AtomicFile::HasContent(data.File("server/game.db")));
    ScratchDir::Write(target, "");
    platform::Log::Capture log;
    const std::string stopped = StartUp();
    EXPECT_NE(stopped.find("'" + target + "' is empty"), std::string::npos) << stopped;
    EXPECT_NE(stopped.find("game.db' was made with the key it held. Restore the key file from a backup"),
              std::string::npos)
        << stopped;
    EXPECT_EQ(ScratchDir::Read(target), "");
  }
}

}  // namespace
}  // namespace e2etest
