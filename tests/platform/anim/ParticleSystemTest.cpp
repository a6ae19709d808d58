/*
 * Runs particle systems frame by frame at 1/32 s and checks what they emit, how particles move and
 * age, and what geometry the renderer builds from them. Emission tests count particles after a
 * known number of frames; the quad tests go on to pass the simulated particles to BuildQuads with
 * an origin and a tint. A particle has age 0 in the frame that emits it, so a burst at time 0
 * needs 17 frames to reach 0.5 s, and many step counts here are one higher than the plain time
 * suggests.
 */
#include "platform/anim/ParticleSystem.h"

#include "AnimTestSupport.h"
#include "platform/Random.h"
#include "platform/anim/ParticleRenderer.h"

using namespace platform;

namespace {

// Still particles that live long, emitted only when a test asks.
ParticleSettings Quiet() {
  // Long life and zero speed keep the count and positions still, so a test sees only the setting
  // it changes. The fixed seed makes runs repeatable.
  ParticleSettings s;
  s.rateOverTime = 0;
  s.startSpeed = {0, 0};
  s.startLifetime = {10, 10};
  s.duration = 100;
  s.seed = 1;
  return s;
}

class ParticleSystemTest : public iqtest::AnimFixture {
protected:
  // Settings are taken by value, so a test can go on editing its copy for the next system without
  // touching the one just made.
  ParticleSystem* Make(ParticleSettings s, const char* name = "Fx") {
    return GameObject::Create(name)->AddComponent<ParticleSystem>(std::move(s));
  }
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAndMaxParticlesCapsIt) {
  ParticleSettings s = Quiet();
  s.bursts = {{0, 12}};
  auto* small = Make(s);
  s.maxParticles = 5;
  // At 100 per second the next 32 frames would add about 100 particles, and with a 10 s lifetime
  // none expires to make room.
  s.rateOverTime = 100;
  auto* capped = Make(s);
  Steps(1);
  EXPECT_EQ(small->ParticleCount(), 12u);
  EXPECT_EQ(capped->ParticleCount(), 5u);
  Steps(32);
  EXPECT_EQ(capped->ParticleCount(), 5u) << "the rate cannot push past the cap either";
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyAndBurstsRepeatEachCycle) {
  ParticleSettings s = Quiet();
  s.rateOverTime = 10;
  auto* steady = Make(s);
  s.rateOverTime = 0;
  s.duration = 0.5f;
  s.bursts = {{0, 3}};
  auto* cycling = Make(s);
  // 32 frames make 1 s: 10 particles at 10 per second, and two 0.5 s cycles with a burst of 3
  // each, which is 6.
  Steps(32);
  EXPECT_EQ(steady->ParticleCount(), 10u);
  EXPECT_EQ(cycling->ParticleCount(), 6u);
  // Frame 33 opens the third cycle, so its burst at time 0 fires and brings 6 to 9.
  Steps(1);
  EXPECT_EQ(cycling->ParticleCount(), 9u);
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsEmittingAfterItsDuration) {
  ParticleSettings s = Quiet();
  s.duration = 0.5f;
  s.loop = false;
  s.rateOverTime = 10;
  auto* ps = Make(s);
  // Emission covers only the first 0.5 s, so 10 per second gives 5. Those particles live 10 s,
  // which is why the system is alive though no longer playing.
  Steps(32);
  EXPECT_EQ(ps->ParticleCount(), 5u);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesExpireAtTheEndOfTheirLifetime) {
  ParticleSettings s = Quiet();
  s.startLifetime = {1, 1};
  s.bursts = {{0, 4}};
  auto* ps = Make(s);
  Steps(32);  // aged 31/32 s
  EXPECT_EQ(ps->ParticleCount(), 4u);
  // One more frame makes the age 32/32 = 1 s; reaching the lifetime is enough to expire.
  Steps(1);
  EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndEmitsNoMore) {
  ParticleSettings s = Quiet();
  s.startLifetime = {0.5f, 0.5f};
  s.rateOverTime = 32;
  auto* ps = Make(s);
  Steps(8);
  ps->Stop();
  const size_t live = ps->ParticleCount();
  EXPECT_GT(live, 0u);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Steps(1);
  EXPECT_LE(ps->ParticleCount(), live);
  // 17 frames have now passed since Stop, more than the 16 that a 0.5 s lifetime lasts, so even
  // the youngest particle is gone.
  Steps(16);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  Steps(4);
  // Clearing drops the live particles at once, so the system is dead without another step.
  ps->Stop(/*clear=*/true);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, SameSeedReplaysExactlyAndAnotherSeedDoesNot) {
  ParticleSettings s;
  s.rateOverTime = 40;
  s.startLifetime = {0.2f, 1.0f};
  s.startSpeed = {50, 150};
  s.spread = 360;
  s.emitterRadius = 20;
  s.seed = 42;
  auto* a = Make(s, "A");
  auto* b = Make(s, "B");
  s.seed = 43;
  auto* c = Make(s, "C");
  std::vector<size_t> countsA, countsB;
  // Lifetimes vary from 0.2 to 1 s, so the count depends on the random draws as well as the rate.
  // Comparing it in every one of the 64 frames catches a drift that the final state could hide.
  for (int i = 0; i < 64; ++i) {
    Steps(1);
    countsA.push_back(a->ParticleCount());
    countsB.push_back(b->ParticleCount());
  }
  EXPECT_EQ(countsA, countsB);
  ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
  ASSERT_GT(a->ParticleCount(), 0u);
  for (size_t i = 0; i < a->ParticleCount(); ++i) EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
  EXPECT_NE(a->Particles()[0].position, c->Particles()[0].position);
}

TEST_F(ParticleSystemTest, WithoutItsOwnSeedASystemFollowsTheGameSeed) {
  ParticleSettings s;
  s.bursts = {{0, 5}};
  s.spread = 360;
  s.startSpeed = {10, 100};
  auto run = [&] {
    // Reseeding before each Make starts both runs from the same point of the shared random
    // sequence; without it the second system would draw other values.
    Random::Seed(7);
    auto* ps = Make(s);
    Steps(10);
    return ps->Particles().back().position;
  };
  const Vec2 first = run();
  EXPECT_EQ(run(), first);
}

TEST_F(ParticleSystemTest, SpeedAndGravityMoveParticles) {
  ParticleSettings s = Quiet();
  s.bursts = {{0, 1}};
  s.startSpeed = {100, 100};
  s.direction = 0;
  auto* straight = Make(s);
  s.direction = 90;
  s.gravity = {0, -64};
  auto* falling = Make(s);
  Steps(17);  // emitted in the first frame, then moved for 0.5 s
  EXPECT_NEAR(straight->Particles()[0].position.x, 50, 1e-3);
  EXPECT_NEAR(straight->Particles()[0].position.y, 0, 1e-3);
  // Gravity takes 64 * 0.5 = 32 off the starting speed of 100, leaving 68.
  EXPECT_NEAR(falling->Particles()[0].velocity.y, 100 - 32, 1e-3);
  EXPECT_LT(falling->Particles()[0].position.y, 50);
}

TEST_F(ParticleSystemTest, ScaledSimulationWaitsWhileTimeScaleIsZero) {
  ParticleSettings s = Quiet();
  s.rateOverTime = 32;
  auto* scaled = Make(s);
  s.unscaledTime = true;
  auto* real = Make(s);
  // Only the system on unscaled time still advances, and 8 frames at 32 per second give it one
  // particle each.
  Time::SetTimeScale(0);
  Steps(8);
  EXPECT_EQ(scaled->ParticleCount(), 0u);
  EXPECT_EQ(real->ParticleCount(), 8u);
}

TEST_F(ParticleSystemTest, PlayOnAwakeCanBeTurnedOff) {
  ParticleSettings s = Quiet();
  s.playOnAwake = false;
  s.bursts = {{0, 3}};
  auto* ps = Make(s);
  Steps(4);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  Steps(1);
  EXPECT_EQ(ps->ParticleCount(), 3u);
}

// [SECTION] Quads

class ParticleQuadTest : public ParticleSystemTest {};

TEST_F(ParticleQuadTest, SizeAndColourOverLifeAtHalfLife) {
  ParticleSettings s = Quiet();
  s.bursts = {{0, 1}};
  s.startLifetime = {1, 1};
  s.startSize = {40, 40};
  s.sizeOverLife = AnimationCurve::Linear(0, 1, 1, 0);
  s.colorOverLife = Gradient::TwoColors(Color::White(), Color{0, 0, 0, 0});
  auto* ps = Make(s);
  // The first frame emits and the next 16 age the particle by 16/32 = 0.5 s, exactly half its
  // life.
  Steps(17);
  ASSERT_EQ(ps->Particles()[0].age, 0.5f);
  auto quads = ParticleRenderer::BuildQuads(*ps, {100, 200}, Color{1, 1, 1, 0.5f});
  ASSERT_EQ(quads.size(), 1u);
  const ParticleQuad& q = quads[0];
  // Size 40 times the curve's 0.5 gives 20, so the corners lie 10 either side of the origin {100,
  // 200}. Corner 0 is the minimum and corner 2 the one opposite.
  EXPECT_EQ(q.corners[0], (Vec2{90, 190}));
  EXPECT_EQ(q.corners[2], (Vec2{110, 210}));
  EXPECT_NEAR(q.color.r, 0.5f, 1e-6);
  EXPECT_NEAR(q.color.a, 0.25f, 1e-6) << "life fade times the renderer's tint";
}

TEST_F(ParticleQuadTest, RotationTurnsTheCorners) {
  ParticleSettings s = Quiet();
  s.bursts = {{0, 1}};
  s.startSize = {2, 2};
  s.startRotation = {90, 90};
  auto* ps = Make(s);
  Steps(1);
  auto quads = ParticleRenderer::BuildQuads(*ps, {0, 0}, Color::White());
  // A quarter turn takes (x, y) to (-y, x), so the unrotated corner (-1, -1) lands on (1, -1).
  EXPECT_NEAR(quads[0].corners[0].x, 1, 1e-5);
  EXPECT_NEAR(quads[0].corners[0].y, -1, 1e-5);
}

TEST_F(ParticleQuadTest, ClipRectangleDropsParticlesOutsideIt) {
  ParticleSettings s = Quiet();
  s.direction = 0;
  s.startSpeed = {100, 100};
  s.bursts = {{0, 1}, {0.5f, 1}};
  s.clipRect = Rect{0, -10, 75, 20};
  auto* ps = Make(s);
  Steps(33);  // one particle at x = 100, one at x = 50
  ASSERT_EQ(ps->ParticleCount(), 2u);
  auto quads = ParticleRenderer::BuildQuads(*ps, {0, 0}, Color::White());
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].corners[0].x + 10, 50, 1e-3);
  // The clip rectangle applies after the origin is added: moved up by 100, the particle at x = 50
  // leaves the band from y = -10 to 10 as well.
  EXPECT_TRUE(ParticleRenderer::BuildQuads(*ps, {0, 100}, Color::White()).empty());
}

TEST_F(ParticleQuadTest, RendererDrawsTheSystemOnItsNodeFromThePivot) {
  ParticleSettings s = Quiet();
  s.bursts = {{0, 2}};
  s.startSize = {10, 10};
  s.sprite = "Effects/Star";
  auto* ps = Make(s);
  GameObject* node = ps->GetGameObject();
  node->Rect().SetResolved(Rect{-50, -50, 100, 100}, Rect{300, 400, 100, 100});
  auto* renderer = node->AddComponent<ParticleRenderer>();
  Steps(1);
  auto quads = renderer->Quads();
  ASSERT_EQ(quads.size(), 2u);
  // The resolved world rectangle starts at {300, 400} and its pivot lies 50 further in both
  // directions, at {350, 450}. Half the size of 10 then gives 345 and 445.
  EXPECT_EQ(quads[0].corners[0], (Vec2{345, 445}));
  EXPECT_EQ(renderer->SpriteName(), "Effects/Star");
  EXPECT_FALSE(renderer->HitTest({350, 450}));
  EXPECT_TRUE(GameObject::Create("Empty")->AddComponent<ParticleRenderer>()->Quads().empty());
}

TEST_F(ParticleQuadTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  ParticleSettings s = Quiet();
  s.bursts = {{0, 1}};
  s.space = SimulationSpace::World;
  auto* ps = Make(s);
  ps->Rect().SetResolved(Rect{-50, -50, 100, 100}, Rect{0, 0, 100, 100});
  Steps(1);
  // The node moves 500 to the right after the particle was emitted at its old pivot, {50, 50}. A
  // World system must ignore that move both in the stored position and in the origin handed to
  // BuildQuads.
  ps->Rect().SetResolved(Rect{-50, -50, 100, 100}, Rect{500, 0, 100, 100});
  EXPECT_EQ(ps->Particles()[0].position, (Vec2{50, 50}));
  auto quads = ParticleRenderer::BuildQuads(*ps, ps->EmitterOrigin(), Color::White());
  EXPECT_EQ(quads[0].corners[0], (Vec2{40, 40}));
}

}  // namespace
