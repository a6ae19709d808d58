/*
 * Plays image sequences and animated child nodes through one player and checks its clock, the
 * frame it shows and its finish callback. The player keeps its own time, which Steps advances by
 * 1/32 s a frame, and its length decides when it finishes, whatever the content does. Tests set
 * the content and the callbacks first, then call Play.
 */
#include "platform/anim/VideoPlayer.h"

#include "AnimTestSupport.h"
#include "platform/base/Log.h"
#include "platform/anim/Animation.h"

using namespace platform;

namespace {

class VideoPlayerTest : public iqtest::AnimFixture {
protected:
  void SetUp() override {
    AnimFixture::SetUp();
    node = GameObject::Create("Video");
    player = node->AddComponent<VideoPlayer>();
  }
  GameObject* node = nullptr;
  VideoPlayer* player = nullptr;
  int finished = 0;
};

TEST_F(VideoPlayerTest, ImageSequenceShowsEachFrameAndFinishesOnceAfterItsLength) {
  std::vector<std::string> shown;
  player->SetImageSequence({"v/0", "v/1", "v/2", "v/3"}, 8);
  player->SetOnFrameChanged([&](const std::string& f) { shown.push_back(f); });
  player->SetOnFinished([this] { ++finished; });
  EXPECT_FLOAT_EQ(player->Length(), 0.5f);
  player->Play();
  // 15/32 s at 8 frames per second is 3.75, which rounds down to the last image, index 3. The next
  // step reaches the length of 0.5 s and finishes.
  Steps(15);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_FLOAT_EQ(player->Time(), 15.0f / 32);
  EXPECT_EQ(player->CurrentFrame(), "v/3");
  EXPECT_EQ(finished, 0);
  Steps(1);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(finished, 1);
  Steps(20);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"v/0", "v/1", "v/2", "v/3"}));
}

TEST_F(VideoPlayerTest, AnimatedTemplatePlaysTheChildsClipForTheSetLength) {
  auto* child = GameObject::Create("Intro", node);
  auto* anim = child->AddComponent<Animation>();
  AnimationClip clip("Show");
  clip.AddCurve(AnimProperty::ScaleX, AnimationCurve::Linear(0, 0, 0.25f, 1));
  anim->AddClip(clip);
  player->SetAnimatedClip("Intro", "Show");
  EXPECT_FLOAT_EQ(player->Length(), 0.25f);
  // Until this call the length is that of the child's clip, 0.25 s. The longer value lets the clip
  // end first while the player runs on.
  player->SetLength(0.5f);
  player->SetOnFinished([this] { ++finished; });
  player->Play();
  EXPECT_TRUE(anim->IsPlaying("Show"));
  Steps(15);
  EXPECT_FALSE(anim->IsPlaying("Show"));
  EXPECT_EQ(finished, 0) << "the player runs its own length";
  Steps(1);
  EXPECT_EQ(finished, 1);
}

TEST_F(VideoPlayerTest, LoopingNeverFinishesAndStopDoesNotCallBack) {
  player->SetImageSequence({"a", "b"}, 4);
  player->SetLoop(true);
  player->SetOnFinished([this] { ++finished; });
  player->Play();
  // Two images at 4 per second last 0.5 s. 40 frames are 1.25 s, so two loops have passed and 0.25
  // s of the third, which is where "b" begins.
  Steps(40);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_FLOAT_EQ(player->Time(), 0.25f);
  EXPECT_EQ(player->CurrentFrame(), "b");
  player->Stop();
  Steps(40);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(finished, 0);
}

TEST_F(VideoPlayerTest, TheFinishCallbackIsClearedBeforeItRunsSoItCanPlayAgain) {
  player->SetImageSequence({"a"}, 4);
  player->SetOnFinished([this] {
    ++finished;
    // The new callback survives only because the old one is cleared before it is called; clearing
    // it afterwards would drop this one, and the count would stay at 1.
    player->SetOnFinished([this] { finished += 10; });
    player->Play();
  });
  player->Play();
  Steps(8);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(player->IsPlaying());
  Steps(8);
  EXPECT_EQ(finished, 11);
  Steps(8);
  EXPECT_EQ(finished, 11);
}

TEST_F(VideoPlayerTest, AMissingClipIsLoggedAndThePlayerStillFinishes) {
  Log::Capture capture;
  player->SetAnimatedClip("Nope", "Show");
  // There is no clip to take a length from, so this one alone decides when the player finishes.
  player->SetLength(0.25f);
  player->SetOnFinished([this] { ++finished; });
  player->Play();
  Steps(8);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no Animation with clip 'Show'"));
}

}  // namespace
