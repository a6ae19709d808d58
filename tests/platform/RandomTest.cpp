/*
 * Checks the seeded generator through an instance stream and through the static game-wide source:
 * a seed fixes the sequence, and ranges include their lower bound but not their upper one.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

using platform::Random;
using platform::RandomStream;

namespace {

TEST(RandomTest, TheStreamIsTheStandardGeneratorSoASeedReplaysEverywhere) {
  RandomStream r(5489u);
  EXPECT_EQ(r.NextUInt(), 3499211612u);  // first output of mt19937 with its default seed
}

TEST(RandomTest, ReseedingTheGameSourceReplaysItsSequence) {
  Random::Seed(99);
  std::vector<float> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(-5.0f, 5.0f));
  Random::Seed(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(-5.0f, 5.0f), first[i]);
  EXPECT_EQ(Random::CurrentSeed(), 99u);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  RandomStream r(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = r.Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LT(f, 2.5f);
    const float u = r.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
  // With 3 excluded, the five possible values are -2, -1, 0, 1 and 2, and 2000 draws must meet
  // them all.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(4, 4), 4);
  // An empty or reversed range yields its first argument.
  EXPECT_EQ(r.Range(7, 2), 7);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
