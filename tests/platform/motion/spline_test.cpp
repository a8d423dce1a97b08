#include "platform/motion/spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

namespace platform {
namespace {

using Points = std::vector<glm::vec3>;

void ExpectPointNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A road in the xz plane with bends and very uneven spacing: short hops next to long runs are
// where a curve parameter differs most from distance (there a step of the parameter covers
// nearly twenty times more road on one segment than on its neighbour).
Points WindingRoad() {
  return {{0, 0, 0},  {0.5f, 0, 0.2f},  {10, 0, 0}, {12, 0, 8},
          {4, 0, 14}, {3.6f, 0, 14.2f}, {-6, 0, 20}};
}

class SplinePathShapes : public ::testing::TestWithParam<SplineInterpolation> {};
INSTANTIATE_TEST_SUITE_P(SplineShapes, SplinePathShapes,
                         ::testing::Values(SplineInterpolation::CatmullRom,
                                           SplineInterpolation::Linear));

TEST_P(SplinePathShapes, EqualDistanceStepsAreEqualStepsAlongTheCurve) {
  const SplinePath path(WindingRoad(), GetParam());
  const int steps = 2000;
  const float step = path.Length() / steps;
  const std::vector<float>& corners = path.ControlPointDistances();
  for (int i = 0; i < steps; ++i) {
    const float from = step * i, to = step * (i + 1);
    // Across a corner of the linear path a chord cuts the corner.
    const bool overCorner =
        std::any_of(corners.begin(), corners.end(), [&](float d) { return d > from && d < to; });
    if (GetParam() == SplineInterpolation::Linear && overCorner) continue;
    // Bends here are gentle enough that a chord this short is its arc to within 1e-3.
    EXPECT_NEAR(glm::distance(path.PositionAtDistance(from), path.PositionAtDistance(to)), step,
                step * 1e-3f)
        << "at " << from;
  }
  // The arc between two points is at least their straight distance.
  const Points& p = path.ControlPoints();
  for (int i = 0; i + 1 < path.ControlPointCount(); ++i)
    EXPECT_GE(path.DistanceOfControlPoint(i + 1) - path.DistanceOfControlPoint(i),
              glm::distance(p[i], p[i + 1]) - 1e-4f);
}

TEST_P(SplinePathShapes, PassesThroughItsControlPointsAndFindsThem) {
  const SplinePath path(WindingRoad(), GetParam());
  EXPECT_EQ(path.DistanceOfControlPoint(0), 0.0f);
  EXPECT_EQ(path.DistanceOfControlPoint(path.ControlPointCount() - 1), path.Length());
  for (int i = 0; i < path.ControlPointCount(); ++i) {
    SCOPED_TRACE(i);
    const float d = path.DistanceOfControlPoint(i);
    if (i > 0) {
      EXPECT_GT(d, path.DistanceOfControlPoint(i - 1));
    }
    ExpectPointNear(path.PositionAtDistance(d), path.ControlPoints()[i], 1e-4f);
    EXPECT_NEAR(path.ClosestDistance(path.ControlPoints()[i]), d, 1e-3f);
  }
}

TEST_P(SplinePathShapes, TangentIsTheUnitDirectionOfTravel) {
  const SplinePath path(WindingRoad(), GetParam());
  const float h = 1e-2f;
  for (float d = 0.37f; d < path.Length() - h; d += 1.9f) {
    SCOPED_TRACE(d);
    const glm::vec3 tangent = path.TangentAtDistance(d);
    EXPECT_NEAR(glm::length(tangent), 1.0f, 1e-5f);
    const glm::vec3 ahead = path.PositionAtDistance(d + h) - path.PositionAtDistance(d);
    EXPECT_GT(glm::dot(glm::normalize(ahead), tangent), 0.999f);
  }
}

TEST_P(SplinePathShapes, ClosestDistanceOfPointsBesideThePath) {
  const SplinePath path(WindingRoad(), GetParam());
  // Lifted straight up from a flat path, a point's nearest path point is where it was lifted from.
  for (float d = 0.0f; d <= path.Length(); d += 0.83f) {
    SCOPED_TRACE(d);
    EXPECT_NEAR(path.ClosestDistance(path.PositionAtDistance(d) + glm::vec3(0, 0.3f, 0)), d, 2e-3f);
  }
  // Beyond the ends: the ends.
  EXPECT_EQ(path.ClosestDistance({-3, 0, -30}), 0.0f);
  EXPECT_EQ(path.ClosestDistance({-30, 0, 35}), path.Length());
}

TEST(SplinePathTest, CentripetalCurveMakesNoLoopBetweenClosePoints) {
  // Uniform Catmull-Rom loops back between the two close middle points (its tangent there turns
  // to -x); the centripetal curve keeps heading along +x.
  const SplinePath path({{0, 0, 0}, {1, 0, 1}, {1.1f, 0, 1}, {2, 0, 0}});
  const float a = path.DistanceOfControlPoint(1), b = path.DistanceOfControlPoint(2);
  EXPECT_LT(b - a, 0.12f);
  for (float d = a; d <= b; d += (b - a) / 50)
    EXPECT_GT(glm::dot(path.TangentAtDistance(d), glm::vec3(1, 0, 0)), 0.5f) << "at " << d;
}

TEST(SplinePathTest, LinearCornerTakesTheSegmentLeavingIt) {
  const SplinePath path({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, SplineInterpolation::Linear);
  EXPECT_FLOAT_EQ(path.Length(), 7.0f);
  ExpectPointNear(path.PositionAtDistance(5.0f), {3, 2, 0}, 1e-6f);
  ExpectPointNear(path.TangentAtDistance(3.0f), {0, 1, 0}, 1e-6f);
  ExpectPointNear(path.TangentAtDistance(7.0f), {0, 1, 0}, 1e-6f);
  ExpectPointNear(path.TangentAtDistance(0.0f), {1, 0, 0}, 1e-6f);
}

TEST(SplinePathTest, FewAndRepeatedPoints) {
  struct Case {
    const char* name;
    Points points;
    float length;
    glm::vec3 start, middle;
  };
  const Case cases[] = {
      {"empty", {}, 0.0f, {0, 0, 0}, {0, 0, 0}},
      {"one point", {{1, 2, 3}}, 0.0f, {1, 2, 3}, {1, 2, 3}},
      {"one point repeated", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, 0.0f, {1, 2, 3}, {1, 2, 3}},
      {"two points", {{1, 0, 0}, {1, 0, 8}}, 8.0f, {1, 0, 0}, {1, 0, 4}},
      {"two points, end repeated", {{1, 0, 0}, {1, 0, 8}, {1, 0, 8}}, 8.0f, {1, 0, 0}, {1, 0, 4}},
  };
  for (const Case& c : cases) {
    for (SplineInterpolation shape :
         {SplineInterpolation::CatmullRom, SplineInterpolation::Linear}) {
      SCOPED_TRACE(c.name);
      const SplinePath path(c.points, shape);
      EXPECT_FLOAT_EQ(path.Length(), c.length);
      ExpectPointNear(path.PositionAtDistance(-1.0f), c.start, 1e-6f);
      ExpectPointNear(path.PositionAtDistance(c.length / 2), c.middle, 1e-5f);
      ExpectPointNear(path.PositionAtDistance(1e6f), c.points.empty() ? glm::vec3(0) : c.points.back(),
                 1e-5f);
      // The two-point cases run along +z, which is also the tangent of a path with no length.
      ExpectPointNear(path.TangentAtDistance(c.length / 2), {0, 0, 1}, 1e-6f);
      EXPECT_NEAR(path.ClosestDistance({1, 5, 2}), c.length > 0 ? 2.0f : 0.0f, 1e-5f);
      for (int i = 0; i < path.ControlPointCount(); ++i)
        EXPECT_FLOAT_EQ(path.DistanceOfControlPoint(i), i == 0 ? 0.0f : c.length);
    }
  }
}

TEST(SplinePathTest, RepeatedPointInTheMiddleSharesItsDistance) {
  const SplinePath path({{0, 0, 0}, {5, 0, 1}, {5, 0, 1}, {10, 0, 0}});
  EXPECT_EQ(path.DistanceOfControlPoint(1), path.DistanceOfControlPoint(2));
  ExpectPointNear(path.PositionAtDistance(path.DistanceOfControlPoint(2)), {5, 0, 1}, 1e-5f);
  EXPECT_FALSE(std::isnan(path.TangentAtDistance(path.DistanceOfControlPoint(1)).x));
}

TEST(SplinePathDeathTest, NonFiniteInputAndBadIndicesAreProgrammingErrors) {
  EXPECT_DEATH(SplinePath({{0, 0, 0}, {1, NAN, 0}}), "finite control points \\(point 1 is");
  const SplinePath path({{0, 0, 0}, {1, 0, 0}});
  EXPECT_DEATH(path.PositionAtDistance(NAN), "PositionAtDistance a distance that is a number");
  EXPECT_DEATH(path.DistanceOfControlPoint(2),
               "an index below ControlPointCount\\(\\) \\(2 of 2\\)");
}

}  // namespace
}  // namespace platform
