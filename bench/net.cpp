// Costs of the server pipeline on the client: writing request records, reading replies through
// the envelope, and the SDK's wrapping of a request and its reply.

#include <benchmark/benchmark.h>

#include <string>

#include "protocol/wrap/Crypto.h"
#include "protocol/wrap/WrapClient.h"
#include "protocol/wrap/WrapProtocol.h"
#include "protocol/wrap/WrapServer.h"
#include "net/GL_ServerCommunication.h"
#include "protocol/records/Net_CB_TaskConfig.h"
#include "protocol/records/Net_WithDraw.h"
#include "platform/base/Json.h"

using namespace protocol;

namespace {

// A key made fresh for the run: benchmarks need no fixed key.
WrapKeys RunKeys() {
  std::string master(32, '\0');
  Crypto::RandomBytes(reinterpret_cast<std::uint8_t*>(master.data()), master.size());
  return WrapKeys::FromMaster("bench", master).value();
}

// A task list reply with `n` tasks of two rewards each.
std::string TaskReply(int n) {
  std::string tasks;
  for (int i = 0; i < n; ++i) {
    if (i) tasks += ",";
    tasks += R"({"downLoadUrl":"","id":)" + std::to_string(i) +
             R"(,"condition":5,"progress":2,"type":13,"status":0,"winRewards":[{"type":1,"num":300},{"type":3,"num":20}]})";
  }
  return R"({"status":true,"code":200,"message":"","data":{"tasks":[)" + tasks + R"(],"mainTasks":[],"dayAccepts":[]}})";
}

}  // namespace

static void BM_WriteRequestRecord(benchmark::State& state) {
  Net_WithDraw rq;
  rq.deSecret = "0123456789abcdef0123456789abcdef!#%&()*+,-";
  rq.userSecret = "us-0123456789";
  rq.pkgName = "com.idiomquiz.app";
  rq.withDrawId = 7;
  rq.reqAdId = "req-123";
  for (auto _ : state) benchmark::DoNotOptimize(platform::Json::Write(rq));
}
BENCHMARK(BM_WriteRequestRecord);

static void BM_EnvelopeAndTaskList(benchmark::State& state) {
  const std::string reply = TaskReply(static_cast<int>(state.range(0)));
  size_t tasks = 0;
  for (auto _ : state) {
    GL_ServerCommunication::HandleEnvelope("TaskConfig", reply, [&tasks](const std::string& data) {
      Net_CB_TaskConfig cfg;
      if (platform::Json::Read(data, cfg) && cfg.tasks) tasks += cfg.tasks->size();
    });
  }
  benchmark::DoNotOptimize(tasks);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_EnvelopeAndTaskList)->Arg(1)->Arg(20)->Arg(200);

// What the SDK adds to one request: wrap the body, sign it; and to its reply: open it.
static void BM_WrapSignAndOpen(benchmark::State& state) {
  WrapKeys keys = RunKeys();
  WrapClient client;
  client.SetKeys(keys);
  client.SetUserSecret("us-0123456789");
  WrapServer server(keys, [](std::string_view) { return std::optional<std::string>("us-0123456789"); });
  server.SetReplayGuard([](std::string_view, std::int64_t) { return true; });
  const std::string body(static_cast<size_t>(state.range(0)), 'x');
  const std::string reply = TaskReply(20);
  for (auto _ : state) {
    client.SetRequestTarget("POST", "/api/v1/task/config");
    std::string wire = client.GetHttpBody(body);
    std::string header = client.GetAuthorization();
    auto verified = server.Verify("POST", "/api/v1/task/config", header, wire);
    std::string sealed = server.SealReply(verified.value().nonce, reply).value();
    benchmark::DoNotOptimize(client.GetResponseBody(sealed));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_WrapSignAndOpen)->Arg(256)->Arg(4096);
BENCHMARK_MAIN();
