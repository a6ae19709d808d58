/*
 * Checks three kinds of singleton: a plain object, a component found or made in the running scene,
 * and a component kept in the persistent scene so that it outlives scene loads. At shutdown the
 * registry ends plain and scene singletons newest first. Small managers declared here record how
 * often they are made or when they end; those records are static, so the tests that read them
 * clear them first.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/PersistentSingleton.h"
#include "core/SceneSingleton.h"
#include "core/Singleton.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

using namespace platform;

namespace coretest {

// made is static and counts constructions across resets, while value belongs to one instance;
// together they tell a new object from the old one.
struct Counter : Singleton<Counter> {
  Counter() { ++made; }
  static inline int made = 0;
  int value = 0;
};

struct PushLogic : SceneSingleton<PushLogic> {};

struct Root : PersistentSingleton<Root> {};

class SingletonTest : public CoreFixture {};

TEST_F(SingletonTest, PlainSingletonIsMadeOnceAndResetByTheRegistry) {
  Counter::made = 0;
  EXPECT_FALSE(Counter::HasInstance());
  Counter::instance().value = 7;
  EXPECT_EQ(&Counter::instance(), &Counter::instance());
  EXPECT_EQ(Counter::made, 1);
  SingletonRegistry::ResetAllForTests();
  EXPECT_FALSE(Counter::HasInstance());
  EXPECT_EQ(Counter::instance().value, 0);
  EXPECT_EQ(Counter::made, 2);
}

TEST_F(SingletonTest, SceneSingletonMakesAnObjectNamedAfterItsType) {
  PushLogic& p = PushLogic::instance();
  ASSERT_NE(p.GetGameObject(), nullptr);
  EXPECT_EQ(p.GetGameObject()->Name(), "coretest::PushLogic");
  EXPECT_EQ(p.GetGameObject()->GetScene(), SceneManager::ActiveScene());
  EXPECT_EQ(&PushLogic::instance(), &p);
}

TEST_F(SingletonTest, SceneSingletonFindsAnActiveEnabledOneAndSkipsOthers) {
  // An inactive object and a disabled component come first, so a lookup that took the first
  // PushLogic would return the wrong one.
  GameObject* off = GameObject::Create("Off");
  off->AddComponent<PushLogic>();
  off->SetActive(false);
  GameObject::Create("Disabled")->AddComponent<PushLogic>()->SetEnabled(false);
  PushLogic* live = GameObject::Create("Live")->AddComponent<PushLogic>();
  EXPECT_EQ(&PushLogic::instance(), live);
}

TEST_F(SingletonTest, SceneSingletonSlotIsClearedWhenItsObjectIsDestroyed) {
  PushLogic& first = PushLogic::instance();
  GameObject::Destroy(first.GetGameObject());
  Frames(1);
  EXPECT_EQ(PushLogic::Current(), nullptr);
  PushLogic& second = PushLogic::instance();
  // Its address is not compared with the first one's, since the allocator may reuse the memory.
  EXPECT_TRUE(second.IsAlive());
  EXPECT_EQ(PushLogic::Current(), &second);
}

TEST_F(SingletonTest, PersistentSingletonSurvivesSceneLoads) {
  SceneManager::Register("Game", [](Scene&) {});
  GameObject::Create("Placed")->AddComponent<Root>();  // found in the first scene and kept
  // A Weak turns false when its object is gone, so the check after the load can be made without
  // touching freed memory.
  Weak<Root> r(&Root::instance());
  EXPECT_EQ(r->GetGameObject()->Name(), "Placed");
  EXPECT_EQ(r->GetGameObject()->GetScene(), SceneManager::PersistentScene());
  SceneManager::LoadScene("Game");
  Frames(1);
  ASSERT_TRUE(r);
  EXPECT_EQ(&Root::instance(), r.Get());
}

TEST_F(SingletonTest, PersistentSingletonChainsEnabledInstancesNewestFirst) {
  Root* a = GameObject::Create("A")->AddComponent<Root>();
  Root* b = GameObject::Create("B")->AddComponent<Root>();
  Root* c = GameObject::Create("C")->AddComponent<Root>();
  EXPECT_EQ(Root::InstanceCount(), 3);
  EXPECT_EQ(Root::Current(), c);
  // NextInstance leads to the older instance and PrevInstance to the newer: from the current one
  // on, the chain is c, b, a.
  EXPECT_EQ(c->NextInstance(), b);
  EXPECT_EQ(b->PrevInstance(), c);
  EXPECT_EQ(b->NextInstance(), a);
  EXPECT_EQ(a->PrevInstance(), b);
  EXPECT_EQ(a->NextInstance(), nullptr);

  b->SetEnabled(false);  // from the middle: its neighbours join
  EXPECT_EQ(Root::InstanceCount(), 2);
  EXPECT_EQ(Root::Current(), c);
  EXPECT_EQ(c->NextInstance(), a);
  EXPECT_EQ(a->PrevInstance(), c);

  c->SetEnabled(false);  // the current one hands over
  EXPECT_EQ(Root::InstanceCount(), 1);
  EXPECT_EQ(Root::Current(), a);
  EXPECT_EQ(a->PrevInstance(), nullptr);

  // Enabling again puts b at the head as the newest, not back between its former neighbours.
  b->SetEnabled(true);
  EXPECT_EQ(Root::InstanceCount(), 2);
  EXPECT_EQ(Root::Current(), b);
  EXPECT_EQ(b->NextInstance(), a);
  EXPECT_EQ(a->PrevInstance(), b);

  // c needs no Destroy here: it was disabled above and no longer counts.
  GameObject::Destroy(b->GetGameObject());
  GameObject::Destroy(a->GetGameObject());
  Frames(1);
  EXPECT_EQ(Root::InstanceCount(), 0);
  EXPECT_EQ(Root::Current(), nullptr);
}

TEST_F(SingletonTest, PersistentSingletonMadeOnDemandIsCountedAndPersistent) {
  Root& r = Root::instance();
  EXPECT_EQ(r.GetGameObject()->Name(), "coretest::Root");
  EXPECT_EQ(r.GetGameObject()->GetScene(), SceneManager::PersistentScene());
  EXPECT_EQ(Root::InstanceCount(), 1);
}

// [SECTION] The end of a run

// Managers that write into one list as they end; Newer uses Older as it ends.
std::vector<std::string>& Ended() {
  static std::vector<std::string> ended;
  return ended;
}
struct Older : Singleton<Older> {
  ~Older() { Ended().push_back("Older"); }
  int uses = 0;
};
struct Scene_Middle : SceneSingleton<Scene_Middle> {
  void OnDestroy() override {
    Ended().push_back("Middle");
    SceneSingleton::OnDestroy();
  }
};
struct Newer : Singleton<Newer> {
  Newer() { Older::instance(); }  // made inside, so Older is the older one
  ~Newer() {
    ++Older::instance().uses;  // still there: newer managers end first
    Ended().push_back("Newer");
  }
};

TEST_F(SingletonTest, TheShutdownEndsEveryManagerNewestFirstWhileTheOlderOnesStillStand) {
  Ended().clear();
  Newer::instance();
  Scene_Middle& middle = Scene_Middle::instance();
  GameObject* middleObject = middle.GetGameObject();
  // Older is finished inside Newer's constructor and Middle is made last, so the order of creation
  // is Older, Newer, Middle and the order of ending is its reverse.
  SingletonRegistry::ShutdownAll();
  EXPECT_EQ(Ended(), (std::vector<std::string>{"Middle", "Newer", "Older"}));
  EXPECT_TRUE(SingletonRegistry::IsShutDown());
  EXPECT_FALSE(Older::HasInstance());
  EXPECT_FALSE(Newer::HasInstance());
  EXPECT_EQ(Scene_Middle::Current(), nullptr);
  // The scene singleton's component ended; its object is the engine's to end.
  EXPECT_EQ(middleObject->GetComponent<Scene_Middle>(), nullptr);
  EXPECT_EQ(SingletonRegistry::Count(), 0u);
  SingletonRegistry::ResetAllForTests();
  EXPECT_FALSE(SingletonRegistry::IsShutDown());
}

// Contracts that stop a run at the bug.
struct SelfMade : Singleton<SelfMade> {
  // Asks for the instance while it is still being constructed, when there is no finished object to
  // return.
  SelfMade() { SelfMade::instance(); }
};

using SingletonDeathTest = SingletonTest;

// The alias gives this test a suite name ending in DeathTest, and GoogleTest runs such suites
// first.
TEST_F(SingletonDeathTest, BrokenContractsStopTheRunAndSayWhy) {
  if (!IQ_ASSERTS) GTEST_SKIP() << "built with IQ_ASSERTS=OFF";
  // Each EXPECT_DEATH then runs the test binary anew in a child process, so the shutdowns below
  // leave this process's registry as it was.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(SelfMade::instance(), "constructor called its own instance");
  EXPECT_DEATH(
      {
        SingletonRegistry::ShutdownAll();
        Counter::instance();
      },
      "singleton made during the shutdown");
  EXPECT_DEATH(
      {
        SingletonRegistry::ShutdownAll();
        PushLogic::instance();
      },
      "scene singleton made during the shutdown");
  // DestroyImmediate ends the object before the next statement; a raw pointer would dangle, while
  // the Weak notices and stops the run.
  EXPECT_DEATH(
      {
        Weak<GameObject> gone(GameObject::Create("Gone"));
        Engine::Instance().DestroyImmediate(gone.Get());
        (void)gone->Name();
      },
      "dereferencing a Weak whose object is gone");
}

}  // namespace coretest
