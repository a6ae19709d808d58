#pragma once
// Audio tests run on the silent backend with fixed frame steps, and make their WAV files on the
// fly: a PCM header and `frames` samples per channel, so every length is known exactly.

#include <cstdint>
#include <string>

#include "support/ScratchDir.h"
#include "platform/audio/AudioDevice.h"
#include "support/EngineFixture.h"

namespace iqtest {

// The bytes of a PCM WAV file of `frames` sample frames (a quiet sawtooth, so it is not all zeros).
inline std::string WavBytes(int rate, int channels, int bits, int64_t frames) {
  const int64_t bytesPerFrame = int64_t(channels) * bits / 8;
  const int64_t dataBytes = frames * bytesPerFrame;
  std::string out;
  auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff)); };
  auto u16 = [&out](uint16_t v) { out.push_back(char(v & 0xff)); out.push_back(char(v >> 8)); };
  out += "RIFF";
  u32(uint32_t(36 + dataBytes));
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(uint16_t(channels));
  u32(uint32_t(rate));
  u32(uint32_t(rate * bytesPerFrame));
  u16(uint16_t(bytesPerFrame));
  u16(uint16_t(bits));
  out += "data";
  u32(uint32_t(dataBytes));
  for (int64_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      int level = int(f % 64) - 32;
      if (bits == 8) out.push_back(char(128 + level));
      else u16(uint16_t(int16_t(level * 64)));
    }
  return out;
}

class AudioFixture : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    platform::AudioDevice::Init(true);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    platform::AudioDevice::SetMasterVolume(1);
    platform::AudioDevice::SetMasterMute(false);
    platform::AudioDevice::Shutdown();
  }
  // Writes a WAV of `seconds` (16-bit mono 44.1 kHz unless told otherwise) into the scratch
  // folder and returns its path.
  std::string Wav(const std::string& name, double seconds, int rate = 44100, int channels = 1, int bits = 16) {
    std::string path = _dir.File(name + ".wav");
    ScratchDir::Write(path, WavBytes(rate, channels, bits, int64_t(seconds * rate + 0.5)));
    return path;
  }
  std::string DataFile(const std::string& name) const { return std::string(IQ_TEST_DATA_DIR) + "/audio/" + name; }

  ScratchDir _dir;
};

}  // namespace iqtest
