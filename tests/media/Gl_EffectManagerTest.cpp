/*
 * Plays effects from table rows and from templates built in code, and follows each from its start
 * to its return to the pool. PlayEffect puts a copy into the manager's running list; each manager
 * pass counts down its timer and updates its place on the canvas, until the life runs out or the
 * effect is removed. The tests drive time with Step, which runs a frame and then the manager's
 * pass, so a count of steps is a count of timer updates. Returned copies are reused, so a pointer
 * may come back from a later play.
 */
#include "media/Gl_EffectManager.h"

#include <string>
#include <vector>

#include "media/CanvasPlacement.h"
#include "media/MediaFixture.h"
#include "platform/ui/Canvas.h"

namespace mediatest {
namespace {

using platform::GameObject;
using platform::ParticleSettings;
using platform::ParticleSystem;
using platform::Vec2;

class Gl_EffectManagerTest : public MediaFixture {
protected:
  static Gl_EffectManager& Effects() { return Gl_EffectManager::instance(); }
  // Compares addresses in the manager's running list. A returned copy still exists in the pool, so
  // its pointer stays usable, but it is no longer in this list.
  static bool Running(const GL_ObjectBase* effect) {
    for (GL_ObjectBase* e : Effects().LifeEffects())
      if (e == effect) return true;
    return false;
  }
  // A template with one particle system per given setting, and a GL_Effect initialised from a
  // row of this life.
  static GL_Effect* MakeTemplate(float life, const std::vector<ParticleSettings>& systems) {
    GameObject* root = GameObject::Create("Tpl");
    for (size_t i = 0; i < systems.size(); ++i)
      GameObject::Create("System" + std::to_string(i), root)->AddComponent<ParticleSystem>(systems[i]);
    root->SetActive(false);  // a template does not run itself
    GL_Effect* effect = root->AddComponent<GL_Effect>();
    TableEffectData row;
    row.Life = life;
    effect->Init(row);
    return effect;
  }
  static ParticleSettings System(float duration, bool loop) {
    ParticleSettings s;
    s.duration = duration;
    s.loop = loop;
    return s;
  }
  // Pooled copies are counted under their template's key, so the number tells how many copies of
  // this one template are waiting for reuse.
  static size_t PooledCopies(GL_Effect* effectTemplate) {
    return Pool().PooledCount(GL_ResourcePool::TemplateKey(*effectTemplate));
  }
};

TEST_F(Gl_EffectManagerTest, ATableEffectPlaysUnderTheManagerAndGoesBackAfterItsLife) {
  GL_Effect* effect = Effects().PlayEffect(1, Vec2{360, 640}, 0);
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->GetGameObject()->Parent(), Effects().GetGameObject());
  EXPECT_TRUE(effect->GetGameObject()->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(effect->Life(), 1.5f);
  for (ParticleSystem* system : effect->ParticleSystems()) EXPECT_TRUE(system->IsPlaying());
  // Row 1 lives 1.5 s: with 0.25 s frames the timer reaches exactly 0 on the sixth pass.
  Step(6, 0.25f);
  // A timer at exactly 0 still counts as running; the seventh pass takes it to -0.25 and gives the
  // effect back. 1.5 and 0.25 are exact in binary, so no rounding blurs the boundary.
  EXPECT_TRUE(Running(effect));
  Step(1, 0.25f);
  EXPECT_FALSE(Running(effect));
  EXPECT_FALSE(effect->GetGameObject()->ActiveSelf());
  EXPECT_EQ(PooledCopies(Effects().GetEffectTemplate(1)), 1u);
  // The particles must be gone as well, or the next play of this copy would start with leftovers.
  for (ParticleSystem* system : effect->ParticleSystems()) EXPECT_EQ(system->ParticleCount(), 0u);

  // The next play of the row reuses the copy.
  EXPECT_EQ(Effects().PlayEffect(1, Vec2{100, 100}, 0), effect);
  // The reused copy had run its timer out, so play has to set it back to the full life.
  EXPECT_FLOAT_EQ(effect->Timer(), 1.5f);
}

TEST_F(Gl_EffectManagerTest, AnEffectGoesBackOnThePassWhereItsTimerRunsOut) {
  struct Case {
    float dt;
    int runningPasses;  // passes after which it still runs; the next one gives it back
  };
  // Life 2: at 0.25 s the timer sits at exactly 0 after 8 passes and goes on the ninth; at
  // 0.3 s it drops below 0 on the seventh.
  const Case cases[] = {{0.25f, 8}, {0.3f, 6}};
  GL_Effect* effectTemplate = MakeTemplate(2, {System(1, false)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    GL_Effect* effect = Effects().PlayEffect(effectTemplate, Vec2{}, 0);
    ASSERT_TRUE(effect);
    Step(c.runningPasses, c.dt);
    EXPECT_TRUE(Running(effect));
    Step(1, c.dt);
    EXPECT_FALSE(Running(effect));
  }
}

TEST_F(Gl_EffectManagerTest, ALoopingTableEffectRunsUntilRemoved) {
  GL_Effect* glow = Effects().PlayEffect(3, Vec2{360, 640}, 0);
  ASSERT_TRUE(glow);
  // An exact comparison, since kEndless is a marker value and not a measured time.
  EXPECT_EQ(glow->Life(), GL_Effect::kEndless);
  for (ParticleSystem* system : glow->ParticleSystems()) EXPECT_TRUE(system->Settings().loop);
  Step(400);  // ten seconds
  EXPECT_TRUE(Running(glow));
  EXPECT_TRUE(glow->ParticleSystems().front()->IsPlaying());
  Effects().RemoveEffect(glow);
  EXPECT_FALSE(Running(glow));
  EXPECT_FALSE(glow->GetGameObject()->ActiveSelf());
}

// With a life of 0 in the row, the life comes from the one-shot systems ahead of the first looping
// one. Durations are not added up: 0.5 and 0.8 give 0.8, not 1.3. A 2 s one-shot behind a looping
// system does not count, and with no leading one-shot the effect is endless.
TEST_F(Gl_EffectManagerTest, ALifeOfZeroTakesTheLeadingOneShotSystems) {
  struct Case {
    const char* name;
    std::vector<ParticleSettings> systems;
    // The life expected on the played copy; the template itself is given 0 in each case.
    float life;
  };
  const Case cases[] = {
      {"two one-shots", {System(0.5f, false), System(0.8f, false)}, 0.8f},
      {"stops at the first looping one", {System(0.5f, false), System(3, true), System(2, false)}, 0.5f},
      {"looping first", {System(3, true), System(2, false)}, GL_Effect::kEndless},
      {"no systems", {}, GL_Effect::kEndless},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GL_Effect* effect = Effects().PlayEffect(MakeTemplate(0, c.systems), Vec2{}, 0);
    ASSERT_TRUE(effect);
    EXPECT_FLOAT_EQ(effect->Life(), c.life);
  }
}

TEST_F(Gl_EffectManagerTest, RemoveAllEffectGivesBackEveryRunningEffect) {
  Effects().RemoveAllEffect();  // nothing running: nothing happens
  EXPECT_TRUE(Effects().LifeEffects().empty());
  GL_Effect* a = Effects().PlayEffect(1, Vec2{}, 0);
  GL_Effect* b = Effects().PlayEffect(2, Vec2{}, 0);
  // Row 3 loops without end, so the clearing has to take effects that would not leave by their
  // timer.
  GL_Effect* c = Effects().PlayEffect(3, Vec2{}, 0);
  ASSERT_TRUE(a && b && c);
  Effects().RemoveAllEffect();
  EXPECT_TRUE(Effects().LifeEffects().empty());
  // The copies are still read after removal, which works because they go back to the pool and are
  // not destroyed.
  for (GL_Effect* e : {a, b, c}) EXPECT_FALSE(e->IsActivate());
  // Null is accepted and ignored, so a caller need not check its pointer first.
  Effects().RemoveEffect(nullptr);
}

TEST_F(Gl_EffectManagerTest, AMissingTemplatePlaysNothing) {
  EXPECT_EQ(Effects().PlayEffect(99, Vec2{}, 0), nullptr);
  // The cast gives the null a type, so that the overload taking a template is chosen.
  EXPECT_EQ(Effects().PlayEffect(static_cast<GL_Effect*>(nullptr), nullptr, Vec2{}, true), nullptr);
  EXPECT_EQ(Effects().PlayEffectAnimator(nullptr, nullptr, Vec2{}), nullptr);
  EXPECT_TRUE(Effects().LifeEffects().empty());
}

TEST_F(Gl_EffectManagerTest, AnEffectFollowsItsParentOnTheCanvas) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<platform::Canvas>();
  GameObject* icon = GameObject::Create("Icon", canvas);
  // Measured from the canvas centre at (360, 640), so the icon's pivot lands at (160, 940), as
  // checked below.
  icon->Rect().SetAnchoredPosition({-200, 300});
  icon->Rect().SetLocalRotation(30);
  Frames(1);  // lay the canvas out

  // Three ways to tie an effect to the icon. With true it takes the icon's position and rotation,
  // with false the position but not the rotation, and PlayEffectP makes it a child of the icon, so
  // it inherits both.
  GL_Effect* follows = Effects().PlayEffect(1, icon, Vec2{0, 0}, true);
  GL_Effect* keepsUp = Effects().PlayEffect(1, icon, Vec2{0, 0}, false);
  GL_Effect* inside = Effects().PlayEffectP(1, icon, Vec2{0, 0});
  ASSERT_TRUE(follows && keepsUp && inside);
  EXPECT_EQ(inside->GetGameObject()->Parent(), icon);
  Step(1);
  const Vec2 at = CanvasPlacement::PivotOf(icon);
  EXPECT_NEAR(at.x, 360 - 200, 1e-3);
  EXPECT_NEAR(at.y, 640 + 300, 1e-3);
  for (GL_Effect* e : {follows, keepsUp, inside}) {
    Vec2 p = CanvasPlacement::PivotOf(e->GetGameObject());
    EXPECT_NEAR(p.x, at.x, 1e-3);
    EXPECT_NEAR(p.y, at.y, 1e-3);
  }
  EXPECT_NEAR(CanvasPlacement::RotationOf(follows->GetGameObject()), 30, 1e-3);
  EXPECT_NEAR(CanvasPlacement::RotationOf(keepsUp->GetGameObject()), 0, 1e-3);
  EXPECT_NEAR(CanvasPlacement::RotationOf(inside->GetGameObject()), 30, 1e-3);

  icon->Rect().SetAnchoredPosition({100, -50});
  // The icon moved after the effect was placed, so the manager's pass has to place it anew: 360 +
  // 100 = 460 and 640 - 50 = 590.
  Step(1);
  Vec2 p = CanvasPlacement::PivotOf(follows->GetGameObject());
  EXPECT_NEAR(p.x, 460, 1e-3);
  EXPECT_NEAR(p.y, 590, 1e-3);
}

TEST_F(Gl_EffectManagerTest, AnEffectWithoutParentStaysWhereItWasPut) {
  GL_Effect* effect = Effects().PlayEffect(2, Vec2{120, 900}, 45);
  ASSERT_TRUE(effect);
  Step(10);
  Vec2 p = CanvasPlacement::PivotOf(effect->GetGameObject());
  EXPECT_NEAR(p.x, 120, 1e-3);
  EXPECT_NEAR(p.y, 900, 1e-3);
  EXPECT_NEAR(CanvasPlacement::RotationOf(effect->GetGameObject()), 45, 1e-3);
}

TEST_F(Gl_EffectManagerTest, TheEffectsEmitParticles) {
  GL_Effect* burst = Effects().PlayEffect(1, Vec2{360, 640}, 0);
  ASSERT_TRUE(burst);
  // Two steps are only 0.05 s, so the particles have to come out right at the start.
  Step(2);
  size_t particles = 0;
  for (ParticleSystem* system : burst->ParticleSystems()) particles += system->ParticleCount();
  EXPECT_GT(particles, 10u);
}

TEST_F(Gl_EffectManagerTest, AnAnimatorEffectPlaysItsClipForItsLength) {
  GameObject* root = GameObject::Create("Pulse");
  // Switched off before the components are added, so the template does not play itself.
  root->SetActive(false);
  auto* animation = root->AddComponent<platform::Animation>();
  platform::AnimationClip clip("Pulse", platform::WrapMode::Once, 0.5f);
  animation->AddClip(clip);
  auto* effectTemplate = root->AddComponent<GL_Effect_Animator>();
  effectTemplate->SetAnimationName("Pulse");

  GL_Effect_Animator* effect = Effects().PlayEffectAnimator(effectTemplate, nullptr, Vec2{10, 10});
  ASSERT_TRUE(effect);
  // No life was set on the template; the 0.5 s are the length of the clip named by
  // SetAnimationName.
  EXPECT_FLOAT_EQ(effect->Life(), 0.5f);
  // The copy has an Animation of its own, and that is the one that must play, not the template's.
  auto* copyAnimation = effect->GetGameObject()->GetComponent<platform::Animation>();
  EXPECT_TRUE(copyAnimation->IsPlaying("Pulse"));
  // 0.5 - 2 * 0.25 = 0, which still runs, as with particle effects; the third pass ends it.
  Step(2, 0.25f);
  EXPECT_TRUE(Running(effect));
  Step(1, 0.25f);
  EXPECT_FALSE(Running(effect));
}

}  // namespace
}  // namespace mediatest
