// The server program as an operator runs it: `keys new`, the port on the first line of standard
// output and in --port-file, TLS from the command line, the graceful stop on SIGTERM, and two
// server processes sharing one PostgreSQL database.

#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "protocol/WeChatCode.h"
#include "protocol/wrap/WrapKeys.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "server/OpenStorage.h"
#include "server/ServerApp.h"
#include "server/TestClient.h"
#include "server/UserSecrets.h"
#include "support/ScratchDir.h"
#include "support/SelfSignedCert.h"
#include "support/TestDatabase.h"

// POSIX leaves this declaration to the program. Both spawn helpers below pass it on, so the server
// runs with the test's own environment.
extern char** environ;

namespace iqtest {
namespace {

using namespace std::chrono_literals;

// One run of the server program; stopped with SIGTERM when it goes.
class ServerProcess {
public:
  // Starts `idiom-quiz-server args...` and waits for the first line of its standard output.
  explicit ServerProcess(std::vector<std::string> args, const std::string& logFile) {
    // The program's path becomes argv[0], which is also the path that gets spawned. It goes in
    // before any pointer is taken, since an insert can move the strings.
    args.insert(args.begin(), IQ_SERVER_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    // Without a pipe _pid stays 0 and the first line empty, so Port() gives 0 and a test's check
    // for a port above 0 fails.
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Errors go to a file, so a test can print the reason when the server does not come up.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // On failure _pid is put back to 0, the mark for "no child". Stop() relies on it, as kill(0,
    // ...) would signal the test's whole process group.
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end. Otherwise a child that dies before printing would
    // never show as end of file, and ReadLine would sit out its full ten seconds.
    close(out[1]);
    _stdout = out[0];
    if (_pid) _firstLine = ReadLine(10s);
  }
  ~ServerProcess() { Stop(); }
  // A copy would signal and reap the same process and close the same descriptor a second time.
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const std::string& FirstLine() const { return _firstLine; }
  // 0 also stands for a server that did not start, as atoi gives 0 for an empty line or one
  // without a number. Check for a port above 0 before connecting.
  int Port() const { return std::atoi(_firstLine.c_str()); }

  // SIGTERM, then waits (ten seconds at most before SIGKILL); the exit code, or -1.
  int Stop() {
    // A second call, such as the destructor's after a test's own Stop(), only repeats the
    // remembered result.
    if (_pid == 0) return _status;
    kill(_pid, SIGTERM);
    int status = 0;
    // 1000 tries with 10 ms between them make the ten seconds. WNOHANG returns at once while the
    // child still runs, so a quick exit is noticed quickly.
    for (int i = 0; i < 1000; ++i) {
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        // Forgotten as soon as it is reaped: the system may give the same id to another process,
        // which a later Stop() must not signal.
        _pid = 0;
        // A child killed by a signal has no exit code and counts as -1, so a crash during shutdown
        // cannot pass for a clean stop.
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        close(_stdout);
        return _status;
      }
      std::this_thread::sleep_for(10ms);
    }
    kill(_pid, SIGKILL);
    waitpid(_pid, &status, 0);
    _pid = 0;
    close(_stdout);
    return _status = -1;
  }

private:
  // Gives the line without its newline. At the time limit or at end of output it returns whatever
  // has arrived, possibly nothing, and the caller cannot tell these cases apart.
  std::string ReadLine(std::chrono::milliseconds limit) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{_stdout, POLLIN, 0};
      // Waiting in steps of 100 ms lets the loop look at the deadline even when the child stays
      // silent. An interrupted poll is simply tried again.
      if (poll(&p, 1, 100) <= 0) continue;
      char c = 0;
      // One byte at a time, so nothing after the newline is taken. A read of 0 bytes means the
      // child's end is closed and no line can follow.
      if (read(_stdout, &c, 1) != 1) break;
      if (c == '\n') return line;
      line.push_back(c);
    }
    return line;
  }

  pid_t _pid = 0;
  int _stdout = -1;
  // Stays -1 until the process has exited by itself, so a server that never started does not look
  // like a clean stop.
  int _status = -1;
  std::string _firstLine;
};

// Runs the program to its end; its exit code.
int RunProgram(std::vector<std::string> args) {
  args.insert(args.begin(), IQ_SERVER_PROGRAM);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Nobody reads this run's output. Sent to /dev/null it cannot fill a pipe and block the child.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // This wait has no time limit: the arguments must be ones that make the program end by itself.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The key file goes the whole way round: the program writes it, the test loads it, and then a
// login with the loaded keys has to work on a server started with the same file.
TEST(ServerProgramTest, KeysNewMakesAKeyFileOnceAndTheServerSaysItsPortFirst) {
  ScratchDir dir;
  const std::string keys = dir.File("sdk_keys.json");
  ASSERT_EQ(RunProgram({"keys", "new", "--out", keys, "--key-id", "prod-1"}), 0);
  struct stat info{};
  ASSERT_EQ(stat(keys.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: the owner may read and write,
  // nobody else anything.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  auto loaded = protocol::WrapKeys::LoadFile(keys);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(loaded->KeyId(), "prod-1");
  EXPECT_NE(RunProgram({"keys", "new", "--out", keys}), 0);  // never over an existing file
  // The file name is a new one, so this refusal can only come from the key id with a space, not
  // from the rule about existing files.
  EXPECT_NE(RunProgram({"keys", "new", "--out", dir.File("bad.json"), "--key-id", "no spaces"}), 0);

  // Port 0 lets the system pick a free port, so test runs side by side do not clash. The real
  // number is known only from what the server reports.
  ServerProcess server({"--db", dir.File("game.db"), "--keys", keys, "--listen", "127.0.0.1:0", "--port-file",
                        dir.File("port")},
                       dir.File("server.log"));
  ASSERT_GT(server.Port(), 0) << "first line: '" << server.FirstLine() << "'";
  // Read straight after the first line with no waiting, so the server has to have written the port
  // file before it prints the port.
  EXPECT_EQ(std::atoi(ScratchDir::Read(dir.File("port")).c_str()), server.Port());
  TestClient client(server.Port(), loaded.value());
  // The server is a separate process running on real time, so the client's clock has to follow the
  // system clock too.
  client.Wrap().SetClock([] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  });
  EXPECT_FALSE(client.LoginGuest().empty());
  EXPECT_EQ(server.Stop(), 0);  // SIGTERM is a clean stop
}

TEST(ServerProgramTest, TlsFilesOnTheCommandLineServeHttps) {
  ScratchDir dir;
  const TestCertificates certs = MakeTestCertificates(dir.Path());
  ASSERT_TRUE(certs.ok);
  ASSERT_EQ(RunProgram({"keys", "new", "--out", dir.File("keys.json")}), 0);
  ServerProcess server({"--db", dir.File("game.db"), "--keys", dir.File("keys.json"), "--listen", "127.0.0.1:0",
                        "--tls-cert", certs.certFile, "--tls-key", certs.keyFile},
                       dir.File("server.log"));
  ASSERT_GT(server.Port(), 0) << ScratchDir::Read(dir.File("server.log"));
  httplib::SSLClient https("127.0.0.1", server.Port());
  https.set_ca_cert_path(certs.caFile.c_str());
  // With verification on, the request succeeds only if the server presents a certificate that the
  // test's own CA vouches for.
  https.enable_server_certificate_verification(true);
  auto health = https.Get("/healthz");
  ASSERT_TRUE(health) << httplib::to_string(health.error());
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(server.Stop(), 0);
  // Half a pair is refused at start.
  EXPECT_EQ(RunProgram({"--db", dir.File("game.db"), "--keys", dir.File("keys.json"), "--listen", "127.0.0.1:0",
                        "--tls-key", certs.keyFile}),
            2);
}

// [SECTION] Several server processes

TEST(ServerProgramTest, TwoServerProcessesOnOnePostgresDatabaseShareEverythingAndPayADuplicateOnce) {
  // Declared first so that it goes last: the servers and the storage below are destroyed before
  // the schema they use.
  PostgresSchema schema;
  if (!schema.ok()) GTEST_SKIP() << schema.Why();
  ScratchDir dir;
  const std::string keys = dir.File("sdk_keys.json");
  ASSERT_EQ(RunProgram({"keys", "new", "--out", keys}), 0);
  auto loaded = protocol::WrapKeys::LoadFile(keys);
  ASSERT_TRUE(loaded.ok());
  // What every process needs: the database, the SDK's key file, the same key for user secrets.
  auto args = [&](const char* name) {
    return std::vector<std::string>{"--db", schema.Url(), "--keys", keys, "--secret-key", dir.File("secret.key"),
                                    "--listen", "127.0.0.1:0", "--log-file", dir.File(std::string(name) + ".log")};
  };
  // Started one after the other. The test never writes secret.key, so a makes it, and has printed
  // its port before b starts and needs the same file.
  ServerProcess a(args("a"), dir.File("a.err"));
  ASSERT_GT(a.Port(), 0) << ScratchDir::Read(dir.File("a.err"));
  ServerProcess b(args("b"), dir.File("b.err"));
  ASSERT_GT(b.Port(), 0) << ScratchDir::Read(dir.File("b.err"));

  auto realNow = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // The player logs in on one process and goes on on the other.
  TestClient client(a.Port(), loaded.value());
  client.Wrap().SetClock(realNow);
  ASSERT_FALSE(client.LoginGuest().empty());
  // The client keeps its login and changes only the port, so b must accept a session that a
  // created.
  client.SetPort(b.Port());
  protocol::WeChatProfile profile{protocol::WeChatOpenId(loaded.value(), client.DeviceId()), "甲", ""};
  const std::string code = protocol::MakeWeChatCode(loaded.value(), client.DeviceId(), profile, realNow());
  ASSERT_EQ(client.Send(Cmd::LoginWeChat, R"({"code":")" + code + R"(","wxAppId":"wx0000000000000001"})").code, 200);

  // The test's own way into the shared database, to add money and check the result without going
  // through either server.
  auto storage = iq_server::OpenStorage(schema.Url(), 2);
  ASSERT_TRUE(storage.ok()) << storage.error();
  iq_server::Storage& store = *storage.value();
  const std::int64_t id = store.FindAccountByHash(iq_server::UserSecrets::Hash(client.UserSecret()))->id;
  // 1000 fen would cover all thirty copies at 30 each (900), so a lack of money cannot be what
  // refuses the other twenty-nine.
  ASSERT_EQ(store.Transact([&](iq_server::StorageTx& tx) {
    return tx.Post(id, iq_server::Currency::Fen, 1000, "test", "", realNow()) ? iq_server::ServerError::None
                                                                              : iq_server::ServerError::Storage;
  }),
            iq_server::ServerError::None);

  // Thirty signed copies of the once-a-day withdrawal, as a retrying client sends them, all at
  // once and split across the two processes.
  constexpr int kCopies = 30;
  const std::string path = client.PathOf(Cmd::WithDraw);
  const std::string record = client.Record(R"({"withDrawType":1,"withDrawId":1,"type":2,"ecpm":0,"reqAdId":""})");
  std::vector<SentRequest> requests(kCopies);
  // Each copy is wrapped and authorized anew. The same bytes sent thirty times would be refused as
  // replays, and the once-a-day rule would not be tested. This is done before the threads start,
  // because they would share one client.
  for (SentRequest& r : requests) {
    r.path = path;
    client.Wrap().SetRequestTarget("POST", path);
    r.body = client.Wrap().GetHttpBody(record);
    r.headers = {{"Authorization", client.Wrap().GetAuthorization()}};
  }
  // Sized in advance, so each thread writes its own element and needs no lock.
  std::vector<std::string> texts(kCopies);
  std::vector<std::thread> threads;
  std::atomic<bool> go{false};
  for (int i = 0; i < kCopies; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      // Even copies go to a and odd ones to b, fifteen each, every thread with its own connection.
      httplib::Client http("127.0.0.1", i % 2 == 0 ? a.Port() : b.Port());
      http.set_read_timeout(20, 0);
      httplib::Headers headers(requests[i].headers.begin(), requests[i].headers.end());
      if (auto reply = http.Post(path, headers, requests[i].body, "application/json")) texts[i] = reply->body;
    });
  go = true;
  for (auto& t : threads) t.join();

  int paid = 0, refused = 0;
  for (const std::string& text : texts) {
    auto envelope = platform::Json::Parse(client.Wrap().GetResponseBody(text));
    ASSERT_TRUE(envelope.ok()) << text;
    const int envelopeCode = envelope->Get("code").AsInt();
    if (envelopeCode == 200) {
      ++paid;
      EXPECT_EQ(envelope->Get("data").Get("money").AsInt(), 30);
    } else {
      ++refused;
      EXPECT_EQ(envelopeCode, 601);
    }
  }
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(refused, kCopies - 1);
  // 1000 - 30 = 970; a second payment would leave 940. The ledger must add up to the same number
  // as the stored balance.
  EXPECT_EQ(store.FindAccount(id)->fen, 970);
  EXPECT_EQ(store.LedgerSum(id, iq_server::Currency::Fen), 970);
  store.Transact([&](iq_server::StorageTx& tx) {
    EXPECT_EQ(tx.Withdrawals(id, 0, 100).size(), 1u);
    return iq_server::ServerError::None;
  });

  // One nonce memory for both: a request answered by one process is a replay at the other.
  client.SetPort(a.Port());
  GameReply config = client.Send(Cmd::SystemConfig);
  ASSERT_EQ(config.code, 200);
  // This field carries the balance in fen. Process a has to report 970 whichever of the two made
  // the payment.
  EXPECT_EQ(config.data["bogus"].AsInt(), 970);
  client.SetPort(b.Port());
  EXPECT_EQ(client.SendRaw(client.Last()).message, "replay");
  EXPECT_EQ(a.Stop(), 0);
  EXPECT_EQ(b.Stop(), 0);
}

// Creates the server inside the test instead of spawning it, so that the error text can be
// checked.
TEST(ServerProgramTest, AServerWithoutTheUserSecretKeyOfAPostgresDatabaseWithPlayersDoesNotStart) {
  PostgresSchema schema;
  if (!schema.ok()) GTEST_SKIP() << schema.Why();
  platform::Log::Capture quiet;
  ScratchDir dir;
  iq_server::ServerOptions options;
  options.dbPath = schema.Url();
  options.testMode = true;
  options.secretKeyPath = dir.File("first.key");
  {
    auto first = iq_server::ServerApp::Create(options);  // an empty database: the key is made
    ASSERT_TRUE(first.ok()) << first.error();
    // One player is enough to make the key matter. The block then ends, so the first server is
    // gone before the next one is created.
    ASSERT_TRUE(first.value()->Store().CreateAccount("hash", "device", 1717200000));
  }
  // Another machine forgot to copy the key: a new one would orphan every player's secret.
  for (const char* content : std::initializer_list<const char*>{"", nullptr}) {
    options.secretKeyPath = dir.File("other.key");
    // Both passes start without a file. The first then writes an empty one, the second (nullptr)
    // leaves it missing, and both must count as having no key.
    std::filesystem::remove(options.secretKeyPath);
    if (content) ScratchDir::Write(options.secretKeyPath, content);
    auto second = iq_server::ServerApp::Create(options);
    ASSERT_FALSE(second.ok());
    EXPECT_NE(second.error().find("copy it from another server"), std::string::npos) << second.error();
    // A missing or an empty file is fine after the refusal, but not one with content: the next
    // start would find a key that fits none of the stored secrets.
    EXPECT_FALSE(std::filesystem::exists(options.secretKeyPath) && std::filesystem::file_size(options.secretKeyPath) > 0);
  }
  // A damaged copy stops start too, and stays for the operator to look at.
  ScratchDir::Write(options.secretKeyPath, "{not json");
  EXPECT_FALSE(iq_server::ServerApp::Create(options).ok());
  EXPECT_EQ(ScratchDir::Read(options.secretKeyPath), "{not json");
  // The same database starts with the first key, which shows that the refusals above were about
  // the key and not the database.
  options.secretKeyPath = dir.File("first.key");
  EXPECT_TRUE(iq_server::ServerApp::Create(options).ok());
}

}  // namespace
}  // namespace iqtest
