// Costs of the Java-bridge seam on the desktop: messages through the queue, calls through a
// method table, class lookups.

#include <benchmark/benchmark.h>

#include "platform/JavaBridge.h"

using namespace platform;

static void BM_SendAndDeliverMessages(benchmark::State& state) {
  JavaBridge::ClearForTests();
  size_t received = 0;
  // The callback captures received by reference, so it must not run once this function has
  // returned.
  JavaBridge::SetMessageDispatcher([&](const std::string&, const std::string&, const std::string& text) {
    received += text.size();
    return true;
  });
  const auto perFrame = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The whole batch is queued before a single delivery call, so the per-item figure spreads that
    // call's fixed cost over 256 messages in the largest run and over one in the smallest.
    for (int i = 0; i < perFrame; ++i) JavaBridge::SendMessage("SdkListener", "OnAdEvent", "{\"code\":0}");
    benchmark::DoNotOptimize(JavaBridge::DeliverMessages());
  }
  state.SetItemsProcessed(state.iterations() * perFrame);
  JavaBridge::ClearForTests();
}
BENCHMARK(BM_SendAndDeliverMessages)->Arg(1)->Arg(16)->Arg(256);

static void BM_MethodTableCall(benchmark::State& state) {
  MethodTable device("com.studio.sdk.Device");
  device.Method("getChannel", [](const std::vector<JavaArg>& args) {
    return JavaValue::At(args, 0).AsString() + "-desktop";
  });
  // The handler reads argument 0 alone and returns "official-desktop"; the 3 is passed but not
  // used.
  for (auto _ : state) benchmark::DoNotOptimize(device.CallString("getChannel", {"official", 3}));
}
BENCHMARK(BM_MethodTableCall);

static void BM_FindClass(benchmark::State& state) {
  JavaBridge::ClearForTests();
  for (int i = 0; i < 16; ++i) {
    auto name = "com.studio.sdk.Class" + std::to_string(i);
    JavaBridge::RegisterClass(name, std::make_shared<MethodTable>(name));
  }
  // Built before the loop so that constructing the string is not timed. Index 7 lies within the 0
  // to 15 registered above, so the lookup is for a registered name.
  const std::string wanted = "com.studio.sdk.Class7";
  for (auto _ : state) benchmark::DoNotOptimize(JavaBridge::FindClass(wanted));
  JavaBridge::ClearForTests();
}
BENCHMARK(BM_FindClass);

BENCHMARK_MAIN();
