/*
 * Checks how the renderers in a scene become a list of meshes to draw. CollectMeshes walks the
 * engine's renderers, leaves out those not shown, and replaces a renderer with the parts of its
 * model when a library is given that has it. WorldMatrix and ShownColor are also tested on their
 * own, for placement and for the colour under dust. The tests build their objects in the scene
 * that the fixture opens.
 */
#include "app/window/draw_list.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/window/model_library.h"
#include "platform/view/renderer.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

class DrawListTest : public EngineFixture {
 protected:
  // Opens a scene before each test, so objects made by one test are not carried into another.
  void SetUp() override { scene = &OpenScene("Farm"); }
  // Adds the component to the object and returns it so that the test can set colour, model or
  // enabled state afterwards.
  Renderer* AddRenderer(SceneObject* object, Renderer::Shape shape) {
    auto* renderer = object->AddComponent<Renderer>();
    renderer->shape = shape;
    return renderer;
  }
  Scene* scene = nullptr;
};

// The child has an uneven scale and a turn of its own, so composing the steps in the wrong order
// gives different points.
TEST_F(DrawListTest, TheWorldMatrixComposesTheParentsMoveTurnAndScale) {
  SceneObject* parent = scene->CreateObject("Parent");
  parent->Transform().SetLocalPosition({10, 0, 0});
  parent->Transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  parent->Transform().SetLocalScale({2, 2, 2});
  SceneObject* child = parent->CreateChild("Child");
  child->Transform().SetLocalPosition({1, 0, 0});
  child->Transform().SetLocalScale({1, 3, 0.5f});
  child->Transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));

  // For the child's origin, (1, 0, 0) is doubled to (2, 0, 0), turned 90 degrees about y to (0, 0,
  // -2), and moved by the parent to (10, 0, -2).
  const glm::mat4 world = WorldMatrix(child->Transform());
  // The origin tests only the position; the other two points bring in the child's own turn and
  // scale.
  for (glm::vec3 local : {glm::vec3(0), glm::vec3(0.5f, -0.5f, 0.5f), glm::vec3(-1, 2, 3)}) {
    const glm::vec3 expected = child->Transform().TransformPoint(local);
    const glm::vec3 actual = glm::vec3(world * glm::vec4(local, 1.0f));
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << local.x << "," << local.y << "," << local.z;
  }
}

TEST_F(DrawListTest, OnlyActiveEnabledRenderersAreDrawn) {
  SceneObject* shown = scene->CreateObject("Shown");
  Renderer* box = AddRenderer(shown, Renderer::Shape::Cylinder);
  box->color = {0.2f, 0.4f, 0.6f, 1.0f};
  SceneObject* hiddenParent = scene->CreateObject("HiddenParent");
  AddRenderer(hiddenParent->CreateChild("Child"), Renderer::Shape::Box);
  // Only the parent is switched off, so the child must be left out because of its ancestor and not
  // its own setting.
  hiddenParent->SetActive(false);
  // The opposite case: the object is active, but its renderer component is disabled.
  AddRenderer(scene->CreateObject("Disabled"), Renderer::Shape::Box)->SetEnabled(false);

  const std::vector<MeshDraw> meshes = CollectMeshes(*engine);
  ASSERT_EQ(meshes.size(), 1u);
  EXPECT_EQ(meshes[0].shape, MeshShape::Cylinder);
  EXPECT_EQ(meshes[0].color, box->color);
}

TEST_F(DrawListTest, DustTurnsTheColourDullAndDarkerAndKeepsItsAlpha) {
  Renderer* panel = AddRenderer(scene->CreateObject("Panel"), Renderer::Shape::Box);
  panel->color = {0.1f, 0.3f, 0.9f, 0.8f};
  EXPECT_EQ(ShownColor(*panel), panel->color) << "no dust property";

  // The spread between the strongest and weakest channel, 0 for grey. The panel's own colour gives
  // 0.9 - 0.1 = 0.8.
  auto saturation = [](glm::vec4 c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
  };
  // This property sets the amount of dust: the colour at 0.5 must lie between the bare one and the
  // one at 1.
  panel->SetFloat("_opacity", 0.5f);
  const glm::vec4 half = ShownColor(*panel);
  panel->SetFloat("_opacity", 1.0f);
  const glm::vec4 full = ShownColor(*panel);
  EXPECT_LT(saturation(half), saturation(panel->color));
  EXPECT_LT(saturation(full), saturation(half));
  EXPECT_LT(full.b, panel->color.b);
  EXPECT_FLOAT_EQ(full.a, 0.8f);
  // Anything above 1 must count as 1, or the blend would run past the full dust colour.
  panel->SetFloat("_opacity", 7.0f);
  EXPECT_EQ(ShownColor(*panel), full) << "clamped";
}

// A renderer that names a model comes as the model's parts, sized to its object; one that names
// a model the library lacks keeps its shape.
TEST_F(DrawListTest, ARendererNamingAModelIsDrawnAsItsParts) {
  // The box part names no colour and the sphere does, which lets the test tell an inherited colour
  // from a part's own.
  auto library = ModelLibrary::Parse(R"({"Crate": {"size": [2, 2, 2], "parts": [
      {"shape": "RoundBox", "size": [2, 2, 2]},
      {"shape": "Sphere", "at": [0, 1, 0], "size": [1, 1, 1], "color": [1, 0, 0]}]}})",
                                     "models.json");
  ASSERT_TRUE(library) << library.Error();
  SceneObject* crate = scene->CreateObject("Crate");
  crate->Transform().SetLocalScale({2, 2, 2});
  crate->Transform().SetLocalPosition({5, 0, 0});
  Renderer* renderer = AddRenderer(crate, Renderer::Shape::Box);
  renderer->color = {0, 0, 1, 1};
  renderer->model = "Crate";
  AddRenderer(scene->CreateObject("Other"), Renderer::Shape::Sphere)->model = "Missing";

  // The library is optional; the earlier test leaves it out and gets the plain shapes.
  const auto meshes = CollectMeshes(*engine, &*library);
  // Two parts from the crate and one shape for the other object, in the order the objects were
  // created.
  ASSERT_EQ(meshes.size(), 3u);
  EXPECT_EQ(meshes[0].shape, MeshShape::RoundBox);
  EXPECT_EQ(meshes[0].color, glm::vec4(0, 0, 1, 1));  // the renderer's own colour
  // The model's 2 m box fills the object's 2 m scale: one unit of the mesh is two metres.
  EXPECT_NEAR(glm::length(glm::vec3(meshes[0].model[0])), 2.0f, 1e-5f);
  // A part's own colour wins over the renderer's blue.
  EXPECT_EQ(meshes[1].color, glm::vec4(1, 0, 0, 1));
  // The crate's scale of 2 over the model's size of 2 is a factor of 1, so the sphere's offset (0,
  // 1, 0) is added unchanged to the crate's (5, 0, 0).
  EXPECT_NEAR(glm::distance(glm::vec3(meshes[1].model[3]), glm::vec3(5, 1, 0)), 0.0f, 1e-5f);
  // An unknown model name is not an error: the object is still drawn, as the sphere it was given.
  EXPECT_EQ(meshes[2].shape, MeshShape::Sphere);
}

}  // namespace
}  // namespace platform::test
