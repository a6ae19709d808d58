// The bus under a busy frame: 1000 events queued, then one pass delivering them to a few
// subscribers. Reported per frame; divide by 1000 for one event.
#include <benchmark/benchmark.h>

#include "core/GL_GameEvent.h"
#include "core/SingletonRegistry.h"
#include "platform/Engine.h"

namespace {

constexpr int kEvents = 1000;

struct Subscriber {
  long sum = 0;
  void OnEvent(EventParamPtr p) {
    if (auto one = std::dynamic_pointer_cast<EventParam<int>>(p)) sum += one->_param();
    else ++sum;
  }
};

GL_GameEvent& FreshBus(Subscriber (&subs)[4], int idsInUse) {
  platform::Engine::ResetForTests();
  SingletonRegistry::ResetAllForTests();
  GL_GameEvent& bus = GL_GameEvent::instance();
  for (int id = 0; id < idsInUse; ++id)
    for (Subscriber& s : subs) bus.RegisterEvent(static_cast<EEventID>(id), EventCallBack(&s, &Subscriber::OnEvent));
  return bus;
}

// Senders allocate a payload per event, as the game does.
void BM_SendAndDeliver1000WithPayload(benchmark::State& state) {
  Subscriber subs[4];
  GL_GameEvent& bus = FreshBus(subs, kEventIDCount);
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) bus.SendEvent(static_cast<EEventID>(i % kEventIDCount), MakeEventParam(i));
    bus.Update(0);
  }
  benchmark::DoNotOptimize(subs[0].sum);
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_SendAndDeliver1000WithPayload);

// No payload: the cost of the queue and the delivery alone.
void BM_SendAndDeliver1000Null(benchmark::State& state) {
  Subscriber subs[4];
  GL_GameEvent& bus = FreshBus(subs, kEventIDCount);
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) bus.SendEvent(static_cast<EEventID>(i % kEventIDCount));
    bus.Update(0);
  }
  benchmark::DoNotOptimize(subs[0].sum);
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_SendAndDeliver1000Null);

// Events nobody listens to still pass through the queue.
void BM_SendAndDeliver1000Unheard(benchmark::State& state) {
  Subscriber subs[4];
  GL_GameEvent& bus = FreshBus(subs, 0);
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) bus.SendEvent(static_cast<EEventID>(i % kEventIDCount));
    bus.Update(0);
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_SendAndDeliver1000Unheard);

}  // namespace

BENCHMARK_MAIN();
