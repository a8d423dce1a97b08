/*
 * Checks how a keyed curve is evaluated between, at and beyond its keys, and how its keys are
 * added, removed, refused and read from data. Keys are held in time order whatever order they
 * arrive in, and evaluation relies on that. Expected values come from the cubic Hermite formula or
 * from simple shapes such as lines and steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/data/reflection.h"
#include "platform/data/type_registry.h"
#include "platform/motion/animation_curve.h"

namespace platform {
namespace {

TEST(CurveTest, EmptyIsZeroAndOneKeyIsConstant) {
  const AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(-5.0f), 0.0f);
  EXPECT_EQ(empty.Evaluate(3.0f), 0.0f);
  // The fields are time, value, incoming tangent and outgoing tangent; with one key neither
  // tangent has an effect.
  const AnimationCurve single({Keyframe{2.0f, 7.5f, 3.0f, -4.0f}});
  for (float t : {-100.0f, 2.0f, 2.5f, 1e6f}) EXPECT_EQ(single.Evaluate(t), 7.5f) << t;
}

TEST(CurveTest, ClampsToTheEndKeysOutsideTheirSpan) {
  // Steep tangents would carry an extrapolation far away; the clamp ignores them.
  const AnimationCurve curve(
      {Keyframe{1.0f, 2.0f, 50.0f, 50.0f}, Keyframe{3.0f, 6.0f, 50.0f, 50.0f}});
  EXPECT_EQ(curve.Evaluate(0.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(3.0f), 6.0f);
  EXPECT_EQ(curve.Evaluate(1000.0f), 6.0f);
}

TEST(CurveTest, LinearHelperIsAStraightLine) {
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 10.0f, 4.0f, 2.0f);
  // Steps of 0.25 are exact in float, so the loop really reaches the end key at 4.
  for (float t = 0.0f; t <= 4.0f; t += 0.25f)
    EXPECT_NEAR(line.Evaluate(t), 10.0f - 2.0f * t, 1e-5f) << t;
  EXPECT_EQ(line.Evaluate(-1.0f), 10.0f);
  EXPECT_EQ(line.Evaluate(9.0f), 2.0f);
}

TEST(CurveTest, HermiteSegmentMatchesTheCubicOfItsKeysAndTangents) {
  // From (0, 0) leaving with slope 3 to (2, 1) arriving with slope -1: on s = t/2,
  // h(s) = h10*2*3 + h01*1 + h11*2*(-1).
  const AnimationCurve curve({Keyframe{0.0f, 0.0f, 0.0f, 3.0f}, Keyframe{2.0f, 1.0f, -1.0f, 0.0f}});
  // At t = 1, s is 0.5, so h10 = 0.125, h01 = 0.5 and h11 = -0.125, giving 0.75 + 0.5 + 0.25 =
  // 1.5.
  for (float t : {0.3f, 0.5f, 1.0f, 1.7f}) {
    const float s = t / 2.0f;
    const float h10 = s * s * s - 2 * s * s + s, h01 = -2 * s * s * s + 3 * s * s,
                h11 = s * s * s - s * s;
    EXPECT_NEAR(curve.Evaluate(t), h10 * 6.0f + h01 - 2.0f * h11, 1e-5f) << t;
  }
  // The tangents are slopes per second: the numerical slope at each key matches.
  const float h = 1e-3f;
  // A one-sided difference is slightly off because the curve bends: the second derivative here is
  // -3.5, so the error is about 0.00175, well inside the tolerance.
  EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0.0f)) / h, 3.0f, 0.01f);
  EXPECT_NEAR((curve.Evaluate(2.0f) - curve.Evaluate(2.0f - h)) / h, -1.0f, 0.01f);
}

TEST(CurveTest, PassesThroughEveryKeyWithUnevenSpacing) {
  AnimationCurve curve;
  curve.AddKey(Keyframe{5.0f, -1.0f, 2.0f, 2.0f});
  curve.AddKey(Keyframe{0.0f, 1.0f, 0.0f, 0.0f});  // out of order: sorted in
  // The segments are 0.1 and 4.9 long, so a tangent not scaled by its own segment's length would
  // show up between keys, while the keys themselves must still be hit.
  curve.AddKey(Keyframe{0.1f, 4.0f, -8.0f, -8.0f});
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Keys()[0].time, 0.0f);
  EXPECT_EQ(curve.Keys()[2].time, 5.0f);
  for (const Keyframe& k : curve.Keys())
    EXPECT_NEAR(curve.Evaluate(k.time), k.value, 1e-6f) << k.time;
}

TEST(CurveTest, InfiniteTangentHoldsTheValueAsAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  // The infinite outgoing tangent would turn the cubic into infinities or NaN, so the segment has
  // to be treated as a hold until the next key's time.
  const AnimationCurve steps({Keyframe{0.0f, 1.0f, 0.0f, inf}, Keyframe{1.0f, 5.0f, 0.0f, 0.0f}});
  EXPECT_EQ(steps.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(steps.Evaluate(1.0f), 5.0f);
}

TEST(CurveTest, KeysAtTheSameTimeJumpToTheLaterOne) {
  // The two keys at time 1 enclose a segment of zero length, which must not be divided by; the
  // value nears 2 from the left and is 8 from time 1 on.
  const AnimationCurve jump({Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Keyframe{1.0f, 2.0f, 0.0f, 0.0f},
                             Keyframe{1.0f, 8.0f, 0.0f, 0.0f}, Keyframe{2.0f, 8.0f, 0.0f, 0.0f}});
  EXPECT_NEAR(jump.Evaluate(0.999f), 2.0f, 1e-3f);
  EXPECT_EQ(jump.Evaluate(1.0f), 8.0f);
  EXPECT_EQ(jump.Evaluate(1.5f), 8.0f);
}

TEST(CurveDeathTest, NonFiniteKeysAndBadIndicesAreProgrammingErrors) {
  AnimationCurve curve;
  // Each death statement runs in a child process, so the curve here stays empty, which is why the
  // removal below reports 0 of 0 keys.
  EXPECT_DEATH(curve.AddKey(std::nanf(""), 1.0f), "give AnimationCurve::AddKey a finite time");
  EXPECT_DEATH(curve.AddKey(0.0f, std::numeric_limits<float>::infinity()),
               "give AnimationCurve::AddKey a finite time and value");
  EXPECT_DEATH(AnimationCurve({Keyframe{NAN, 0.0f, 0.0f, 0.0f}}), "finite time and value");
  EXPECT_DEATH(curve.RemoveKey(0), "an index below Length\\(\\) \\(0 of 0 keys\\)");
  curve.AddKey(0.0f, 1.0f);
  curve.RemoveKey(0);
  EXPECT_TRUE(curve.IsEmpty());
}

TEST(CurveTest, ReadsFromDataInAnyKeyOrderAndWritesBack) {
  TypeRegistry registry;
  AnimationCurve curve;
  ASSERT_TRUE(FromJsonText(
      R"({"keys": [{"time": 2, "value": 4}, {"time": 0, "value": 1, "outTangent": 1.5}]})", curve,
      registry, "curve"));
  ASSERT_EQ(curve.Length(), 2);
  // The key at time 0 was given second but comes first, and its missing incoming tangent reads as
  // 0.
  EXPECT_EQ(curve.Keys()[0], (Keyframe{0.0f, 1.0f, 0.0f, 1.5f}));
  EXPECT_EQ(curve.Evaluate(5.0f), 4.0f);

  AnimationCurve copy;
  ASSERT_TRUE(FromJsonText(ToJsonText(curve), copy, registry, "copy"));
  EXPECT_EQ(copy, curve);
}

}  // namespace
}  // namespace platform
