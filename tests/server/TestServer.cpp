/*
 * Brings a server up for one test and takes it down again. The constructor writes the keys,
 * chooses the database and fills _options, then Start creates the app, binds it and runs it on
 * _thread. Stop undoes this but keeps _options and the scratch folder, which is what lets Restart
 * reopen the same data.
 */
#include "server/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/base/Log.h"

namespace iqtest {

TestServer::TestServer(Config config) {
  const std::string keys = _dir.File("sdk_keys.json");
  EXPECT_TRUE(protocol::WrapKeys::CreateFile(keys, "test-1").ok());
  auto loaded = protocol::WrapKeys::LoadFile(keys);
  EXPECT_TRUE(loaded.ok()) << loaded.error();
  if (loaded) _keys = std::make_unique<protocol::WrapKeys>(loaded.value());
  _options.dbPath = _dir.File("game.db");
  if (WantsPostgres()) {
    _schema = std::make_unique<PostgresSchema>();
    if (!_schema->ok()) {
      // Marks the test skipped; its body does not run.
      [this] { GTEST_SKIP() << _schema->Why(); }();
      // Leaves _app null, so Port gives 0 and Stop does nothing.
      return;
    }
    _options.dbPath = _schema->Url();
  }
  _options.secretKeyPath = _dir.File("secret.key");
  _options.keysPath = keys;
  _options.testMode = config.testMode;
  _options.mediaDir = config.mediaDir;
  _options.limits = config.limits;
  _options.tlsCertFile = config.tlsCertFile;
  _options.tlsKeyFile = config.tlsKeyFile;
  _options.threads = 8;
  _options.connections = 4;
  Start();
}

TestServer::~TestServer() { Stop(); }

void TestServer::Start() {
  // The start-up warnings (test mode) are expected here.
  platform::Log::Capture quiet;
  auto app = iq_server::ServerApp::Create(_options);
  ASSERT_TRUE(app.ok()) << app.error();
  _app = std::move(app.value());
  // Set before the thread starts, so requests are served at kNow.
  _app->Clock().Set(kNow);
  auto port = _app->Bind();
  ASSERT_TRUE(port.ok()) << port.error();
  // Binding comes first, so the port is known before serving begins. The wait below lasts about
  // two seconds at most (2000 steps of 1 ms).
  _thread = std::thread([this] { _app->Run(); });
  // listen_after_bind sets the running flag just before it accepts.
  for (int i = 0; i < 2000 && !_app->IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TestServer::Stop() {
  if (!_app) return;
  // Run has to end before join can return, and the app must outlive the thread that uses it.
  _app->Stop();
  if (_thread.joinable()) _thread.join();
  _app.reset();
}

void TestServer::Restart() {
  Stop();
  Start();
}

}  // namespace iqtest
