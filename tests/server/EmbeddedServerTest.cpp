/*
 * Starts the embedded server on a scratch data folder and talks to it over loopback HTTP. One test
 * logs a guest in, shuts the server down, starts it again on the same folder and goes on with the
 * old secret; the other makes the start fail.
 */
#include "server/EmbeddedServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>

#include "protocol/wrap/WrapKeys.h"
#include "platform/base/Log.h"
#include "server/TestClient.h"
#include "support/ScratchDir.h"

namespace iq_server {
namespace {

// Seconds since the Unix epoch, as a plain function whose address can be given to the client's
// clock setter.
std::int64_t RealSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST(EmbeddedServerTest, ServesOnLoopbackFromTheDataFolderWithTheSdksKeyFile) {
  platform::Log::Capture quiet;
  ScratchDir data;
  std::string secret;
  {
    auto server = EmbeddedServer::Start({.dataDir = data.Path(), .keysPath = {}, .configPath = {}, .mediaDir = {},
                                         .port = 0});
    ASSERT_TRUE(server.ok()) << server.error();
    // Port 0 in the options lets the system pick a free port; the real one is read back here.
    ASSERT_GT(server.value()->Port(), 0);
    EXPECT_TRUE(std::filesystem::exists(data.File("server/game.db")));
    // The key file the desktop SDK reads: made here because the SDK has not run yet.
    auto keys = protocol::WrapKeys::LoadFile(data.File("sdk_keys.json"));
    ASSERT_TRUE(keys.ok()) << keys.error();
    iqtest::TestClient client(server.value()->Port(), keys.value());
    client.Wrap().SetClock(&RealSeconds);  // the embedded server runs on the real clock
    // Kept outside the block, whose end destroys this server before the second one opens the same
    // folder.
    secret = client.LoginGuest();
    ASSERT_FALSE(secret.empty());
  }
  // The next start finds the same players.
  auto again = EmbeddedServer::Start({.dataDir = data.Path(), .keysPath = {}, .configPath = {}, .mediaDir = {},
                                      .port = 0});
  ASSERT_TRUE(again.ok()) << again.error();
  iqtest::TestClient client(again.value()->Port(), protocol::WrapKeys::LoadFile(data.File("sdk_keys.json")).value());
  client.Wrap().SetClock(&RealSeconds);
  // No new login: a 200 below needs the account and the key file to have outlived the restart.
  client.SetUserSecret(secret);
  EXPECT_EQ(client.Send(Cmd::SystemConfig).code, 200);
  httplib::Client http("127.0.0.1", again.value()->Port());
  auto health = http.Get("/healthz");
  // The result is empty when the request itself failed, so it is checked before its status is
  // read.
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
}

TEST(EmbeddedServerTest, AFolderThatCannotHoldTheDatabaseIsAClearError) {
  platform::Log::Capture quiet;
  ScratchDir data;
  // A regular file takes the name of the database's folder, so that folder cannot be created.
  ScratchDir::Write(data.File("server"), "a file where the folder should be");
  auto server = EmbeddedServer::Start({.dataDir = data.Path(), .keysPath = {}, .configPath = {}, .mediaDir = {},
                                       .port = 0});
  ASSERT_FALSE(server.ok());
  EXPECT_NE(server.error().find("cannot be made"), std::string::npos) << server.error();
}

}  // namespace
}  // namespace iq_server
