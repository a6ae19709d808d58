// What a preference write and read cost: a write is one committed SQLite transaction on a real
// file (in $TMPDIR), a read is a lookup in memory.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/base/PrefsStore.h"

namespace {

// A store in a fresh folder that is removed when the benchmark ends.
class ScratchStore {
public:
  ScratchStore() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "iq-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) _dir = pattern;
    _store = std::make_unique<platform::PrefsStore>(platform::PrefsStore::Open(_dir + "/prefs.sqlite3"));
  }
  ~ScratchStore() {
    _store.reset();
    std::error_code ec;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
  }
  platform::PrefsStore& Store() { return *_store; }

private:
  std::string _dir;
  std::unique_ptr<platform::PrefsStore> _store;
};

void BM_SetString(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.Store().IsPersistent()) state.SkipWithError("the store could not open its file");
  // Two values taken in turn, so every write really changes the row.
  std::string values[2] = {std::string(state.range(0), 'a'), std::string(state.range(0), 'b')};
  size_t i = 0;
  for (auto _ : state) scratch.Store().SetString("player.nickname", values[i++ & 1]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString)->Arg(16)->Arg(4096);

void BM_GetString(benchmark::State& state) {
  ScratchStore scratch;
  scratch.Store().SetString("player.nickname", std::string(state.range(0), 'a'));
  for (int k = 0; k < 200; ++k) scratch.Store().SetInt("filler." + std::to_string(k), k);
  for (auto _ : state) benchmark::DoNotOptimize(scratch.Store().GetString("player.nickname"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetString)->Arg(16)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
