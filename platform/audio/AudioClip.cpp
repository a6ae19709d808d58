#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/audio/AudioDevice.h"

namespace platform {

namespace {

AudioClip::Resolver g_resolver;
// Clips loaded by resource path. Weak, so a sound nobody holds is freed, while a click played by
// every button is decoded once.
std::unordered_map<std::string, std::weak_ptr<AudioClip>> g_cache;

}  // namespace

void AudioClip::SetResolver(Resolver resolver) {
  g_resolver = std::move(resolver);
  g_cache.clear();
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  if (auto it = g_cache.find(resourcePath); it != g_cache.end()) {
    if (auto clip = it->second.lock()) return clip;
    g_cache.erase(it);
  }
  if (!g_resolver) {
    Log::Error(Cat("audio clip '", resourcePath, "': no resolver; call AudioClip::SetResolver at boot"));
    return nullptr;
  }
  std::optional<std::string> file = g_resolver(resourcePath);
  if (!file) {
    Log::Error(Cat("audio clip '", resourcePath, "' not found"));
    return nullptr;
  }
  auto loaded = TryLoadFile(*file);
  if (!loaded) {
    Log::Error(Cat("audio clip '", resourcePath, "': ", loaded.error()));
    return nullptr;
  }
  // Drop entries of clips that are gone, so the map does not grow with every sound ever played.
  std::erase_if(g_cache, [](const auto& entry) { return entry.second.expired(); });
  g_cache[resourcePath] = *loaded;
  return *loaded;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath) {
  auto loaded = TryLoadFile(filePath);
  if (!loaded) {
    Log::Error(Cat("audio clip: ", loaded.error()));
    return nullptr;
  }
  return *loaded;
}

Result<std::shared_ptr<AudioClip>> AudioClip::TryLoadFile(const std::string& filePath) {
  if (filePath.empty()) return Error{"empty audio file path"};
  auto decoded = AudioDevice::Decode(filePath);
  if (!decoded) return Error{decoded.error()};
  std::shared_ptr<AudioClip> clip(new AudioClip(filePath, std::filesystem::path(filePath).stem().string()));
  clip->_seconds = decoded->seconds;
  clip->_samples = std::move(decoded->samples);
  clip->_generation = decoded->generation;
  return clip;
}

}  // namespace platform
