/*
 * Checks the static random generator for repeatable sequences, saved and restored state, range
 * limits and evenness of spread. The generator's state is shared between calls, so tests that
 * depend on a sequence or on statistics seed it first, which keeps their outcome the same from run
 * to run. The statistical checks draw thousands of samples and compare shares or extremes with
 * loose tolerances.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

// A mix of every kind of draw, so that each advances the same generator.
std::vector<float> Draws(int count) {
  std::vector<float> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    out.push_back(Random::Range(-1.0f, 1.0f));
    const glm::vec2 p = Random::InsideUnitCircle();
    out.push_back(p.x);
    out.push_back(p.y);
  }
  return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  Random::InitState(42);
  const auto first = Draws(50);
  Random::InitState(42);
  EXPECT_EQ(Draws(50), first);
  Random::InitState(43);
  EXPECT_NE(Draws(50), first);
  Random::InitState(0);  // a zero seed still gives a working generator
  const auto zero = Draws(50);
  EXPECT_NE(std::set<float>(zero.begin(), zero.end()).size(), 1u);
}

TEST(RandomTest, RestoredStateContinuesTheSequence) {
  Random::InitState(7);
  Draws(5);
  const Random::State saved = Random::GetState();
  const auto continued = Draws(20);
  // Moves the generator further past the saved point, so the match below has to come from
  // SetState.
  Draws(3);
  Random::SetState(saved);
  EXPECT_EQ(Draws(20), continued);
}

struct IntRangeCase {
  int min;
  int max;
};

void PrintTo(const IntRangeCase& c, std::ostream* os) {
  *os << "[" << c.min << ", " << c.max << ")";
}

class IntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRangeTest, StaysInRangeWithTheMaximumExcluded) {
  const auto [min, max] = GetParam();
  Random::InitState(11);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int value = Random::Range(min, max);
    ASSERT_GE(value, min);
    ASSERT_LT(value, max);
    seen.insert(value);
  }
  // Widened before subtracting, because INT_MAX - INT_MIN is 4294967295 and would overflow an int.
  const long long span = static_cast<long long>(max) - min;
  // Full coverage is demanded of small spans only: for [-3, 2) the 5000 draws must hit all 5
  // values, while the whole int range could never be covered.
  if (span <= 16) {
    EXPECT_EQ(static_cast<long long>(seen.size()), span);  // every value turns up
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRangeTest,
                         ::testing::Values(IntRangeCase{0, 3}, IntRangeCase{-3, 2},
                                           IntRangeCase{10, 11}, IntRangeCase{-7, -1},
                                           IntRangeCase{INT_MIN, INT_MAX},
                                           IntRangeCase{INT_MIN, INT_MIN + 2},
                                           IntRangeCase{INT_MAX - 2, INT_MAX}));

TEST(RandomTest, EmptyIntRangeGivesItsMinimum) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Reversed bounds count as empty too, and the first argument comes back even though it is the
  // larger one.
  EXPECT_EQ(Random::Range(5, 3), 5);
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, FloatsStayInTheirInclusiveRange) {
  Random::InitState(3);
  float low = 1.0f;
  float high = 0.0f;
  for (int i = 0; i < 5000; ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    low = std::min(low, value);
    high = std::max(high, value);
    const float ranged = Random::Range(-2.5f, 4.0f);
    ASSERT_GE(ranged, -2.5f);
    ASSERT_LE(ranged, 4.0f);
  }
  EXPECT_LT(low, 0.01f);  // the range is covered, not a corner of it
  EXPECT_GT(high, 0.99f);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, InsideUnitCircleIsWithinRadiusOneAndEvenlySpread) {
  Random::InitState(5);
  constexpr int kSamples = 20000;
  int innerHalf = 0;
  int quadrants[4] = {};
  for (int i = 0; i < kSamples; ++i) {
    const glm::vec2 p = Random::InsideUnitCircle();
    const float radius = std::sqrt(p.x * p.x + p.y * p.y);
    // The small allowance absorbs float rounding in the squares and the root for points close to
    // the rim.
    ASSERT_LE(radius, 1.0f + 1e-6f) << "sample " << i;
    // Picking the radius itself uniformly would put about half of the points here instead of a
    // quarter, far outside the 0.02 tolerance.
    if (radius < 0.5f) ++innerHalf;
    // The two signs form an index from 0 to 3: (-0.3, 0.4) adds 0 for x and 2 for y, so it counts
    // in slot 2.
    ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
  }
  // Uniform over the area: a quarter of the points lie within half the radius.
  EXPECT_NEAR(static_cast<double>(innerHalf) / kSamples, 0.25, 0.02);
  for (int count : quadrants) EXPECT_NEAR(static_cast<double>(count) / kSamples, 0.25, 0.02);
}

}  // namespace
}  // namespace platform
