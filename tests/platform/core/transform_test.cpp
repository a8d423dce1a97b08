#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <cmath>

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
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << what;
}

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class TransformTest : public EngineFixture {
 protected:
  void SetUp() override {
    scene = &OpenScene("Main");
    parent = scene->CreateObject("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Yaw(90));
    parent->transform().SetLocalScale({2, 2, 2});
    child = parent->CreateChild("Child");
    child->transform().SetLocalPosition({1, 0, 0});
    other = scene->CreateObject("Other");
    other->transform().SetLocalPosition({0, 5, 0});
  }

  Scene* scene = nullptr;
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  SceneObject* other = nullptr;
};

TEST_F(TransformTest, WorldValuesComeFromTheParentChain) {
  const Transform& t = child->transform();
  // Scaled by 2, turned a quarter about y (x goes to -z), then moved by the parent.
  ExpectNear(t.position(), {10, 0, -2}, "position");
  ExpectSameRotation(t.rotation(), Yaw(90), "rotation");
  ExpectNear(t.lossyScale(), {2, 2, 2}, "scale");
  ExpectNear(t.forward(), {1, 0, 0}, "forward");
  ExpectNear(t.right(), {0, 0, -1}, "right");
  ExpectNear(t.up(), {0, 1, 0}, "up");
  EXPECT_EQ(t.parent(), &parent->transform());

  const glm::vec3 local(0.5f, -1.0f, 3.0f);
  ExpectNear(t.InverseTransformPoint(t.TransformPoint(local)), local, "round trip");
}

TEST_F(TransformTest, WorldSettersSolveForTheLocalValues) {
  Transform& t = child->transform();
  t.SetPosition({4, 1, 2});
  ExpectNear(t.position(), {4, 1, 2}, "position");
  t.SetRotation(Yaw(30));
  ExpectSameRotation(t.rotation(), Yaw(30), "rotation");
  ExpectSameRotation(t.localRotation(), Yaw(-60), "local rotation");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldNotTo) {
  Transform& t = child->transform();
  const glm::vec3 worldPosition = t.position();
  child->SetParent(other);
  ExpectNear(t.position(), worldPosition, "position under the new parent");
  ExpectSameRotation(t.rotation(), Yaw(90), "rotation under the new parent");
  child->SetParent(nullptr);
  ExpectNear(t.position(), worldPosition, "position as a root");
  ExpectNear(t.localPosition(), worldPosition, "a root's local position is its world position");

  t.SetLocalPosition({1, 0, 0});
  child->SetParent(other, false);
  ExpectNear(t.localPosition(), {1, 0, 0}, "local position kept");
  ExpectNear(t.position(), {1, 5, 0}, "moved with the new parent");
}

TEST_F(TransformTest, EulerAnglesInDegrees) {
  Transform& t = other->transform();
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.forward(), {1, 0, 0}, "a quarter turn of yaw");
  t.SetEulerAngles({10, 20, 30});
  ExpectNear(t.eulerAngles(), {10, 20, 30}, "round trip");
  t.SetEulerAngles({90, 0, 0});
  ExpectNear(t.forward(), {0, -1, 0}, "pitch turns forward down");
}

}  // namespace
}  // namespace platform::test
