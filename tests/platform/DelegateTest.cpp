/*
 * Checks when two delegates count as equal, what an empty one returns, and that one bound to a
 * destroyed component falls silent. Equality comes from target and method, from target and key,
 * or, for a plain lambda, from being a copy of the same delegate.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/Delegate.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

struct Target {
  int hits = 0;
  void A() { ++hits; }
  // Adds 10 where A adds 1, so the sum tells which method ran.
  void B() { hits += 10; }
};
void FreeA() {}
void FreeB() {}

TEST(DelegateTest, IdentityIsTargetAndMethod) {
  Target t1, t2;
  using D = Delegate<void()>;
  EXPECT_EQ(D(&t1, &Target::A), D(&t1, &Target::A));
  EXPECT_NE(D(&t1, &Target::A), D(&t1, &Target::B));
  EXPECT_NE(D(&t1, &Target::A), D(&t2, &Target::A));
  EXPECT_EQ(D(&FreeA), D(&FreeA));
  EXPECT_NE(D(&FreeA), D(&FreeB));
  EXPECT_EQ(D::Keyed(&t1, "retry", [] {}), D::Keyed(&t1, "retry", [] {}));
  EXPECT_NE(D::Keyed(&t1, "retry", [] {}), D::Keyed(&t2, "retry", [] {}));
  D lambda([] {});
  D copy = lambda;
  EXPECT_EQ(lambda, copy);
  EXPECT_NE(lambda, D([] {}));
  std::unordered_set<D, D::Hasher> set{D(&t1, &Target::A), D(&t1, &Target::A), D(&t1, &Target::B)};
  // Equal delegates must also hash alike, or the duplicate would stay as a third entry.
  EXPECT_EQ(set.size(), 2u);
}

TEST(DelegateTest, InvokesAndReturnsDefaultWhenEmpty) {
  Target t;
  Delegate<void()> d(&t, &Target::B);
  d();
  EXPECT_EQ(t.hits, 10);
  Delegate<int(int)> empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty(3), 0);
}

class DelegateLifetimeTest : public iqtest::EngineFixture {};

struct Screen : Component {
  int hits = 0;
  void OnEvent() { ++hits; }
};

TEST_F(DelegateLifetimeTest, BoundToADestroyedComponentDoesNothing) {
  auto* s = GameObject::Create("S")->AddComponent<Screen>();
  Delegate<void()> d(s, &Screen::OnEvent);
  d();
  EXPECT_EQ(s->hits, 1);
  GameObject::Destroy(s->GetGameObject());
  // The frame lets the destruction take effect before the delegate is asked.
  Frames(1);
  EXPECT_FALSE(d.IsValid());
  d();  // must not touch freed memory (ASan run checks this)
}

}  // namespace
