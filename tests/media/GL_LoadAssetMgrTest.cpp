/*
 * Loads assets by paths without extensions and checks what comes back for each kind: shared
 * handles for texts, clips, sprites and atlases, and bare pointers to a prototype for templates
 * and their components. The same lookup is reached typed, untyped through a variant,
 * asynchronously through a callback on a later frame, and through a named bundle that stands for a
 * folder. A failed load gives null, or the empty alternative, and writes a log line, which the
 * tests count with a Log::Capture opened just before the loads in question.
 */
#include "media/GL_LoadAssetMgr.h"

#include <string>
#include <variant>

#include "media/GL_Audio.h"
#include "media/MediaFixture.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteLoader.h"

namespace mediatest {
namespace {

using platform::AudioClip;
using platform::GameObject;
using platform::LogLevel;
using platform::TextAsset;

// No test here calls Init, so the lookups must already be connected when a test body starts.
class GL_LoadAssetMgrTest : public MediaFixture {
protected:
  static GL_LoadAssetMgr& Assets() { return GL_LoadAssetMgr::instance(); }
};

TEST_F(GL_LoadAssetMgrTest, InitConnectsTheSpriteAndSoundLookupsToTheAssetsFolder) {
  // A path that names a file gains its extension, while a folder, which serves as an atlas, keeps
  // its path as it is.
  EXPECT_EQ(platform::SpriteLoader::Resolve("Art/Effect/particle_star"),
            std::string(IQ_ASSETS_DIR) + "/Art/Effect/particle_star.svg");
  EXPECT_EQ(platform::SpriteLoader::Resolve("Art/Effect"), std::string(IQ_ASSETS_DIR) + "/Art/Effect");
  // Plain file paths pass through untouched.
  EXPECT_EQ(platform::SpriteLoader::Resolve("/tmp/some.png"), "/tmp/some.png");
  // This goes to the platform class directly and not through the manager, which shows that the
  // sound lookup is installed for the platform's own loads too.
  auto clip = AudioClip::Load("AudioClip/UI/ui_click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "ui_click");
  EXPECT_GT(clip->Length(), 0.05f);
}

TEST_F(GL_LoadAssetMgrTest, TypedLoadsGiveTheAssetOrNullForAnotherType) {
  auto text = Assets().Load<TextAsset>("Json/TableEffect");
  ASSERT_TRUE(text);
  EXPECT_NE(text->text().find("Effect_GlowLoop"), std::string::npos);
  EXPECT_TRUE(Assets().Load<AudioClip>("AudioClip/Game/reward"));
  EXPECT_TRUE(Assets().Load<platform::Sprite>("Art/Effect/particle_coin"));
  EXPECT_TRUE(Assets().Load<platform::SpriteAtlas>("Art/Effect"));

  platform::Log::Capture capture;
  // Both files exist, but as another kind. The mismatch is treated like a missing asset: null and
  // one warning, with no attempt to convert.
  EXPECT_FALSE(Assets().Load<AudioClip>("Json/TableEffect"));
  EXPECT_FALSE(Assets().Load<platform::Sprite>("AudioClip/Game/reward"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

TEST_F(GL_LoadAssetMgrTest, ATemplateIsBuiltOnceAsAPrototypeThatNeverRunsItself) {
  GameObject* prototype = Assets().Load<GameObject>("Prefab/AudioPrefab");
  ASSERT_TRUE(prototype);
  // The prototype is cached and shared. A change made to it would show in the copies made later,
  // so users should instantiate it and leave the original alone.
  EXPECT_EQ(Assets().Load<GameObject>("Prefab/AudioPrefab"), prototype);
  EXPECT_FALSE(prototype->ActiveInHierarchy());
  GL_Audio* audio = Assets().Load<GL_Audio>("Prefab/AudioPrefab");
  ASSERT_TRUE(audio);
  // Asking for a component finds it on the cached prototype; no second object is built for it.
  EXPECT_EQ(audio->GetGameObject(), prototype);
  EXPECT_TRUE(prototype->GetComponent<platform::AudioSource>());

  // A copy is an ordinary, running object.
  GameObject* copy = GameObject::Instantiate(*prototype);
  // The prototype's inactivity is not passed on to the copy.
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_TRUE(copy->GetComponent<GL_Audio>());
}

TEST_F(GL_LoadAssetMgrTest, MissingOrMalformedPathsGiveNullWithOneLineEach) {
  struct Case {
    const char* path;
    LogLevel level;
  };
  // A path with nothing behind it is a warning, whereas one that climbs out of the assets folder
  // is an error.
  const Case cases[] = {{"Prefab/NoSuchThing", LogLevel::Warning}, {"../outside", LogLevel::Error}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new capture for each case, so the three lines belong to the three loads below.
    platform::Log::Capture capture;
    EXPECT_FALSE(Assets().Load<GameObject>(c.path));
    EXPECT_FALSE(Assets().Load<AudioClip>(c.path));
    EXPECT_FALSE(Assets().Load<TextAsset>(c.path));
    EXPECT_EQ(capture.Lines().size(), 3u);
    // Together with the total of three, this rules out further lines at another level.
    EXPECT_EQ(capture.Count(c.level), 3u);
  }
  platform::Log::Capture capture;
  // The template itself exists and only the component is absent, so this is a different failure
  // from the missing paths above.
  EXPECT_FALSE(Assets().Load<GL_Audio>("Prefab/Effect/Effect_StarBurst"));  // a template without one
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Prefab/Effect/Effect_StarBurst"));
}

TEST_F(GL_LoadAssetMgrTest, AnUntypedLoadGivesWhicheverKindIsThere) {
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const TextAsset>>(Assets().Load("Json/TableAudio")));
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<AudioClip>>(Assets().Load("AudioClip/UI/ui_click")));
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<platform::Sprite>>(Assets().Load("Art/Effect/particle_glow")));
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<platform::SpriteAtlas>>(Assets().Load("Art/Effect")));
  platform::Log::Capture capture;
  // Nothing found leaves the variant at monostate. One warning is written for the whole lookup,
  // not one for each kind it could have been.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Assets().Load("Nothing/Here")));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST_F(GL_LoadAssetMgrTest, AnAsyncLoadCompletesOnALaterFrame) {
  int calls = 0;
  std::shared_ptr<const TextAsset> got;
  // The callback writes to locals by reference, so it has to run before the test returns; the
  // frames below see to that.
  Assets().LoadAsync<TextAsset>("Idiom/Notice", [&](std::shared_ptr<const TextAsset> text) {
    ++calls;
    got = std::move(text);
  });
  // The callback is not run inside LoadAsync itself, so a caller can finish its own setup first.
  EXPECT_EQ(calls, 0);
  Frames(3);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->path(), "Idiom/Notice");
  // The extra frames would reveal a callback that fires a second time.
  Frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(GL_LoadAssetMgrTest, EveryKindLoadsAsynchronouslyAndAMissingOneGivesNull) {
  GameObject* prototype = nullptr;
  std::shared_ptr<AudioClip> clip;
  bool missingCalled = false;
  // A marker that is not null and is never dereferenced. Finding nullptr later proves that the
  // callback passed null, which a variable starting at null could not show.
  GameObject* missing = reinterpret_cast<GameObject*>(1);
  Assets().LoadAsync<GameObject>("Prefab/Effect/Effect_CoinShower", [&](GameObject* g) { prototype = g; });
  Assets().LoadAsync<AudioClip>("AudioClip/UI/coin_count", [&](std::shared_ptr<AudioClip> c) { clip = c; });
  // Opened before any frame runs, so it also covers the completion of the two good loads. The
  // single warning counted below is the missing template's.
  platform::Log::Capture capture;
  Assets().LoadAsync<GameObject>("Prefab/Effect/Nope", [&](GameObject* g) {
    missingCalled = true;
    missing = g;
  });
  EXPECT_FALSE(prototype || clip || missingCalled);
  Frames(3);
  ASSERT_TRUE(prototype);
  // Asynchronous and direct loads share one prototype cache.
  EXPECT_EQ(prototype, Assets().Load<GameObject>("Prefab/Effect/Effect_CoinShower"));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "coin_count");
  EXPECT_TRUE(missingCalled);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST_F(GL_LoadAssetMgrTest, ABundleIsAFolderOfTheAssets) {
  auto bundle = Assets().BundleLoader().OpenBundle("effects", "Prefab/Effect");
  ASSERT_TRUE(bundle);
  // Opening registers the bundle under its name, and GetBundle hands out a bare pointer to that
  // same object.
  EXPECT_EQ(Assets().GetBundle("effects"), bundle.get());
  // Paths inside a bundle are relative to its folder: this one stands for
  // Prefab/Effect/Effect_GlowLoop.
  GameObject* glow = Assets().GetBundle("effects")->Load<GameObject>("Effect_GlowLoop");
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->Name(), "Effect_GlowLoop");

  platform::Log::Capture capture;
  EXPECT_FALSE(Assets().BundleLoader().OpenBundle("levels", "Art/Assetbundle/Levelimage"));
  // A failed open leaves no entry under the name, so a later lookup gives null and not an empty
  // bundle.
  EXPECT_EQ(Assets().GetBundle("levels"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "levels"));
}

}  // namespace
}  // namespace mediatest
