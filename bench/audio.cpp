// What audio costs the frame loop: decoding a clip at load (a one-second WAV, converted to the
// output format), and one frame with many sources playing on the silent backend.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace {

// One second of 16-bit mono 22.05 kHz in a fresh folder, removed when the benchmark ends.
class ScratchWav {
public:
  ScratchWav() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "iq-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) _dir = pattern;
    _path = _dir + "/tone.wav";
    const uint32_t rate = 22050, frames = rate, dataBytes = frames * 2;
    // The stream is a local, so it is flushed and closed when the constructor returns, before a
    // caller can pass Path() to a loader.
    std::ofstream out(_path, std::ios::binary);
    // Both helpers write an integer's bytes as they lie in memory. WAV fields are little-endian,
    // so the header comes out right only on a little-endian host.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 bytes for WAVE, 24 for the fmt chunk
    // and 8 for the data chunk's header make 36, and with 44100 bytes of samples the field holds
    // 44136.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(dataBytes);
    // A sawtooth of 100 steps from 0 to 29700, which stays under the signed 16-bit limit of 32767.
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 100) * 300));
  }
  ~ScratchWav() {
    std::error_code ec;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
  }
  const std::string& Path() const { return _path; }

private:
  std::string _dir, _path;
};

void BM_DecodeOneSecondWav(benchmark::State& state) {
  platform::AudioDevice::Init(true);
  ScratchWav wav;
  for (auto _ : state) {
    auto clip = platform::AudioClip::LoadFile(wav.Path());
    if (!clip) state.SkipWithError("the clip did not load");
    benchmark::DoNotOptimize(clip);
  }
  platform::AudioDevice::Shutdown();
}
BENCHMARK(BM_DecodeOneSecondWav)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPlayingSources(benchmark::State& state) {
  platform::AudioDevice::Init(true);
  ScratchWav wav;
  auto clip = platform::AudioClip::LoadFile(wav.Path());
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto* source = platform::GameObject::Create("Speaker")->AddComponent<platform::AudioSource>();
    source->SetClip(clip);
    // The clip lasts one second and a tick advances 0.025 s, so without looping the sources would
    // run out after about 40 frames and later ticks would time finished ones.
    source->SetLoop(true);
    source->Play();
  }
  for (auto _ : state) platform::Engine::Instance().Tick(0.025f);
  state.counters["playing"] = platform::AudioDevice::PlayingCount();
  platform::Engine::ResetForTests();
  platform::AudioDevice::Shutdown();
}
BENCHMARK(BM_FrameWithPlayingSources)->Arg(0)->Arg(32)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
