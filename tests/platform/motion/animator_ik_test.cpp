/*
 * Runs the animator's inverse kinematics on a small skeleton and on rigs loaded from data. In the
 * fixture tests, each Step raises OnAnimatorIK, whose handler passes on the goals and weights a
 * test has put in the fixture's fields, and the joints are then read back in world space. Goals
 * last for one pass and blend from the unmodified pose, not from the previous frame's result. The
 * data test writes scene files instead and checks which rigs the loader refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/log.h"
#include "platform/data/asset_library.h"
#include "platform/data/type_registry.h"
#include "platform/motion/animator.h"
#include "platform/motion/motion_types.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }

// A character with one leg (hip 1 above the ground, thigh 0.5, shin 0.4) and a head, and an
// animator whose goals a test gives in the pass.
class AnimatorIKTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    Scene& scene = OpenScene("Main");
    SceneObject* hero = scene.CreateObject("Hero");
    hip = &hero->CreateChild("Hip")->Transform();
    // The offsets add up to a straight leg at rest: hip at height 1, knee at 0.5, foot at 0.1. A
    // straight leg has no bend of its own, so the limb's last value, +z, decides which way the
    // knee goes.
    hip->SetLocalPosition({0, 1, 0});
    knee = &hip->Object().CreateChild("Knee")->Transform();
    knee->SetLocalPosition({0, -0.5f, 0});
    foot = &knee->Object().CreateChild("Foot")->Transform();
    foot->SetLocalPosition({0, -0.4f, 0});
    head = &hero->CreateChild("Head")->Transform();
    head->SetLocalPosition({0, 1.6f, 0});
    animator = hero->AddComponent<Animator>();
    animator->limbs = {IKLimb{AvatarIKGoal::LeftFoot, hip, knee, foot, {0, 0, 1}}};
    animator->head = head;
    pass = animator->OnAnimatorIK.Subscribe([this] { GiveGoals(); });
  }

  // A negative weight skips the setters altogether, whereas 0 is still passed on as a given
  // weight. This lets a test tell a goal that was not given from one without influence.
  void GiveGoals() {
    if (footWeight >= 0.0f) {
      animator->SetIKPosition(AvatarIKGoal::LeftFoot, footTarget);
      animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, footWeight);
    }
    if (lookWeight >= 0.0f) {
      if (giveLookPosition) animator->SetLookAtPosition(lookTarget);
      animator->SetLookAtWeight(lookWeight);
    }
  }

  Animator* animator = nullptr;
  Transform *hip = nullptr, *knee = nullptr, *foot = nullptr, *head = nullptr;
  Subscription pass;
  // About 0.583 from the hip, inside the 0.1 to 0.9 the two bones can span, so the foot can reach
  // it exactly.
  glm::vec3 footTarget{0, 0.5f, 0.3f};
  float footWeight = -1.0f;  // below 0: not given
  glm::vec3 lookTarget{2, 1.6f, 0};
  float lookWeight = -1.0f;
  bool giveLookPosition = true;
};

TEST_F(AnimatorIKTest, ALimbReachesItsGoalByItsWeightAndGoesBackToItsPoseWhenNoneIsGiven) {
  const glm::vec3 rest = foot->Position();
  footWeight = 1.0f;
  Step();
  EXPECT_LT(Distance(foot->Position(), footTarget), 1e-5f);
  // Two knee positions put the foot on this target, with z near 0.48 or near -0.1, so the sign
  // shows which one was picked.
  EXPECT_GT(knee->Position().z, 0.05f) << "the knee bends forward, the way of its hint";
  EXPECT_NEAR(Distance(knee->Position(), hip->Position()), 0.5f, 1e-5f);

  footTarget = {0.2f, 0.4f, 0.1f};  // a moving target is followed from the pose each frame
  footWeight = 0.5f;
  Step();
  // Half way from the rest position (0, 0.1, 0) to the target is (0.1, 0.25, 0.05). Blending from
  // the last frame's foot would land elsewhere.
  EXPECT_LT(Distance(foot->Position(), glm::mix(rest, footTarget, 0.5f)), 1e-5f);

  footWeight = -1.0f;
  Step();
  EXPECT_LT(Distance(foot->Position(), rest), 1e-5f) << "weights start each pass at 0";
  EXPECT_LT(Distance(knee->Position(), glm::vec3(0, 0.5f, 0)), 1e-5f);
}

TEST_F(AnimatorIKTest, AGoalOutOfReachOrAtTheRootLeavesTheLegWholeAndFinite) {
  footWeight = 1.0f;
  // The first target is 5 away from a leg 0.9 long; the other two lie on the hip or almost on it,
  // where dividing by the distance could give NaN or infinity. The bones must keep their lengths
  // in each case.
  for (const glm::vec3 target : {glm::vec3(0, 1, 5), glm::vec3(0, 1, 0), glm::vec3(0, 1, 1e-7f)}) {
    footTarget = target;
    Step();
    const glm::vec3 at = foot->Position();
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_NEAR(Distance(knee->Position(), hip->Position()), 0.5f, 1e-5f);
    EXPECT_NEAR(Distance(at, knee->Position()), 0.4f, 1e-5f);
  }
  footTarget = {0, 1, 5};
  Step();
  EXPECT_LT(Distance(foot->Position(), glm::vec3(0, 1, 0.9f)), 1e-5f) << "stretched towards it";
}

TEST_F(AnimatorIKTest, TheRotationGoalTurnsTheEndByItsWeight) {
  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // Both fixture weights are still negative, so GiveGoals contributes nothing and the rotation is
  // the only goal in the pass.
  pass = animator->OnAnimatorIK.Subscribe([&] {
    animator->SetIKRotation(AvatarIKGoal::LeftFoot, turned);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 1.0f);
  });
  Step();
  // A quaternion and its negation are the same rotation, so only the size of the dot product
  // counts.
  EXPECT_NEAR(std::fabs(glm::dot(foot->Rotation(), turned)), 1.0f, 1e-5f);
  EXPECT_LT(Distance(foot->Position(), glm::vec3(0, 0.1f, 0)), 1e-5f) << "a rotation moves nothing";
}

TEST_F(AnimatorIKTest, TheHeadFacesTheLookAtPositionByItsWeight) {
  auto facingAngle = [this] {
    const glm::vec3 facing = head->Rotation() * animator->headForward;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN, hence the clamp.
    return glm::degrees(std::acos(glm::clamp(
        glm::dot(glm::normalize(facing), glm::normalize(lookTarget - head->Position())), -1.0f,
        1.0f)));
  };
  lookWeight = 1.0f;
  Step();
  EXPECT_LT(facingAngle(), 0.1f);
  // The target is level with the head along +x, 90 degrees from the pose, so half weight leaves
  // 45. Had the turn started from the last frame's facing, the angle would have stayed near 0.
  lookWeight = 0.5f;
  Step();
  EXPECT_NEAR(facingAngle(), 45.0f, 0.1f) << "half way from the pose (facing +z) to +x";
  lookWeight = 0.0f;
  Step();
  EXPECT_NEAR(facingAngle(), 90.0f, 0.1f);
}

TEST_F(AnimatorIKTest, ALookAtWithoutAPositionOrAtTheHeadItselfTurnsNothing) {
  lookWeight = 1.0f;
  giveLookPosition = false;
  Step();
  EXPECT_FLOAT_EQ(head->Rotation().w, 1.0f) << "no look-at position given yet";
  giveLookPosition = true;
  // The direction from the head to its own position has no length, and normalizing it would put
  // NaN into the rotation.
  lookTarget = head->Position();
  Step();
  const glm::quat at = head->Rotation();
  EXPECT_FLOAT_EQ(at.w, 1.0f);
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

TEST_F(AnimatorIKTest, ALimbWithABoneOfNoLengthIsLeftAsItIsWithOneWarning) {
  // The knee now sits on the hip, which leaves the upper bone without a direction or length. The
  // foot hangs 0.4 below both, at height 0.6, and must stay there through all three steps.
  knee->SetLocalPosition({0, 0, 0});
  footWeight = 1.0f;
  LogCapture log;
  Step(3);
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "from /Hero/Hip to /Hero/Hip/Knee has no length"));
  EXPECT_LT(Distance(foot->Position(), glm::vec3(0, 0.6f, 0)), 1e-6f);
}

// The rig in data: a bone of no length and a goal named twice are refused at load.
TEST(AnimatorIKDataTest, ARigWithABoneOfNoLengthOrAGoalTwiceIsRefusedAtLoadNamingTheField) {
  const std::filesystem::path root = test_support::TempPath("animator-ik");
  // Clears whatever an interrupted earlier run may have left, as the removal at the end would not
  // have happened then.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "scenes");
  TypeRegistry registry;
  // Has to come before the first load, so that the type name Animator in the scene data can be
  // resolved.
  RegisterMotionTypes(registry);
  MemoryPreferenceStore prefs;
  Engine engine(prefs, AddStandardSystems);
  engine.System<AssetLibrary>().Configure(root, &registry);
  int loads = 0;
  // Writes a scene with the given knee offset and second goal, makes it the only entry of the
  // build list and loads it. Returns an empty string on success, else the load error. Names count
  // up from Rig1, so the second call's message speaks of Rig2.
  auto load = [&](const std::string& kneeAt, const std::string& secondGoal) {
    const std::string name = "Rig" + std::to_string(++loads);
    std::ofstream(root / "scenes/build_list.json") << "[\"" + name + "\"]";
    std::ofstream(root / ("scenes/" + name + ".json")) << R"({"objects": [{"name": "Hero", "components": [
      {"type": "Animator", "limbs": [
        {"goal": 0, "upper": "/Hero/Hip", "lower": "/Hero/Hip/Knee", "end": "/Hero/Hip/Knee/Foot"},
        {"goal": )" + secondGoal + R"(, "upper": "/Hero/Hip", "lower": "/Hero/Hip/Knee",
         "end": "/Hero/Hip/Knee/Foot"}]}],
      "children": [{"name": "Hip", "position": [0, 1, 0], "children": [{"name": "Knee",
        "position": )" + kneeAt + R"(, "children": [{"name": "Foot", "position": [0, -0.4, 0]}]}]}]}]})";
    engine.Scenes().SetBuildList(engine.System<AssetLibrary>().BuildList());
    const auto scene = engine.Scenes().LoadSceneNow(name);
    return scene ? std::string() : scene.Error();
  };
  // Two limbs may share the same bones as long as their goals differ; only the repeated goal in
  // the last call is refused.
  EXPECT_EQ(load("[0, -0.5, 0]", "1"), "");
  EXPECT_EQ(load("[0, 0, 0]", "1"),
            "scene 'Rig2' did not load: scenes/Rig2.json: /Hero: Animator.limbs[0].lower: the bone from /Hero/Hip to "
            "/Hero/Hip/Knee has no length (both joints are at one place)");
  EXPECT_NE(load("[0, -0.5, 0]", "0").find("Animator.limbs: two limbs reach for the goal LeftFoot"),
            std::string::npos);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace platform
