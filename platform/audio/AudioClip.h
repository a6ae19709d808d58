#pragma once
// A sound loaded from a WAV, OGG or MP3 file: its name, its length and the decoded samples the
// output plays. Clips are shared (std::shared_ptr) between the sources that play them.
//
// The length is what the decoder produces, so it is exact for WAV and OGG; an MP3 carries its
// encoder's padding (a few tens of milliseconds), which is why short effects are better as OGG.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/Result.h"

namespace platform {

class AudioClip {
public:
  // Maps a resource path ("Audio/click") to a file path, or nullopt when there is no such sound.
  using Resolver = std::function<std::optional<std::string>(const std::string&)>;

  // Sets how Load finds files (the asset loader connects it at boot). Forgets cached clips.
  static void SetResolver(Resolver resolver);
  // The clip at a resource path, shared with earlier loads of it that are still alive; null and
  // one error line when no resolver is set, the path is unknown or the file cannot be decoded.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  // The clip in a file; null and one error line naming the file when it is missing or bad.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath);
  // As LoadFile, but the error comes back to the caller and nothing is logged.
  static Result<std::shared_ptr<AudioClip>> TryLoadFile(const std::string& filePath);

  // The file name without its folder and extension ("click" for "Audio/click.ogg").
  const std::string& Name() const { return _name; }
  const std::string& FilePath() const { return _filePath; }
  // Length in seconds.
  float Length() const { return static_cast<float>(_seconds); }
  // Length in seconds at full precision (for position arithmetic).
  double LengthSeconds() const { return _seconds; }

private:
  friend class AudioDevice;
  AudioClip(std::string filePath, std::string name) : _filePath(std::move(filePath)), _name(std::move(name)) {}

  std::string _filePath;
  std::string _name;
  double _seconds = 0;
  std::shared_ptr<void> _samples;  // owned by the output that decoded them
  uint64_t _generation = 0;        // the output opening `_samples` belong to
};

}  // namespace platform
