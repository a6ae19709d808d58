// Costs of the asset loader: resolving by extension (one stat per extension tried), cached text
// loads, and asynchronous reads through Pump.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/AssetLoader.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A temp assets root with a few files, removed at exit.
struct BenchRoot {
  fs::path dir;
  BenchRoot() {
    std::string pattern = (fs::temp_directory_path() / "iq-bench-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    Write("Json/First.json", "{}");
    Write("Json/Last.script", "x");
    Write("Json/Big.txt", std::string(256 * 1024, 'a'));
  }
  ~BenchRoot() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Write(const std::string& rel, const std::string& content) {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary) << content;
  }
};

BenchRoot& Root() {
  static BenchRoot root;
  AssetLoader::SetRoot(root.dir.string());
  return root;
}

}  // namespace

static void BM_ResolveFirstExtension(benchmark::State& state) {
  Root();
  for (auto _ : state) benchmark::DoNotOptimize(AssetLoader::Resolve("Json/First", AssetKind::Text));
}
BENCHMARK(BM_ResolveFirstExtension);

static void BM_ResolveLastExtension(benchmark::State& state) {
  Root();
  for (auto _ : state) benchmark::DoNotOptimize(AssetLoader::Resolve("Json/Last", AssetKind::Text));
}
BENCHMARK(BM_ResolveLastExtension);

static void BM_LoadTextCached(benchmark::State& state) {
  Root();
  AssetLoader::LoadText("Json/First");
  for (auto _ : state) benchmark::DoNotOptimize(AssetLoader::LoadText("Json/First"));
}
BENCHMARK(BM_LoadTextCached);

// A 256 KiB text read asynchronously under the default budget: one Pump.
static void BM_LoadTextAsyncBig(benchmark::State& state) {
  Root();
  for (auto _ : state) {
    AssetLoader::ClearCache();
    auto request = AssetLoader::LoadTextAsync("Json/Big");
    AssetLoader::Pump();
    benchmark::DoNotOptimize(request->asset());
  }
  state.SetBytesProcessed(state.iterations() * 256 * 1024);
}
BENCHMARK(BM_LoadTextAsyncBig);

BENCHMARK_MAIN();
