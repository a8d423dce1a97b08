// What the scenes' cameras, lights, fog and materials say of the farm view's look.

#include "app/window/scene_look.h"

#include <gtest/gtest.h>

#include "app/window/draw_list.h"
#include "platform/view/camera_background.h"
#include "platform/view/light.h"
#include "platform/view/render_settings.h"
#include "platform/view/renderer.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

// Starts each test from a scene with no camera, light or renderer of the test's own, so a test
// adds just the ones it checks.
class SceneLookTest : public EngineFixture {
 protected:
  void SetUp() override { scene = &OpenScene("Showcase"); }
  Scene* scene = nullptr;
};

TEST_F(SceneLookTest, TheScenesCameraLightAndFogOverrideTheWindowsOwnLook) {
  // Nothing in the scene sets a look yet, so the three fields stay unset; that is how the window
  // knows to keep its own.
  const SceneLook none = LookOf(*engine);
  EXPECT_FALSE(none.background || none.sunColor || none.fogColor);

  scene->CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  auto* light = scene->CreateObject("Sun")->AddComponent<Light>();
  light->color = {1, 0.5f, 0.5f, 1};
  light->intensity = 2.0f;
  auto& settings = engine->System<RenderSettings>();
  settings.fogColor = {0.4f, 0.4f, 0.5f, 1};
  EXPECT_FALSE(LookOf(*engine).fogColor) << "fog is off until switched on";
  settings.fog = true;

  const SceneLook look = LookOf(*engine);
  EXPECT_EQ(look.background, glm::vec3(0.1f, 0.2f, 0.3f));
  // The colour is multiplied by the intensity, (1, 0.5, 0.5) * 2, and is not cut off at 1.
  EXPECT_EQ(look.sunColor, glm::vec3(2, 1, 1));
  EXPECT_EQ(look.fogColor, glm::vec3(0.4f, 0.4f, 0.5f));
}

TEST_F(SceneLookTest, AMaterialsBaseColourReplacesTheRenderersAndItsGlowBrightensIt) {
  Material shared;
  auto* renderer = scene->CreateObject("Box")->AddComponent<Renderer>();
  renderer->color = {0.2f, 0.2f, 0.2f, 1};
  // Without a material the renderer's plain colour counts. The steps below add the shared material
  // and then the renderer's own values, each taking precedence over the one before.
  EXPECT_EQ(SurfaceColor(*renderer), glm::vec3(0.2f));
  renderer->sharedMaterial = &shared;
  shared.SetColor(Renderer::kBaseColor, {0.5f, 0.1f, 0.1f, 1});
  EXPECT_EQ(SurfaceColor(*renderer), glm::vec3(0.5f, 0.1f, 0.1f));
  renderer->SetColor(Renderer::kBaseColor, {0.1f, 0.5f, 0.1f, 1});  // its own copy wins
  renderer->SetColor(Renderer::kEmissionColor, {0.6f, 0.0f, 0.2f, 1});
  const glm::vec3 glowing = SurfaceColor(*renderer);
  // The glow is added channel by channel to the base (0.1, 0.5, 0.1): 0.1 + 0.6 = 0.7, 0.5 + 0 =
  // 0.5 and 0.1 + 0.2 = 0.3.
  EXPECT_NEAR(glowing.r, 0.7f, 1e-6f);
  EXPECT_NEAR(glowing.g, 0.5f, 1e-6f);
  EXPECT_NEAR(glowing.b, 0.3f, 1e-6f);
  // The glow brightens the colour but leaves the opacity: alpha stays 1, not 1 + 1.
  EXPECT_EQ(ShownColor(*renderer).a, 1.0f);
}

}  // namespace
}  // namespace platform::test
