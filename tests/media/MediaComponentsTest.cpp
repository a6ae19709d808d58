/*
 * Checks that component properties written in template text reach the media components. Build
 * parses a JSON text and instantiates it, and the tests read the finished components back through
 * their getters; a log capture opened beforehand shows whether a property was refused. One test
 * feeds in bad values to see that each is reported and the object is still built. The last one
 * builds the shipped effect templates named by the effect table, and the audio prefab.
 */
#include "media/MediaComponents.h"

#include <string>

#include "media/GL_Audio.h"
#include "media/MediaFixture.h"
#include "platform/AssetLoader.h"
#include "platform/base/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleRenderer.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Templates.h"
#include "tables/DataModuleManager.h"

namespace mediatest {
namespace {

using platform::GameObject;
using platform::LogLevel;

class MediaComponentsTest : public MediaFixture {
protected:
  // Builds the template text under a fresh root; null when it does not parse.
  static GameObject* Build(const std::string& text) {
    auto node = platform::Templates::Parse(text, "Test");
    // Callers assert on the result, so a typing slip in a test's JSON ends that test instead of
    // dereferencing null.
    if (!node) return nullptr;
    return platform::Templates::Instantiate(**node, "Test", nullptr);
  }
};

TEST_F(MediaComponentsTest, ParticleSystemPropertiesFillItsSettings) {
  platform::Log::Capture capture;
  GameObject* obj = Build(R"({"name": "P", "components": [
    {"type": "ParticleSystem", "duration": 0.8, "loop": false, "playOnAwake": false, "rateOverTime": 12,
     "maxParticles": 40, "direction": 45, "spread": 30, "emitterRadius": 8,
     "startLifetime": [0.5, 1.5], "startSpeed": 200, "startSize": [10, 20], "startRotation": [0, 90],
     "rotationSpeed": [-30, 30], "startColor": "#ff000080", "gravity": [0, -500],
     "bursts": [[0, 5], [0.4, 3]], "sizeOverLife": [[0, 1], {"time": 1, "value": 0, "ease": "OutQuad"}],
     "colorOverLife": [[0, "#ffffff"], [1, "#ffffff00"]], "space": "world", "unscaledTime": true,
     "sprite": "Art/Effect/particle_star", "seed": 7},
    {"type": "ParticleRenderer", "color": "#00ff00"}]})");
  ASSERT_TRUE(obj);
  // An empty log means that no property was refused. The message after << is evaluated only when
  // the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
  const platform::ParticleSettings& s = obj->GetComponent<platform::ParticleSystem>()->Settings();
  EXPECT_FLOAT_EQ(s.duration, 0.8f);
  EXPECT_FALSE(s.loop);
  EXPECT_FALSE(s.playOnAwake);
  EXPECT_FLOAT_EQ(s.rateOverTime, 12);
  EXPECT_EQ(s.maxParticles, 40);
  EXPECT_FLOAT_EQ(s.direction, 45);
  EXPECT_FLOAT_EQ(s.spread, 30);
  EXPECT_FLOAT_EQ(s.emitterRadius, 8);
  EXPECT_FLOAT_EQ(s.startLifetime.min, 0.5f);
  EXPECT_FLOAT_EQ(s.startLifetime.max, 1.5f);
  // A single number fills both ends of a range, so 200 gives min and max 200, while a pair such as
  // [0.5, 1.5] gives them separately.
  EXPECT_FLOAT_EQ(s.startSpeed.min, 200);
  EXPECT_FLOAT_EQ(s.startSpeed.max, 200);
  EXPECT_FLOAT_EQ(s.rotationSpeed.min, -30);
  // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.5.
  EXPECT_EQ(s.startColor, (platform::Color{1, 0, 0, 128 / 255.f}));
  EXPECT_EQ(s.gravity, (platform::Vec2{0, -500}));
  // An assert, because bursts[1] is read next. Each burst is written as a pair of time and count.
  ASSERT_EQ(s.bursts.size(), 2u);
  EXPECT_FLOAT_EQ(s.bursts[1].time, 0.4f);
  EXPECT_EQ(s.bursts[1].count, 3);
  // A curve key may be a [time, value] pair or an object that also names an ease; this curve mixes
  // the two. It is read only at its ends, where the easing between the keys plays no part.
  EXPECT_FLOAT_EQ(s.sizeOverLife.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(s.sizeOverLife.Evaluate(1), 0);
  EXPECT_FLOAT_EQ(s.colorOverLife.Evaluate(1).a, 0);
  EXPECT_EQ(s.space, platform::SimulationSpace::World);
  EXPECT_TRUE(s.unscaledTime);
  EXPECT_EQ(s.sprite, "Art/Effect/particle_star");
  // The seed is optional, so its presence is asserted before it is dereferenced.
  ASSERT_TRUE(s.seed);
  EXPECT_EQ(*s.seed, 7u);
  // A colour written without alpha digits is opaque.
  EXPECT_EQ(obj->GetComponent<platform::ParticleRenderer>()->GetColor(), (platform::Color{0, 1, 0, 1}));
}

TEST_F(MediaComponentsTest, BadParticlePropertiesAreLoggedAndKeepTheirDefaults) {
  struct Case {
    const char* property;
    const char* json;
  };
  // Each case spoils one property in its own way: a range with one end, an unknown space, a burst
  // without a count, an unknown ease, and a number where a colour text belongs.
  const Case cases[] = {
      {"startSize", R"("startSize": [5])"},
      {"space", R"("space": "galaxy")"},
      {"bursts", R"("bursts": [[0]])"},
      {"sizeOverLife", R"("sizeOverLife": [{"time": 0, "value": 1, "ease": "Wobbly"}])"},
      {"colorOverLife", R"("colorOverLife": [[0, 12]])"},
  };
  const platform::ParticleSettings defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    platform::Log::Capture capture;
    // The fragment becomes the last property of the component; the closing text then ends the
    // component, the list and the object.
    GameObject* obj = Build(std::string(R"({"name": "P", "components": [{"type": "ParticleSystem", )") + c.json +
                            "}]}");
    ASSERT_TRUE(obj);
    // One bad value gives one error that names the property, and the object is built all the same.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.property));
    const platform::ParticleSettings& s = obj->GetComponent<platform::ParticleSystem>()->Settings();
    // Checked in each case, so it also shows that a bad burst or curve leaves the other settings
    // alone.
    EXPECT_FLOAT_EQ(s.startSize.min, defaults.startSize.min);
    EXPECT_EQ(s.space, defaults.space);
  }
}

TEST_F(MediaComponentsTest, SoundAndAnimationPropertiesAreRead) {
  platform::Log::Capture capture;
  GameObject* obj = Build(R"({"name": "S", "components": [
    {"type": "AudioSource", "clip": "AudioClip/UI/ui_click", "volume": 0.5, "loop": true, "mute": true},
    {"type": "Animation", "playAutomatically": true, "defaultClip": "Pop", "clips": [
      {"name": "Pop", "length": 0.3, "wrap": "once", "curves": [
        {"path": "", "property": "scale.x", "keys": [{"time": 0, "value": 0, "interpolation": "OutBack"},
                                                    {"time": 0.3, "value": 1}]}]}]},
    {"type": "GL_Effect_Animator", "life": 2.5, "animation": "Pop"}]})");
  ASSERT_TRUE(obj);
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
  auto* source = obj->GetComponent<platform::AudioSource>();
  ASSERT_TRUE(source->Clip());
  // The clip's name is the last part of its path, without the folders.
  EXPECT_EQ(source->Clip()->Name(), "ui_click");
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  EXPECT_TRUE(source->Loop());
  EXPECT_TRUE(source->Mute());
  auto* animation = obj->GetComponent<platform::Animation>();
  EXPECT_TRUE(animation->HasClip("Pop"));
  EXPECT_FLOAT_EQ(animation->ClipLength("Pop"), 0.3f);
  EXPECT_TRUE(animation->PlayAutomatically());
  auto* effect = obj->GetComponent<GL_Effect_Animator>();
  // Nothing has been played yet, so this is the life as written, although the clip "Pop" lasts
  // only 0.3 s.
  EXPECT_FLOAT_EQ(effect->Life(), 2.5f);
  EXPECT_EQ(effect->AnimationName(), "Pop");
}

TEST_F(MediaComponentsTest, TheShippedTemplatesBuildCleanlyAndTheirSpritesExist) {
  const auto& effects = DataModuleManager::instance().TableEffectData_Dictionary();
  // Without rows the loop below would pass without checking anything.
  ASSERT_FALSE(effects.empty());
  for (const TableEffectData& row : effects) {
    SCOPED_TRACE(row.Path);
    // A new capture for each row, so a message is reported under the row that caused it.
    platform::Log::Capture capture;
    GameObject* obj = platform::Templates::Instantiate("Prefab/Effect/" + row.Path);
    ASSERT_TRUE(obj);
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
    auto systems = obj->GetComponentsInChildren<platform::ParticleSystem>(true);
    EXPECT_GE(systems.size(), 2u);
    for (platform::ParticleSystem* system : systems) {
      // The renderer is looked up on the system's own object; one elsewhere in the template does
      // not count.
      EXPECT_TRUE(system->GetGameObject()->GetComponent<platform::ParticleRenderer>());
      EXPECT_TRUE(platform::AssetLoader::Resolve(system->Settings().sprite, platform::AssetKind::Sprite))
          << system->Settings().sprite;
    }
  }
  platform::Log::Capture capture;
  GameObject* player = platform::Templates::Instantiate("Prefab/AudioPrefab");
  ASSERT_TRUE(player);
  EXPECT_TRUE(capture.Lines().empty());
  // The prefab's root must carry both components, since GetComponent is asked on the root object
  // itself.
  EXPECT_TRUE(player->GetComponent<platform::AudioSource>());
  EXPECT_TRUE(player->GetComponent<GL_Audio>());
}

}  // namespace
}  // namespace mediatest
