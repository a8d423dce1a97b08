/*
 * Checks random draws, clamping and loading from data for the range types. The drawing tests seed
 * the shared generator first, so their samples repeat from run to run. Bounds are asserted over
 * many draws, not on single values.
 */
#include "utilities/range.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "platform/data/reflection.h"
#include "platform/data/type_registry.h"

namespace Rodizirezar::Core {
namespace {

TEST(RangeTest, IntNeverDrawsItsMaximumAndFloatMayReachIt) {
  platform::Random::InitState(7);
  RangeInt ints(2, 5);
  std::set<int> seen;
  // With 500 draws over three values, a missing one is practically impossible, so the set shows
  // both that 5 is excluded and that 2 is included.
  for (int i = 0; i < 500; ++i) seen.insert(ints.GetRandom());
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));

  RangeFloat floats(2.0f, 5.0f);
  // Both start beyond the opposite end, so the first draw replaces them.
  float highest = 0.0f, lowest = 10.0f;
  for (int i = 0; i < 20000; ++i) {
    const float f = floats.GetRandom();
    highest = std::max(highest, f);
    lowest = std::min(lowest, f);
  }
  EXPECT_LE(highest, 5.0f);
  EXPECT_GE(lowest, 2.0f);
  EXPECT_GT(highest, 4.99f);
  // Equal ends give that value, though the maximum is otherwise excluded.
  EXPECT_EQ(RangeInt(3, 3).GetRandom(), 3);
}

TEST(RangeTest, ClampHoldsTheValueInsideEvenWhenTheEndsAreSwapped) {
  struct Case {
    float min, max, value, expected;
  };
  // With ends 5 and 2, 7 still clamps to 5, the larger end.
  for (const Case& c : {Case{2, 5, 7, 5}, Case{2, 5, 1, 2}, Case{2, 5, 3, 3}, Case{5, 2, 7, 5},
                        Case{5, 2, 1, 2}, Case{5, 2, 3, 3}}) {
    EXPECT_EQ(RangeFloat(c.min, c.max).Clamp(c.value), c.expected)
        << c.min << ".." << c.max << " clamping " << c.value;
  }
}

TEST(RangeTest, VectorsDrawEachAxisInsideItsRangeOrOnePointOnTheLine) {
  platform::Random::InitState(3);
  RangeVector3 box({-1, 0, 10}, {1, 0, 20});
  RangeVector3 line({0, 0, 0}, {2, 4, 6});
  RangeVector2 flat({0, 5}, {1, 6});
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 p = box.GetRandom();
    EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y == 0 && p.z >= 10 && p.z <= 20);
    const glm::vec3 q = line.GetRandomPointOnLine();
    // One fraction t drives all axes: (2t, 4t, 6t), hence y = 2x and z = 3x.
    EXPECT_NEAR(q.y, 2 * q.x, 1e-5);
    EXPECT_NEAR(q.z, 3 * q.x, 1e-5);
    const glm::vec2 r = flat.GetRandomPointOnLine();
    EXPECT_NEAR(r.y - 5, r.x, 1e-5);
    const glm::vec2 s = flat.GetRandom();
    EXPECT_TRUE(s.x >= 0 && s.x <= 1 && s.y >= 5 && s.y <= 6);
  }
}

TEST(RangeTest, ReadsFromDataByItsFieldNames) {
  platform::TypeRegistry registry;
  RangeVector3 range;
  ASSERT_TRUE(
      platform::FromJsonText(R"({"Min": [1, 2, 3], "Max": [4, 5, 6]})", range, registry, "range"));
  EXPECT_EQ(range.Min, glm::vec3(1, 2, 3));
  EXPECT_EQ(range.Max, glm::vec3(4, 5, 6));
}

}  // namespace
}  // namespace Rodizirezar::Core
