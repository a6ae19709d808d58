/*
 * Loads sounds from generated and stored files and checks their length, their name, and how
 * failures and sharing are handled. LoadFile takes a path on disk, while Load first turns a
 * resource name into a path through the resolver and reuses a clip that somebody still holds. Both
 * return null and log a single error on failure, whereas TryLoadFile returns the error to its
 * caller. The resolver is static state shared by every test, so it has to be cleared after each
 * one.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/base/Log.h"
#include "platform/audio/AudioFixture.h"

using namespace platform;

namespace {

class AudioClipTest : public iqtest::AudioFixture {
protected:
  void TearDown() override {
    // Resolvers set by the tests capture their locals or the fixture, so one left in place would
    // refer to objects that are gone when the next test loads a clip.
    AudioClip::SetResolver(nullptr);
    AudioFixture::TearDown();
  }
};

TEST_F(AudioClipTest, WavLengthIsExactWithinASample) {
  struct Case {
    int rate, channels, bits;
    double seconds;
  };
  // Rates other than the output's are converted by the mixer; the length must survive that.
  const Case cases[] = {{44100, 1, 16, 0.5}, {44100, 2, 16, 1.25}, {48000, 1, 8, 1.25},
                        {22050, 2, 16, 0.5}, {8000, 1, 16, 1.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Cat(c.rate, " Hz, ", c.channels, " ch, ", c.bits, " bit, ", c.seconds, " s"));
    // The file name holds only rate and channels. A new case that repeats a pair would reuse its
    // name, so such a case should add something to tell them apart.
    auto clip = AudioClip::LoadFile(Wav(Cat("clip", c.rate, "_", c.channels), c.seconds, c.rate, c.channels, c.bits));
    ASSERT_TRUE(clip);
    // One sample at the clip's own rate is the margin, so it is tighter for 48000 Hz than for 8000
    // Hz.
    EXPECT_NEAR(clip->LengthSeconds(), c.seconds, 1.0 / c.rate);
  }
}

TEST_F(AudioClipTest, CompressedFixturesHaveTheirLengths) {
  // tone.ogg is 0.3 s of sine; Vorbis decodes to the exact sample count.
  auto ogg = AudioClip::LoadFile(DataFile("tone.ogg"));
  ASSERT_TRUE(ogg);
  EXPECT_NEAR(ogg->LengthSeconds(), 0.3, 1.0 / 44100);
  // tone.mp3 is 0.5 s; MP3 adds the encoder's delay and frame padding, never less than the sound.
  auto mp3 = AudioClip::LoadFile(DataFile("tone.mp3"));
  ASSERT_TRUE(mp3);
  EXPECT_GE(mp3->LengthSeconds(), 0.5);
  EXPECT_LT(mp3->LengthSeconds(), 0.6);
}

TEST_F(AudioClipTest, NameIsTheFileNameWithoutFolderOrExtension) {
  auto clip = AudioClip::LoadFile(Wav("click", 0.5));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "click");
  EXPECT_EQ(clip->FilePath(), _dir.File("click.wav"));
}

TEST_F(AudioClipTest, BadFilesGiveNullAndOneError) {
  const std::string header = iqtest::WavBytes(44100, 1, 16, 0);
  const std::string full = iqtest::WavBytes(44100, 1, 16, 4410);
  const std::map<std::string, std::string> files = {
      {"text.wav", "this is not a sound"},
      {"nosamples.wav", header},
      {"truncated.wav", full.substr(0, 30)},
      {"empty.ogg", ""},
  };
  for (auto& [name, bytes] : files) ScratchDir::Write(_dir.File(name), bytes);
  // A directory with a sound's name exists on disk, so checking for existence alone would not turn
  // it away.
  std::filesystem::create_directory(_dir.File("folder.wav"));
  const std::string paths[] = {_dir.File("missing.wav"), _dir.File("text.wav"), _dir.File("nosamples.wav"),
                               _dir.File("truncated.wav"), _dir.File("empty.ogg"), _dir.File("folder.wav")};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // A new capture for each path keeps the counts apart; one error per file is the rule, and it
    // has to name the path.
    Log::Capture capture;
    EXPECT_EQ(AudioClip::LoadFile(path), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, path));
  }
}

TEST_F(AudioClipTest, TryLoadFileHandsTheErrorBackWithoutLogging) {
  Log::Capture capture;
  auto result = AudioClip::TryLoadFile(_dir.File("missing.ogg"));
  EXPECT_FALSE(result);
  EXPECT_NE(result.error().find("missing.ogg"), std::string::npos);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(AudioClipTest, LoadMapsResourcePathsThroughTheResolverAndSharesLiveClips) {
  std::string file = Wav("click", 0.5);
  std::vector<std::string> asked;
  AudioClip::SetResolver([&](const std::string& resource) -> std::optional<std::string> {
    asked.push_back(resource);
    if (resource == "Audio/click") return file;
    return std::nullopt;
  });
  auto first = AudioClip::Load("Audio/click");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name(), "click");
  EXPECT_NEAR(first->Length(), 0.5f, 1e-4f);
  EXPECT_EQ(AudioClip::Load("Audio/click"), first);
  // Still one question to the resolver: the second Load found the live clip by its resource name
  // and returned the same object.
  EXPECT_EQ(asked.size(), 1u);

  // Nobody holds it any more: the cache does not keep it alive, and the next load decodes again.
  std::weak_ptr<AudioClip> weak = first;
  // This was the only owner left, since the pointer returned by the second Load lasted just for
  // its comparison.
  first.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(AudioClip::Load("Audio/click"));
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(AudioClipTest, LoadFailuresGiveNullAndOneError) {
  struct Case {
    const char* what;
    bool resolver;
    const char* resource;
    const char* logged;
  };
  // Each row fails at a later stage: no resolver at all, a resolver that knows no such name, and a
  // path whose file is absent. The single error has to name both the resource asked for and the
  // cause.
  const Case cases[] = {
      {"no resolver", false, "Audio/click", "SetResolver"},
      {"unknown resource", true, "Audio/nothing", "not found"},
      {"resolved to a missing file", true, "Audio/gone", "gone.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.resolver)
      AudioClip::SetResolver([this](const std::string& r) -> std::optional<std::string> {
        if (r == "Audio/gone") return _dir.File("gone.wav");
        return std::nullopt;
      });
    else
      AudioClip::SetResolver(nullptr);
    Log::Capture capture;
    EXPECT_EQ(AudioClip::Load(c.resource), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.resource));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged));
  }
}

}  // namespace
