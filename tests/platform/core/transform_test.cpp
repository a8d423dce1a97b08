/*
 * Pins down how a Transform derives world values from its parent chain, solves world setters back
 * to local values and behaves under a new parent. The tests share one small hierarchy: a parent
 * that is moved, turned and scaled, a child below it, and a separate root. Positions, directions
 * and rotations are compared with a tolerance, because they come out of float arithmetic.
 */
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "support/engine_fixture.h"

namespace platform::test {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Same rotation: q and -q are the same one.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, const char* what) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so the same
  // rotation gives 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << what;
}

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class TransformTest : public EngineFixture {
 protected:
  void SetUp() override {
    scene = &OpenScene("Main");
    parent = scene->CreateObject("Parent");
    parent->Transform().SetLocalPosition({10, 0, 0});
    parent->Transform().SetLocalRotation(Yaw(90));
    parent->Transform().SetLocalScale({2, 2, 2});
    child = parent->CreateChild("Child");
    child->Transform().SetLocalPosition({1, 0, 0});
    other = scene->CreateObject("Other");
    other->Transform().SetLocalPosition({0, 5, 0});
  }

  Scene* scene = nullptr;
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  SceneObject* other = nullptr;
};

TEST_F(TransformTest, TheChainVersionGrowsWithEveryChangeOnTheWayUpAndOnlyThen) {
  Transform& up = parent->Transform();
  const Transform& t = child->Transform();
  struct Write {
    const char* what;
    std::function<void()> apply;
    bool changes;
  };
  // The rows run in order on the same objects, and each is judged against what the rows before it
  // left behind. The signed zero row repeats x = 11 from the position row, so only the sign of y
  // differs: 0 and -0 compare equal as floats, yet this has to count as a change.
  const Write writes[] = {
      {"the same position", [&] { up.SetLocalPosition({10, 0, 0}); }, false},
      {"the same rotation", [&] { up.SetLocalRotation(Yaw(90)); }, false},
      {"the same scale", [&] { up.SetLocalScale({2, 2, 2}); }, false},
      {"another position", [&] { up.SetLocalPosition({11, 0, 0}); }, true},
      {"another rotation", [&] { up.SetLocalRotation(Yaw(45)); }, true},
      {"another scale", [&] { up.SetLocalScale({3, 3, 3}); }, true},
      {"a zero of the other sign", [&] { up.SetLocalPosition({11, -0.0f, 0}); }, true},
      {"the child's own position", [&] { child->Transform().SetLocalPosition({2, 0, 0}); }, true},
  };
  for (const Write& write : writes) {
    const std::uint64_t before = t.ChainVersion();
    write.apply();
    EXPECT_EQ(t.ChainVersion() > before, write.changes) << write.what;
    EXPECT_GE(t.ChainVersion(), before) << write.what;
  }
}

TEST_F(TransformTest, WorldValuesComeFromTheParentChain) {
  const Transform& t = child->Transform();
  // Scaled by 2, turned a quarter about y (x goes to -z), then moved by the parent.
  ExpectNear(t.Position(), {10, 0, -2}, "position");
  ExpectSameRotation(t.Rotation(), Yaw(90), "rotation");
  ExpectNear(t.LossyScale(), {2, 2, 2}, "scale");
  // Local forward is +z, which a yaw of 90 turns to +x; the scale of 2 does not lengthen
  // directions.
  ExpectNear(t.Forward(), {1, 0, 0}, "forward");
  ExpectNear(t.Right(), {0, 0, -1}, "right");
  ExpectNear(t.Up(), {0, 1, 0}, "up");
  EXPECT_EQ(t.Parent(), &parent->Transform());

  const glm::vec3 local(0.5f, -1.0f, 3.0f);
  ExpectNear(t.InverseTransformPoint(t.TransformPoint(local)), local, "round trip");
}

TEST_F(TransformTest, WorldSettersSolveForTheLocalValues) {
  Transform& t = child->Transform();
  // Under the parent this solves to local (-1, 0.5, -3): scaled to (-2, 1, -6), turned to (-6, 1,
  // 2), then moved by 10 along x to (4, 1, 2).
  t.SetPosition({4, 1, 2});
  ExpectNear(t.Position(), {4, 1, 2}, "position");
  t.SetRotation(Yaw(30));
  ExpectSameRotation(t.Rotation(), Yaw(30), "rotation");
  // The parent already turns by 90, so the child needs -60 to end at 30.
  ExpectSameRotation(t.LocalRotation(), Yaw(-60), "local rotation");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldNotTo) {
  Transform& t = child->Transform();
  const glm::vec3 worldPosition = t.Position();
  child->SetParent(other);
  ExpectNear(t.Position(), worldPosition, "position under the new parent");
  ExpectSameRotation(t.Rotation(), Yaw(90), "rotation under the new parent");
  child->SetParent(nullptr);
  ExpectNear(t.Position(), worldPosition, "position as a root");
  ExpectNear(t.LocalPosition(), worldPosition, "a root's local position is its world position");

  t.SetLocalPosition({1, 0, 0});
  // Passing false keeps the local value instead: (0, 5, 0) + (1, 0, 0) = (1, 5, 0).
  child->SetParent(other, false);
  ExpectNear(t.LocalPosition(), {1, 0, 0}, "local position kept");
  ExpectNear(t.Position(), {1, 5, 0}, "moved with the new parent");
}

TEST_F(TransformTest, EulerAnglesInDegrees) {
  Transform& t = other->Transform();
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.Forward(), {1, 0, 0}, "a quarter turn of yaw");
  // Three different angles, so that a swapped axis would show.
  t.SetEulerAngles({10, 20, 30});
  ExpectNear(t.EulerAngles(), {10, 20, 30}, "round trip");
  t.SetEulerAngles({90, 0, 0});
  ExpectNear(t.Forward(), {0, -1, 0}, "pitch turns forward down");
}

}  // namespace
}  // namespace platform::test
