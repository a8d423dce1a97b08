/*
 * Checks a set of small, independent helpers: launch arcs, vector projections and directions,
 * splitting and blending, layer masks, and the walk along a field path. Most tests call a function
 * with plain values and compare the result, with weight on the inputs that have no sensible
 * answer, such as an arc that cannot exist or a layer outside the mask. The layer tests also need
 * a scene object, and the path test uses three small nested types defined just for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "support/engine_fixture.h"
#include "utilities/collection_extensions.h"
#include "utilities/color_extensions.h"
#include "utilities/kinematic_equations.h"
#include "utilities/layer_mask_extensions.h"
#include "utilities/math_util.h"
#include "utilities/type_extensions.h"

namespace Rodizirezar::Core {
namespace {

TEST(KinematicEquationsTest, ALaunchReachesItsTargetOverTheApex) {
  // Rising 2 units against a gravity of -10 needs an upward speed of sqrt(2 * 10 * 2) = 6.325 and
  // takes sqrt(0.4) = 0.632 s. The fall back to the same height takes as long, 1.265 s in all, so
  // covering 4 units needs 4 / 1.265 = 3.162 along x.
  const auto launch = KinematicEquations::CalculateLaunchData({0, 0, 0}, {4, 0, 0}, 2, -10);
  ASSERT_TRUE(launch);
  EXPECT_NEAR(launch->TimeToTarget, 2 * std::sqrt(0.4f), 1e-4);
  EXPECT_NEAR(launch->InitialVelocity.x, 3.162f, 1e-3);
  EXPECT_NEAR(launch->InitialVelocity.y, 6.325f, 1e-3);
  EXPECT_EQ(launch->InitialVelocity.z, 0.0f);
  // With 4 points, index i lies at (i + 1) / 4 of the flight: the start is not among them, index 1
  // is halfway and the last is the target.
  const auto path = KinematicEquations::DrawPath(*launch, {0, 0, 0}, -10, 4);
  ASSERT_EQ(path.size(), 4u);
  EXPECT_NEAR(path.back().x, 4.0f, 1e-4);
  EXPECT_NEAR(path.back().y, 0.0f, 1e-4);
  EXPECT_NEAR(path[1].y, 2.0f, 1e-4) << "halfway is the apex";
  EXPECT_TRUE(KinematicEquations::DrawPath(*launch, {0, 0, 0}, -10, 0).empty());
  EXPECT_EQ(launch->ToString(), "Initial velocity: (3.16, 6.32, 0.00) Time: 1.26491");
}

TEST(KinematicEquationsTest, ImpossibleArcsGiveNoLaunchInsteadOfNotANumber) {
  struct Case {
    float height, gravity, destinationY;
  };
  // The cases are gravity that pulls up or is zero, an apex not above the start, a target level
  // with or above the apex, and a height that is not a number. A target exactly at the apex, y 2
  // with height 2, is refused as well.
  for (const Case& c : {Case{2, 10, 0}, Case{2, 0, 0}, Case{0, -10, 0}, Case{-1, -10, 0},
                        Case{2, -10, 2}, Case{2, -10, 5}, Case{NAN, -10, 0}}) {
    EXPECT_FALSE(KinematicEquations::CalculateLaunchData({0, 0, 0}, {4, c.destinationY, 0},
                                                         c.height, c.gravity))
        << "height " << c.height << ", gravity " << c.gravity << ", to y " << c.destinationY;
  }
}

TEST(MathUtilTest, ProjectionsAndDirections) {
  // The lengths cancel out: 2 / (2 * sqrt(2)) = sqrt(0.5), the cosine of the 45 degrees between
  // the two.
  EXPECT_NEAR(MathUtil::GetProjectionValue(glm::vec3(2, 0, 0), glm::vec3(1, 1, 0)), std::sqrt(0.5f), 1e-5);
  // A zero vector has no direction, and the result is 0 instead of the not-a-number a division by
  // its length would give.
  EXPECT_EQ(MathUtil::GetProjectionValue(glm::vec2(0, 0), glm::vec2(1, 0)), 0.0f);
  // The two angles add up, 90 + 0 and 30 + 60, and are measured from +z towards +x, so both pairs
  // give +x.
  for (auto [angle, local] : {std::pair{90.0f, 0.0f}, std::pair{30.0f, 60.0f}}) {
    const glm::vec3 d = MathUtil::GetDirectionFromAngle(angle, local);
    EXPECT_NEAR(d.x, 1.0f, 1e-5);
    EXPECT_NEAR(d.z, 0.0f, 1e-5);
  }
}

TEST(CollectionExtensionsTest, SplitMakesChunksInOrder) {
  const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
  const auto chunks = LinqExtensions::Split(seven, 2);
  // Seven items in chunks of 2 give three full chunks and a last one with the single item left
  // over.
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[3], std::vector<int>{7});
  EXPECT_EQ(chunks[1], (std::vector<int>{3, 4}));
  EXPECT_TRUE(LinqExtensions::Split(std::vector<int>{}, 2).empty());
  EXPECT_TRUE(LinqExtensions::Split(seven, 0).empty());
  EXPECT_TRUE(LinqExtensions::Split(seven, -1).empty());
  const std::map<std::string, int> prices{{"a", 3}, {"b", 5}};
  // A std::map is ordered by key, so the values come out in the order of "a" and "b".
  EXPECT_EQ(ColorExtensions::ValuesToArray(prices), (std::vector<int>{3, 5}));
}

TEST(ColorExtensionsTest, HalfOverOpaqueStaysOpaque) {
  // The second colour lies on top: alpha is 0.5 + 1 * (1 - 0.5) = 1, and red and blue each
  // contribute half.
  const glm::vec4 blended = ColorExtensions::NormalBlend({1, 0, 0, 1}, {0, 0, 1, 0.5f});
  EXPECT_FLOAT_EQ(blended.a, 1.0f);
  EXPECT_FLOAT_EQ(blended.r, 0.5f);
  EXPECT_FLOAT_EQ(blended.b, 0.5f);
  EXPECT_FLOAT_EQ(ColorExtensions::NormalBlend({1, 1, 1, 0}, {0, 0, 0, 0.25f}).a, 0.25f);
}

class LayerMaskTest : public platform::test::EngineFixture {};

TEST_F(LayerMaskTest, EveryLayerFrom0To31IsReportedAndNoOther) {
  EXPECT_TRUE(LayerMaskExtensions::Contains(LayerMask{1u << 3}, 3));
  EXPECT_FALSE(LayerMaskExtensions::Contains(LayerMask{1u << 3}, 4));
  EXPECT_TRUE(LayerMaskExtensions::Contains(LayerMask{1u << 31}, 31));
  // Every bit is set here, so only the layer number can make the answer false. C++ leaves a 32-bit
  // shift by -1 or 35 undefined, so such numbers cannot be left to the shift.
  EXPECT_FALSE(LayerMaskExtensions::Contains(LayerMask{0xFFFFFFFFu}, -1));
  EXPECT_FALSE(LayerMaskExtensions::Contains(LayerMask{0xFFFFFFFFu}, 35));
  EXPECT_TRUE(LayerMaskExtensions::Contains(LayerMask{1u << 31 | 1u}, LayerMask{1u << 31}));
  EXPECT_FALSE(LayerMaskExtensions::Contains(LayerMask{2u}, LayerMask{4u}));

  platform::Scene& scene = OpenScene("Level");
  platform::SceneObject* object = scene.CreateObject("Thing");
  object->SetLayer(31);
  object->SetLayer(-2);  // refused
  EXPECT_EQ(object->Layer(), 31);
  EXPECT_TRUE(LayerMaskExtensions::Contains(LayerMask{1u << 31}, *object));
}

struct Leaf {
  float weight = 0;
  template <class V>
  void VisitFields(V& v) {
    v("weight", weight);
  }
};
struct Branch {
  Leaf leaf;
  std::vector<Leaf> leaves;
  template <class V>
  void VisitFields(V& v) {
    v("leaf", leaf);
    v("leaves", leaves);
  }
};
// The walk works on these types alone and needs no Tree object; it learns the field names from
// VisitFields, so a name given there is what a path must spell.
struct Tree {
  Branch branch;
  int age = 0;
  template <class V>
  void VisitFields(V& v) {
    v("branch", branch);
    v("age", age);
  }
};

TEST(TypeExtensionsTest, TheWalkFindsTheFieldThatHoldsThePathsEnd) {
  struct Case {
    const char* path;
    const char* expected;  // the field's name, or "none"
  };
  // A path of one part has no field above it, so it gives "none", as do unknown names and steps
  // into a plain number. List elements are written "Array.data[0]" and lead back to the list's
  // field, but a field inside an element gives that field itself: "weight", where the plain
  // member's path gives "leaf".
  for (const Case& c : {Case{"age", "none"}, Case{"branch.leaf", "branch"},
                        Case{"branch.leaf.weight", "leaf"},
                        Case{"branch.leaves.Array.data[0]", "leaves"},
                        Case{"branch.leaves.Array.data[0].weight", "weight"},
                        Case{"branch.leaves.Array", "leaves"}, Case{"branch.nothing.weight", "none"},
                        Case{"age.weight.more", "none"}, Case{"", "none"}}) {
    const auto field = TypeExtensions::GetParentObjectFieldInfoViaPath<Tree>(c.path);
    EXPECT_EQ(field ? field->Name : "none", c.expected) << c.path;
  }
  const auto leaves = TypeExtensions::GetParentObjectFieldInfoViaPath<Tree>("branch.leaves.Array");
  ASSERT_TRUE(leaves);
  EXPECT_TRUE(leaves->IsList);
}

}  // namespace
}  // namespace Rodizirezar::Core
