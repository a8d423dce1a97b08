/*
 * Gives effects tests a running hub. SetUp registers the game types, points the asset library at
 * the project's assets, opens the scene through Build and steps one frame. Build creates the
 * components, gives them default options, calls Prepare so that a derived test can change them,
 * and binds the services in the scene's container last. Tests then use the member pointers and
 * advance time with StepSeconds.
 */
#pragma once

// A hub with the effects services, built in code over the project's own templates and settings
// (assets/), with a camera looking down at the origin from (0, 20, -14).

#include <memory>

#include <gtest/gtest.h>

#include "app/boot/game_types.h"
#include "interface/camera_impulse_controller.h"
#include "interface/effects_manager.h"
#include "interface/pop_up_manager.h"
#include "interface/pop_up_panel.h"
#include "interface/reward_machine.h"
#include "platform/data/asset_library.h"
#include "platform/data/type_registry.h"
#include "platform/view/camera.h"
#include "platform/view/camera_impulse.h"
#include "platform/view/screen.h"
#include "shell/level_manager.h"
#include "support/engine_fixture.h"
#include "support/set_field.h"

namespace effects_test {

class EffectsFixture : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    // The types go in first, as the asset library and the scene opened next work with this
    // registry.
    RegisterGameTypes(registry);
    engine->System<platform::AssetLibrary>().Configure(AMPFIELD_SOURCE_ASSETS, &registry);
    OpenScene("Hub", [this](platform::Scene& scene) { Build(scene); });
    // One frame passes here, so a test body starts with a hub that has already run.
    Step();
  }

  // Before the scene loads: what a test wants different in the services.
  virtual void Prepare() {}

  void Build(platform::Scene& scene) {
    platform::SceneObject* hub = scene.CreateObject("Hub");
    levels = hub->CreateChild("LevelManager")->AddComponent<Rodizirezar::Core::LevelManager>();
    platform::SceneObject* effectsObject = hub->CreateChild("Effects");
    effects = effectsObject->AddComponent<Rodizirezar::Core::EffectsManager>();
    using Rodizirezar::Effects::RewardMachine;
    // Construst is only named as the injection method here; the bindings of this hub are not made
    // until the end of Build.
    rewards = effectsObject->CreateChild("RewardMachine")
                  ->AddComponentInjectedBy<RewardMachine>(&RewardMachine::Construst);
    popUps = effectsObject->CreateChild("PopUpManager")
                 ->AddComponent<Rodizirezar::Effects::PopUpManager>();

    platform::SceneObject* panelObject = scene.CreateObject("PopUpPanel");
    panel = panelObject->AddComponent<Rodizirezar::Core::PopUpPanel>();
    panel->container = panelObject->CreateChild("PopUps")->AddComponent<platform::UIRect>();
    Stretch(*panel->container);
    panel->defaultTargetRect =
        panelObject->CreateChild("RewardTarget")->AddComponent<platform::UIRect>();
    // Both anchors at one point, the middle of the parent's edge at y = 1, make this a fixed-size
    // rect placed by its offset, here 150 and 95 units towards the negative side of that point.
    panel->defaultTargetRect->anchorMin = panel->defaultTargetRect->anchorMax = {0.5f, 1.0f};
    panel->defaultTargetRect->anchoredPosition = {-150.0f, -95.0f};

    platform::SceneObject* cameraObject = scene.CreateObject("Camera");
    camera = cameraObject->AddComponent<platform::VirtualCamera>();
    camera->Transform().SetPosition({0.0f, 20.0f, -14.0f});
    // The negated position is the direction from the camera to the origin, so the two vectors have
    // to be changed together or the camera looks elsewhere.
    camera->Transform().SetRotation(platform::LookRotation(-glm::vec3(0.0f, 20.0f, -14.0f)));
    impulses = cameraObject->AddComponent<platform::ImpulseSource>();
    shaker = cameraObject->AddComponent<Rodizirezar::Core::CameraImpulseController>();
    shaker->impulseSource = impulses;

    Rodizirezar::Core::TextPopUpOptions text;
    text.defaultTemplate = {"TextPopUp"};
    // Replaces the whole options struct, so settings not assigned above take their default values;
    // the same holds for the icons and the confetti.
    test_support::SetField(*effects, "textPopUpOptions", text);
    Rodizirezar::Core::RewardMachineOptions icons;
    icons.defaultTemplate = {"RewardIcon"};
    test_support::SetField(*effects, "rewardMachineOptions", icons);
    Rodizirezar::Core::Confetti confetti;
    confetti.confettiTemplate = {"Confetti"};
    test_support::SetField(*effects, "confettis", std::vector{confetti});
    // Called once all components exist and the defaults are written, so an override can reach any
    // service and its changes are not overwritten.
    Prepare();

    EXPECT_TRUE(scene.Container().Bind(levels));
    EXPECT_TRUE(scene.Container().Bind(effects));
    EXPECT_TRUE(scene.Container().Bind(rewards));
    EXPECT_TRUE(scene.Container().Bind(popUps));
    EXPECT_TRUE(scene.Container().Bind(panel));
  }

  // Anchors in opposite corners with no extra size make the rect exactly as large as its parent,
  // and it follows the parent when that changes.
  static void Stretch(platform::UIRect& rect) {
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    rect.size = glm::vec2(0.0f);
  }

  // Turns seconds into frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
  // frame: 0.33 s is 19.8 and gives 20 frames, where plain truncation would give 19.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  platform::Screen& screen() { return engine->System<platform::Screen>(); }
  glm::vec2 CanvasSize() { return screen().CanvasSize(); }

  platform::TypeRegistry registry;
  // Filled by Build and owned by the hub scene, not by the fixture; they are null until SetUp has
  // run.
  Rodizirezar::Core::LevelManager* levels = nullptr;
  Rodizirezar::Core::EffectsManager* effects = nullptr;
  Rodizirezar::Effects::RewardMachine* rewards = nullptr;
  Rodizirezar::Effects::PopUpManager* popUps = nullptr;
  Rodizirezar::Core::PopUpPanel* panel = nullptr;
  platform::VirtualCamera* camera = nullptr;
  platform::ImpulseSource* impulses = nullptr;
  Rodizirezar::Core::CameraImpulseController* shaker = nullptr;
};

}  // namespace effects_test
