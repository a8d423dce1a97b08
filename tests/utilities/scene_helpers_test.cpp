/*
 * Checks helpers that work on a live scene: shifters that move or scale their object once, scene
 * searches, a component that turns to the camera, and one that fills a box with copies. The tests
 * build objects, set the component's fields and then step a frame, since the shifters and the
 * camera facing do their work during a frame. Results are read from the transforms and the
 * children afterwards.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/boot/game_types.h"

#include "platform/data/asset_library.h"
#include "platform/data/type_registry.h"
#include "platform/view/camera.h"
#include "support/engine_fixture.h"
#include "utilities/bounded_field_instantiator.h"
#include "utilities/look_at_camera.h"
#include "utilities/scene_extensions.h"
#include "utilities/static_utility.h"
#include "utilities/transform_shifter.h"

namespace Rodizirezar::Core {
namespace {

using platform::SceneObject;

class SceneHelpersTest : public platform::test::EngineFixture {
 protected:
  // The scene is opened while the fixture is being constructed, so each test body finds it ready
  // without a SetUp.
  platform::Scene& scene = OpenScene("Level");
};

TEST_F(SceneHelpersTest, ShiftersMoveTheirObjectOnceAndGo) {
  for (int i = 0; i < 20; ++i) {
    SceneObject* object = scene.CreateObject("Moved");
    object->Transform().SetPosition({5, 5, 5});
    auto* shifter = object->AddComponent<TransformPositionShifter>();
    // The range is set before the step because the shifter acts in that one frame and then removes
    // itself; the lookup by its base type confirms that it has gone.
    shifter->range = RangeVector3({-1, 0, -1}, {1, 0, 1});
    Step();
    const glm::vec3 p = object->Transform().Position();
    EXPECT_TRUE(std::abs(p.x - 5) <= 1 && p.y == 5 && std::abs(p.z - 5) <= 1);
    EXPECT_EQ(object->GetComponent<TransformShifter>(), nullptr);
  }
  SceneObject* grown = scene.CreateObject("Grown");
  // A single draw is added to the scale on all three axes, so the object keeps its proportions and
  // ends between 1 + 0 and 1 + 1.
  grown->AddComponent<TransformScaleShifter>()->range = RangeVector3({0, 0, 0}, {1, 1, 1});
  SceneObject* shrunk = scene.CreateObject("Shrunk");
  // Adding -3 to -2 to a scale of 1 would give -2 to -1 and turn the object inside out, so the
  // result is held at kMinScale.
  shrunk->AddComponent<TransformScaleShifter>()->range = RangeVector3({-3, -3, -3}, {-2, -2, -2});
  Step();
  const glm::vec3 g = grown->Transform().LocalScale();
  EXPECT_TRUE(g.x == g.y && g.y == g.z && g.x >= 1 && g.x <= 2);
  EXPECT_EQ(shrunk->Transform().LocalScale(), glm::vec3(TransformShifter::kMinScale));
}

TEST_F(SceneHelpersTest, SceneQueriesListEachObjectOnce) {
  SceneObject* a = scene.CreateObject("A");
  SceneObject* hidden = scene.CreateObject("Hidden");
  hidden->SetActive(false);
  hidden->CreateChild("UnderHidden");
  SceneObject* child = a->CreateChild("Child");
  child->CreateChild("Grandchild")->SetActive(false);
  const auto all = SceneExtensions::GetAllSceneObjects(scene);
  std::vector<std::string> names;
  for (SceneObject* o : all) names.push_back(o->Name());
  // The roots come before the children. An inactive root is listed itself, but what lies under it
  // is not, and neither is the inactive Grandchild.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Hidden", "Child"}));

  auto* marked = child->AddComponent<LookAtCamera>();
  EXPECT_EQ(SceneExtensions::FindObjectOfType<LookAtCamera>(scene), marked);
  EXPECT_EQ(SceneExtensions::FindObjectOfType<TransformPRSShifter>(scene), nullptr);
  EXPECT_THROW(StaticUtility::InvokeStaticConstructor(1, 2), std::logic_error);
}

TEST_F(SceneHelpersTest, LookAtCameraFacesTheCameraUnlessItStandsThere) {
  SceneObject* camera = scene.CreateObject("Camera");
  camera->Transform().SetPosition({0, 0, 10});
  camera->AddComponent<platform::VirtualCamera>();
  SceneObject* face = scene.CreateObject("Face");
  face->AddComponent<LookAtCamera>();
  SceneObject* onCamera = scene.CreateObject("OnCamera");
  // This object shares the camera's position, so there is no direction to look in. It must keep
  // the rotation set below instead of getting an undefined one.
  onCamera->Transform().SetPosition({0, 0, 10});
  const glm::quat turned = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
  onCamera->Transform().SetRotation(turned);
  onCamera->AddComponent<LookAtCamera>();
  Step(2);
  EXPECT_NEAR(glm::distance(face->Transform().Forward(), glm::vec3(0, 0, 1)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(onCamera->Transform().Forward(), turned * glm::vec3(0, 0, 1)), 0, 1e-4);
}

TEST_F(SceneHelpersTest, FillingTheBoxTwiceLeavesOneFill) {
  platform::TypeRegistry registry;
  // The game's types go into the registry before the asset library is configured with it, so that
  // the template can be built from its asset by name.
  RegisterGameTypes(registry);
  engine->System<platform::AssetLibrary>().Configure(AMPFIELD_SOURCE_ASSETS, &registry);
  SceneObject* field = scene.CreateObject("Field");
  field->Transform().SetPosition({100, 0, 0});
  auto* filler = field->AddComponent<BoundedFieldInstantiator>();
  filler->templateObject = {"TrackLamp"};
  // The bounds are a centre and a full size, relative to the field. With the field at x 100, a
  // size of 10 reaches from 95 to 105, and a height of 2 from -1 to 1.
  filler->bounds = {{0, 0, 0}, {10, 2, 10}};
  filler->quantity = 25;
  filler->Instantiate();
  Step();
  // The second fill replaces the copies of the first. The count is read after another frame and
  // must be 25, not 50.
  filler->Instantiate();
  Step();
  ASSERT_EQ(field->Children().size(), 25u);
  for (const auto& copy : field->Children()) {
    const glm::vec3 p = copy->Transform().Position();
    EXPECT_TRUE(p.x >= 95 && p.x <= 105 && p.y >= -1 && p.y <= 1 && p.z >= -5 && p.z <= 5);
  }
}

}  // namespace
}  // namespace Rodizirezar::Core
